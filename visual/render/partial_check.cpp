#include "visual/render/partial_check.h"

#include <QDir>
#include <QtGlobal>

namespace qdx::vcl {

namespace {

bool& Enabled() {
    static bool on = qEnvironmentVariableIntValue("QDX_CHECK_PARTIAL") != 0;
    return on;
}

int gMismatches = 0;

} // namespace

bool TPartialCheck::On() {
    return Enabled();
}

void TPartialCheck::Enable(bool aOn) {
    Enabled() = aOn;
}

void TPartialCheck::Compare(const char* aView, const QImage& aKept, const QImage& aWhole) {
    if (aKept == aWhole) return;
    ++gMismatches;
    const QString name = QString::fromLatin1(aView);
    aKept.save(QDir::temp().filePath(QStringLiteral("partial_%1_kept.png").arg(name)));
    aWhole.save(QDir::temp().filePath(QStringLiteral("partial_%1_whole.png").arg(name)));
    qWarning("%s: a partial redraw differs from a whole pass", aView);
}

int TPartialCheck::Mismatches() {
    return gMismatches;
}

void TPartialCheck::Reset() {
    gMismatches = 0;
}

} // namespace qdx::vcl
