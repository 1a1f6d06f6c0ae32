/*
 * Measures text by shaping it once at the reference em and scaling the advance to the em asked
 * for. Each thread keeps its own table of advances, which needs no lock; a metrics object points
 * into the table of the thread that constructed it and must be used there, while that thread
 * lives.
 */
#include "visual/render/fonts.h"

#include <QGuiApplication>
#include <QThread>
#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

namespace qdx::vcl {

QFont MeasureFont(const QString& aFamily, bool aBold, bool aItalic, int aPixelSize, bool aHinted) {
    QFont font(aFamily);
    // QFont rejects a pixel size of zero or less, so 1 is the floor.
    font.setPixelSize(std::max(aPixelSize, 1));
    font.setBold(aBold);
    font.setItalic(aItalic);
    font.setHintingPreference(aHinted ? QFont::PreferDefaultHinting : QFont::PreferNoHinting);
    return font;
}

struct TScaledMetrics::TAdvances {
    std::unordered_map<QString, double> fTexts;
};

namespace {

// Texts kept over all fonts of a thread before its advances start afresh.
constexpr size_t kAdvancesKept = 100000;

struct TThreadAdvances {
    std::map<std::tuple<QString, bool, bool>, TScaledMetrics::TAdvances> fFonts;
    size_t fTexts = 0;

    // Empties the advances but keeps the map entries: metrics objects hold pointers to them, which
    // erasing would leave dangling.
    void Forget() {
        for (auto& [key, advances] : fFonts)
            advances.fTexts.clear();
        fTexts = 0;
    }
};

// Plain numbers and strings, so a thread's advances may outlive the application's fonts.
TThreadAdvances& ThreadAdvances() {
    thread_local TThreadAdvances advances;
    thread_local const bool watched = [] {
        // A font added or removed may change what a family resolves to.
        if (qGuiApp != nullptr && qGuiApp->thread() == QThread::currentThread())
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp,
                             [] { ThreadAdvances().Forget(); });
        return true;
    }();
    (void)watched;
    return advances;
}

} // namespace

TScaledMetrics::TScaledMetrics(const QString& aFamily, bool aBold, bool aItalic)
    : fMetrics(MeasureFont(aFamily, aBold, aItalic, RefEm)),
      fAdvances(&ThreadAdvances().fFonts[std::make_tuple(aFamily, aBold, aItalic)]) {}

double TScaledMetrics::Width(const QString& aText, double aEm) const {
    if (aText.isEmpty()) return 0;
    auto found = fAdvances->fTexts.find(aText);
    if (found == fAdvances->fTexts.end()) {
        TThreadAdvances& all = ThreadAdvances();
        // Counted before the insertion: text 100001 clears every font's advances and becomes the
        // first of the new count.
        if (++all.fTexts > kAdvancesKept) {
            all.Forget();
            all.fTexts = 1;
        }
        found = fAdvances->fTexts.emplace(aText, fMetrics.horizontalAdvance(aText)).first;
    }
    // An advance of 1024 at em 2048 gives 10 at em 20.
    return found->second * aEm / RefEm;
}

} // namespace qdx::vcl
