#include "runtime/core/errors.h"
#include "runtime/core/json_parse.h"
#include "runtime/model/update_batch.h"
#include "runtime/symbols/lib_symbol.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/dialogs/dialog_messages.h"
#include "visual/dialogs/dim_styles_dialog.h"
#include "visual/dialogs/drawing_dialog.h"
#include "visual/dialogs/json_data_dialog.h"
#include "visual/dialogs/labelling_dialog.h"
#include "visual/dialogs/layers_dialog.h"
#include "visual/dialogs/setup_write_back.h"

#include <QMessageBox>
#include <QUuid>

namespace qdx::vcl {

namespace {

// A new definition's starting text: version, empty name and category, a fresh braced GUID,
// millimetres, the insert point at the origin and no elements.
QString NewSymbolDefText() {
    QString text = QStringLiteral(R"({"Version":#ver,"Name":"","Category":"","ID":"#guid",)"
                                  R"("Units":"mm","InsertX":0,"InsertY":0,"Def":[]})");
    text.replace(QStringLiteral("#ver"), QStringLiteral("1"));
    text.replace(QStringLiteral("#guid"),
                 QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
    return text;
}

// Shows the setup dialog TDialog on aLabel and, on OK, writes it back in one repainting batch.
// The batch closes on every path: a value a setter rejects leaves those written before it.
template <class TDialog>
void EditSetup(TQDXLabelVCL& aLabel, void (*aWriteBack)(TQDXBaseLabel&, const TDialog&)) {
    TDialog dialog;
    dialog.Ini(&aLabel);
    if (dialog.exec() != QDialog::Accepted) return;
    CatchAtEdge(&dialog, [&] {
        TQDXUpdateBatch batch(aLabel, true);
        aWriteBack(aLabel, dialog);
    });
}

} // namespace

void TQDXLabelVCL::EditProperties() {
    switch (EditorMode()) {
    case TQDXEditorMode::emLabelling:
        EditSetup<TfLabelling>(*this, WriteBackLabelling);
        break;
    case TQDXEditorMode::emFlowChart:
    case TQDXEditorMode::emDrawing:
        EditSetup<TfDrawing>(*this, WriteBackDrawing);
        break;
    case TQDXEditorMode::emInteractive:
        break;
    }
}

void TQDXLabelVCL::EditLayers() {
    TfLayers dialog;
    CatchAtEdge(&dialog, [&] {
        dialog.Ini(this);
        dialog.exec();
        Refresh();
    });
}

void TQDXLabelVCL::EditDimStyles() {
    if (EditorMode() != TQDXEditorMode::emDrawing) return;
    TfDimStls dialog;
    CatchAtEdge(&dialog, [&] {
        dialog.Ini(this);
        dialog.exec();
        CalcDimValues();
        Refresh();
    });
}

TQDXLink* TQDXLabelVCL::AddLink(const QString& Id1, const QString& Id2, int16_t Idx1, int16_t Idx2,
                                TQDLinkType aType) {
    return TQDXFactory::AddLink(this, Id1, Id2, Idx1, Idx2, aType);
}

void TQDXLabelVCL::AddSymbolDef() {
    TfJsonData dialog;
    dialog.IniDialog(NewSymbolDefText());
    if (dialog.exec() != QDialog::Accepted) return;
    const QByteArray text = dialog.GetJson().toUtf8();
    TJsonObject json;
    const bool read = CatchAtEdge(&dialog, [&] {
        json = ParseJsonText(text.constData(), static_cast<std::size_t>(text.size()));
    });
    if (!read) return;
    QString message = TfJsonData::NotValidText();
    auto symbol = std::make_unique<TQDXLibSymbol>();
    // A member of the wrong kind raises from the reader rather than returning false.
    bool parsed = false;
    if (!CatchAtEdge(&dialog,
                     [&] { parsed = json.is_object() && symbol->ParseJson(json, message); }))
        return;
    if (!parsed) {
        QMessageBox::warning(nullptr, dialog.windowTitle(), message);
        return;
    }
    CatchAtEdge(&dialog, [&] { AddSymbol(symbol.release(), true); });
}

void TQDXLabelVCL::EditSymbolDef() {
    TQDXBaseLibSymbol* symbol = CurrentLibSym();
    if (!symbol) return;
    TfJsonData dialog;
    CatchAtEdge(&dialog, [&] {
        dialog.IniDialog(symbol->JsonDef());
        dialog.exec();
    });
}

} // namespace qdx::vcl
