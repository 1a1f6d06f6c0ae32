#pragma once

// A check that a kept view's partial redraw leaves the pixels a whole pass leaves. It costs a
// whole pass at every step, so it is off in use; the tests turn it on (Enable), and so does
// QDX_CHECK_PARTIAL=1 in the environment (the sanitizer runs set it).

#include <QImage>
#include <QString>

namespace qdx::vcl {

class TPartialCheck {
public:
    static bool On();
    static void Enable(bool aOn);
    // Compares what aView kept after a partial redraw with a whole pass of it; a difference is
    // counted and the two pictures are written to the temporary folder under aView's name.
    static void Compare(const char* aView, const QImage& aKept, const QImage& aWhole);
    // The differences found since the last Reset.
    static int Mismatches();
    static void Reset();
};

} // namespace qdx::vcl
