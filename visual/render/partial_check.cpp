/*
 * Compares pairs of pictures and tallies those that differ in two program-wide counters, of which
 * Reset clears one.
 */
#include "visual/render/partial_check.h"

#include <QDir>
#include <QtGlobal>

namespace qdx::vcl {

namespace {

// Turned on for the whole run by the environment, or by a test for its own steps.
bool FromEnvironment() {
    // Read once, on the first call; later changes to the variable go unnoticed, and unset counts
    // as off.
    static const bool on = qEnvironmentVariableIntValue("QDX_CHECK_PARTIAL") != 0;
    return on;
}

bool gEnabled = false;
int gMismatches = 0;
int gTotal = 0;

} // namespace

bool TPartialCheck::On() {
    return gEnabled || FromEnvironment();
}

void TPartialCheck::Enable(bool aOn) {
    gEnabled = aOn;
}

void TPartialCheck::Compare(const char* aView, const QImage& aKept, const QImage& aWhole) {
    if (aKept == aWhole) return;
    ++gMismatches;
    ++gTotal;
    const QString name = QString::fromLatin1(aView);
    // The name holds only the view, so a later difference in the same view overwrites these
    // pictures.
    aKept.save(QDir::temp().filePath(QStringLiteral("partial_%1_kept.png").arg(name)));
    aWhole.save(QDir::temp().filePath(QStringLiteral("partial_%1_whole.png").arg(name)));
    qWarning("%s: a partial redraw differs from a whole pass", aView);
}

int TPartialCheck::Mismatches() {
    return gMismatches;
}

int TPartialCheck::Total() {
    return gTotal;
}

void TPartialCheck::Reset() {
    gMismatches = 0;
}

} // namespace qdx::vcl
