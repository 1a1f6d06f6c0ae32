#pragma once

// The item kinds as their renderers would make them concrete, a label that creates them from
// their type numbers the way the document reader does, and the checks every kind's tests share.

#include "item_fixture.h"
#include "label_fixture.h"
#include "text_fixture.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/items/arrow_line.h"
#include "runtime/items/barcode.h"
#include "runtime/items/bezier.h"
#include "runtime/items/dim.h"
#include "runtime/items/flow.h"
#include "runtime/items/line.h"
#include "runtime/items/polygon.h"
#include "runtime/items/polyline.h"
#include "runtime/items/rectangle.h"
#include "runtime/model/measure.h"
#include "runtime/model/update_batch.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <functional>
#include <utility>

namespace qdx::test {

using TLine = THeadless<TQDXBaseLine>;
using TRectangle = THeadless<TQDXBaseRectangle>;
using TPolyLine = THeadless<TQDXBasePolyLine>;
using TPolygon = THeadless<TQDXBasePolygon>;
using TBezier = THeadless<TQDXBaseBezier>;
using TFlow = THeadless<TQDXBaseFlow>;

// The barcode's renderer measures the font (the defaults stand in) and encodes on calculation.
class TBarcodeItem : public THeadless<TQDXBaseBarcode> {
public:
    using THeadless<TQDXBaseBarcode>::THeadless;
    void CalcValues(int16_t aMode) override {
        TQDXBaseBarcode::CalcValues(aMode);
        if (aMode == 1 || aMode == 2) EncodeCode();
    }
    bool DataFlag() const { return aIsData; }
};

// The arrow line with the renderer's layout played by the test: it counts recalculations and
// takes points 3 and 4, the text angle and the font ratio as given.
class TArrowLine : public THeadless<TQDXBaseArrowLine> {
public:
    using THeadless<TQDXBaseArrowLine>::THeadless;
    void CalcValues(int16_t aMode) override {
        TQDXBaseArrowLine::CalcValues(aMode);
        ++fCalcs;
    }
    void SetLayout(std::pair<int64_t, int64_t> aP3, std::pair<int64_t, int64_t> aP4, float aAngle,
                   double aRatio = 1.0) {
        SetBase(3, aP3.first, aP3.second);
        SetBase(4, aP4.first, aP4.second);
        fAngleText = aAngle;
        fRatio = aRatio;
    }
    bool DataFlag() const { return aIsData; }
    TQDXFillType StoredFillType() const { return fBinding.fFillType; }

    int fCalcs = 0;
};

// The dimension with the renderer's part played by the test: the label places points 3 to 8
// on each recalculation, and the text layout is given.
class TDimItem : public THeadless<TQDXBaseDim> {
public:
    using THeadless<TQDXBaseDim>::THeadless;
    void CalcValues(int16_t aMode) override {
        ++fCalcs;
        if (fCalcBusy) return;
        fCalcBusy = true;
        // Placed first, so that an angle measures its new arc.
        QDXLab()->AsignDimPosition(this, true);
        TQDXBaseDim::CalcValues(aMode);
        UpdateBounds();
        fCalcBusy = false;
    }
    void SetLayout(std::pair<int64_t, int64_t> aP9, std::pair<int64_t, int64_t> aP10, float aAngle,
                   std::pair<int64_t, int64_t> aAnchor = {0, 0}) {
        SetBase(9, aP9.first, aP9.second);
        SetBase(10, aP10.first, aP10.second);
        fAngleText = aAngle;
        fTxtX = aAnchor.first;
        fTxtY = aAnchor.second;
    }
    void SetKind(TQDDimType aType) { fDimType = aType; }

    int fCalcs = 0;
};

class TKindsLabel : public TTestLabel {
public:
    // The kind class of a type number, as the visual library's factory maps it.
    TQDXBaseItem* CreateItem(TQDXItemType aType) {
        // Kinds whose tests reach into what their renderer would set.
        switch (aType) {
        case TQDXItemType::itBarcode:
            return new TBarcodeItem(this, false);
        case TQDXItemType::itText:
            return new TText(this, false);
        case TQDXItemType::itArrowLine:
            return new TArrowLine(this, false);
        case TQDXItemType::itDim:
            return new TDimItem(this, false);
        default:
            break;
        }
        if (TQDXBaseItem* item = CreateHeadlessItem(this, aType, false)) return item;
        return new TTestItem(this, aType);
    }

    // One item record: the type number chooses the class, which reads the rest.
    TQDXBaseItem* ReadItem(TBinaryReader& aReader, int32_t aVersion, TQDXReadType aReadType) {
        TQDXBaseItem* item = CreateItem(static_cast<TQDXItemType>(aReader.ReadInt32()));
        item->Read(aVersion, aReader, aReadType);
        return item;
    }

    // Reads one record inside a read batch, as a load (rdNormal) or a paste (rdPaste) does.
    TQDXBaseItem* ReadRecord(const QByteArray& aRecord, TQDXReadType aReadType) {
        const bool paste = aReadType == TQDXReadType::rdPaste;
        BeginRead(paste);
        if (OnReadBegun) OnReadBegun(*this);
        TBinaryReader reader(aRecord);
        TQDXBaseItem* item = ReadItem(reader, 3100, aReadType);
        EndRead(false);
        return item;
    }

    // Reads one JSON item inside a read batch, as a load (rdNormal) or a paste (rdPaste) does;
    // the batch's end recalculates it.
    TQDXBaseItem* ReadJsonItem(TQDXItemType aType, const TJsonObject& aJson,
                               TQDXReadType aReadType = TQDXReadType::rdNormal) {
        BeginRead(aReadType == TQDXReadType::rdPaste);
        if (OnReadBegun) OnReadBegun(*this);
        TQDXBaseItem* item = CreateItem(aType);
        item->ReadFromJson(3100, aJson, aReadType);
        EndRead(false);
        return item;
    }

    void CreateElementFromStream(const QByteArray& aStream) override {
        TBinaryReader reader(aStream);
        const int32_t version = reader.ReadInt32();
        TQDXUpdateBatch batch(*this, true);
        ReadItem(reader, version, TQDXReadType::rdNormal);
    }

    // Only drawings have a scale.
    void SetDrawScale(int32_t aScale) {
        fEditorMode = TQDXEditorMode::emDrawing;
        Measure()->SetDrawScale(aScale);
    }
    size_t UndoCount() const { return fUndo.size(); }
    size_t RedoCount() const { return fRedo.size(); }

    // Runs once a read has begun, which empties the document: gives back what the records
    // refer to, as a document's earlier parts would.
    std::function<void(TKindsLabel&)> OnReadBegun;
};

inline QByteArray Record(const TQDXBaseItem& aItem) {
    QByteArray bytes;
    TBinaryWriter writer(bytes);
    aItem.WriteData(writer);
    return bytes;
}

inline QStringList Svg(TQDXBaseItem& aItem, bool aID = true,
                       TQDXExportSVG aType = TQDXExportSVG::svCurrentUnit, float aFactor = 1) {
    QStringList elements, defs;
    aItem.WriteSVG(elements, defs, aType, aFactor, aID);
    return elements;
}

// Empty when the elements parse as XML inside one root and no two of them share an id (XML
// wants ids unique in a document), else the complaint.
inline QString XmlError(const QStringList& aElements) {
    QXmlStreamReader xml(QStringLiteral("<svg>") + aElements.join(QString()) +
                         QStringLiteral("</svg>"));
    QSet<QString> ids;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        const QString id = xml.attributes().value(QStringLiteral("id")).toString();
        if (id.isEmpty()) continue;
        if (ids.contains(id)) return QStringLiteral("the id %1 repeats").arg(id);
        ids.insert(id);
    }
    return xml.hasError() ? xml.errorString() : QString();
}

} // namespace qdx::test
