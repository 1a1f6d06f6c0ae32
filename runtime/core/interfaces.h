#pragma once

// Capability interfaces of items. The label, the property dispatcher, the undo commands, the data
// merge and the views reach a feature of an item through these without knowing its class: they
// ask with dynamic_cast and skip an item that answers nullptr. Items are owned by their label and
// never freed through an interface, so the interfaces have protected, non-virtual destructors.
//
// Lengths are in the unit of the inspector row that edits them (display unit for coordinates,
// radii and box sizes; millimetres for pen widths, font heights, paddings and terminator sizes);
// operations whose names begin with Base (or GetBase/SetBase) take base units.

#include "runtime/core/colors.h"
#include "runtime/core/flags.h"
#include "runtime/core/kind_props.h"
#include "runtime/core/records.h"
#include "runtime/core/types.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace qdx {

class TQDXBaseDraw;
class TQDXBaseLibSymbol;
class TQDXDimStyle;

// The one-dimensional symbologies; declared with the barcode encoder.
enum class TQDXBarType : int32_t;

enum class TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TFlags<TFontStyle, uint8_t>;

class IQDXText {
public:
    virtual TFontStyles Style() const = 0;
    virtual QString FName() const = 0;
    virtual bool IsBold() const = 0;
    virtual bool IsItalic() const = 0;
    virtual bool IsUnderline() const = 0;
    virtual bool IsStrikeOut() const = 0;
    virtual float GetHeight() const = 0;
    virtual float GetScale() const = 0;
    virtual QString GetText() const = 0;
    virtual TQDXSPoint Position(const TQDXBaseDraw& aDraw) const = 0;
    virtual TAlphaColor FAColor() const = 0;
    virtual void SetText(const QString& aValue) = 0;

protected:
    ~IQDXText() = default;
};

class IQDXFont {
public:
    virtual float GetScaleX() const = 0;
    virtual QString GetFontName() const = 0;
    virtual float GetFontHeight() const = 0;
    virtual bool GetBold() const = 0;
    virtual bool GetItalic() const = 0;
    virtual bool GetUnderline() const = 0;
    virtual TAlphaColor GetFontColor() const = 0;
    virtual void SetFontName(const QString& aValue) = 0;
    virtual void SetFontColor(TAlphaColor aValue) = 0;
    virtual void SetFontHeight(float aValue) = 0;
    virtual void SetScaleX(float aValue) = 0;
    virtual void SetBold(bool aValue) = 0;
    virtual void SetItalic(bool aValue) = 0;
    virtual void SetUnderline(bool aValue) = 0;
    virtual void SetStrikeout(bool aValue) = 0;

protected:
    ~IQDXFont() = default;
};

class IQDXData {
public:
    virtual TQDXFillType FillType() const = 0;
    // The bound name without its source marker.
    virtual QString FillName() const = 0;
    // The bound name with its source marker in front, as bindings are shown.
    virtual QString SymFillName() const = 0;
    virtual QString GetFormat() const = 0;
    // aName may start with a source marker, which then decides the source kind.
    virtual void SetData(TQDXFillType aType, const QString& aName, const QString& aFormat) = 0;

protected:
    ~IQDXData() = default;
};

class IQDXPadding {
public:
    virtual float GetPaddingX() const = 0;
    virtual float GetPaddingY() const = 0;
    virtual void SetPaddingX(float aValue) = 0;
    virtual void SetPaddingY(float aValue) = 0;

protected:
    ~IQDXPadding() = default;
};

class IQDXAlign {
public:
    virtual TQDXHorzAlign GetHorzAlign() const = 0;
    virtual TQDXVertAlign GetVertAlign() const = 0;
    virtual void SetHorzAlign(TQDXHorzAlign aValue) = 0;
    virtual void SetVertAlign(TQDXVertAlign aValue) = 0;

protected:
    ~IQDXAlign() = default;
};

class IQDXRadio {
public:
    virtual float GetRadio() const = 0;
    virtual int32_t GetBaseRadio() const = 0;
    virtual void SetBaseRadio(int32_t aValue) = 0;
    virtual void SetRadio(float aValue) = 0;

protected:
    ~IQDXRadio() = default;
};

class IQDXCenter {
public:
    virtual float GetCenterX() const = 0;
    virtual float GetCenterY() const = 0;
    virtual int32_t GetBaseCenterX() const = 0;
    virtual int32_t GetBaseCenterY() const = 0;
    virtual void SetCenterX(float aValue) = 0;
    virtual void SetCenterY(float aValue) = 0;

protected:
    ~IQDXCenter() = default;
};

class IQDXBack {
public:
    virtual TAlphaColor GetBackColor() const = 0;
    virtual bool GetFilled() const = 0;
    virtual void SetFilled(bool aValue) = 0;
    virtual void SetBackColor(TAlphaColor aValue) = 0;

protected:
    ~IQDXBack() = default;
};

class IQDXWidthHeight {
public:
    virtual float GetHeight() const = 0;
    virtual float GetWidth() const = 0;
    virtual void SetHeight(float aValue) = 0;
    virtual void SetWidth(float aValue) = 0;

protected:
    ~IQDXWidthHeight() = default;
};

class IQDXAngle {
public:
    virtual TQDXAngle GetAngle() const = 0;
    virtual void SetAngle(TQDXAngle aValue) = 0;

protected:
    ~IQDXAngle() = default;
};

class IQDXStroke {
public:
    virtual float GetPenWidth() const = 0;
    virtual TAlphaColor GetColor() const = 0;
    virtual void SetColor(TAlphaColor aValue) = 0;
    virtual void SetPenWidth(float aValue) = 0;

protected:
    ~IQDXStroke() = default;
};

class IQDXStyle {
public:
    virtual TQDLineType GetLineType() const = 0;
    virtual void SetLineType(TQDLineType aValue) = 0;

protected:
    ~IQDXStyle() = default;
};

class IQDXSText {
public:
    virtual QString GetText() const = 0;
    virtual void SetText(const QString& aValue) = 0;

protected:
    ~IQDXSText() = default;
};

class IQDXSize {
public:
    virtual float GetHeight() const = 0;
    virtual float GetWidth() const = 0;
    virtual int32_t BaseWidth() const = 0;
    virtual int32_t BaseHeight() const = 0;
    virtual void SetHeight(float aValue) = 0;
    virtual void SetWidth(float aValue) = 0;
    virtual void SetBaseHeight(int32_t aValue) = 0;
    virtual void SetBaseWidth(int32_t aValue) = 0;

protected:
    ~IQDXSize() = default;
};

class IQDXSTerm {
public:
    virtual float GetSizeFrom() const = 0;
    virtual float GetSizeTo() const = 0;
    virtual TAlphaColor GetFromColor() const = 0;
    virtual TAlphaColor GetToColor() const = 0;
    virtual TQDXTermType GetFromType() const = 0;
    virtual TQDXTermType GetToType() const = 0;
    virtual int32_t BaseSizeFrom() const = 0;
    virtual int32_t BaseSizeTo() const = 0;
    virtual void SetFromType(TQDXTermType aValue) = 0;
    virtual void SetToType(TQDXTermType aValue) = 0;
    virtual void SetFromColor(TAlphaColor aValue) = 0;
    virtual void SetToColor(TAlphaColor aValue) = 0;
    virtual void SetSizeFrom(float aValue) = 0;
    virtual void SetSizeTo(float aValue) = 0;
    virtual void SetBaseSizeFrom(int32_t aValue) = 0;
    virtual void SetBaseSizeTo(int32_t aValue) = 0;

protected:
    ~IQDXSTerm() = default;
};

// An item that links can be attached to.
class IQDXLink {
public:
    // Placed position of connection point aPos, in base units.
    virtual TQDXBase LinkPoint(uint16_t aPos) const = 0;
    virtual int32_t InternalID() const = 0;
    // A position near one of the item's connection points fills one end of aLink.
    virtual bool CheckLink(int64_t aX, int64_t aY, TQDLink& aLink) = 0;

protected:
    ~IQDXLink() = default;
};

class IQDXBarcode {
public:
    virtual float GetBarWidth() const = 0;
    virtual float GetBarHeight() const = 0;
    virtual float GetPaddingX() const = 0;
    virtual float GetPaddingY() const = 0;
    virtual float GetFactor() const = 0;
    virtual TQDXHorzAlign GetHorzAlign() const = 0;
    virtual TQDXAngle GetAngle() const = 0;
    virtual float GetFontHeight() const = 0;
    virtual bool GetShowNumber() const = 0;
    virtual TQDXBarType GetBarType() const = 0;
    // The code text with its check digits (8-bit).
    virtual QByteArray GetCCode() const = 0;
    // The bar pattern (8-bit).
    virtual QByteArray GetDrCode() const = 0;
    // The code as stored (8-bit).
    virtual QByteArray GetAnsiCode() const = 0;
    virtual QString GetFontName() const = 0;
    // The owner label's length conversions to device units at aDpi: fractional and whole pixels.
    virtual float GetDrawValue(float aValue, int32_t aDpi) const = 0;
    virtual int32_t GetPrintValue(float aValue, int32_t aDpi) const = 0;

protected:
    ~IQDXBarcode() = default;
};

class IQDXBar1D2D {
public:
    virtual float GetBarWidth() const = 0;
    virtual float GetBarHeight() const = 0;
    virtual float GetFactor() const = 0;
    virtual void SetFactor(float aValue) = 0;
    virtual void SetBarHeight(float aValue) = 0;
    virtual void SetBarWidth(float aValue) = 0;

protected:
    ~IQDXBar1D2D() = default;
};

struct TQDXSegment {
    int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

enum class TQDXFigureKind : uint8_t { fkNone, fkSegments, fkCircle, fkArc, fkEllipse };

// The shape an item is drawn as, in base units, as crossings, trims and parallel copies see it.
struct TQDXFigure {
    TQDXFigureKind fKind = TQDXFigureKind::fkNone;
    std::vector<TQDXSegment> fSegments;
    // Circle, arc and ellipse: centre and radius (fRX, fRY for the ellipse).
    int64_t fCX = 0, fCY = 0, fR = 0;
    int32_t fRX = 0, fRY = 0;
    // Arc: start and end angles in radians and the direction it runs.
    double fStart = 0.0, fEnd = 0.0;
    bool fClockWise = false;
};

// A kind whose figure is more than the straight outline its kind row names (curves).
class IQDXFigure {
public:
    virtual TQDXFigure Figure() const = 0;

protected:
    ~IQDXFigure() = default;
};

// A kind joining two items by their internal numbers.
class IQDXConnector {
public:
    virtual int32_t FromID() const = 0;
    virtual int32_t ToID() const = 0;
    // Store the end's item number and bind the end to the item with that number (none found:
    // the end stays unbound).
    virtual void SetFromID(int32_t aID) = 0;
    virtual void SetToID(int32_t aID) = 0;

protected:
    ~IQDXConnector() = default;
};

// A kind that takes its look from a dimension style of its label, referred to by number.
class IQDXDimStyled {
public:
    virtual int16_t IdDim() const = 0;
    virtual TQDDimType DimType() const = 0;
    virtual TQDXDimStyle* DimStyle() const = 0;
    virtual void SetDimStyle(TQDXDimStyle* aValue) = 0;

protected:
    ~IQDXDimStyled() = default;
};

// A kind that shows a library symbol of its document, found by GUID.
class IQDXSymbolShown {
public:
    virtual QString Guid() const = 0;
    virtual TQDXBaseLibSymbol* Symbol() const = 0;
    virtual void SetSymbol(TQDXBaseLibSymbol* aValue) = 0;

protected:
    ~IQDXSymbolShown() = default;
};

// A kind whose text may show its own measured length in the label's display unit, rebuilt by
// CalcValues(1).
class IQDXMeasured {
public:
    virtual bool TextMeasure() const = 0;

protected:
    ~IQDXMeasured() = default;
};

// A kind drawn through three handles of its own (arcs): start, a point between and end.
class IQDXArcHandles {
public:
    // Handles 1 to 3 in base units; (0, 0) for any other index.
    virtual TQDXPto GetPto(int32_t aIndex) const = 0;
    // Handle 1 to 3 dragged to (aX, aY), base units.
    virtual void MoveBasePoint(int32_t aIndex, int64_t aX, int64_t aY) = 0;

protected:
    ~IQDXArcHandles() = default;
};

// A bound text that the editor may cut to a display width.
class IQDXDisplayWidth {
public:
    // The bounds of the shown part, base units.
    virtual TQDXRect GetDisplayBoundsRect() const = 0;
    // The handle that drags the display width, base units.
    virtual TQDXRect GetDispWidthHandleRect() const = 0;
    // The display width follows the handle dragged to (aX, aY), base units.
    virtual void SetDispWidthFromMouse(int64_t aX, int64_t aY) = 0;

protected:
    ~IQDXDisplayWidth() = default;
};

// A connector routed through points of its own between its ends.
class IQDXRoute {
public:
    virtual TQDLinkType RouteType() const = 0;
    virtual int32_t RoutePointCount() const = 0;
    // Route point aIndex (1-based) in base units; the origin outside the route.
    virtual TQDXBase RoutePoint(int32_t aIndex) const = 0;

protected:
    ~IQDXRoute() = default;
};

} // namespace qdx
