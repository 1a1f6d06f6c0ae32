/*
 * Measures and draws the text of items for the screen and the printer. A TScreenFont works at the
 * reference em and scales the results; on the interface thread it shares a process-wide cache of
 * shaped texts, on other threads it owns its face and keeps no texts. An item can hold a
 * TKeptShape, a shortcut into that cache that counts only while its generation matches. Printed
 * text takes its font from PrintFont and its sizes from TPrintMeasures, which starts afresh when
 * the device resolution changes.
 */
#include "visual/renderers/shared/item_text.h"

#include "runtime/model/label.h"
#include "visual/render/draw.h"
#include "visual/render/paint_engine.h"
#include "visual/render/view_clip.h"
#include "visual/render/view_text.h"
#include "visual/renderers/shared/device_points.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace qdx::vcl {

// The editor draws every text of a drawing on each pass: on the user interface's thread a text
// is shaped once per family and style, at the reference em, so that zoom and position changes
// reuse its advance and glyphs. Other threads (printing, export) measure as they go.
struct TScreenFont::TShaped {
    double fAdvance = 0;
    QList<QGlyphRun> fRuns;
    // Kept apart from fRuns, so that a text that yields no glyph runs is not laid out again on
    // each draw.
    bool fRunsMade = false;
};

struct TShapedTexts {
    QFont fFont;
    QFontMetricsF fMetrics;
    // Initialised from fMetrics, as fDescent is, so fMetrics must stay declared before both.
    double fAscent;
    double fDescent;
    std::unordered_map<QString, TScreenFont::TShaped> fTexts;
    // The fonts the glyph runs of these texts use, one object per font: runs drawn one after
    // another then share it rather than each carrying a copy of its own.
    std::vector<QRawFont> fRawFonts;

    explicit TShapedTexts(const QFont& aFont)
        : fFont(aFont), fMetrics(aFont), fAscent(fMetrics.ascent()), fDescent(fMetrics.descent()) {}
};

namespace {

// Texts kept over all fonts before the cache starts afresh.
constexpr size_t kShapedTextsKept = 100000;

struct TShapedCache {
    // Fonts hold plain pointers to these entries. A std::map keeps them in place while further
    // families are added.
    std::map<std::tuple<QString, bool, bool>, TShapedTexts> fFonts;
    size_t fTexts = 0;
    // Counts the clearings, so that what an item kept from before one is never read.
    uint64_t fGeneration = 1;
};

TShapedCache& ShapedCache() {
    // Never destroyed: fonts must not outlive the application's font database at exit.
    static TShapedCache* cache = [] {
        auto* made = new TShapedCache;
        // Destroys the faces themselves, so no TScreenFont made on the cache may be used after it
        // has run. It reaches the cache through ShapedCache(), so it must not run before the
        // initialiser around it has returned.
        const auto forget = [] {
            ShapedCache().fFonts.clear();
            ShapedCache().fTexts = 0;
            ++ShapedCache().fGeneration;
        };
        qAddPostRoutine(forget);
        // A font added or removed may change what a family resolves to.
        if (qGuiApp != nullptr)
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, forget);
        return made;
    }();
    return *cache;
}

// The cache has no lock; this test is what confines it to one thread. Without an application
// object the answer is false, and fonts then own their faces.
bool OnInterfaceThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && app->thread() == QThread::currentThread();
}

TShapedTexts* ShapedTextsOf(const QString& aFamily, bool aBold, bool aItalic) {
    if (!OnInterfaceThread()) return nullptr;
    TShapedCache& cache = ShapedCache();
    const auto key = std::make_tuple(aFamily, aBold, aItalic);
    auto found = cache.fFonts.find(key);
    if (found == cache.fFonts.end())
        found = cache.fFonts.try_emplace(key, MeasureFont(aFamily, aBold, aItalic, RefEm)).first;
    return &found->second;
}

// Gives a face of its own to a font that got none from the cache, and null to one that did.
std::shared_ptr<const TShapedTexts> OwnFace(const TShapedTexts* aShaped, const QString& aFamily,
                                            bool aBold, bool aItalic) {
    if (aShaped != nullptr) return nullptr;
    return std::make_shared<const TShapedTexts>(MeasureFont(aFamily, aBold, aItalic, RefEm));
}

} // namespace

// Either fShaped or fOwn is set, and fFace points to whichever it is, so the metrics read fFace
// without asking. Each of the three is computed from the one before, which their declaration order
// must respect. An em of half RefEm gives an fK of 0.5.
TScreenFont::TScreenFont(const QString& aFamily, bool aBold, bool aItalic, double aEm,
                         float aScaleX)
    : fShaped(ShapedTextsOf(aFamily, aBold, aItalic)),
      fOwn(OwnFace(fShaped, aFamily, aBold, aItalic)),
      fFace(fShaped != nullptr ? fShaped : fOwn.get()), fK(aEm / RefEm), fScaleX(aScaleX) {}

// The font keeps the address of aKept, which must therefore outlive it. Off the interface thread
// fKept stays null and aKept is left untouched.
TScreenFont::TScreenFont(TKeptShape& aKept, const QString& aFamily, bool aBold, bool aItalic,
                         double aEm, float aScaleX)
    : fShaped(KeptShapedTexts(aKept, aFamily, aBold, aItalic)),
      fOwn(OwnFace(fShaped, aFamily, aBold, aItalic)),
      fFace(fShaped != nullptr ? fShaped : fOwn.get()),
      fKept(fShaped != nullptr ? &aKept : nullptr), fK(aEm / RefEm), fScaleX(aScaleX) {}

TShapedTexts* TScreenFont::KeptShapedTexts(TKeptShape& aKept, const QString& aFamily, bool aBold,
                                           bool aItalic) {
    if (!OnInterfaceThread()) return nullptr;
    const uint64_t generation = ShapedCache().fGeneration;
    if (aKept.fTexts != nullptr && aKept.fGeneration == generation && aKept.fBold == aBold &&
        aKept.fItalic == aItalic && aKept.fFamily == aFamily)
        return aKept.fTexts;
    // The whole record is reset, since a shape kept for the former family or style would otherwise
    // be returned for the same text in the new one.
    aKept = TKeptShape();
    aKept.fTexts = ShapedTextsOf(aFamily, aBold, aItalic);
    aKept.fFamily = aFamily;
    aKept.fBold = aBold;
    aKept.fItalic = aItalic;
    aKept.fGeneration = generation;
    return aKept.fTexts;
}

double TScreenFont::Ascent() const {
    return fFace->fAscent * fK;
}

double TScreenFont::Descent() const {
    return fFace->fDescent * fK;
}

double TScreenFont::UnderlinePos() const {
    return fFace->fMetrics.underlinePos() * fK;
}

double TScreenFont::StrikeOutPos() const {
    return fFace->fMetrics.strikeOutPos() * fK;
}

double TScreenFont::LineWidth() const {
    return fFace->fMetrics.lineWidth() * fK;
}

// Looks in the item's kept shape first, then in the face's texts, and measures the text if both
// miss. Null means the font is not on the cache and the caller must measure for itself. The
// pointer stays good as more texts are added, but not past a clearing.
const TScreenFont::TShaped* TScreenFont::Shaped(const QString& aText) const {
    if (fShaped == nullptr) return nullptr;
    TShapedCache& cache = ShapedCache();
    if (fKept != nullptr && fKept->fShaped != nullptr && fKept->fGeneration == cache.fGeneration &&
        fKept->fText == aText)
        return fKept->fShaped;
    auto found = fShaped->fTexts.find(aText);
    if (found == fShaped->fTexts.end()) {
        // The count runs over all faces. With 100000 texts kept, the next new one empties every
        // face's texts and counts as the first of the new round. The faces stay, so fShaped
        // remains valid here, while the raised generation retires the shapes items have kept.
        if (++cache.fTexts > kShapedTextsKept) {
            for (auto& [key, texts] : cache.fFonts)
                texts.fTexts.clear();
            cache.fTexts = 1;
            ++cache.fGeneration;
        }
        TShaped shaped;
        shaped.fAdvance = fShaped->fMetrics.horizontalAdvance(aText);
        found = fShaped->fTexts.emplace(aText, std::move(shaped)).first;
    }
    if (fKept != nullptr) {
        fKept->fShaped = &found->second;
        fKept->fText = aText;
        fKept->fGeneration = cache.fGeneration;
    }
    return &found->second;
}

double TScreenFont::Width(const QString& aText) const {
    if (aText.isEmpty()) return 0;
    const TShaped* shaped = Shaped(aText);
    const double advance =
        shaped != nullptr ? shaped->fAdvance : fFace->fMetrics.horizontalAdvance(aText);
    // Only widths take fScaleX; ascent, descent and line positions scale by fK alone. An advance
    // of 200 with fK 0.5 and fScaleX 0.8 gives 80.
    return advance * fK * fScaleX;
}

void TScreenFont::DrawAtTop(QPainter& aCanvas, const QString& aText, double aX, double aY) const {
    const TShaped* shaped = OnRaster(aCanvas) && !aText.isEmpty() ? Shaped(aText) : nullptr;
    // Empty texts, canvases that are not raster and fonts off the cache are drawn as ordinary
    // text. The translation comes before the scale, so aX and aY stay in the canvas's units.
    if (shaped == nullptr) {
        aCanvas.save();
        aCanvas.translate(aX, aY);
        aCanvas.scale(fK * fScaleX, fK);
        aCanvas.setFont(fFace->fFont);
        aCanvas.drawText(QPointF(0, fFace->fAscent), aText);
        aCanvas.restore();
        return;
    }
    // Kept glyphs change only the painter's transform, which is put back as it was: cheaper
    // than saving and restoring its whole state for every text.
    const QTransform was = aCanvas.worldTransform();
    QTransform at = was;
    at.translate(aX, aY);
    at.scale(fK * fScaleX, fK);
    aCanvas.setWorldTransform(at);
    // The glyph runs are made at the first draw, as a text that is merely measured does not need
    // them. The entry lives in a map that is not const, so writing through the cast is allowed.
    auto& kept = const_cast<TShaped&>(*shaped);
    if (!kept.fRunsMade) {
        QTextLayout layout(aText, fFace->fFont);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        // The layout counts glyph positions from the top of the line. With an ascent of 80, a
        // glyph at y 80 moves to 0.
        const qreal baseline = line.ascent();
        // On the baseline at 0, as a drawn text places its glyphs.
        kept.fRuns = layout.glyphRuns();
        std::vector<QRawFont>& rawFonts = fShaped->fRawFonts;
        for (QGlyphRun& run : kept.fRuns) {
            QList<QPointF> positions = run.positions();
            for (QPointF& position : positions)
                position.ry() -= baseline;
            run.setPositions(positions);
            const QRawFont font = run.rawFont();
            const auto same = std::find(rawFonts.begin(), rawFonts.end(), font);
            if (same == rawFonts.end())
                rawFonts.push_back(font);
            else
                run.setRawFont(*same);
        }
        kept.fRunsMade = true;
    }
    for (const QGlyphRun& run : std::as_const(kept.fRuns))
        DrawGlyphRunInView(aCanvas, QPointF(0, fFace->fAscent), run);
    aCanvas.setWorldTransform(was);
}

QFont PrintFont(const TQDXDraw& drw, const QString& aFamily, float aHeightMM, double aRatio,
                bool aBold, bool aItalic, bool aUnderline) {
    // The em is cut to whole pixels, not rounded: 6 mm at 11.8 pixels per millimetre and a ratio
    // of 0.9 is 63.72, hence 63.
    const int32_t em = PrintPixels(std::trunc(aHeightMM * drw.MMyToPto() * aRatio));
    QFont font = MeasureFont(aFamily, aBold, aItalic, em);
    font.setUnderline(aUnderline);
    return font;
}

namespace {

// Measuring against the painter's device gives widths at its resolution; without a painter the
// default metrics serve.
QFontMetricsF PrinterMetrics(const TQDXDraw& drw, const QFont& aFont) {
    return drw.aC != nullptr ? QFontMetricsF(aFont, drw.aC->device()) : QFontMetricsF(aFont);
}

} // namespace

double PrintTextWidth(const TQDXDraw& drw, const QFont& aFont, const QString& aText) {
    return PrinterMetrics(drw, aFont).horizontalAdvance(aText);
}

int32_t PrintTextHeight(const TQDXDraw& drw, const QFont& aFont) {
    const QFontMetricsF m = PrinterMetrics(drw, aFont);
    // The sum is rounded, not its parts: 40.4 and 10.4 give 51, where rounding each would give 50.
    return static_cast<int32_t>(std::lround(m.ascent() + m.descent()));
}

double PrintTextAscent(const TQDXDraw& drw, const QFont& aFont) {
    return PrinterMetrics(drw, aFont).ascent();
}

namespace {

// Fonts and texts kept over all fonts before the measures start afresh.
constexpr size_t kMeasuredFontsKept = 64;
constexpr size_t kMeasuredTextsKept = 100000;

} // namespace

// Finds the entry of a font or adds one. The reference is good until the next call, which may
// clear or extend the list.
TPrintMeasures::TFontMeasures& TPrintMeasures::Of(const TQDXDraw& drw, const QFont& aFont) {
    const int dpiX = drw.aC != nullptr ? drw.aC->device()->logicalDpiX() : -1;
    const int dpiY = drw.aC != nullptr ? drw.aC->device()->logicalDpiY() : -1;
    // Tested before the lookup, so a full store is emptied even when the font asked for is in it.
    // A resolution of -1 stands for no painter, which keeps default measures apart from the
    // device's.
    if (dpiX != fDpiX || dpiY != fDpiY || fFonts.size() >= kMeasuredFontsKept ||
        fTexts >= kMeasuredTextsKept) {
        fFonts.clear();
        fTexts = 0;
        fDpiX = dpiX;
        fDpiY = dpiY;
    }
    for (TFontMeasures& font : fFonts)
        if (font.fFont == aFont) return font;
    // The -1 values mark height and ascent as not yet measured; Height and Ascent fill them in on
    // first use.
    fFonts.push_back({aFont, -1, -1, {}});
    return fFonts.back();
}

double TPrintMeasures::Width(const TQDXDraw& drw, const QFont& aFont, const QString& aText) {
    TFontMeasures& font = Of(drw, aFont);
    auto found = font.fWidths.find(aText);
    if (found == font.fWidths.end()) {
        found = font.fWidths.emplace(aText, PrintTextWidth(drw, aFont, aText)).first;
        ++fTexts;
    }
    return found->second;
}

int32_t TPrintMeasures::Height(const TQDXDraw& drw, const QFont& aFont) {
    TFontMeasures& font = Of(drw, aFont);
    if (font.fHeight < 0) font.fHeight = PrintTextHeight(drw, aFont);
    return font.fHeight;
}

double TPrintMeasures::Ascent(const TQDXDraw& drw, const QFont& aFont) {
    TFontMeasures& font = Of(drw, aFont);
    if (font.fAscent < 0) font.fAscent = PrintTextAscent(drw, aFont);
    return font.fAscent;
}

void TurnCanvas(QPainter& aCanvas, TQDXAngle aAngle) {
    if (aAngle == TQDXAngle::ag0) return;
    QTransform turned = aCanvas.worldTransform();
    TurnTransform(turned, aAngle);
    aCanvas.setWorldTransform(turned);
}

void TurnTransform(QTransform& aTransform, TQDXAngle aAngle) {
    // The enum's value serves as the number of quarter turns, so its order matters. A value of 1
    // rotates by -90 degrees, anticlockwise with y pointing down.
    if (aAngle != TQDXAngle::ag0) aTransform.rotate(-90.0 * static_cast<int>(aAngle));
}

QString LineText(const QString& aText, const TQDXTxtInf& aLine) {
    // txF counts from 1: txF 5 with txT 3 takes the characters at indexes 4 to 6. Line breaks
    // inside that range are then dropped.
    QString line = aText.mid(aLine.txF - 1, aLine.txT);
    line.remove(QLatin1Char('\r'));
    line.remove(QLatin1Char('\n'));
    return line;
}

// Draws lines that are already laid out: each one's bX and bY give its left and top, and aAscent
// gives the baseline below that top.
void DrawTextLines(TQDXDraw& drw, QPainter& aCanvas, const TScreenFont& aFont,
                   const TQDXBaseLabel& aOwner, const QString& aText,
                   const std::vector<TQDXTxtInf>& aLines, int32_t aAscent, int32_t aPosUnderline,
                   bool aUnderline, TAlphaColor aColor) {
    const double a = drw.DrawValueY(aAscent), u = drw.DrawValueY(aPosUnderline);
    drw.kP.fColor = aColor;
    drw.kP.fIntervals.clear();
    drw.kP.fAntiAlias = true;
    for (const TQDXTxtInf& line : aLines) {
        const QString text = LineText(aText, line);
        const double x = aOwner.GetDrawValue(line.bX, drw.Dpix());
        const double y = aOwner.GetDrawValue(line.bY, drw.Dpiy());
        if (aUnderline) {
            drw.kP.fCap = Qt::FlatCap;
            drw.kP.fStrokeWidth = 1;
            drw.kP.fStyle = TPaintStyle::psStroke;
            drw.kP.Apply(aCanvas);
            DrawLineInView(aCanvas, QPointF(x, y + a + u),
                           QPointF(x + aFont.Width(text), y + a + u));
        }
        // Set again for each line, as an underline leaves the paint stroking.
        drw.kP.fStyle = TPaintStyle::psFill;
        drw.kP.ApplyGlyphs(aCanvas);
        // DrawAtTop adds the font's own ascent, so it is taken off here to land on the layout's
        // baseline, where the underline is measured from. With y 100, a 20 and an ascent of 18,
        // the top is 102 and the baseline 120.
        aFont.DrawAtTop(aCanvas, text, x, y + a - aFont.Ascent());
    }
}

} // namespace qdx::vcl
