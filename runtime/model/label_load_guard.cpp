#include "runtime/model/label_load_guard.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/errors.h"
#include "runtime/model/base_item.h"
#include "runtime/model/layer.h"
#include "runtime/model/print_info.h"
#include "runtime/model/undo.h"

#include <algorithm>

namespace qdx {

namespace {

QString ErrorText(const std::exception_ptr& aError) {
    try {
        std::rethrow_exception(aError);
    } catch (const EQDXError& e) {
        return e.Text();
    } catch (const nlohmann::json::exception& e) {
        return QStringLiteral("Invalid JSON document: %1").arg(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown failure");
    }
}

} // namespace

TQDXBaseLabel::TLoadGuard::TLoadGuard(TQDXBaseLabel& aLabel)
    : fLabel(aLabel), fOptions(aLabel.fOptions), fModified(aLabel.Modified()),
      fReadedVer(aLabel.fReadedVer), fMaxID(aLabel.fMaxID), fUnReID(aLabel.fUnReID),
      fActiveLayer(aLabel.fActiveLayer), fActiveDimStyle(aLabel.fActiveDimStyle) {
    TBinaryWriter writer(fDocument);
    aLabel.WriteDocument(writer, false);
    fUndo = std::move(aLabel.fUndo);
    fRedo = std::move(aLabel.fRedo);
    aLabel.fUndo.clear();
    aLabel.fRedo.clear();
    for (const TQDXBaseItem* item : aLabel.fSelection)
        fSelection.push_back(item->InID());
    // The number of labels is in the JSON record of the print settings only.
    aLabel.fPrintInfo->WriteJson(fPrintInfo);
}

void TQDXBaseLabel::TLoadGuard::Restore(const std::exception_ptr& aError) {
    const QString text = ErrorText(aError);
    TQDXBaseLabel& label = fLabel;
    // Out of the failed read: its batch and its suspended undo recording end here.
    const auto leaveRead = [&] {
        label.fOptions = fOptions;
        for (TQDXLabelState state : {TQDXLabelState::lsPaste, TQDXLabelState::lsReading,
                                     TQDXLabelState::lsUpdating, TQDXLabelState::lsNoPaint})
            label.RemoveState(state);
    };
    leaveRead();
    try {
        label.BeginRead(false);
        TBinaryReader reader(fDocument);
        label.ReadBaseData(reader);
        label.ReadData(reader);
        label.ReadSymbolsAndItems(reader);
        label.EndRead(true);
    } catch (...) {
        // Our own output reads back unless an item kind's reader disagrees with its
        // writer; the label still gets a usable empty document then.
        leaveRead();
        label.Clear({TQDXClearOpt::cleAll, TQDXClearOpt::cleBaseLayer}, true);
        label.fLayers.clear();
        new TQDXLayer(&label);
        label.CheckDimStyles();
        fUndo.clear();
        fRedo.clear();
        fSelection.clear();
    }
    label.fPrintInfo->ReadJson(fPrintInfo["PrintInfo"]);
    label.fOptions = fOptions;
    label.fReadedVer = fReadedVer;
    label.fMaxID = fMaxID;
    label.fUnReID = fUnReID;
    label.fActiveLayer = std::clamp(fActiveLayer, 0, label.GetLayersCount() - 1);
    label.fActiveDimStyle = std::clamp(fActiveDimStyle, 0, label.GetDimStylesCount() - 1);
    if (fModified)
        label.AddState(TQDXLabelState::lsModified);
    else
        label.RemoveState(TQDXLabelState::lsModified);
    label.fUndo = std::move(fUndo);
    label.fRedo = std::move(fRedo);
    // The commands named the items that were just freed; the copies carry the same
    // internal numbers. Delete commands keep their record and need no item.
    for (auto* stack : {&label.fUndo, &label.fRedo})
        for (const auto& command : *stack)
            if (command->Kind() != TQDXCmdKind::ckDelete)
                if (TQDXBaseItem* item = label.ItemByInID(command->ID()))
                    command->SetReceiver(item);
    for (int32_t id : fSelection)
        if (TQDXBaseItem* item = label.ItemByInID(id)) {
            item->SetState(TQDXItemState::isSelected);
            label.fSelection.push_back(item);
        }
    label.FireUndoRedo();
    throw EReadError(text);
}

} // namespace qdx
