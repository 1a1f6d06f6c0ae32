#pragma once

// A check that a kept view's partial redraw leaves the pixels a whole pass leaves. It costs a
// whole pass at every step, so it is off in use; a test turns it on for its steps (Enable), and
// QDX_CHECK_PARTIAL=1 in the environment for the whole run, as the test scripts run every program
// (a listener of the test programs then fails the test during which a difference was met).

#include <QImage>
#include <QString>

namespace qdx::vcl {

class TPartialCheck {
public:
    static bool On();
    // On for a test's own steps; off leaves it to the environment.
    static void Enable(bool aOn);
    // Compares what aView kept after a partial redraw with a whole pass of it; a difference is
    // counted and the two pictures are written to the temporary folder under aView's name.
    static void Compare(const char* aView, const QImage& aKept, const QImage& aWhole);
    // The differences found since the last Reset.
    static int Mismatches();
    static void Reset();
    // Every difference found, which Reset leaves as it is.
    static int Total();
};

} // namespace qdx::vcl
