#pragma once

// The title band across the top of a table, with the metrics and wrapped lines the renderer
// stores for it.

#include "runtime/core/colors.h"
#include "runtime/core/txt_lines.h"
#include "runtime/core/types.h"
#include "runtime/describe/json_utils.h"

#include <QString>
#include <cstdint>

namespace qdx {

class TBinaryReader;
class TBinaryWriter;
class TJsonMembers;
class TQDXBaseTable;

class TQDXBaseTitle {
public:
    explicit TQDXBaseTitle(TQDXBaseTable* aOwner) : fOwner(aOwner) {}
    TQDXBaseTitle(const TQDXBaseTitle&) = delete;
    TQDXBaseTitle& operator=(const TQDXBaseTitle&) = delete;

    bool GetVisible() const { return fVisible; }
    bool GetFillBack() const { return fFillBack; }
    TAlphaColor GetBackColor() const { return fBackColor; }
    TAlphaColor GetFontColor() const { return fFontColor; }
    QString GetFontName() const { return fFontName; }
    float GetFontHeight() const { return fFontHeight / 1000.0f; }
    bool GetBold() const { return fBold; }
    bool GetItalic() const { return fItalic; }
    bool GetUnderline() const { return fUnderline; }
    bool GetStrikeout() const { return fStrikeout; }
    QString GetText() const { return fText; }
    // In the label's display unit.
    float GetHeight() const;
    TQDXHorzAlign GetHorzAlign() const { return fHorzAlign; }
    TQDXVertAlign GetVertAlign() const { return fVertAlign; }
    float GetInterline() const { return fInterline; }

    // Layout settings lay the table out again; the others repaint it.
    void SetVisible(bool aValue);
    void SetFillBack(bool aValue);
    void SetBackColor(TAlphaColor aValue);
    void SetFontColor(TAlphaColor aValue);
    void SetFontName(const QString& aValue);
    void SetFontHeight(float aValue);
    void SetBold(bool aValue);
    void SetItalic(bool aValue);
    void SetUnderline(bool aValue);
    void SetStrikeout(bool aValue);
    void SetText(const QString& aValue);
    void SetHeight(float aValue);
    void SetHorzAlign(TQDXHorzAlign aValue);
    void SetVertAlign(TQDXVertAlign aValue);
    void SetInterline(float aValue);

    int32_t BaseHeight() const { return fHeight; }
    int32_t BaseFontHeight() const { return fFontHeight; }
    int32_t BaseAscent() const { return fAscent; }
    int32_t BaseDescent() const { return fDescent; }
    float Ascent() const;
    float Descent() const;
    double Ratio() const { return fRatio; }
    const TxtLines& Lines() const { return fLines; }

    // Written by the renderer; nothing is notified. aWidth is the renderer's and not kept.
    void SetLines(const TxtLines& aValue) { fLines = aValue; }
    void SetBaseSize(int32_t aWidth, int32_t aAscent, int32_t aDescent, double aRatio);

    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(int32_t aVersion, TBinaryReader& aReader);
    TJsonObject WriteJson() const;
    void ReadJson(int32_t aVersion, const TJsonMembers& aJson);

private:
    // The table's path: a layout setting lays the table out again, a look draws it again.
    template <class T, class V> void Recalculate(T& aField, const V& aValue);
    template <class T, class V> void Repaint(T& aField, const V& aValue);

    TQDXBaseTable* fOwner;
    bool fVisible = false;
    int32_t fHeight = 5000;
    bool fFillBack = false;
    TAlphaColor fBackColor = claWhite;
    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    bool fStrikeout = false;
    TQDXHorzAlign fHorzAlign = TQDXHorzAlign::haLeft;
    TQDXVertAlign fVertAlign = TQDXVertAlign::vaTop;
    QString fFontName = QStringLiteral("Arial");
    TAlphaColor fFontColor = claBlack;
    QString fText;
    float fInterline = 1.0f;
    TxtLines fLines;
    int32_t fFontHeight = 4000;
    int32_t fAscent = 0;
    int32_t fDescent = 0;
    double fRatio = 1.0;
};

} // namespace qdx
