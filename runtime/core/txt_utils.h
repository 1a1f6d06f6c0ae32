#pragma once

#include <QChar>
#include <QString>

#include <cstdint>

namespace qdx {

// The kind of value being typed into an in-place editor.
enum class TQDXInputType : uint8_t { intNone, intText, intFloat, intInt };

// Small editing steps applied to a text while the user types. Stateless; any thread.
class TXTUtils {
public:
    TXTUtils() = delete;

    // Removes the character at aPos (1-based): the backspace key passes the caret position, the
    // delete key the caret position plus one. For intFloat the decimal separator of the current
    // locale is never removed (true, text unchanged) and a number keeps a digit before it.
    // False when nothing was removed.
    static bool DeleteCharPos(QString& aText, int32_t aPos, TQDXInputType aType);

    // The caret position one character before (aBack) or after aPos: a character a reader sees
    // as one, an emoji's surrogate pair or a letter with its combining accent, is stepped over
    // whole, as half of it would be no character at all.
    static int32_t CharStep(const QString& aText, int32_t aPos, bool aBack);

    static void DeleteLastChar(QString& aText);
    // Removes the last character only when it is aLastChar.
    static void DeleteLastChar(QString& aText, QChar aLastChar);

    // True when the file starts with the UTF-8 byte-order mark EF BB BF. EReadError when the file
    // cannot be opened.
    static bool UTF8FileBOM(const QString& aFileName);
};

} // namespace qdx
