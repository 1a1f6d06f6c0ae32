#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace qdx {

// A small INI document kept in memory: sections in file order, each with its name=value lines in
// file order. Written by hand because QSettings escapes and re-sorts keys, which a language file
// must not suffer.
//
// Syntax read: "[Section]" headers (names compare ignoring letter case; a repeated header continues
// the earlier section), name=value lines split at the first "=", with spaces around name and value
// dropped; blank lines, lines starting with ";" and lines without "=" are skipped, as is anything
// before the first header. A UTF-8 byte-order mark at the start is accepted.
class TIniFile {
public:
    struct TEntry {
        QString Name;
        QString Value;
        bool operator==(const TEntry&) const = default;
    };

    // EReadError when the bytes are not valid UTF-8.
    static TIniFile FromUtf8(const QByteArray& aBytes);
    // Reads the whole file before parsing; EReadError when it cannot be opened or read, or when it
    // is not valid UTF-8.
    static TIniFile Load(const QString& aFileName);

    QStringList Sections() const;
    // The lines of a section in file order; empty when the section is missing.
    QList<TEntry> SectionValues(const QString& aSection) const;

    // Replaces the value of the line named exactly aName, or appends a line (and the section when
    // it is new). EWriteError for a name or value that the file could not hold: a line break, an
    // empty name, or "=" in the name.
    void WriteString(const QString& aSection, const QString& aName, const QString& aValue);

    // UTF-8 without byte-order mark, one line per entry, a blank line between sections.
    QByteArray ToUtf8() const;
    // Replaces the file atomically; EWriteError when it cannot be written.
    void Save(const QString& aFileName) const;

private:
    struct TSection {
        QString Name;
        QList<TEntry> Entries;
    };

    TSection* FindSection(const QString& aName);
    const TSection* FindSection(const QString& aName) const;

    QList<TSection> fSections;
};

} // namespace qdx
