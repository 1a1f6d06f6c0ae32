// Ctrl+V while a text is edited in place: the clipboard's text goes in at the caret.

#include "runtime/editing/act.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"

#include <QClipboard>
#include <QGuiApplication>

namespace qdx::vcl {

void TQDXBaseEditor::PasteFromClipBoard() {
    if (fBaseLab == nullptr || TAct::fDrawType != TQDXDrawType::dtText) return;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return;
    // Inserted also at the text's start: replacing the whole text there would lose it.
    fBackEdit->InsertIntoText(clipboard->text());
}

} // namespace qdx::vcl
