/*
 * Keeps a set of symbols, finds them by GUID or name, and moves them between memory and the binary
 * library format. Every read of symbols starts with ReadHead, which also sets the library's
 * category, and then takes the records one after another. SaveToStream writes the parts in the
 * order in which ReadHead and the record loops expect them, so a change to one side needs the same
 * change on the other. Searches in memory set the current symbol, while searches in a file hand a
 * copy to a label.
 */
#include "runtime/symbols/library.h"

#include "runtime/core/errors.h"
#include "runtime/model/label.h"
#include "runtime/symbols/lib_symbol.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace qdx {

namespace {

// Category paths compare ignoring the case of A to Z only, whatever the locale.
bool SameAscii(const QString& a, const QString& b) {
    // Equal lengths also let the loop index b by the size of a.
    if (a.size() != b.size()) return false;
    const auto fold = [](QChar c) {
        // In ASCII a small letter lies 32 above its capital: 65 for A becomes 97 for a. Letters
        // such as Ä stay as they are and so differ from ä.
        return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + 32) : c;
    };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

QByteArray ReadFile(const QString& aFilename) {
    QFile file(aFilename);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(aFilename, file.errorString()));
    return file.readAll();
}

// The fields in front of the symbols: the category list, left unread, the version, which is not
// checked, and the category. Answers the symbol count, bounded by the bytes that remain.
int64_t ReadHead(TBinaryReader& aReader, TQDXBaseLibrary& aLibrary) {
    aReader.ReadString();
    aReader.ReadInt32();
    aLibrary.ReadData(aReader);
    // A record holds at least its version, five empty strings and its counts.
    return aReader.CheckCount(aReader.ReadInt32(), 16);
}

// "Tools" with "Saws" gives "Tools/Saws"; a symbol with no category of its own counts under
// "Tools" itself.
QString FullCategory(const QString& aLibrary, const QString& aOwn) {
    return aOwn.isEmpty() ? aLibrary : aLibrary + QLatin1Char('/') + aOwn;
}

} // namespace

void TQDXLibrary::Clear() {
    TQDXBaseLibrary::Clear();
    // This pointer does not own its symbol, so it must not outlive the contents of fSymbols.
    fCurrentSym = nullptr;
}

TQDXLibSymbol* TQDXLibrary::AddSymbol(const QString& aName, const QString& aCategory,
                                      const QString& aNote, TQDXUnits aUnit, float aInsertX,
                                      float aInsertY) {
    auto symbol = TQDXLibSymbol::AddSymbol(aName, aCategory, aNote, aUnit, aInsertX, aInsertY);
    // Taken before the move, which leaves symbol empty; the library stays the owner.
    TQDXLibSymbol* added = symbol.get();
    fSymbols.push_back(std::move(symbol));
    return added;
}

void TQDXLibrary::AssignLib(const TQDXBaseLabel& aSource) {
    Clear();
    // The label counts its symbols from 1. Cloning gives the library symbols of its own.
    for (int32_t i = 1; i <= aSource.GetSymbolCount(); ++i)
        fSymbols.push_back(aSource.GetSymbol(i)->Clone());
}

bool TQDXLibrary::FindSymbolByGuid(const QString& aGuid) {
    return FindSymbol(aGuid, &TQDXBaseLibSymbol::Guid);
}

bool TQDXLibrary::FindSymbolByName(const QString& aName) {
    return FindSymbol(aName, &TQDXBaseLibSymbol::Name);
}

// Makes the first match the current symbol. Without a match the earlier current symbol stays, so
// callers have to look at the result before using CurrentSymbol. Case is folded for all letters
// here, unlike in CopySymbolFromFile, which folds A to Z only.
bool TQDXLibrary::FindSymbol(const QString& aKey, TKeyOf aKeyOf) {
    for (const auto& symbol : fSymbols)
        if (((*symbol).*aKeyOf)().compare(aKey, Qt::CaseInsensitive) == 0) {
            fCurrentSym = symbol.get();
            return true;
        }
    return false;
}

// --- reading

QString TQDXLibrary::CategoryList(const QString& aFilename) const {
    const QByteArray bytes = ReadFile(aFilename);
    TBinaryReader reader(bytes);
    return reader.ReadString();
}

void TQDXLibrary::LoadFromFile(const QString& aFilename, const QString& aCategory) {
    // Comes before the file is opened, so the old contents are gone even when opening fails.
    Clear();
    LoadFromStream(ReadFile(aFilename), aCategory);
}

void TQDXLibrary::LoadFromStream(const QByteArray& aStream, const QString& aCategory) {
    TBinaryReader reader(aStream);
    const int64_t count = ReadHead(reader, *this);
    const bool all = aCategory == QLatin1String("*");
    for (int64_t i = 0; i < count; ++i) {
        auto symbol = std::make_unique<TQDXLibSymbol>();
        // Each record is read in full, wanted or not, because reading it is what brings the reader
        // to the next one.
        symbol->ReadData(reader);
        // The whole path has to match: with the library category "Tools", "tools/saws" takes the
        // symbols under "Saws", while "Tools" takes only those without a category of their own.
        if (all || SameAscii(aCategory, FullCategory(fCategory, symbol->Category())))
            fSymbols.push_back(std::move(symbol));
    }
}

bool TQDXLibrary::LoadSymGuidFromFile(const QString& aFilename, const QString& aGuid,
                                      TQDXBaseLabel& aLabel) {
    return CopySymbolFromFile(aFilename, aGuid, &TQDXBaseLibSymbol::Guid, aLabel);
}

bool TQDXLibrary::LoadSymNameFromFile(const QString& aFilename, const QString& aName,
                                      TQDXBaseLabel& aLabel) {
    return CopySymbolFromFile(aFilename, aName, &TQDXBaseLibSymbol::Name, aLabel);
}

bool TQDXLibrary::CopySymbolFromFile(const QString& aFilename, const QString& aKey, TKeyOf aKeyOf,
                                     TQDXBaseLabel& aLabel) {
    Clear();
    const QByteArray bytes = ReadFile(aFilename);
    TBinaryReader reader(bytes);
    const int64_t count = ReadHead(reader, *this);
    for (int64_t i = 0; i < count; ++i) {
        TQDXLibSymbol symbol;
        symbol.ReadData(reader);
        if (SameAscii((symbol.*aKeyOf)(), aKey)) {
            // The local symbol ends with this pass of the loop, so the label gets a clone, and
            // release gives up ownership of it. Later records are not read.
            aLabel.AddSymbol(symbol.Clone().release(), true);
            return true;
        }
    }
    return false;
}

// --- writing

QString TQDXLibrary::CategoryLines() const {
    // The library's own category comes first, even when there are no symbols.
    QStringList lines{fCategory};
    for (const auto& symbol : fSymbols) {
        if (symbol->Category().isEmpty()) continue;
        const QString line = FullCategory(fCategory, symbol->Category());
        // Symbols under "Saws" and "saws" share one line, spelled as the first of them has it.
        if (!lines.contains(line, Qt::CaseInsensitive)) lines << line;
    }
    // join puts line ends only between the lines, so the last line needs its own.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void TQDXLibrary::SaveToStream(QByteArray& aStream) const {
    TBinaryWriter writer(aStream);
    writer.WriteString(CategoryLines());
    WriteData(writer);
    writer.WriteInt32(GetNumSymbols());
    for (const auto& symbol : fSymbols)
        symbol->WriteData(writer);
}

void TQDXLibrary::SaveToFile(const QString& aFilename) const {
    QByteArray bytes;
    SaveToStream(bytes);
    QSaveFile file(aFilename);
    // The tests run in this order and stop at the first failure, so a short write is never
    // committed. QSaveFile writes to a temporary file and replaces the target only in commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EWriteError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(aFilename, file.errorString()));
}

} // namespace qdx
