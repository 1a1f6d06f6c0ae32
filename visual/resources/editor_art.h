#pragma once

// The artwork of the editor's mouse cursors and button glyphs, drawn here rather than shipped as
// image files.

#include <QPixmap>
#include <QString>

namespace qdx::vcl {

// 32 × 32 pixels; aTag is the cursor's resource name ("KS_LINE"), whose part after "KS_" is
// written beside the crosshair.
// A crosshair whose hot spot is (7, 7), with a small tag naming the drawing action.
QPixmap CursorArt(const QString& aTag);
// 16 × 16 glyphs of the editor's buttons: "SETTINGS" (a cog) and "ROTATE" (a turning arrow);
// an empty picture for any other name.
QPixmap GlyphArt(const QString& aName);

} // namespace qdx::vcl
