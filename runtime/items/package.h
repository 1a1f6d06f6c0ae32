#pragma once

#include "runtime/core/interfaces.h"
#include "runtime/items/bound_item.h"
#include "runtime/items/package_notation.h"
#include "runtime/model/item_2d.h"

namespace qdx {

// A packaging outline: an isometric box of three sizes, or a flat part seen from above with its
// drill points and slots, inside the item's rectangle. Sizes, drills and slots come from the part
// notation in Data (fixed or bound to data). A notation that does not parse leaves the item
// invalid, drawn as its outer rectangle alone, until a parse succeeds. Draw, Print and the font
// metrics come from the renderer class.
class TQDXBasePackage : public TQDXBound2DItem,
                        public IQDXWidthHeight,
                        public IQDXStyle,
                        public IQDXRadio,
                        public IQDXKindProps {
public:
    // IQDXKindProps: the properties the inspector edits by slot.
    TQDXPropValue KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) override;
    TQDXBasePackage(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBasePackage(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview);

    bool Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) override;
    TJsonObject WriteJson() const override;
    void ReadJson(int32_t aVersion, const TJsonObject& aJson) override;
    void WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType, float aFactor,
                  bool aID) override;
    void JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                       TJsonArray& jA) override;
    void UpdateBounds() override;
    void FillData(bool aCalc) override;
    void WriteData(TBinaryWriter& aWriter) const override;
    void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) override;
    TQDXBase CenterPoint() const override;
    void CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) override;

    void IniBox();
    // Parses Data under the current style into the sizes, drills and slots; raises
    // EWoodNotationError and leaves the item invalid on a fault.
    void ParseData();
    TDrillPoint ParseDrillPoint(const QString& aValue) const;
    TSlot ParseSlot(const QString& aValue) const;
    bool NotationValid() const { return fNotationError.isEmpty(); }
    QString NotationError() const { return fNotationError; }

    QString Data() const { return fData; }
    // Stores the notation and parses it; an error is raised after it is stored, and the document
    // is marked modified either way.
    void SetDat(const QString& aValue);
    TQDXPackageStyle Style() const { return fStyle; }
    // Re-parses the notation under the new style; the style is kept and the document marked
    // modified also when the parse raises.
    void SetStyle(TQDXPackageStyle aValue);

    float SizeWidth() const { return fShape.Width; }
    float SizeLength() const { return fShape.Length; }
    float SizeHeight() const { return fShape.Height; }
    void SetSizeWidth(float aValue);
    void SetSizeLength(float aValue);
    void SetSizeHeight(float aValue);
    // A size typed into the inspector, aName the notation's variable ('w', 'l' or 'h'): a
    // notation, which sets the sizes on every parse (a read, a style change), is given the
    // size's line and parsed again; one that then does not parse refuses the size (raises
    // EWoodNotationError), and nothing changes.
    void EditSize(QChar aName, float aValue);
    bool IsF1() const { return fShape.IsF1; }

    void SetFormat(const QString& aValue);
    QString NameWidth() const { return fNameWidth; }
    QString NameLength() const { return fNameLength; }
    QString NameHeight() const { return fNameHeight; }
    void SetNameWidth(const QString& aValue);
    void SetNameLength(const QString& aValue);
    void SetNameHeight(const QString& aValue);
    TAlphaColor BoxColor() const { return fBoxColor; }
    TAlphaColor FontColor() const { return fFontColor; }
    void SetBoxColor(TAlphaColor aValue);
    void SetFontColor(TAlphaColor aValue);

    // In millimetres; at least 1 mm.
    float FontHeightSize() const { return fFontHSizes / 1000.0f; }
    float FontHeightBox() const { return fFontHBox / 1000.0f; }
    void SetFontHeightSize(float aValue);
    void SetFontHeightBox(float aValue);
    int32_t GetBaseFontHeightSizes() const { return fFontHSizes; }
    int32_t GetBaseFontHeightBox() const { return fFontHBox; }

    qsizetype NumDrills() const { return fShape.DrillPoints.size(); }
    qsizetype NumSlots() const { return fShape.Slots.size(); }
    // An empty record for an index outside the list.
    TDrillPoint GetDrillPoint(qsizetype aIndex) const;
    TSlot GetSlot(qsizetype aIndex) const;

    // The corner radius in millimetres at the drawing scale; 0 for square corners.
    float GetMMRadio() const;

    // IQDXData
    void BindingSet(const QString& aOldFormat) override;

    // IQDXWidthHeight: the 2D base's size in label units.
    float GetHeight() const override { return TQDX2DItem::GetHeight(); }
    float GetWidth() const override { return TQDX2DItem::GetWidth(); }
    void SetHeight(float aValue) override { TQDX2DItem::SetHeight(aValue); }
    void SetWidth(float aValue) override { TQDX2DItem::SetWidth(aValue); }

    // IQDXStyle: the outer rectangle's dashes; the one property here that records undo.
    TQDLineType GetLineType() const override { return fLineType; }
    void SetLineType(TQDLineType aValue) override;

    // IQDXRadio. SetRadio takes label units and keeps the radius within half the height.
    float GetRadio() const override;
    int32_t GetBaseRadio() const override { return fRadio; }
    void SetBaseRadio(int32_t aValue) override;
    void SetRadio(float aValue) override;

protected:
    int32_t fRadio = 0;
    TQDLineType fLineType = TQDLineType::iiSolid;
    TQDXPackageStyle fStyle = TQDXPackageStyle::poSolidDim;
    TPackageNotation fShape;
    QString fNameWidth;
    QString fNameLength;
    QString fNameHeight;
    TAlphaColor fFontColor = 0xFF000000;
    TAlphaColor fBoxColor = 0xFF808080;
    QString fData;
    // Field, kind and the size texts' number format.
    // Font metrics in base units, written by the renderer.
    int32_t fAscSizes = 0;
    int32_t fDesSizes = 0;
    int32_t fFontHSizes = 4000;
    double fRatioSizes = 1.0;
    int32_t fAscBox = 0;
    int32_t fDesBox = 0;
    int32_t fFontHBox = 2500;
    double fRatioBox = 1.0;
    // Empty while the notation parses.
    QString fNotationError;

    // A size as the item writes it: its pattern, or "0" when it has none, in the user's locale.
    QString SizeText(float aValue) const;

private:
    void StoreFontHeight(int32_t& aField, float aValue);
    // Where nothing can be raised (loads, data fills): a notation error is kept on the item and
    // reported in the label's load warnings.
    void ParseQuietly();
    void WriteOutline(QStringList& aElements, float aFactor, TQDXExportSVG aType, bool aID) const;
    // The legend and the box or the flat part; false, with aElements to be dropped, for a shape
    // that cannot be scaled into the item.
    bool WriteShape(QStringList& aElements, float aFactor, TQDXExportSVG aType) const;
    // WriteShape's parts, all written through one pen.
    struct TSvgPen;
    void WriteLegend(const TSvgPen& aPen, int64_t sizesCell, int64_t legendWidth) const;
    bool WriteBox(const TSvgPen& aPen, const TQDXRect& A, double fs, const QString& SW,
                  const QString& boxStroke) const;
    bool WriteFlatPart(const TSvgPen& aPen, const TQDXRect& A, double fs, double d,
                       const QString& boxStroke) const;
};

} // namespace qdx
