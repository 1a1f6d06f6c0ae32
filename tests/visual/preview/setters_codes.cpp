// The walk's rows of the codes (the one-dimensional barcode, the two-dimensional symbols) and the
// poly text with its runs, each in an item where the setter's property draws: a Code 39 text the
// check character changes, an EAN-13 whose guard bars follow its digits, a barcode poly text for
// its check setters, a Data Matrix poly text for its symbol setters, runs bound to a JSON record
// for their bindings.

#include "runtime/data/data.h"
#include "setter_rows.h"
#include "visual/component/factory.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/datamatrix.h"
#include "visual/renderers/pdf417.h"
#include "visual/renderers/poly_text.h"
#include "visual/renderers/qrcode.h"

namespace qdx::vcl::test::setters_codes {
namespace {

// A wrong kind makes the reference cast throw std::bad_cast, so a row paired with a make function
// of another kind stops at once instead of writing to the wrong object. aItem must not be null.
TQDXBaseBarcode& Bar(TQDXBaseItem* aItem) {
    return dynamic_cast<TQDXBaseBarcode&>(*aItem);
}

// Casts to the common base of the two-dimensional symbols, so that one row can serve every kind
// Symbol2D lets through.
TQDX2DBarcode& Code2D(TQDXBaseItem* aItem) {
    return dynamic_cast<TQDX2DBarcode&>(*aItem);
}

TQDXBasePDF417& Pdf(TQDXBaseItem* aItem) {
    return dynamic_cast<TQDXBasePDF417&>(*aItem);
}

// Used by the poly text's own rows and by Run, which reaches the runs through it.
TQDXBasePoly& Poly(TQDXBaseItem* aItem) {
    return dynamic_cast<TQDXBasePoly&>(*aItem);
}

// The first run, which every poly text here has.
TQDXDataPoly& Run(TQDXBaseItem* aItem) {
    // GetItem counts from 1 and its result is dereferenced without a test, so the item needs at
    // least one run. PolyOf adds two, "ABC" first and "123" second.
    return *Poly(aItem).GetItem(1);
}

// Goes into the everyKind field of the shared rows. The pointer form of the cast yields null for
// another kind, so this answers false where Code2D would throw.
bool Symbol2D(const TQDXBaseItem& aItem) {
    return dynamic_cast<const TQDX2DBarcode*>(&aItem) != nullptr;
}

TQDXBaseItem* Code39(TQDXBaseLabel& aLabel) {
    // Code 39 and Code 128 set B can both encode these capitals and digits, which lets the
    // SetCodeType row switch between the two without touching the text.
    return TQDXFactory::AddBaseBarcode(&aLabel, 10000, 10000, "ABC123", TQDXBarType::btCODE39);
}

TQDXBaseItem* Ean13(TQDXBaseLabel& aLabel) {
    // Twelve digits, one fewer than an EAN-13 symbol carries. The thirteenth is the check digit:
    // weighted 1 and 3 in turn, the twelve add up to 83, and 7 brings that to 90.
    return TQDXFactory::AddBaseBarcode(&aLabel, 10000, 10000, "590123412345", TQDXBarType::btEAN13);
}

TQDXBaseItem* Pdf417(TQDXBaseLabel& aLabel) {
    return TQDXFactory::AddBasePDF417(&aLabel, 10000, 10000, "PdfCode");
}

// Two runs in a box with a frame and a coloured background, which a radius rounds.
TQDXBasePoly* PolyOf(TQDXBaseLabel& aLabel, TQDXPolyType aType) {
    // Every poly text maker below passes through here and differs by aType or by what it sets
    // afterwards. The derived pointer is returned so that Code128Poly and BoundPoly can go on
    // setting it up without a cast.
    TQDXBasePoly* poly = TQDXFactory::AddBasePolyText(&aLabel, 10000, 10000);
    // The order of the two calls matters: Run takes the element at index 1, so "ABC" is the run
    // the rows of the runs change, and "123" stays as it is.
    poly->AddElement(QStringLiteral("ABC"), QString());
    poly->AddElement(QStringLiteral("123"), QString());
    poly->SetPolyType(aType);
    // The top byte FF keeps the colour opaque. The SetBackColor row flips bits below that byte, so
    // the fill stays opaque there too.
    poly->SetBackColor(0xFFE0F0C0);
    poly->SetPenWidth(0.4f);
    return poly;
}

// A row's make takes the label alone, so the poly type has to be fixed in a function of its own;
// the three makers below do the same for the other types.
TQDXBaseItem* TextPoly(TQDXBaseLabel& aLabel) {
    return PolyOf(aLabel, TQDXPolyType::poText);
}

TQDXBaseItem* BarcodePoly(TQDXBaseLabel& aLabel) {
    return PolyOf(aLabel, TQDXPolyType::poBarcode);
}

TQDXBaseItem* QRPoly(TQDXBaseLabel& aLabel) {
    return PolyOf(aLabel, TQDXPolyType::poQR);
}

TQDXBaseItem* DataMatrixPoly(TQDXBaseLabel& aLabel) {
    return PolyOf(aLabel, TQDXPolyType::poDataMatrix);
}

// Code 128 with the automatic plan, which its preparation works out.
TQDXBaseItem* Code128Poly(TQDXBaseLabel& aLabel) {
    // Starts as an ordinary barcode poly text and then replaces the code type, so the runs, the
    // colour and the pen are those of BarcodePoly.
    TQDXBasePoly* poly = PolyOf(aLabel, TQDXPolyType::poBarcode);
    poly->SetCodeType(TQDXBarType::btCODE128AUTO);
    return poly;
}

// A text poly text on a label linked to one JSON record, saved with the document; its first run
// carries an identifier and is bound to the record's "Name" of the main record.
TQDXBaseItem* BoundPoly(TQDXBaseLabel& aLabel) {
    TQDXData& data = *aLabel.Data();
    // The three fields hold different values, so binding a run to another field changes its text:
    // "Name" gives Alpha and "Other" gives Omega. "Qty" is a number, kept for the SetFormat row.
    data.SetJson(QStringLiteral(R"({"r": [{"Name": "Alpha", "Other": "Omega", "Qty": 7}]})"));
    // Must match the key of the array in the JSON above; the poly text's own data name set further
    // down ends in the same "r".
    data.SetDataSel(QStringLiteral("r"));
    data.SetSaveJson(true);
    data.SetLinkData(true);
    // Called after the source, the selection and the link are all set, and before the poly text is
    // made, so the reset meets the finished settings.
    data.Reset();
    TQDXBasePoly* poly = PolyOf(aLabel, TQDXPolyType::poText);
    poly->SetData(QStringLiteral("\u00ACr"));
    TQDXDataPoly& run = *poly->GetItem(1);
    run.SetIA(QStringLiteral("01"));
    // SetField takes the name behind an opening brace, while the SetFieldName row passes and
    // compares it without one. Keep the two forms apart when adding a field.
    run.SetField(QStringLiteral("{Name"));
    return poly;
}

// Two calls come back to the same font: any name but "DejaVu Serif" turns into it, and "DejaVu
// Serif" turns into "DejaVu Sans". The result therefore differs from the argument whatever font
// the item starts with.
QString OtherFont(const QString& aFont) {
    return aFont == QLatin1String("DejaVu Serif") ? QStringLiteral("DejaVu Sans")
                                                  : QStringLiteral("DejaVu Serif");
}

// Constructing this object at start-up copies the rows into the list TSetterRows keeps inside a
// function, so it does not matter which file is initialised first. Nothing refers to the object by
// name, and the lambdas run when a row is walked, not here.
const TSetterRows kCodesRows{
    // --- the one-dimensional barcode
    {"TQDXBaseBarcode", "SetAngle", Code39,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         // NextOf wraps at four: a held value of 3 becomes (3 + 1) % 4 = 0. The count must equal
         // the number of enumerators, and these must run from 0 without gaps.
         Bar(aItem).SetAngle(NextOf(Bar(aItem).GetAngle(), 4));
     }},
    {"TQDXBaseBarcode", "SetBarWidth", Code39,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         // The limit lies midway between the two values, so no exact comparison of floats is
         // needed: 0.3 becomes 0.4, and 0.4 becomes 0.3. Any other starting width is changed as
         // well.
         Bar(aItem).SetBarWidth(Bar(aItem).GetBarWidth() < 0.35f ? 0.4f : 0.3f);
     }},
    {"TQDXBaseBarcode", "SetBarHeight", Code39,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Bar(aItem).SetBarHeight(Bar(aItem).GetBarHeight() < 12 ? 14 : 10);
     }},
    {"TQDXBaseBarcode", "SetFactor", Code39,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Bar(aItem).SetFactor(Bar(aItem).GetFactor() < 2.5f ? 3 : 2);
     }},
    {"TQDXBaseBarcode", "SetCheckSum", Code39,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) { Bar(aItem).SetCheckSum(!Bar(aItem).CheckSum()); }},
    {"TQDXBaseBarcode", "SetCode", Code39,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         // The text grows and does not come back: "ABC123", "ABC123X", "ABC123XX". X belongs to
         // the Code 39 character set, so the longer text can still be encoded.
         Bar(aItem).SetCode(Bar(aItem).GetAnsiCode() + 'X');
     }},
    {"TQDXBaseBarcode", "SetCodeType", Code39,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         // The two types are named instead of taking the next enumerator, since a neighbouring
         // type might not accept letters.
         Bar(aItem).SetCodeType(Bar(aItem).GetBarType() == TQDXBarType::btCODE39
                                    ? TQDXBarType::btCODE128B
                                    : TQDXBarType::btCODE39);
     }},
    {"TQDXBaseBarcode", "SetDistance", Code39,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Bar(aItem).SetDistance(Bar(aItem).GetDistance() + 0.5f);
     }},
    {"TQDXBaseBarcode", "SetE128Auto",
     [](TQDXBaseLabel& aLabel) -> TQDXBaseItem* {
         // Letters followed by four digits leave a choice of code sets, because Code 128 can pack
         // digits in pairs in set C. An all-letter text would leave the automatic plan less to
         // decide.
         return TQDXFactory::AddBaseBarcode(&aLabel, 10000, 10000, "AB1234",
                                            TQDXBarType::btCODE128AUTO);
     },
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Bar(aItem).SetE128Auto(NextOf(Bar(aItem).E128Auto(), 10));
     }},
    {"TQDXBaseBarcode", "SetFontHeight", Code39,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Bar(aItem).SetFontHeight(Bar(aItem).GetFontHeight() < 3.5f ? 4.5f : 3);
     }},
    {"TQDXBaseBarcode", "SetFontName", Code39,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Bar(aItem).SetFontName(OtherFont(Bar(aItem).GetFontName()));
     }},
    {"TQDXBaseBarcode", "SetHorzAlign", Code39,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Bar(aItem).SetHorzAlign(NextOf(Bar(aItem).GetHorzAlign(), 3));
     }},
    {"TQDXBaseBarcode", "SetIgnoreParentheses",
     [](TQDXBaseLabel& aLabel) -> TQDXBaseItem* {
         // The text has to contain parentheses for the flag to matter. Set B of Code 128 can
         // encode them as characters, which the basic Code 39 set cannot.
         return TQDXFactory::AddBaseBarcode(&aLabel, 10000, 10000, "(10)AB12",
                                            TQDXBarType::btCODE128B);
     },
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Bar(aItem).SetIgnoreParentheses(!Bar(aItem).IgnoreParentheses());
     }},
    {"TQDXBaseBarcode", "SetPaddingX", Code39,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Bar(aItem).SetPaddingX(Bar(aItem).GetPaddingX() < 3.5f ? 5 : 3);
     }},
    {"TQDXBaseBarcode", "SetPaddingY", Code39,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         // Zero is one of the two values here, so the walk also covers an item without vertical
         // padding: below 1 becomes 2, anything else becomes 0.
         Bar(aItem).SetPaddingY(Bar(aItem).GetPaddingY() < 1 ? 2 : 0);
     }},
    {"TQDXBaseBarcode", "SetShowNumber", Ean13,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Bar(aItem).SetShowNumber(!Bar(aItem).GetShowNumber());
     }},

    // --- what the two-dimensional symbols share, on each of them
    {"TQDX2DBarcode",
     "SetAngle",
     {},
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         // The make field of this group of rows is empty and the items come from the kinds
         // Symbol2D accepts. It tests with the same class Code2D casts to, so the cast cannot
         // throw on them.
         Code2D(aItem).SetAngle(NextOf(Code2D(aItem).GetAngle(), 4));
     },
     Symbol2D},
    {"TQDX2DBarcode",
     "SetBarWidth",
     {},
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Code2D(aItem).SetBarWidth(Code2D(aItem).GetBarWidth() < 0.35f ? 0.4f : 0.3f);
     },
     Symbol2D},
    {"TQDX2DBarcode",
     "SetBarHeight",
     {},
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         // These heights are fractions of a unit, where the one-dimensional barcode's row uses 10
         // and 14: here the height belongs to a small module and not to a whole bar.
         Code2D(aItem).SetBarHeight(Code2D(aItem).GetBarHeight() < 0.65f ? 0.8f : 0.5f);
     },
     Symbol2D},
    {"TQDX2DBarcode",
     "SetFactor",
     {},
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         // An exact comparison works because 2 has an exact float form: 2 becomes 0.5, and
         // everything else becomes 2.
         Code2D(aItem).SetFactor(Code2D(aItem).GetFactor() == 2 ? 0.5f : 2);
     },
     Symbol2D},
    {"TQDX2DBarcode",
     "SetHorzAlign",
     {},
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Code2D(aItem).SetHorzAlign(NextOf(Code2D(aItem).GetHorzAlign(), 3));
     },
     Symbol2D},
    {"TQDX2DBarcode",
     "SetVertAlign",
     {},
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Code2D(aItem).SetVertAlign(NextOf(Code2D(aItem).GetVertAlign(), 3));
     },
     Symbol2D},
    {"TQDX2DBarcode",
     "SetPaddingX",
     {},
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Code2D(aItem).SetPaddingX(Code2D(aItem).GetPaddingX() < 2.5f ? 4 : 1);
     },
     Symbol2D},
    {"TQDX2DBarcode",
     "SetPaddingY",
     {},
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Code2D(aItem).SetPaddingY(Code2D(aItem).GetPaddingY() < 2.5f ? 4 : 1);
     },
     Symbol2D},

    // --- each symbol's own
    {"TQDXBasePDF417", "SetCode", Pdf417,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) { Pdf(aItem).SetCode(Pdf(aItem).Code() + "17"); }},
    {"TQDXBasePDF417", "SetCorrecLevel", Pdf417,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Pdf(aItem).SetCorrecLevel(NextOf(Pdf(aItem).CorrectionLevel(), 10));
     }},
    {"TQDXBasePDF417", "SetRows", Pdf417,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         // Both row counts, and both column counts in the next row, lie within what PDF417 allows
         // (3 to 90 rows, 1 to 30 columns). A starting value other than 9 becomes 9.
         Pdf(aItem).SetRows(Pdf(aItem).RowCount() == 9 ? 12 : 9);
     }},
    {"TQDXBasePDF417", "SetCols", Pdf417,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Pdf(aItem).SetCols(Pdf(aItem).ColCount() == 2 ? 4 : 2);
     }},
    {"TQDXBasePDF417", "SetTruncated", Pdf417,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) { Pdf(aItem).SetTruncated(!Pdf(aItem).Truncated()); }},
    {"TQDXBaseDataMatrix", "SetCode",
     [](TQDXBaseLabel& aLabel) -> TQDXBaseItem* {
         return TQDXFactory::AddBaseDataMatrix(&aLabel, 10000, 10000, "DMatrix");
     },
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         auto& matrix = dynamic_cast<TQDXBaseDataMatrix&>(*aItem);
         matrix.SetCode(matrix.Code() + "42");
     }},
    {"TQDXBaseQRCode", "SetCode",
     [](TQDXBaseLabel& aLabel) -> TQDXBaseItem* {
         return TQDXFactory::AddBaseQRCode(&aLabel, 10000, 10000, QStringLiteral("QR"));
     },
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         auto& qr = dynamic_cast<TQDXBaseQRCode&>(*aItem);
         // "QR" becomes "QR-code". The lower-case letters lie outside QR's alphanumeric set, so
         // the new text differs in the kind of its characters and not in length alone.
         qr.SetCode(qr.Code() + QStringLiteral("-code"));
     }},
    {"TQDXBaseQRCode", "SetEncoding",
     [](TQDXBaseLabel& aLabel) -> TQDXBaseItem* {
         return TQDXFactory::AddBaseQRCode(&aLabel, 10000, 10000, QStringLiteral("Hi"));
     },
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         auto& qr = dynamic_cast<TQDXBaseQRCode&>(*aItem);
         qr.SetEncoding(NextOf(qr.Encoding(), 6));
     }},

    // --- the poly text
    {"TQDXBasePoly", "SetAngle", BarcodePoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Poly(aItem).SetAngle(NextOf(Poly(aItem).GetAngle(), 4));
     }},
    {"TQDXBasePoly", "SetBackColor", TextPoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         // Exclusive or undoes itself on the second call and leaves the alpha byte alone:
         // 0xFFE0F0C0 becomes 0xFFB0C0B0 and then 0xFFE0F0C0 again.
         Poly(aItem).SetBackColor(Poly(aItem).GetBackColor() ^ 0x00503070u);
     }},
    {"TQDXBasePoly", "SetFilled", TextPoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) { Poly(aItem).SetFilled(!Poly(aItem).GetFilled()); }},
    {"TQDXBasePoly", "SetBarWidth", BarcodePoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Poly(aItem).SetBarWidth(Poly(aItem).GetBarWidth() < 0.35f ? 0.4f : 0.3f);
     }},
    {"TQDXBasePoly", "SetBarHeight", QRPoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Poly(aItem).SetBarHeight(Poly(aItem).GetBarHeight() < 0.65f ? 0.8f : 0.5f);
     }},
    {"TQDXBasePoly", "SetFactor", DataMatrixPoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Poly(aItem).SetFactor(Poly(aItem).GetFactor() == 2 ? 1.5f : 2);
     }},
    {"TQDXBasePoly", "SetCheckSum", BarcodePoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Poly(aItem).SetCheckSum(!Poly(aItem).GetCheckSum());
     }},
    {"TQDXBasePoly", "SetCheckType", BarcodePoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Poly(aItem).SetCheckType(NextOf(Poly(aItem).GetCheckType(), 7));
     }},
    {"TQDXBasePoly", "SetE128Auto", Code128Poly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Poly(aItem).SetE128Auto(NextOf(Poly(aItem).GetE128Auto(), 10));
     }},
    {"TQDXBasePoly", "SetShowNumber", BarcodePoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Poly(aItem).SetShowNumber(!Poly(aItem).GetShowNumber());
     }},
    {"TQDXBasePoly", "SetCodeType", BarcodePoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Poly(aItem).SetCodeType(Poly(aItem).GetCodeType() == TQDXBarType::btCODE39
                                     ? TQDXBarType::btCODE128B
                                     : TQDXBarType::btCODE39);
     }},
    {"TQDXBasePoly", "SetDistance", BarcodePoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Poly(aItem).SetDistance(Poly(aItem).GetDistance() + 0.5f);
     }},
    {"TQDXBasePoly", "SetDMSize", DataMatrixPoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Poly(aItem).SetDMSize(NextOf(Poly(aItem).GetDMSize(), 4));
     }},
    {"TQDXBasePoly", "SetDMShape", DataMatrixPoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         // With a count of two, NextOf is a plain switch between the values 0 and 1.
         Poly(aItem).SetDMShape(NextOf(Poly(aItem).GetDMShape(), 2));
     }},
    {"TQDXBasePoly", "SetEncoding", QRPoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Poly(aItem).SetEncoding(NextOf(Poly(aItem).GetEncoding(), 6));
     }},
    {"TQDXBasePoly", "SetPolyType", TextPoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         // Passes through the four types the makers above set up, on the same two runs, so the
         // item turns from text into the codes and back.
         Poly(aItem).SetPolyType(NextOf(Poly(aItem).GetPolyType(), 4));
     }},
    {"TQDXBasePoly", "SetData", BoundPoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Poly(aItem).SetData(Poly(aItem).GetSymData() == QStringLiteral("\u00ACr")
                                 ? QStringLiteral("#r")
                                 : QStringLiteral("\u00ACr"));
     }},
    {"TQDXBasePoly", "SetRadio", TextPoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Poly(aItem).SetRadio(Poly(aItem).GetRadio() < 1 ? 2 : 0.5f);
     }},
    {"TQDXBasePoly", "SetBaseRadio", TextPoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         // The same switch as SetRadio in base units, a thousand to one: the limit 1 becomes 1000,
         // and the values 2 and 0.5 become 2000 and 500.
         Poly(aItem).SetBaseRadio(Poly(aItem).GetBaseRadio() < 1000 ? 2000 : 500);
     }},
    {"TQDXBasePoly", "SetPaddingX", BarcodePoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Poly(aItem).SetPaddingX(Poly(aItem).GetPaddingX() < 1 ? 2 : 0);
     }},
    {"TQDXBasePoly", "SetPaddingY", TextPoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Poly(aItem).SetPaddingY(Poly(aItem).GetPaddingY() < 1 ? 2 : 0);
     }},
    {"TQDXBasePoly", "SetHorzAlign", TextPoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Poly(aItem).SetHorzAlign(NextOf(Poly(aItem).GetHorzAlign(), 3));
     }},
    {"TQDXBasePoly", "SetVertAlign", DataMatrixPoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Poly(aItem).SetVertAlign(NextOf(Poly(aItem).GetVertAlign(), 3));
     }},

    // --- a poly text's runs
    {"TQDXBaseData", "SetBackColor", TextPoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         // The fill is switched on before the colour changes, since the colour of an unfilled
         // background would not show. It stays on for later calls.
         Run(aItem).SetFillBack(true);
         Run(aItem).SetBackColor(Run(aItem).GetBackColor() ^ 0x00608040u);
     }},
    {"TQDXBaseData", "SetFillBack", TextPoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         // A fixed colour is set first, so that switching the fill on paints something that stands
         // out from the box. After the first call the switch alone makes the difference.
         Run(aItem).SetBackColor(0xFF80C0F0);
         Run(aItem).SetFillBack(!Run(aItem).GetFillBack());
     }},
    {"TQDXBaseData", "SetFontColor", TextPoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Run(aItem).SetFontColor(Run(aItem).GetFontColor() ^ 0x00C03010u);
     }},
    {"TQDXBaseData", "SetFontName", TextPoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Run(aItem).SetFontName(OtherFont(Run(aItem).GetFontName()));
     }},
    {"TQDXBaseData", "SetFontHeight", BarcodePoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Run(aItem).SetFontHeight(Run(aItem).GetFontHeight() < 5 ? 6 : 4);
     }},
    {"TQDXBaseData", "SetBold", TextPoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) { Run(aItem).SetBold(!Run(aItem).GetBold()); }},
    {"TQDXBaseData", "SetItalic", TextPoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) { Run(aItem).SetItalic(!Run(aItem).GetItalic()); }},
    {"TQDXBaseData", "SetUnderline", TextPoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Run(aItem).SetUnderline(!Run(aItem).GetUnderline());
     }},
    {"TQDXBaseData", "SetStrikeout", TextPoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Run(aItem).SetStrikeout(!Run(aItem).GetStrikeout());
     }},
    {"TQDXBaseData", "SetText", BarcodePoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Run(aItem).SetText(Run(aItem).GetText() + QLatin1Char('D'));
     }},
    {"TQDXDataPoly", "SetIA", TextPoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Run(aItem).SetIA(Run(aItem).GetIA() + QLatin1Char('9'));
     }},
    {"TQDXDataPoly", "SetAddPar", BoundPoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) { Run(aItem).SetAddPar(!Run(aItem).GetAddPar()); }},
    {"TQDXDataPoly", "SetField", BoundPoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         // A bound run is unbound and an unbound one is bound to "Other". Starting from "Name" the
         // calls give no field, then "Other", then no field; "Name" does not return.
         Run(aItem).SetField(Run(aItem).IsData() ? QString() : QStringLiteral("{Other"));
     }},
    {"TQDXDataPoly", "SetFieldName", BoundPoly,
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Run(aItem).SetFieldName(Run(aItem).GetField() == QLatin1String("Name")
                                     ? QStringLiteral("Other")
                                     : QStringLiteral("Name"));
     }},
    {"TQDXDataPoly", "SetFormat",
     [](TQDXBaseLabel& aLabel) -> TQDXBaseItem* {
         TQDXBaseItem* poly = BoundPoly(aLabel);
         // Replaces the "Name" binding BoundPoly made, because the pattern "000" set below is one
         // for numbers and "Name" holds a word.
         Run(poly).SetField(QStringLiteral("{Qty"));
         return poly;
     },
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Run(aItem).SetFormat(Run(aItem).GetFormat().isEmpty() ? QStringLiteral("000") : QString());
     }},
};

// Registers in the same way as the rows but in the separate list of TSetterExempts; the third text
// is the reason the setter is not walked.
const TSetterExempts kCodesExempts{
    {"TQDXBaseData", "SetBaseSize",
     "the measures of its text, which the poly text's layout works out and sets itself"},
};

} // namespace
} // namespace qdx::vcl::test::setters_codes
