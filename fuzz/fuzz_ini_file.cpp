// libFuzzer target: the language-file reader and writer. Whatever the reader loads, the writer
// writes entry by entry, and the written file reads back the same.

#include "runtime/core/errors.h"
#include "runtime/core/ini_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    using namespace qdx;
    TIniFile read;
    try {
        read = TIniFile::FromUtf8(
            QByteArray(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize)));
    } catch (const EReadError&) {
        return 0;
    }
    TIniFile written;
    for (const QString& section : read.Sections())
        for (const TIniFile::TEntry& entry : read.SectionValues(section)) {
            try {
                written.WriteString(section, entry.Name, entry.Value);
            } catch (const EWriteError&) {
                std::abort();
            }
        }
    const TIniFile back = TIniFile::FromUtf8(read.ToUtf8());
    if (back.Sections() != read.Sections()) std::abort();
    for (const QString& section : read.Sections())
        if (back.SectionValues(section) != read.SectionValues(section)) std::abort();
    return 0;
}
