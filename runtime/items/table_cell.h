#pragma once

// The cells of a table column: the style and text of its header, its rows and its footer, and
// the text slots the layout fills.

#include "runtime/core/colors.h"
#include "runtime/core/item_enums.h"
#include "runtime/core/txt_lines.h"
#include "runtime/core/types.h"
#include "runtime/describe/json_utils.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qdx {

class TBinaryReader;
class TBinaryWriter;
class TJsonMembers;
class TQDXColumn;

// The band a text slot belongs to.
enum class TQDXRowType : uint8_t { rwHead, rwRow, rwFoot };

// One text slot of a column: the text of a band or of one detail record, as laid out.
struct TQDXRowCol {
    int32_t aHeight = 0;
    TxtLines aLines;
    QString aTxt;
    bool aPrint = false;
    TQDXRowType aType = TQDXRowType::rwHead;
};

class TQDXTableCell {
public:
    explicit TQDXTableCell(TQDXColumn* aOwner);
    virtual ~TQDXTableCell() = default;
    TQDXTableCell(const TQDXTableCell&) = delete;
    TQDXTableCell& operator=(const TQDXTableCell&) = delete;

    virtual TJsonObject WriteJson() const;
    virtual void WriteData(TBinaryWriter& aWriter) const;
    virtual void ReadData(int32_t aVersion, TBinaryReader& aReader);
    virtual void ReadJson(int32_t aVersion, const TJsonMembers& aJson);

    // Every setting but the text, without notification.
    void Assign(const TQDXTableCell& aSource);

    float GetHeight() const { return fHeight / 1000.0f; }
    int32_t BaseHeight() const { return fHeight; }
    float GetFontHeight() const { return fFontHeight / 1000.0f; }
    int32_t BaseFontHeight() const { return fFontHeight; }
    bool GetBold() const { return fBold; }
    bool GetItalic() const { return fItalic; }
    bool GetUnderline() const { return fUnderline; }
    bool GetStrikeout() const { return fStrikeout; }
    QString GetFontName() const { return fFontName; }
    TQDXHorzAlign GetHorzAlign() const { return fHorzAlign; }
    TQDXVertAlign GetVertAlign() const { return fVertAlign; }
    float GetInterline() const { return fInterline; }
    QString GetText() const { return fText; }
    bool GetWrapText() const { return fWrapText; }
    bool GetFillBack() const { return fFillBack; }
    TAlphaColor GetFontColor() const { return fFontColor; }
    TAlphaColor GetBackColor() const { return fBackColor; }
    TQDXGradient GetGradient() const { return fGradient; }
    TAlphaColor GetGradColor() const { return fGradColor; }

    // Layout settings: the column is laid out again.
    void SetHeight(float aValue);
    void SetFontHeight(float aValue);
    void SetBold(bool aValue);
    void SetItalic(bool aValue);
    void SetFontName(const QString& aValue);
    void SetHorzAlign(TQDXHorzAlign aValue);
    void SetVertAlign(TQDXVertAlign aValue);
    // Clamped to 0.2 to 3 after the comparison.
    void SetInterline(float aValue);
    void SetText(const QString& aValue);
    void SetWrapText(bool aValue);
    // Appearance: a repaint.
    void SetFillBack(bool aValue);
    void SetFontColor(TAlphaColor aValue);
    void SetBackColor(TAlphaColor aValue);
    void SetUnderline(bool aValue);
    void SetStrikeout(bool aValue);
    // Stored for the records; no view draws them.
    void SetGradient(TQDXGradient aValue);
    void SetGradColor(TAlphaColor aValue);

protected:
    // The table's path: a layout setting lays the table out again, a look draws it again, and
    // what no view draws is only stored.
    template <class T, class V> void StoreLayout(T& aField, const V& aValue);
    template <class T, class V> void StoreLook(T& aField, const V& aValue);
    template <class T, class V> void StoreUndrawn(T& aField, const V& aValue);

    TQDXColumn* fOwner;
    int32_t fHeight = 8000;
    bool fFillBack = false;
    TAlphaColor fBackColor = claWhite;
    TQDXHorzAlign fHorzAlign = TQDXHorzAlign::haLeft;
    TQDXVertAlign fVertAlign = TQDXVertAlign::vaCenter;
    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    bool fStrikeout = false;
    bool fWrapText = true;
    QString fFontName = QStringLiteral("Arial");
    TAlphaColor fFontColor = claBlack;
    TQDXGradient fGradient = TQDXGradient::grNone;
    TAlphaColor fGradColor = claWhite;
    float fInterline = 1.0f;
    int32_t fFontHeight = 6000;
    QString fText;
};

class TQDXColumnHeader : public TQDXTableCell {
public:
    using TQDXTableCell::TQDXTableCell;

    TJsonObject WriteJson() const override;
    void WriteData(TBinaryWriter& aWriter) const override;
    void ReadData(int32_t aVersion, TBinaryReader& aReader) override;
    void ReadJson(int32_t aVersion, const TJsonMembers& aJson) override;
    void Assign(const TQDXColumnHeader& aSource);

    bool GetVisible() const { return fVisible; }
    void SetVisible(bool aValue);
    float GetPenWidth() const { return fPenWidth / 1000.0f; }
    void SetPenWidth(float aValue);
    TAlphaColor GetBorderColor() const { return fBorderColor; }
    void SetBorderColor(TAlphaColor aValue);

private:
    TAlphaColor fBorderColor = claBlack;
    int32_t fPenWidth = 100;
    bool fVisible = true;
};

class TQDXColumnRow : public TQDXTableCell {
public:
    using TQDXTableCell::TQDXTableCell;
};

class TQDXColumnFooter : public TQDXTableCell {
public:
    using TQDXTableCell::TQDXTableCell;

    TJsonObject WriteJson() const override;
    void WriteData(TBinaryWriter& aWriter) const override;
    void ReadData(int32_t aVersion, TBinaryReader& aReader) override;
    void ReadJson(int32_t aVersion, const TJsonMembers& aJson) override;
    void Assign(const TQDXColumnFooter& aSource);

    TQDXFooter GetFooter() const { return fFooter; }
    // Every column's footer text changes with the footer band.
    void SetFooter(TQDXFooter aValue);
    float GetPenWidth() const { return fPenWidth / 1000.0f; }
    void SetPenWidth(float aValue);
    TAlphaColor GetBorderColor() const { return fBorderColor; }
    void SetBorderColor(TAlphaColor aValue);
    QString GetFormat() const { return fFormat; }
    void SetFormat(const QString& aValue);

private:
    TQDXFooter fFooter = TQDXFooter::foNone;
    TAlphaColor fBorderColor = claBlack;
    int32_t fPenWidth = 100;
    QString fFormat;
};

// The "Font" object of a cell's or the title's JSON record.
struct TQDXTableFont {
    QString name;
    bool bold = false, italic = false, underline = false, strikeout = false;
    // Base units, as the record stores them.
    int32_t height = 0;
    TAlphaColor color = claBlack;

    TJsonObject WriteJson() const;
    // The height as its 32-bit base units hold it; a colour without alpha is made opaque.
    static TQDXTableFont ReadJson(const TJsonMembers& aFont);
};

// The interline as the setters and both readers keep it; one that is not a number reads as the
// smallest.
inline float TableInterline(float aValue) {
    return std::isnan(aValue) ? 0.2f : std::clamp(aValue, 0.2f, 3.0f);
}

// A text colour without alpha would be invisible: it is made opaque.
inline TAlphaColor OpaqueIfClear(TAlphaColor aColor) {
    return (aColor >> 24) == 0 ? aColor | 0xFF000000u : aColor;
}

} // namespace qdx
