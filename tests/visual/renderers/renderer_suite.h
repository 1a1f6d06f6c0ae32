#pragma once

// What every renderer passes. A renderer joins with a small traits struct and one line in its
// test file:
//
//     struct TRectangleRenderer {
//         using TClass = TQDXRectangle;                      // the renderer class
//         static TClass* Sample(test::TVisualLabel& aLabel); // an item that prints something
//     };
//     INSTANTIATE_TYPED_TEST_SUITE_P(Rectangle, RendererSuite, TRectangleRenderer);
//
// A kind that is never printed (the point) says `static constexpr bool kNotPrinted = true;`.
// A kind whose bounds hold only part of what it paints says `kPaintsPastBounds = true` and gives
// its reason there; its print must still paint something.
// A kind with a value of its own (a text, a code) empties it with `static void Empty(TClass&)`.
// A kind bound to data (IQDXData) is also drawn and printed bound to entries that give nothing
// and to one that gives a value; nothing else is needed for that.
//
// Printed paint, each stroke with its own width, is compared with the item's bounds on the
// printer page widened by the item's pen and a pixel and a half for the rounding to whole
// printer pixels.

#include "json_record_visual.h"

#include "runtime/core/binary_writer.h"
#include "runtime/core/interfaces.h"
#include "runtime/model/base_item.h"
#include "support/hex.h"
#include "support/visual/gui.h"
#include "support/visual/render_pass.h"
#include "support/visual/visual_label.h"
#include "visual/renderers/shared/device_points.h"

#include <QFontMetricsF>
#include <QPainterPathStroker>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace qdx::vcl {

using test::TPainted;
using test::TVisualLabel;

// The states Draw serves; Print serves dsPrint.
inline constexpr TQDXDrawState kDrawStates[] = {TQDXDrawState::dsLabel, TQDXDrawState::dsEdit,
                                                TQDXDrawState::dsPreview, TQDXDrawState::dsExport,
                                                TQDXDrawState::dsSymbol};
inline constexpr int32_t kSuiteDpi = 300;
// Printed points are rounded to whole printer pixels.
inline constexpr double kPixelSlack = 1.5;

inline QByteArray RendererRecord(const TQDXBaseItem& aItem) {
    QByteArray bytes;
    TBinaryWriter writer(bytes);
    aItem.WriteData(writer);
    return bytes;
}

// The item's bounds on the printer page of aDrw, in device pixels, widened by its pen: outlines
// are centred on the item's geometry, and a mitred corner reaches out up to twice as far as
// half the pen (the printer pen's mitre limit).
inline QRectF PrintedBounds(const TQDXBaseItem& aItem, const TQDXDraw& aDrw) {
    const TQDXRect b = aItem.BoundsRect();
    const double reach = aDrw.DrawBasePtoX(aItem.GetPenWidth());
    return QRectF(PrintPoint(TQDXPto::DefineBase(b.Left, b.Top), aDrw),
                  PrintPoint(TQDXPto::DefineBase(b.Right, b.Bottom), aDrw))
        .normalized()
        .adjusted(-reach, -reach, reach, reach);
}

// Where one painted shape or text can leave ink, in device pixels: a text's glyphs, a shape's
// area with its stroke (caps and joins included).
inline QRectF PaintedBox(const TPainted& aPainted) {
    if (!aPainted.fText.isEmpty()) {
        const QRectF glyphs = QFontMetricsF(aPainted.fFont)
                                  .tightBoundingRect(aPainted.fText)
                                  .translated(aPainted.fAt);
        return aPainted.fTransform.mapRect(glyphs);
    }
    QRectF box = aPainted.fTransform.map(aPainted.fPath).boundingRect();
    const QPen& pen = aPainted.fPen;
    if (pen.style() == Qt::NoPen) return box;
    if (pen.isCosmetic()) {
        const double half = std::max(pen.widthF(), 1.0) / 2;
        return box.adjusted(-half, -half, half, half);
    }
    QPainterPathStroker stroker(pen);
    return box.united(aPainted.fTransform.map(stroker.createStroke(aPainted.fPath)).boundingRect());
}

// Each painted box that reaches outside aBounds, described; empty when all stay inside.
inline std::vector<std::string> PaintOutside(const std::vector<TPainted>& aPainted,
                                             const QRectF& aBounds) {
    const QRectF allowed = aBounds.adjusted(-kPixelSlack, -kPixelSlack, kPixelSlack, kPixelSlack);
    std::vector<std::string> outside;
    for (const TPainted& p : aPainted) {
        const QRectF box = PaintedBox(p);
        if (box.isEmpty() && p.fText.isEmpty()) continue;
        if (!allowed.contains(box))
            outside.push_back(QStringLiteral("%1 (%2, %3 to %4, %5) outside (%6, %7 to %8, %9)")
                                  .arg(p.fText.isEmpty() ? QStringLiteral("shape") : p.fText)
                                  .arg(box.left())
                                  .arg(box.top())
                                  .arg(box.right())
                                  .arg(box.bottom())
                                  .arg(aBounds.left())
                                  .arg(aBounds.top())
                                  .arg(aBounds.right())
                                  .arg(aBounds.bottom())
                                  .toStdString());
    }
    return outside;
}

// What an item's value can be besides its sample's: each applied to a fresh sample.
struct TValueCase {
    const char* Name;
    std::function<void(TVisualLabel&, TQDXBaseItem&)> Apply;
};

template <class TTraits> std::vector<TValueCase> ValueCases() {
    std::vector<TValueCase> cases;
    if constexpr (requires(typename TTraits::TClass & aItem) { TTraits::Empty(aItem); })
        cases.push_back({"its own value empty", [](TVisualLabel&, TQDXBaseItem& aItem) {
                             TTraits::Empty(dynamic_cast<typename TTraits::TClass&>(aItem));
                         }});
    if constexpr (!std::is_base_of_v<IQDXData, typename TTraits::TClass>) return cases;
    const auto bind = [](const char* aEntry) {
        return [aEntry](TVisualLabel&, TQDXBaseItem& aItem) {
            dynamic_cast<IQDXData&>(aItem).SetData(TQDXFillType::ftJson,
                                                   QString::fromLatin1(aEntry), QString());
        };
    };
    cases.push_back({"bound without a source", bind("value")});
    cases.push_back(
        {"bound to an entry the record lacks", [bind](TVisualLabel& aLabel, TQDXBaseItem& aItem) {
             test::UseVisualRecords(aLabel, QStringLiteral(R"({"other": "1"})"));
             bind("value")(aLabel, aItem);
         }});
    cases.push_back({"bound to an empty entry", [bind](TVisualLabel& aLabel, TQDXBaseItem& aItem) {
                         test::UseVisualRecords(aLabel, QStringLiteral(R"({"value": ""})"));
                         bind("value")(aLabel, aItem);
                     }});
    cases.push_back(
        {"bound to an entry with a value", [bind](TVisualLabel& aLabel, TQDXBaseItem& aItem) {
             test::UseVisualRecords(aLabel, QStringLiteral(R"({"value": "590123412345"})"));
             bind("value")(aLabel, aItem);
         }});
    return cases;
}

// The renderer classes that instantiate the suite, for the test that every row of the renderer
// table does.
inline std::set<std::type_index>& SuiteRenderers() {
    static std::set<std::type_index> classes;
    return classes;
}

template <class TTraits> class RendererSuite : public testing::Test {
protected:
    using TClass = typename TTraits::TClass;

    void SetUp() override {
        (void)kJoined;
        test::UseGui();
    }

    static constexpr bool NotPrinted() {
        if constexpr (requires { TTraits::kNotPrinted; })
            return TTraits::kNotPrinted;
        else
            return false;
    }
    static constexpr bool PaintsPastBounds() {
        if constexpr (requires { TTraits::kPaintsPastBounds; })
            return TTraits::kPaintsPastBounds;
        else
            return false;
    }

    // Draws aItem in every screen state and prints it; each pass must leave its record and its
    // JSON as they were.
    void ExpectPassesKeepTheItem(TQDXBaseItem& aItem) {
        const QByteArray record = RendererRecord(aItem);
        const std::string json = aItem.WriteJson().dump();
        for (TQDXDrawState state : kDrawStates) {
            EXPECT_NO_THROW(fPass.Record(aItem, state, kSuiteDpi)) << Ord(state);
            EXPECT_EQ(test::ToHex(RendererRecord(aItem)), test::ToHex(record))
                << "drawn in " << Ord(state);
            EXPECT_EQ(aItem.WriteJson().dump(), json) << "drawn in " << Ord(state);
        }
        EXPECT_NO_THROW(fPass.Record(aItem, TQDXDrawState::dsPrint, kSuiteDpi));
        EXPECT_EQ(test::ToHex(RendererRecord(aItem)), test::ToHex(record)) << "printed";
        EXPECT_EQ(aItem.WriteJson().dump(), json) << "printed";
    }

    // Prints aItem and compares its paint with its bounds on the page.
    void ExpectPrintInsideBounds(TQDXBaseItem& aItem) {
        const std::vector<TPainted> painted =
            fPass.Record(aItem, TQDXDrawState::dsPrint, kSuiteDpi);
        if constexpr (NotPrinted()) {
            EXPECT_TRUE(painted.empty());
        } else {
            ASSERT_FALSE(painted.empty()) << "the sample prints nothing";
            if constexpr (PaintsPastBounds()) return;
            for (const std::string& outside :
                 PaintOutside(painted, PrintedBounds(aItem, fPass.fDrw)))
                ADD_FAILURE() << outside;
        }
    }

    TVisualLabel fLabel;
    test::TRenderPass fPass;

private:
    static inline const bool kJoined = (SuiteRenderers().insert(typeid(TClass)), true);
};

TYPED_TEST_SUITE_P(RendererSuite);

TYPED_TEST_P(RendererSuite, DrawAndPrintLeaveTheRecordAsItWas) {
    this->ExpectPassesKeepTheItem(*TypeParam::Sample(this->fLabel));
}

TYPED_TEST_P(RendererSuite, PrintPaintsInsideThePrintedBounds) {
    this->ExpectPrintInsideBounds(*TypeParam::Sample(this->fLabel));
}

TYPED_TEST_P(RendererSuite, TurnedItemPrintsInsideItsTurnedBounds) {
    for (TQDXAngle angle : {TQDXAngle::ag90, TQDXAngle::ag180, TQDXAngle::ag270}) {
        SCOPED_TRACE(Ord(angle));
        TVisualLabel label;
        // Through the kind's class: kinds that lay out by their angle set it their own way.
        auto* item = TypeParam::Sample(label);
        item->SetAngle(angle);
        this->ExpectPrintInsideBounds(*item);
    }
}

// A value that gives nothing, and an item just made for a reader to fill, draw and print
// without failing and without changing the item.
TYPED_TEST_P(RendererSuite, EmptyOrUnboundValuesDrawAndPrint) {
    for (const TValueCase& value : ValueCases<TypeParam>()) {
        SCOPED_TRACE(value.Name);
        TVisualLabel label;
        TQDXBaseItem* item = TypeParam::Sample(label);
        value.Apply(label, *item);
        this->ExpectPassesKeepTheItem(*item);
    }
    SCOPED_TRACE("just made");
    TVisualLabel label;
    const TQDXItemType type = TypeParam::Sample(label)->ItemType();
    TQDXBaseItem* made = label.CreateItemOfType(type, false);
    ASSERT_NE(dynamic_cast<typename TypeParam::TClass*>(made), nullptr);
    this->ExpectPassesKeepTheItem(*made);
}

REGISTER_TYPED_TEST_SUITE_P(RendererSuite, DrawAndPrintLeaveTheRecordAsItWas,
                            PrintPaintsInsideThePrintedBounds,
                            TurnedItemPrintsInsideItsTurnedBounds,
                            EmptyOrUnboundValuesDrawAndPrint);

} // namespace qdx::vcl
