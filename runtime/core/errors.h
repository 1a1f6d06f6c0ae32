#pragma once

#include <QString>
#include <stdexcept>

namespace qdx {

// Every failure the library raises. The text is the user-visible one (a catalogue text or a
// fixed text of the raising routine) and is kept both as UTF-8 for what() and as a QString.
class EQDXError : public std::runtime_error {
public:
    explicit EQDXError(const QString& aText)
        : std::runtime_error(aText.toStdString()), fText(aText) {}
    const QString& Text() const noexcept { return fText; }

private:
    QString fText;
};

// A number that does not parse or does not fit its type.
class EConvertError : public EQDXError {
public:
    using EQDXError::EQDXError;
};

// A binary stream that ends early or holds a count or length it cannot back.
class EReadError : public EQDXError {
public:
    using EQDXError::EQDXError;
};

// A value written that its stored width cannot hold.
class EWriteError : public EQDXError {
public:
    using EQDXError::EQDXError;
};

// An argument outside the range its setter accepts.
class EArgumentOutOfRangeException : public EQDXError {
public:
    using EQDXError::EQDXError;
};

// An index outside a list.
class ERangeError : public EQDXError {
public:
    using EQDXError::EQDXError;
};

} // namespace qdx
