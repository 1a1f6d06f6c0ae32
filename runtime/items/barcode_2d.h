#pragma once

#include "runtime/core/interfaces.h"
#include "runtime/geometry/float_records.h"
#include "runtime/items/bound_item.h"
#include "runtime/model/item_2d.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace qdx {

class TBinaryReader;
class TBinaryWriter;
class TJsonMembers;

// A symbol of square modules as an encoding leaves it: Rows x Cols bytes row by row from the
// top, 1 dark; or no modules and the reason.
struct TQDXModuleGrid {
    QByteArray Modules;
    int16_t Cols = 0;
    int16_t Rows = 0;
    QString Error;
};

// What the QR Code, Data Matrix and PDF417 kinds share: module sizes and their ratio, quiet
// zones, the box's alignment on its anchor and its quarter turn, the data binding, and the
// module rectangles of the SVG output. Each kind encodes its own text and keeps the result;
// a text that makes no symbol leaves the item invalid with the reason in ErrorText, and such an
// item is measured as the kind's smallest symbol and writes no SVG.
class TQDX2DBarcode : public TQDXBound2DItem,
                      public IQDXBar1D2D,
                      public IQDXAngle,
                      public IQDXAlign,
                      public IQDXPadding,
                      public IQDXKindProps {
public:
    // aMinBarWidth and aMinBarHeight are the smallest module sizes in base units; a null
    // aLayer leaves the item on the label's first layer.
    TQDX2DBarcode(TQDXBaseLabel* aOwner, TQDXItemType aType, TQDXLayer* aLayer, bool aPreview,
                  int32_t aMinBarWidth, int32_t aMinBarHeight);

    float GetRefX(int32_t aIndex) const override;
    float GetRefY(int32_t aIndex) const override;
    void JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                       TJsonArray& jA) override;
    void UpdateBounds() override;
    void UpdatePoints() override;
    void FillData(bool aCalc) override;
    void CheckBaseBoundsMove(int64_t& aDx, int64_t& aDy, TQDXMoveOpt aOpt) override;
    TQDXBase CenterPoint() const override;
    void CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) override;
    // The background when filled, then the symbol's marks; nothing for an invalid item.
    void WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType, float aFactor,
                  bool aID) override;

    // Encoding needs no measuring, so the model encodes when the label recalculates it.
    void CalcValues(int16_t aMode) override;
    // Encodes the code text and takes the symbol, or the invalid state; never raises.
    virtual void Encode() = 0;

    // The extents measured again from the module sizes, the counts and the quiet zones, then the
    // points.
    void Remeasure();

    bool IsValid() const { return fError.isEmpty(); }
    // Why the text makes no symbol; empty for a valid item.
    const QString& ErrorText() const { return fError; }
    int32_t BaseBarCodeWidth() const { return fBarCodeWidth; }
    int32_t BaseBarCodeHeight() const { return fBarCodeHeight; }

    // IQDXBar1D2D
    float GetBarWidth() const override { return fBarWidth / 1000.0f; }
    float GetBarHeight() const override { return fBarHeight / 1000.0f; }
    float GetFactor() const override { return fFactor; }
    void SetFactor(float aValue) override;
    void SetBarHeight(float aValue) override;
    void SetBarWidth(float aValue) override;

    // IQDXAngle
    TQDXAngle GetAngle() const override { return fAngle; }
    void SetAngle(TQDXAngle aValue) override;

    // IQDXAlign
    TQDXHorzAlign GetHorzAlign() const override { return fHorzAlign; }
    TQDXVertAlign GetVertAlign() const override { return fVertAlign; }
    void SetHorzAlign(TQDXHorzAlign aValue) override;
    void SetVertAlign(TQDXVertAlign aValue) override;

    // IQDXData

    // IQDXPadding
    float GetPaddingX() const override { return fPaddingX / 1000.0f; }
    float GetPaddingY() const override { return fPaddingY / 1000.0f; }
    void SetPaddingX(float aValue) override;
    void SetPaddingY(float aValue) override;

protected:
    void TurnLeft() override;
    void TurnRight() override;
    // The symbol's size in modules across and down (rows for PDF417); the kind's smallest
    // symbol while the item is invalid.
    virtual int32_t ModulesAcross() const = 0;
    virtual int32_t ModulesDown() const = 0;
    // The kind's inspector row of its code and module sizes.
    virtual void AddBarcodeRow(TJsonArray& jA) const = 0;
    // A value from the data merge becomes the code text.
    virtual void SetMergedCode(const QString& aValue) = 0;
    // The dark parts of the symbol in millimetres from the top-left corner of the unturned
    // symbol; the SVG writer turns them with the item about its anchor.
    virtual std::vector<TRectF> Marks() const = 0;

    // The shared defaults: 0.3 mm modules across, no ratio, no binding, anchored top left.
    void Ini2D(int32_t aBarHeight, int32_t aPaddingX, int32_t aPaddingY);
    // The extents from the module sizes, the counts and the quiet zones.
    void Measure();
    // The encoding's outcome: empty aError for a symbol, else the reason.
    void SetEncoded(const QString& aError);

    // The records' shared runs: module sizes, quiet zones and ratio (heights first), and the
    // code text, binding and alignments that close every record.
    void WriteSizes(TBinaryWriter& aWriter) const;
    void ReadSizes(TBinaryReader& aReader);
    void WriteTail(TBinaryWriter& aWriter, const QString& aCode) const;
    QString ReadTail(TBinaryReader& aReader);
    // The JSON members from "BarWidth" to "Factor"; the reader takes the sizes through their
    // setters, so their minimums apply, and the ratio as stored.
    void WriteSizesJson(TJsonObject& aJson) const;
    void ReadSizesJson(const TJsonMembers& aJson);
    void ReadBindingJson(const TJsonMembers& aJson);

    // One mark per dark module of aGrid.
    std::vector<TRectF> ModuleMarks(const TQDXModuleGrid& aGrid) const;

    int32_t fBarWidth = 300;
    int32_t fBarHeight = 300;
    int32_t fPaddingX = 2000;
    int32_t fPaddingY = 2000;
    float fFactor = 0;
    TQDXHorzAlign fHorzAlign = TQDXHorzAlign::haLeft;
    TQDXVertAlign fVertAlign = TQDXVertAlign::vaTop;
    int32_t fBarCodeWidth = 0;
    int32_t fBarCodeHeight = 0;
    QString fError;

private:
    // The module height that aWidth and aFactor give (the height as it is for no factor), at
    // least the least.
    int32_t CoupledHeight(int32_t aWidth, float aFactor) const;
    // The module sizes and their ratio, each setter's through aProp.
    void StoreSizes(const TQDXStored<TQDX2DBarcode>& aProp, int32_t aWidth, int32_t aHeight,
                    float aFactor);
    const int32_t fMinBarWidth;
    const int32_t fMinBarHeight;
};

} // namespace qdx
