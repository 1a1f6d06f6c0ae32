// The binary document: the label's share (header, parts, counted lists), the whole document
// with its library symbols and items around it, and the document files of both formats.

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/errors.h"
#include "runtime/core/item_kinds.h"
#include "runtime/core/stored_enums.h"
#include "runtime/data/data.h"
#include "runtime/model/back_surf.h"
#include "runtime/model/base_item.h"
#include "runtime/model/counter.h"
#include "runtime/model/dim_style.h"
#include "runtime/model/label.h"
#include "runtime/model/label_load_guard.h"
#include "runtime/model/layer.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "runtime/model/settings.h"
#include "runtime/model/undo.h"
#include "runtime/symbols/lib_symbol.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <exception>
#include <memory>

namespace qdx {

namespace {

// The smallest item record: type number, internal number, empty identifier, layer, colour,
// pen width, quarter turn, options and an empty point count.
constexpr qsizetype kMinItemRecord = 4 + 4 + 1 + 2 + 4 + 4 + 4 + 4 + 2;

// Each list is a count followed by its records, in the order layers, styles, counters. ReadData
// reads them back in this order, so the two must change together.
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
        // A zero count keeps the layout the same when styles are left out: the reader finds an
        // empty list and goes on to the counters.
        aWriter.WriteInt32(0);
    }
    aWriter.WriteInt32(static_cast<int32_t>(aCounters.size()));
    for (const auto& counter : aCounters)
        counter->WriteData(aWriter);
}
} // namespace

// Both formats start a load here. Value lists and questions belong to the document read next;
// kept, they would double with every load. The CSV entry comes from the document's data record,
// which keeps it only when it has columns; the previous document's entry would otherwise be
// saved with the new one.
void TQDXBaseLabel::ClearForLoad() {
    using enum TQDXClearOpt;
    // The first layer goes too, since a document brings at least one of its own. The base style is
    // not named here, because whether it goes depends on the editor mode, which ReadBaseData has
    // yet to read.
    Clear({cleItems, cleLayers, cleBaseLayer, cleCounters, cleSymbols, cleUndoRedo, cleDimStyles,
           cleValList, cleAskList},
          true);
    fLoadWarnings.clear();
    TQDXDatasets& sources = fData->Datasets();
    // Counting down keeps the indexes still to be visited valid after a Delete.
    for (int32_t i = sources.Count() - 1; i >= 0; --i)
        if (sources.GetItem(i)->DataType() == TQDXDataType::dtyCsv) sources.Delete(i);
}

// --- the label's share

void TQDXBaseLabel::WriteBaseData(TBinaryWriter& aWriter) const {
    // The version comes first because the reader needs it to decide how the parts after it are
    // laid out. Nothing here is tagged or has its length noted by this method, so the order of
    // these calls is the format.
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
    WriteLists(aWriter, fLayers, fDimStyles, StoresStyles(), fCounters);
    CleanLibray();
}

// The old content is cleared before the first byte is read, so a failure from here on leaves a
// half-filled label; LoadFromStream holds its guard for that.
void TQDXBaseLabel::ReadBaseData(TBinaryReader& aReader) {
    ClearForLoad();
    fReadedVer = aReader.ReadInt32();
    fEditorMode = CheckedEnum(aReader.ReadInt16(), TQDXEditorMode::emInteractive, "editor mode");
    // StoresStyles looks at fEditorMode, so this has to follow the line that reads it. When the
    // document stores no styles, the base style stays and the label is not left without one.
    if (StoresStyles()) Clear(TQDXClearOpt::cleBaseStyle, true);
    fUnits = CheckedEnum(aReader.ReadInt16(), TQDXUnits::unYd, "units");
    // An older document has no angle field. Reading one anyway would eat the first four bytes of
    // the measure record and shift everything after it. The border is kDocVersion itself, so it
    // moves when that constant is raised.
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
    // No kind is known here. ReadItemRecord turns the null into an EReadError, so reading items
    // depends on a label that creates them.
    return nullptr;
}

// The type number is read here, before the item exists, and picks the kind; the item then reads
// the rest of its record itself.
TQDXBaseItem* TQDXBaseLabel::ReadItemRecord(TBinaryReader& aReader, int32_t aVersion,
                                            TQDXReadType aType) {
    const int32_t stored = aReader.ReadInt32();
    TQDXBaseItem* item = CreateItemOfType(StoredItemType(stored), aType == TQDXReadType::rdPreview);
    // A record carries no length: nothing after an unknown kind can be found again.
    if (item == nullptr) throw EReadError(QStringLiteral("Unknown item type %1").arg(stored));
    item->Read(aVersion, aReader, aType);
    return item;
}

// The order is base data, lists, symbols, items, matching ReadBaseData, ReadData and
// ReadSymbolsAndItems on loading.
void TQDXBaseLabel::WriteDocument(TBinaryWriter& aWriter, bool aClean) {
    WriteBaseData(aWriter);
    WriteLists(aWriter, fLayers, fDimStyles, StoresStyles(), fCounters);
    // This runs before the symbol count is written, so the count and the records below describe
    // the same list.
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

void TQDXBaseLabel::SaveCopyToStream(QByteArray& aStream) {
    // While the flag is set, StoresStyles and DataStoresPrompts hold in every editor mode. The
    // rollback puts the old value back even when the save throws.
    const QScopedValueRollback whole(fWholeRecord, true);
    SaveToStream(aStream);
}

void TQDXBaseLabel::LoadCopyFromStream(const QByteArray& aStream) {
    // The flag must match the one the copy was saved with: without it, ReadBaseData could keep the
    // base style although the copy brings its own styles.
    const QScopedValueRollback whole(fWholeRecord, true);
    LoadFromStream(aStream);
}

// Writer and reader both ask this, so it must give the same answer on both sides of a save and
// load.
bool TQDXBaseLabel::StoresStyles() const {
    return StylesStored(fEditorMode) || fWholeRecord;
}

bool TQDXBaseLabel::DataStoresPrompts() const {
    return fEditorMode == TQDXEditorMode::emLabelling || fWholeRecord;
}

// The index is only a shortcut. An entry counts if its item still bears the number asked for;
// otherwise the list is searched and the entry replaced. The check reads through the kept pointer,
// so an entry must not outlive its item.
TQDXBaseItem* TQDXBaseLabel::ItemByInID(int32_t aID) const {
    if (const auto known = fIdIndex.find(aID);
        known != fIdIndex.end() && known->second->InID() == aID)
        return known->second;
    for (const auto& item : fItems)
        if (item->InID() == aID) {
            fIdIndex[aID] = item.get();
            return item.get();
        }
    // A miss is not remembered, so asking again for an unknown number walks the whole list again.
    return nullptr;
}

void TQDXBaseLabel::ForgetItemID(const TQDXBaseItem* aItem) {
    // The pointer is compared as well, because the entry under this number may belong to another
    // item.
    if (const auto known = fIdIndex.find(aItem->InID());
        known != fIdIndex.end() && known->second == aItem) {
        fIdIndex.erase(known);
        return;
    }
    // Its number changed after it was looked up: the entry sits under the old one.
    std::erase_if(fIdIndex, [aItem](const auto& aEntry) { return aEntry.second == aItem; });
}

void TQDXBaseLabel::ReadSymbolsAndItems(TBinaryReader& aReader) {
    const int64_t symbols = aReader.CheckCount(aReader.ReadInt32(), 1);
    for (int64_t i = 0; i < symbols; ++i) {
        // The release gives up ownership, so AddSymbol has to take it over.
        AddSymbol(TQDXLibSymbol::Read(aReader).release(), true);
    }
    // The smallest record is 29 bytes. The count is checked against that size before reserve uses
    // it, so a damaged number does not go straight into an allocation.
    const int64_t items = aReader.CheckCount(aReader.ReadInt32(), kMinItemRecord);
    fItems.reserve(fItems.size() + static_cast<size_t>(items));
    for (int64_t i = 0; i < items; ++i)
        ReadItemRecord(aReader, fReadedVer, TQDXReadType::rdNormal);
}

void TQDXBaseLabel::CheckItemsReadable() const {
    for (const auto& item : fItems)
        item->CheckPointsReadable();
}

void TQDXBaseLabel::LoadFromStream(const QByteArray& aStream) {
    // The guard has to exist before BeginRead and ReadBaseData, which start to replace the present
    // document.
    TLoadGuard guard(*this);
    try {
        BeginRead(false);
        TBinaryReader reader(aStream);
        ReadBaseData(reader);
        ReadData(reader);
        ReadSymbolsAndItems(reader);
        EndRead(true);
        // Still inside the try block: points refused after EndRead send the load to Restore like
        // any read error.
        CheckItemsReadable();
    } catch (...) {
        guard.Restore(std::current_exception());
    }
    guard.Release();
}

// False means only that the extension is neither eti nor json, and the file is then not opened; a
// file that cannot be opened throws. The comparison heeds case, so "ETI" gives false.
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
    // The document is turned into bytes before the file is touched, so an exception while writing
    // the records leaves the file on disk as it was.
    QByteArray bytes;
    switch (aFormat) {
    case TQDXExt::lfBin:
        SaveToStream(bytes);
        break;
    case TQDXExt::lfJSON:
        bytes = GetJsonUtf8(false);
        break;
    default:
        // Other formats return without an error: no file is written and the modified mark stays.
        return;
    }
    QSaveFile file(aFileName);
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a short
    // write or a failed commit keeps the previous file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EWriteError(QStringLiteral("Cannot write %1: %2").arg(aFileName, file.errorString()));
    // Reached only after a successful commit, so a failed save leaves the document marked as
    // modified.
    RemoveState(TQDXLabelState::lsModified);
}

} // namespace qdx
