/*
 * Parses INI text into a list of sections, lets callers read and change entries in memory, and
 * writes the list back as text. Load passes a file's bytes to FromUtf8, and Save writes what
 * ToUtf8 returns. Reading, querying and changing all find a section through FindSection, so they
 * share one rule for matching names. Only sections and entries are kept, so comments and other
 * skipped lines are gone after a load and save.
 */
#include "runtime/core/ini_file.h"

#include "runtime/core/errors.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace qdx {

namespace {

bool HasLineBreak(const QString& aText) {
    return aText.contains(u'\n') || aText.contains(u'\r');
}

} // namespace

TIniFile TIniFile::FromUtf8(const QByteArray& aBytes) {
    QByteArrayView bytes(aBytes);
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
    // Stateless makes a sequence cut off at the end of the bytes an error instead of holding it
    // back for a further call.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // Decoding happens when the result is converted to QString, so hasError has a meaning only
    // after this line.
    QString text = decoder(bytes);
    if (decoder.hasError()) throw EReadError(QStringLiteral("The file is not valid UTF-8 text"));

    // A lone CR ends a line too, so no value read can hold a line break the writer refuses.
    text.replace(u'\r', u'\n');
    TIniFile ini;
    TSection* current = nullptr;
    // A CRLF pair has become two line ends by now; the empty line between them is skipped below.
    for (QStringView rawLine : QStringView(text).split(u'\n')) {
        const QStringView line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = line.sliced(1, line.size() - 2).trimmed().toString();
            // The append below may move the sections in memory, which would leave older pointers
            // dangling. It does no harm here because current is set again straight after it.
            current = ini.FindSection(name);
            if (!current) {
                ini.fSections.append({name, {}});
                current = &ini.fSections.last();
            }
            continue;
        }
        // Splitting at the first "=" turns "a=b=c" into the name "a" and the value "b=c".
        const qsizetype eq = line.indexOf(u'=');
        if (!current || eq < 0) continue;
        const QStringView name = line.first(eq).trimmed();
        if (name.isEmpty()) continue;
        // A name repeated within a section is kept as a further entry, not merged with the earlier
        // one.
        current->Entries.append({name.toString(), line.sliced(eq + 1).trimmed().toString()});
    }
    return ini;
}

TIniFile TIniFile::Load(const QString& aFileName) {
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("Cannot open %1: %2").arg(aFileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll reports no failure of its own, so the error state is what tells an empty file from a
    // failed read.
    if (file.error() != QFileDevice::NoError)
        throw EReadError(QStringLiteral("Cannot read %1: %2").arg(aFileName, file.errorString()));
    return FromUtf8(bytes);
}

QStringList TIniFile::Sections() const {
    QStringList names;
    for (const TSection& section : fSections)
        names.append(section.Name);
    return names;
}

QList<TIniFile::TEntry> TIniFile::SectionValues(const QString& aSection) const {
    const TSection* section = FindSection(aSection);
    return section ? section->Entries : QList<TEntry>{};
}

void TIniFile::WriteString(const QString& aSection, const QString& aName, const QString& aValue) {
    // All checks run before anything changes, so a refused call leaves the document as it was,
    // without a new empty section.
    if (aName.trimmed().isEmpty() || aName.contains(u'=') || HasLineBreak(aName) ||
        HasLineBreak(aValue) || HasLineBreak(aSection))
        throw EWriteError(QStringLiteral("Cannot write the entry %1 to an INI file").arg(aName));
    TSection* section = FindSection(aSection);
    if (!section) {
        fSections.append({aSection, {}});
        section = &fSections.last();
    }
    for (TEntry& entry : section->Entries) {
        // Entry names compare by exact case, unlike section names. If a name occurs more than
        // once, only its first entry gets the new value.
        if (entry.Name == aName) {
            entry.Value = aValue;
            return;
        }
    }
    section->Entries.append({aName, aValue});
}

QByteArray TIniFile::ToUtf8() const {
    QString text;
    for (const TSection& section : fSections) {
        // The text is empty only before the first section, so no blank line opens the file.
        if (!text.isEmpty()) text += u'\n';
        text += QLatin1Char('[') + section.Name + QLatin1String("]\n");
        for (const TEntry& entry : section.Entries)
            text += entry.Name + QLatin1Char('=') + entry.Value + QLatin1Char('\n');
    }
    return text.toUtf8();
}

void TIniFile::Save(const QString& aFileName) const {
    QSaveFile file(aFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EWriteError(
            QStringLiteral("Cannot create %1: %2").arg(aFileName, file.errorString()));
    const QByteArray bytes = ToUtf8();
    // QSaveFile writes to a temporary file and commit puts it in place of the target. After a
    // short write commit is not called, and the existing file stays untouched.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw EWriteError(QStringLiteral("Cannot write %1: %2").arg(aFileName, file.errorString()));
}

// The returned pointer holds only until fSections next grows.
TIniFile::TSection* TIniFile::FindSection(const QString& aName) {
    for (TSection& section : fSections)
        if (section.Name.compare(aName, Qt::CaseInsensitive) == 0) return &section;
    return nullptr;
}

const TIniFile::TSection* TIniFile::FindSection(const QString& aName) const {
    return const_cast<TIniFile*>(this)->FindSection(aName);
}

} // namespace qdx
