#pragma once

// A label whose factory makes the headless kinds the trim tool creates, with helpers that place
// cutting edges and targets, read results back as points and take the records for undo checks.

#include "item_fixture.h"
#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/items/arc.h"
#include "runtime/items/arrow_line.h"
#include "runtime/items/circle.h"
#include "runtime/items/headless_items.h"
#include "runtime/items/line.h"
#include "runtime/items/polygon.h"
#include "runtime/items/polyline.h"
#include "runtime/items/rectangle.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/update_batch.h"
#include "support/label_stubs.h"

#include <QByteArray>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace qdx::test {

using TTrimXY = std::pair<int64_t, int64_t>;
using TTrimPoints = std::vector<TTrimXY>;

class TTrimLabel : public TVisualStubs<TQDXBaseLabel> {
public:
    using TVisualStubs<TQDXBaseLabel>::AddBaseArc;
    TQDXBaseItem* AddBaseLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override {
        if (fFailNewLines) throw EQDXError(QStringLiteral("no more lines"));
        return SetPoints(new THeadless<TQDXBaseLine>(this, false), {{x1, y1}, {x2, y2}});
    }
    TQDXBaseItem* AddBaseArrowLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override {
        return SetPoints(new THeadless<TQDXBaseArrowLine>(this, false), {{x1, y1}, {x2, y2}});
    }
    TQDXBaseItem* AddBasePolyLine(const std::vector<int64_t>& aPoints) override {
        TTrimPoints points;
        for (size_t i = 0; i + 1 < aPoints.size(); i += 2)
            points.emplace_back(aPoints[i], aPoints[i + 1]);
        return SetPoints(
            new THeadless<TQDXBasePolyLine>(this, static_cast<int32_t>(points.size()), false),
            points);
    }
    TQDXBaseItem* AddBaseArc(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                             int64_t y3) override {
        return new THeadless<TQDXBaseArc>(this, x1, y1, x2, y2, x3, y3, false);
    }
    void CreateElementFromStream(const QByteArray& aStream) override {
        TBinaryReader reader(aStream);
        const int32_t version = reader.ReadInt32();
        TQDXUpdateBatch batch(*this, true);
        const auto type = static_cast<TQDXItemType>(reader.ReadInt32());
        CreateHeadlessItem(this, type, false)->Read(version, reader, TQDXReadType::rdNormal);
    }

    // Cutting edges and targets.
    TQDXBaseItem* Line(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        return AddBaseLine(x1, y1, x2, y2);
    }
    TQDXBaseItem* Poly(const TTrimPoints& aPoints) {
        std::vector<int64_t> flat;
        for (const auto& [x, y] : aPoints)
            flat.insert(flat.end(), {x, y});
        return AddBasePolyLine(flat);
    }
    TQDXBaseItem* Polygon(const TTrimPoints& aPoints) {
        return SetPoints(
            new THeadless<TQDXBasePolygon>(this, static_cast<int32_t>(aPoints.size()), false),
            aPoints);
    }
    TQDXBaseItem* Rect(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        return SetPoints(new THeadless<TQDXBaseRectangle>(this, false), {{x1, y1}, {x2, y2}});
    }
    TQDXBaseItem* Circle(int64_t cx, int64_t cy, int64_t r) {
        return SetPoints(new THeadless<TQDXBaseCircle>(this, false),
                         {{cx - r, cy - r}, {cx + r, cy + r}});
    }
    TQDXBaseItem* Kind(TQDXItemType aType) { return CreateHeadlessItem(this, aType, false); }

    // Selects the cutting edges in the order given.
    void Edges(std::initializer_list<TQDXBaseItem*> aEdges) {
        ClearSelection(false);
        for (TQDXBaseItem* edge : aEdges)
            AddToSelection(edge, false);
    }

    // Whether each recorded command starts a new undo group (outside a trim and a batch).
    bool IncUnReID() const { return fIncUnReID; }
    bool fFailNewLines = false;

    // Every item's record, in drawing order.
    std::vector<QByteArray> Records() const {
        std::vector<QByteArray> records;
        for (int32_t i = 1; i <= GetItemsCount(); ++i) {
            QByteArray record;
            TBinaryWriter writer(record);
            GetItem(i)->Write(writer);
            records.push_back(record);
        }
        return records;
    }

    // The items of a type, in drawing order.
    std::vector<TQDXBaseItem*> OfType(TQDXItemType aType) const {
        std::vector<TQDXBaseItem*> items;
        for (int32_t i = 1; i <= GetItemsCount(); ++i)
            if (GetItem(i)->ItemType() == aType) items.push_back(GetItem(i));
        return items;
    }

private:
    TQDXBaseItem* SetPoints(TQDXBaseItem* aItem, const TTrimPoints& aPoints) {
        int32_t i = 0;
        for (const auto& [x, y] : aPoints)
            aItem->SetBase(++i, x, y);
        aItem->UpdateBounds();
        return aItem;
    }
};

// Runs a trim, then checks that one undo brings back every record and one redo the result.
inline void ExpectOneUndoStep(TTrimLabel& aLabel, const std::function<bool()>& aTrim) {
    const std::vector<QByteArray> before = aLabel.Records();
    ASSERT_TRUE(aTrim());
    const std::vector<QByteArray> after = aLabel.Records();
    aLabel.Undo();
    EXPECT_EQ(aLabel.Records(), before);
    aLabel.Redo();
    EXPECT_EQ(aLabel.Records(), after);
}

inline TTrimPoints PointsOf(const TQDXBaseItem& aItem, int32_t aCount = 0) {
    TTrimPoints points;
    const int32_t n = aCount > 0 ? aCount : aItem.NumPoints();
    for (int32_t i = 1; i <= n; ++i)
        points.emplace_back(aItem.GetPoint(i).bX(), aItem.GetPoint(i).bY());
    return points;
}

// The straight items (lines and arrow lines) as their two end points, in drawing order.
inline std::vector<TTrimPoints> Segments(const TTrimLabel& aLabel, TQDXItemType aType) {
    std::vector<TTrimPoints> segments;
    for (TQDXBaseItem* item : aLabel.OfType(aType))
        segments.push_back(PointsOf(*item, 2));
    return segments;
}

// An arc's start, handle between and end.
inline TTrimPoints ArcHandles(const TQDXBaseItem& aArc) {
    const auto& arc = dynamic_cast<const TQDXBaseArc&>(aArc);
    TTrimPoints points;
    for (int32_t i = 1; i <= 3; ++i)
        points.emplace_back(arc.GetPto(i).bX(), arc.GetPto(i).bY());
    return points;
}

} // namespace qdx::test
