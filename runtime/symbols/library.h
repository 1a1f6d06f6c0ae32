#pragma once

#include "runtime/core/types.h"
#include "runtime/symbols/base_library.h"

#include <QByteArray>
#include <QString>

namespace qdx {

class TQDXBaseLabel;
class TQDXLibSymbol;

// A symbol library file: the list of its category paths, the format version, the library's
// category, then the count and the symbol records. Each symbol's own category is a
// sub-category of the library's.
class TQDXLibrary : public TQDXBaseLibrary {
public:
    // Also forgets the current symbol.
    void Clear() override;
    // A new, empty symbol with a new GUID, appended; raises for a unit outside the seven.
    TQDXLibSymbol* AddSymbol(const QString& aName, const QString& aCategory, const QString& aNote,
                             TQDXUnits aUnit, float aInsertX, float aInsertY);
    // Copies of the document symbols of aSource in place of the library's; the category stays.
    void AssignLib(const TQDXBaseLabel& aSource);
    // The file's list of category paths as stored, one per line, each line ended by CR LF.
    QString CategoryList(const QString& aFilename) const;
    bool FindSymbolByGuid(const QString& aGuid);
    bool FindSymbolByName(const QString& aName);
    TQDXBaseLibSymbol* CurrentSymbol() const { return fCurrentSym; }

    // The symbols of one category path, letter case ignored, or of all for "*". A broken file
    // raises EReadError; the symbols read before the break stay.
    void LoadFromFile(const QString& aFilename, const QString& aCategory);
    // Appends to the symbols already held.
    void LoadFromStream(const QByteArray& aStream, const QString& aCategory);
    // Hands a copy of the file's first symbol with that GUID (name) to aLabel; the library
    // stays empty. False when the file holds none.
    bool LoadSymGuidFromFile(const QString& aFilename, const QString& aGuid, TQDXBaseLabel& aLabel);
    bool LoadSymNameFromFile(const QString& aFilename, const QString& aName, TQDXBaseLabel& aLabel);

    // Replaces the file only once the whole library is written.
    void SaveToFile(const QString& aFilename) const;
    void SaveToStream(QByteArray& aStream) const;

private:
    // The GUID or the name of a symbol.
    using TKeyOf = QString (TQDXBaseLibSymbol::*)() const;
    bool FindSymbol(const QString& aKey, TKeyOf aKeyOf);
    bool CopySymbolFromFile(const QString& aFilename, const QString& aKey, TKeyOf aKeyOf,
                            TQDXBaseLabel& aLabel);
    QString CategoryLines() const;

    TQDXBaseLibSymbol* fCurrentSym = nullptr;
};

} // namespace qdx
