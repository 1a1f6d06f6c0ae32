// The library symbols a document keeps, found by GUID, and the clean-up of unused ones.

#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/symbols/lib_symbol.h"
#include "runtime/symbols/library.h"

#include <QFileInfo>

namespace qdx {

// Stores aSymbol, which the list then owns, and makes it current. When the GUID is already there,
// the SymbolByGuid call makes the stored symbol current instead, and the new one is deleted only
// if aDeleteIfExists is set; otherwise the caller still owns it.
void TQDXBaseLabel::AddSymbol(TQDXBaseLibSymbol* aSymbol, bool aDeleteIfExists) {
    if (aSymbol == nullptr) return;
    if (SymbolByGuid(aSymbol->Guid())) {
        if (aDeleteIfExists) delete aSymbol;
        return;
    }
    fSymbols.emplace_back(aSymbol);
    fCurrentLibSym = aSymbol;
    aSymbol->UpdateBounds();
    aSymbol->AdjustTranslate();
}

// Runs through the whole list, so the last match becomes current, while FindSymbolByGuid stops at
// the first. Without a match both leave fCurrentLibSym as it was.
bool TQDXBaseLabel::SymbolByGuid(const QString& aGuid) {
    bool found = false;
    for (const auto& symbol : fSymbols)
        if (symbol->Guid().compare(aGuid, Qt::CaseInsensitive) == 0) {
            fCurrentLibSym = symbol.get();
            found = true;
        }
    return found;
}

bool TQDXBaseLabel::FindSymbolByGuid(const QString& aGuid) {
    for (const auto& symbol : fSymbols)
        if (symbol->Guid().compare(aGuid, Qt::CaseInsensitive) == 0) {
            fCurrentLibSym = symbol.get();
            return true;
        }
    return false;
}

bool TQDXBaseLabel::LoadSymbolByGuid(const QString& aFile, const QString& aGuid) {
    if (!QFileInfo::exists(aFile)) return false;
    return TQDXLibrary().LoadSymGuidFromFile(aFile, aGuid, *this);
}

bool TQDXBaseLabel::LoadSymbolByName(const QString& aFile, const QString& aName) {
    if (!QFileInfo::exists(aFile)) return false;
    return TQDXLibrary().LoadSymNameFromFile(aFile, aName, *this);
}

// Indexes count from 1, so 0 and anything above the count give nullptr.
TQDXBaseLibSymbol* TQDXBaseLabel::GetSymbol(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > GetSymbolCount()) return nullptr;
    return fSymbols[static_cast<size_t>(aIndex - 1)].get();
}

// Clears every used mark, sets it again from the placed items, then erases from the back so that
// the indexes still to visit stay valid. With three symbols it visits 2 and 1.
void TQDXBaseLabel::CleanLibray() {
    for (const auto& symbol : fSymbols)
        symbol->SetUsed(false);
    for (const auto& item : fItems)
        if (auto* placed = dynamic_cast<IQDXSymbolShown*>(item.get()))
            if (placed->Symbol() != nullptr) placed->Symbol()->SetUsed(true);
    // The first entry always stays.
    for (size_t i = fSymbols.size(); i-- > 1;)
        if (!fSymbols[i]->Used()) {
            // Must come before the erase, which frees the symbol and would leave fCurrentLibSym
            // dangling.
            if (fCurrentLibSym == fSymbols[i].get()) fCurrentLibSym = nullptr;
            fSymbols.erase(fSymbols.begin() + static_cast<std::ptrdiff_t>(i));
        }
}

} // namespace qdx
