#pragma once

#include <QString>

namespace qdx {

// The process-wide catalogue of user-visible texts. It starts with the built-in English texts; a
// language file (UTF-8 INI) may replace any of them and add its own keys. A key is a three-letter
// group prefix followed by a name; each lookup adds its group's prefix, so callers pass the name.
//
// Lookups may run on any thread. A reload builds a complete new table and publishes it in one
// step, so a reader sees either the old or the new catalogue, never a half-built one.
class TQDXMsg {
public:
    TQDXMsg() = delete;

    // The answer of every lookup whose key the catalogue lacks.
    static QString NotFound() { return QStringLiteral("not found"); }

    static QString GetErrorValue(const QString& aResName);
    static QString GetInfoValue(const QString& aResName);
    static QString GetCommandValue(const QString& aResName);
    static QString GetPropValue(const QString& aResName);
    static QString GetDialogsValue(const QString& aResName);
    static QString GetEditorValue(const QString& aResName);
    static QString GetActionsValue(const QString& aResName);
    static QString GetListValue(const QString& aResName);

    // Rebuilds the catalogue from the built-in texts and, when aFileName names an existing file,
    // that language file. A file that cannot be read or is not UTF-8 raises EReadError; the
    // catalogue then holds the built-in texts.
    static void LoadResources(const QString& aFileName);

    // Writes the whole catalogue as a language file; EWriteError when it cannot be written.
    static void SaveToIniFile(const QString& aFileName);
};

} // namespace qdx
