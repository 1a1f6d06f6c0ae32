#include "visual/renderers/shared/item_text.h"

#include "runtime/model/label.h"
#include "visual/render/draw.h"
#include "visual/render/paint_engine.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QThread>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

namespace qdx::vcl {

// The editor draws every text of a drawing on each pass: on the user interface's thread a text
// is shaped once per family and style, at the reference em, so that zoom and position changes
// reuse its advance and glyphs. Other threads (printing, export) measure as they go.
struct TScreenFont::TShaped {
    double fAdvance = 0;
    QList<QGlyphRun> fRuns;
    bool fRunsMade = false;
};

struct TShapedTexts {
    QFont fFont;
    QFontMetricsF fMetrics;
    std::unordered_map<QString, TScreenFont::TShaped> fTexts;
};

namespace {

// Texts kept over all fonts before the cache starts afresh.
constexpr size_t kShapedTextsKept = 100000;

struct TShapedCache {
    std::map<std::tuple<QString, bool, bool>, TShapedTexts> fFonts;
    size_t fTexts = 0;
};

TShapedCache& ShapedCache() {
    // Never destroyed: fonts must not outlive the application's font database at exit.
    static TShapedCache* cache = [] {
        auto* made = new TShapedCache;
        const auto forget = [] {
            ShapedCache().fFonts.clear();
            ShapedCache().fTexts = 0;
        };
        qAddPostRoutine(forget);
        // A font added or removed may change what a family resolves to.
        if (qGuiApp != nullptr)
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, forget);
        return made;
    }();
    return *cache;
}

bool OnInterfaceThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && app->thread() == QThread::currentThread();
}

TShapedTexts* ShapedTextsOf(const QString& aFamily, bool aBold, bool aItalic) {
    if (!OnInterfaceThread()) return nullptr;
    TShapedCache& cache = ShapedCache();
    const auto key = std::make_tuple(aFamily, aBold, aItalic);
    auto found = cache.fFonts.find(key);
    if (found == cache.fFonts.end()) {
        const QFont font = MeasureFont(aFamily, aBold, aItalic, RefEm);
        found = cache.fFonts.emplace(key, TShapedTexts{font, QFontMetricsF(font), {}}).first;
    }
    return &found->second;
}

} // namespace

TScreenFont::TScreenFont(const QString& aFamily, bool aBold, bool aItalic, double aEm,
                         float aScaleX)
    : fShaped(ShapedTextsOf(aFamily, aBold, aItalic)),
      fFont(fShaped != nullptr ? fShaped->fFont : MeasureFont(aFamily, aBold, aItalic, RefEm)),
      fMetrics(fShaped != nullptr ? fShaped->fMetrics : QFontMetricsF(fFont)), fK(aEm / RefEm),
      fScaleX(aScaleX) {}

const TScreenFont::TShaped* TScreenFont::Shaped(const QString& aText) const {
    if (fShaped == nullptr) return nullptr;
    auto found = fShaped->fTexts.find(aText);
    if (found != fShaped->fTexts.end()) return &found->second;
    TShapedCache& cache = ShapedCache();
    if (++cache.fTexts > kShapedTextsKept) {
        for (auto& [key, texts] : cache.fFonts)
            texts.fTexts.clear();
        cache.fTexts = 1;
    }
    TShaped shaped;
    shaped.fAdvance = fMetrics.horizontalAdvance(aText);
    return &fShaped->fTexts.emplace(aText, std::move(shaped)).first->second;
}

double TScreenFont::Width(const QString& aText) const {
    if (aText.isEmpty()) return 0;
    const TShaped* shaped = Shaped(aText);
    const double advance = shaped != nullptr ? shaped->fAdvance : fMetrics.horizontalAdvance(aText);
    return advance * fK * fScaleX;
}

void TScreenFont::DrawAtTop(QPainter& aCanvas, const QString& aText, double aX, double aY) const {
    const TShaped* shaped = OnRaster(aCanvas) && !aText.isEmpty() ? Shaped(aText) : nullptr;
    if (shaped == nullptr) {
        aCanvas.save();
        aCanvas.translate(aX, aY);
        aCanvas.scale(fK * fScaleX, fK);
        aCanvas.setFont(fFont);
        aCanvas.drawText(QPointF(0, fMetrics.ascent()), aText);
        aCanvas.restore();
        return;
    }
    // Kept glyphs change only the painter's transform, which is put back as it was: cheaper
    // than saving and restoring its whole state for every text.
    const QTransform was = aCanvas.worldTransform();
    aCanvas.translate(aX, aY);
    aCanvas.scale(fK * fScaleX, fK);
    auto& kept = const_cast<TShaped&>(*shaped);
    if (!kept.fRunsMade) {
        QTextLayout layout(aText, fFont);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const qreal baseline = line.ascent();
        // On the baseline at 0, as a drawn text places its glyphs.
        kept.fRuns = layout.glyphRuns();
        for (QGlyphRun& run : kept.fRuns) {
            QList<QPointF> positions = run.positions();
            for (QPointF& at : positions)
                at.ry() -= baseline;
            run.setPositions(positions);
        }
        kept.fRunsMade = true;
    }
    for (const QGlyphRun& run : kept.fRuns)
        aCanvas.drawGlyphRun(QPointF(0, fMetrics.ascent()), run);
    aCanvas.setWorldTransform(was);
}

QFont PrintFont(const TQDXDraw& drw, const QString& aFamily, float aHeightMM, double aRatio,
                bool aBold, bool aItalic, bool aUnderline) {
    const auto em = static_cast<int>(std::trunc(aHeightMM * drw.MMyToPto() * aRatio));
    QFont font = MeasureFont(aFamily, aBold, aItalic, em);
    font.setUnderline(aUnderline);
    return font;
}

namespace {

QFontMetricsF PrinterMetrics(const TQDXDraw& drw, const QFont& aFont) {
    return drw.aC != nullptr ? QFontMetricsF(aFont, drw.aC->device()) : QFontMetricsF(aFont);
}

} // namespace

double PrintTextWidth(const TQDXDraw& drw, const QFont& aFont, const QString& aText) {
    return PrinterMetrics(drw, aFont).horizontalAdvance(aText);
}

int32_t PrintTextHeight(const TQDXDraw& drw, const QFont& aFont) {
    const QFontMetricsF m = PrinterMetrics(drw, aFont);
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

TPrintMeasures::TFontMeasures& TPrintMeasures::Of(const TQDXDraw& drw, const QFont& aFont) {
    const int dpiX = drw.aC != nullptr ? drw.aC->device()->logicalDpiX() : -1;
    const int dpiY = drw.aC != nullptr ? drw.aC->device()->logicalDpiY() : -1;
    if (dpiX != fDpiX || dpiY != fDpiY || fFonts.size() >= kMeasuredFontsKept ||
        fTexts >= kMeasuredTextsKept) {
        fFonts.clear();
        fTexts = 0;
        fDpiX = dpiX;
        fDpiY = dpiY;
    }
    for (TFontMeasures& font : fFonts)
        if (font.fFont == aFont) return font;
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
    if (aAngle != TQDXAngle::ag0) aCanvas.rotate(-90.0 * static_cast<int>(aAngle));
}

QString LineText(const QString& aText, const TQDXTxtInf& aLine) {
    QString line = aText.mid(aLine.txF - 1, aLine.txT);
    line.remove(QLatin1Char('\r'));
    line.remove(QLatin1Char('\n'));
    return line;
}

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
            aCanvas.drawLine(QPointF(x, y + a + u), QPointF(x + aFont.Width(text), y + a + u));
        }
        drw.kP.fStyle = TPaintStyle::psFill;
        drw.kP.Apply(aCanvas);
        aCanvas.setPen(QColor::fromRgba(aColor));
        aFont.DrawAtTop(aCanvas, text, x, y + a - aFont.Ascent());
    }
}

} // namespace qdx::vcl
