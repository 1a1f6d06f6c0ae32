#pragma once

// Fonts of the text-bearing items on each target. On screen a text is drawn with the reference
// font under a scaling transform, so any em in fractional pixels keeps the measured proportions;
// on paper the font has the whole-pixel em the printer gets.

#include "runtime/core/colors.h"
#include "runtime/core/txt_lines.h"
#include "runtime/core/types.h"
#include "visual/render/fonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qdx {
class TQDXBaseLabel;
}

class QPainter;
class QTransform;

namespace qdx::vcl {

class TQDXDraw;
class TKeptShape;

class TScreenFont {
public:
    TScreenFont(const QString& aFamily, bool aBold, bool aItalic, double aEm, float aScaleX = 1);
    // The same for an item that keeps in aKept what its last draw found: the next draw of the
    // same text in the same family and style takes it from there instead of looking it up.
    TScreenFont(TKeptShape& aKept, const QString& aFamily, bool aBold, bool aItalic, double aEm,
                float aScaleX = 1);

    // Pixels at the drawn em; widths include the horizontal scale.
    double Ascent() const;
    double Descent() const;
    // Where the painter's own underline and strike-out of this font lie below and above the
    // baseline, and how thick they are: the printer draws them there.
    double UnderlinePos() const;
    double StrikeOutPos() const;
    double LineWidth() const;
    double Width(const QString& aText) const;

    // Writes aText with its top-left corner at the painter's origin.
    void DrawAtTop(QPainter& aCanvas, const QString& aText, double aX = 0, double aY = 0) const;

    // What the reference font made of one text: its advance and, for raster devices, its glyphs.
    struct TShaped;

private:
    // The texts of this family and style shaped on the user interface's thread; null elsewhere.
    struct TShapedTexts* fShaped;
    // Elsewhere the font and its measures, made for this font alone.
    std::shared_ptr<const TShapedTexts> fOwn;
    // The font, its measures and ascent at the reference em: fShaped's or fOwn's.
    const TShapedTexts* fFace;
    TKeptShape* fKept = nullptr;
    double fK;
    float fScaleX;

    const TShaped* Shaped(const QString& aText) const;
    static TShapedTexts* KeptShapedTexts(TKeptShape& aKept, const QString& aFamily, bool aBold,
                                         bool aItalic);
};

// What a screen font found for one item's text, kept by the item between draws: valid while the
// shaped texts it points into were not cleared since.
class TKeptShape {
    friend class TScreenFont;
    TShapedTexts* fTexts = nullptr;
    QString fFamily;
    bool fBold = false;
    bool fItalic = false;
    const TScreenFont::TShaped* fShaped = nullptr;
    QString fText;
    uint64_t fGeneration = 0;
};

// The printer font of an item: em = trunc(aHeightMM × MMyToPto × aRatio) pixels.
QFont PrintFont(const TQDXDraw& drw, const QString& aFamily, float aHeightMM, double aRatio,
                bool aBold, bool aItalic, bool aUnderline);
// Advance of aText and the cell height, in printer pixels as the printer measures them.
double PrintTextWidth(const TQDXDraw& drw, const QFont& aFont, const QString& aText);
int32_t PrintTextHeight(const TQDXDraw& drw, const QFont& aFont);
double PrintTextAscent(const TQDXDraw& drw, const QFont& aFont);

// The same printer measures, kept by an item from one print to the next (per device resolution):
// a text is measured once per font however often a label or a run of labels shows it, as
// measuring shapes the text, as much work as drawing it.
class TPrintMeasures {
public:
    double Width(const TQDXDraw& drw, const QFont& aFont, const QString& aText);
    int32_t Height(const TQDXDraw& drw, const QFont& aFont);
    double Ascent(const TQDXDraw& drw, const QFont& aFont);

private:
    struct TFontMeasures {
        QFont fFont;
        int32_t fHeight = -1;
        double fAscent = -1;
        std::unordered_map<QString, double> fWidths;
    };
    TFontMeasures& Of(const TQDXDraw& drw, const QFont& aFont);

    int fDpiX = 0;
    int fDpiY = 0;
    size_t fTexts = 0;
    std::vector<TFontMeasures> fFonts;
};

// Tenths of a degree a printed text turns for a quarter turn.
constexpr int32_t Escapement(TQDXAngle aAngle) {
    return 900 * static_cast<int32_t>(aAngle);
}

// Screen: the canvas turned counter-clockwise about its origin for a quarter turn.
void TurnCanvas(QPainter& aCanvas, TQDXAngle aAngle);
// The same turn applied to a transform, as TurnCanvas turns the painter's.
void TurnTransform(QTransform& aTransform, TQDXAngle aAngle);

// The characters of one laid-out line, without its line break.
QString LineText(const QString& aText, const TQDXTxtInf& aLine);

// Screen: the laid-out lines of aText, each with its top at its place (base units of aOwner's
// display) one ascent above its baseline, underlined a hairline below it when asked.
void DrawTextLines(TQDXDraw& drw, QPainter& aCanvas, const TScreenFont& aFont,
                   const TQDXBaseLabel& aOwner, const QString& aText,
                   const std::vector<TQDXTxtInf>& aLines, int32_t aAscent, int32_t aPosUnderline,
                   bool aUnderline, TAlphaColor aColor);

} // namespace qdx::vcl
