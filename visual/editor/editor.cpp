/*
 * Writes the panel's background colour into the Window role of its palette.
 */
#include "visual/editor/editor.h"

namespace qdx::vcl {

void TQDXEditor::SetColor(const QColor& aValue) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, aValue);
    setPalette(colours);
}

} // namespace qdx::vcl
