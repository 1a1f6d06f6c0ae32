// The binary document: the label's share (header, parts, counted lists), the whole document
// with its library symbols and items around it, and loads that leave the document as it was
// when they fail.

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/errors.h"
#include "runtime/core/stored_enums.h"
#include "runtime/data/data.h"
#include "runtime/items/lib_symbol.h"
#include "runtime/model/back_surf.h"
#include "runtime/model/base_item.h"
#include "runtime/model/counter.h"
#include "runtime/model/dim_style.h"
#include "runtime/model/label.h"
#include "runtime/model/layer.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "runtime/model/settings.h"
#include "runtime/model/undo.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <exception>
#include <memory>

namespace qdx {

namespace {

// The smallest item record: type number, internal number, empty identifier, layer, colour,
// pen width, quarter turn, options and an empty point count.
constexpr qsizetype kMinItemRecord = 4 + 4 + 1 + 2 + 4 + 4 + 4 + 4 + 2;

bool StylesStored(TQDXEditorMode aMode) {
    return aMode == TQDXEditorMode::emDrawing || aMode == TQDXEditorMode::emInteractive;
}

template <typename TLayers, typename TStyles, typename TCounters>
void WriteLists(TBinaryWriter& aWriter, const TLayers& aLayers, const TStyles& aStyles,
                bool aWithStyles, const TCounters& aCounters) {
    aWriter.WriteInt32(static_cast<int32_t>(aLayers.size()));
    for (const auto& layer : aLayers)
        layer->WriteData(aWriter);
    if (aWithStyles) {
        aWriter.WriteInt32(static_cast<int32_t>(aStyles.size()));
        for (const auto& style : aStyles)
            style->WriteData(aWriter);
    } else {
        aWriter.WriteInt32(0);
    }
    aWriter.WriteInt32(static_cast<int32_t>(aCounters.size()));
    for (const auto& counter : aCounters)
        counter->WriteData(aWriter);
}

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

// Both formats start a load here. Value lists and questions belong to the document read next;
// kept, they would double with every load. The CSV entry comes from the document's data record,
// which keeps it only when it has columns; the previous document's entry would otherwise be
// saved with the new one.
void TQDXBaseLabel::ClearForLoad() {
    using enum TQDXClearOpt;
    Clear({cleItems, cleLayers, cleBaseLayer, cleCounters, cleSymbols, cleUndoRedo, cleDimStyles,
           cleValList, cleAskList},
          true);
    fLoadWarnings.clear();
    TQDXDatasets& sources = fData->Datasets();
    for (int32_t i = sources.Count() - 1; i >= 0; --i)
        if (sources.GetItem(i)->DataType() == TQDXDataType::dtyCsv) sources.Delete(i);
}

// --- the label's share

void TQDXBaseLabel::WriteBaseData(TBinaryWriter& aWriter) const {
    aWriter.WriteInt32(kDocVersion);
    aWriter.WriteInt16(Ord(fEditorMode));
    aWriter.WriteInt16(Ord(fUnits));
    aWriter.WriteInt32(Ord(fAngle));
    fMeasure->WriteData(aWriter);
    fBackSurf->WriteData(aWriter);
    fSettings->WriteData(aWriter);
    fPrintInfo->WriteData(aWriter);
    fData->WriteData(aWriter);
}

void TQDXBaseLabel::WriteData(TBinaryWriter& aWriter) {
    WriteLists(aWriter, fLayers, fDimStyles, StylesStored(fEditorMode), fCounters);
    CleanLibray();
}

void TQDXBaseLabel::ReadBaseData(TBinaryReader& aReader) {
    ClearForLoad();
    fReadedVer = aReader.ReadInt32();
    fEditorMode = CheckedEnum(aReader.ReadInt16(), TQDXEditorMode::emInteractive, "editor mode");
    if (StylesStored(fEditorMode)) Clear(TQDXClearOpt::cleBaseStyle, true);
    fUnits = CheckedEnum(aReader.ReadInt16(), TQDXUnits::unYd, "units");
    fAngle = fReadedVer < kDocVersion
                 ? TQDXAngle::ag0
                 : CheckedEnum(aReader.ReadInt32(), TQDXAngle::ag270, "label angle");
    fMeasure->ReadData(fReadedVer, aReader);
    fBackSurf->ReadData(fReadedVer, aReader);
    fSettings->ReadData(fReadedVer, aReader);
    fPrintInfo->ReadData(fReadedVer, aReader);
    fData->ReadData(aReader);
}

void TQDXBaseLabel::ReadData(TBinaryReader& aReader) {
    // Every item and most operations expect the first layer.
    const int64_t layers = aReader.CheckCount(aReader.ReadInt32(), 1);
    if (layers < 1) throw EReadError(QStringLiteral("The document holds no layer"));
    for (int64_t i = 0; i < layers; ++i)
        (new TQDXLayer(this))->ReadData(fReadedVer, aReader);
    const int64_t styles = aReader.CheckCount(aReader.ReadInt32(), 1);
    for (int64_t i = 0; i < styles; ++i)
        (new TQDXDimStyle(this, false))->ReadData(fReadedVer, aReader);
    const int64_t counters = aReader.CheckCount(aReader.ReadInt32(), 1);
    for (int64_t i = 0; i < counters; ++i)
        (new TQDXCounter(this))->ReadData(fReadedVer, aReader);
}

// --- the whole document

TQDXBaseItem* TQDXBaseLabel::CreateItemOfType(TQDXItemType aType, bool aPreview) {
    (void)aType;
    (void)aPreview;
    return nullptr;
}

TQDXBaseItem* TQDXBaseLabel::ReadItemRecord(TBinaryReader& aReader, int32_t aVersion,
                                            TQDXReadType aType) {
    const int32_t stored = aReader.ReadInt32();
    TQDXBaseItem* item = CreateItemOfType(static_cast<TQDXItemType>(stored & 0x7F),
                                          aType == TQDXReadType::rdPreview);
    // A record carries no length: nothing after an unknown kind can be found again.
    if (item == nullptr) throw EReadError(QStringLiteral("Unknown item type %1").arg(stored));
    item->ReadData(aVersion, aReader, aType);
    return item;
}

void TQDXBaseLabel::WriteDocument(TBinaryWriter& aWriter, bool aClean) {
    WriteBaseData(aWriter);
    WriteLists(aWriter, fLayers, fDimStyles, StylesStored(fEditorMode), fCounters);
    if (aClean) CleanLibray();
    aWriter.WriteInt32(GetSymbolCount());
    for (const auto& symbol : fSymbols)
        symbol->WriteData(aWriter);
    aWriter.WriteInt32(GetItemsCount());
    for (const auto& item : fItems)
        item->WriteData(aWriter);
}

void TQDXBaseLabel::SaveToStream(QByteArray& aStream) {
    TBinaryWriter writer(aStream);
    WriteDocument(writer, true);
}

// What a load changes besides the document's content, kept from before the load together with
// the document itself in its binary form. When the load fails, Restore reads that copy back,
// gives the undo commands and the selection the items that replace the ones they named, and
// raises the failure as EReadError.
class TQDXBaseLabel::TLoadGuard {
public:
    explicit TLoadGuard(TQDXBaseLabel& aLabel)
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

    [[noreturn]] void Restore(const std::exception_ptr& aError) {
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

private:
    TQDXBaseLabel& fLabel;
    TQDXLabelOptions fOptions;
    bool fModified;
    int32_t fReadedVer;
    int32_t fMaxID;
    int32_t fUnReID;
    int32_t fActiveLayer;
    int32_t fActiveDimStyle;
    std::vector<std::unique_ptr<TQDXCmd>> fUndo;
    std::vector<std::unique_ptr<TQDXCmd>> fRedo;
    std::vector<int32_t> fSelection;
    TJsonObject fPrintInfo = TJsonObject::object();
    QByteArray fDocument;
};

TQDXBaseItem* TQDXBaseLabel::ItemByInID(int32_t aID) const {
    for (const auto& item : fItems)
        if (item->InID() == aID) return item.get();
    return nullptr;
}

void TQDXBaseLabel::ReadSymbolsAndItems(TBinaryReader& aReader) {
    const int64_t symbols = aReader.CheckCount(aReader.ReadInt32(), 1);
    for (int64_t i = 0; i < symbols; ++i) {
        AddSymbol(TQDXLibSymbol::Read(aReader).release(), true);
    }
    const int64_t items = aReader.CheckCount(aReader.ReadInt32(), kMinItemRecord);
    for (int64_t i = 0; i < items; ++i)
        ReadItemRecord(aReader, fReadedVer, TQDXReadType::rdNormal);
}

void TQDXBaseLabel::LoadFromStream(const QByteArray& aStream) {
    TLoadGuard guard(*this);
    try {
        BeginRead(false);
        TBinaryReader reader(aStream);
        ReadBaseData(reader);
        ReadData(reader);
        ReadSymbolsAndItems(reader);
        EndRead(true);
    } catch (...) {
        guard.Restore(std::current_exception());
    }
}

void TQDXBaseLabel::LoadFromJson(const TJsonObject& aJson) {
    TLoadGuard guard(*this);
    try {
        if (!aJson.is_object()) throw EReadError(QStringLiteral("A document is a JSON object"));
        BeginRead(false);
        ReadJson(aJson);
        ReadJsonItems(aJson);
        EndRead(true);
    } catch (...) {
        guard.Restore(std::current_exception());
    }
}

void TQDXBaseLabel::LoadFromJsonText(const QByteArray& aText) {
    TJsonObject json;
    try {
        json = TJsonObject::parse(aText.constData(), aText.constData() + aText.size());
    } catch (const nlohmann::json::exception& e) {
        throw EReadError(
            QStringLiteral("Invalid JSON document: %1").arg(QString::fromUtf8(e.what())));
    }
    LoadFromJson(json);
}

bool TQDXBaseLabel::LoadDocumentFile(const QString& aFileName) {
    const QString ext = QFileInfo(aFileName).suffix();
    const bool binary = ext == QLatin1String("eti");
    if (!binary && ext != QLatin1String("json")) return false;
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("Cannot open %1: %2").arg(aFileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (binary)
        LoadFromStream(bytes);
    else
        LoadFromJsonText(bytes);
    return true;
}

void TQDXBaseLabel::SaveDocumentFile(const QString& aFileName, TQDXExt aFormat) {
    QByteArray bytes;
    switch (aFormat) {
    case TQDXExt::lfBin:
        SaveToStream(bytes);
        break;
    case TQDXExt::lfJSON:
        bytes = GetJsonString(false).toUtf8();
        break;
    default:
        return;
    }
    QSaveFile file(aFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EWriteError(QStringLiteral("Cannot write %1: %2").arg(aFileName, file.errorString()));
    RemoveState(TQDXLabelState::lsModified);
}

} // namespace qdx
