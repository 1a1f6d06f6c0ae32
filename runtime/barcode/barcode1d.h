#pragma once

// The one-dimensional barcode encoder: which texts each symbology accepts, how a text is
// normalised and given its check characters, and how it becomes a bar pattern.
//
// Texts are 8-bit strings in the Windows-1252 code page, one byte a character. A bar pattern is
// one byte per bar or space: letters are bars, digits are spaces, and the letter or digit names
// the width (see FillBarData). Every operation is a pure function of its arguments.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace qdx {

// Symbology, stored as a 32-bit integer; files may carry values outside the list.
enum class TQDXBarType : int32_t {
    btEAN13,
    btEAN8,
    btUPCA,
    btUPCE0,
    btCODE39,
    btCODE39EX,
    btCODE93,
    btCODE93EX,
    btCODABAR,
    btEAN128A,
    btEAN128B,
    btEAN128C,
    btEAN128AUTO,
    btCODE128A,
    btCODE128B,
    btCODE128C,
    btCODE128AUTO,
    btINTER_25,
    btINDUS_25,
    btMATRIX_25,
    btCODE11,
    btMSI,
    btPOSTNET
};

// Check-character rules of CheckSumMod.
enum class TQDXCheckType : int32_t {
    ctNone,
    ctMod10,
    ctMod10UPCE,
    ctMod10Right,
    ctMod11,
    ctMSI,
    ctMSI10
};

// Code 128 code-set plan of the automatic types, numbered as stored in files.
enum class TQDX128AutoType : int32_t {
    at128None,
    at128a,
    at128b,
    at128c,
    at128e,
    at128ac,
    at128nac,
    at128bc,
    at128cb,
    at128be
};

// Width class of one pattern element: one module, module times the wide factor, two, three,
// four and one and a half modules.
enum class TQDXDrawWidth : uint8_t { dw1, dw1F, dw2, dw3, dw4, dw32 };

// Kind of one pattern element: full bar, short bar (lower two fifths), extended guard bar,
// space, extended space.
enum class TQDXDrawBar : uint8_t { dbB, dbB2, dbEB, dbW, dbEW };

// Result of CheckSumMod: the text with its check characters, and the last one appended.
struct TDigitControl {
    QByteArray Code;
    QByteArray DC;
};

class TBarcode {
public:
    TBarcode() = delete;

    // Validation -----------------------------------------------------------------------------
    static bool IsValidCode(const QByteArray& Cod, TQDXBarType CodeType, bool fCheckSum,
                            bool fIgnoreParentheses);
    static bool OnlyNumber(const QByteArray& s);
    static bool OnlyCode39(const QByteArray& s);
    static bool OnlyCode39Ex(const QByteArray& s);
    static bool OnlyCode93(const QByteArray& s);
    static bool OnlyCode93Ex(const QByteArray& s);
    static bool OnlyCodabar(const QByteArray& s);
    static bool OnlyCode11(const QByteArray& s);
    static bool OnlyEan128A(const QByteArray& s);
    static bool OnlyEan128B(const QByteArray& s);
    static bool OnlyNumberParentheses(const QByteArray& s);
    static bool ValidCode128Auto(const QByteArray& s);

    // Preparation ----------------------------------------------------------------------------
    // The text to encode and print: normalised, with its check characters. fDigitCtrl and
    // auto128 are in/out as the symbology needs them. Raises EConvertError when a check rule
    // meets a character that is not a digit (text that IsValidCode refuses).
    static QByteArray PrepareBarcode(const QByteArray& fOrgCode, TQDXBarType CodeType,
                                     bool fChekSum, bool fIgnoreParentheses, bool IsPolyText,
                                     QByteArray& fDigitCtrl, TQDX128AutoType& auto128);
    static TDigitControl CheckSumMod(const QByteArray& s, TQDXCheckType CkT);

    static void UpperCase(QByteArray& fCode);
    static bool IsLowCaseLetter(char aChar);
    static QString RemoveAccented(const QString& fCode);

    // Patterns -------------------------------------------------------------------------------
    // aCheckSum tells whether the prepared text ends with a check character; only Code 39 full
    // ASCII needs it, to encode that character as itself rather than through the ASCII table.
    static QByteArray FillBarPattern(const QByteArray& fCalCode, TQDXBarType CodeType,
                                     TQDX128AutoType auto128, bool fShowN, bool aCheckSum = false);
    static void FillBarData(char cde, TQDXDrawWidth& width, TQDXDrawBar& lt);
    static int32_t BarCodeWidth(const QByteArray& aDCod, int32_t aBarWidth, float aFactor,
                                bool aIsValid);
    // The wide-to-narrow factor kept inside the range the symbology reads reliably.
    static float CheckFactor(TQDXBarType CodeType, float aFactor);

    // Running widths after the left digit group, the right one and (UPC) the whole symbol;
    // outputs the pattern does not reach are left untouched.
    static void Ean13Pos(const QByteArray& Cod, float BWi, float FA, float& Text1, float& Text2);
    static void Ean8Pos(const QByteArray& Cod, float BWi, float FA, float& Text1, float& Text2);
    static void UPCAPos(const QByteArray& Cod, float BWi, float FA, float& Text1, float& Text2,
                        float& Text3);
    static void UPCEPos(const QByteArray& Cod, float BWi, float FA, float& Text1, float& Text2);
};

// str with '0' put in front up to aValue characters; a longer text is returned unchanged.
QByteArray AdjustZero(const QByteArray& str, int aValue);

} // namespace qdx
