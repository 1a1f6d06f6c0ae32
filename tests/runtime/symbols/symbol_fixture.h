/*
 * Gives tests one rich symbol to save, load and copy, and turns a symbol into bytes so that two
 * definitions can be compared with a single equality.
 */
#pragma once

// A definition holding every element kind, and what tests compare definitions by.

#include "runtime/core/binary_writer.h"
#include "runtime/symbols/lib_symbol.h"

#include <QByteArray>
#include <memory>

namespace qdx::test {

// Every kind once, state elements away from their defaults, a rounded rectangle and a note.
inline std::unique_ptr<TQDXLibSymbol> EveryKindSymbol() {
    auto symbol = TQDXLibSymbol::AddSymbol(QStringLiteral(" Valve "), QStringLiteral("Fluids"),
                                           QStringLiteral("two-way"), TQDXUnits::unMM, 1.5f, -2);
    // Each call appends an element and returns the symbol, so the order of the calls is the order
    // in the record. The state elements come before the shapes, and the two Path calls enclose the
    // line between them.
    symbol->LineWidth(0.35f)
        .Filled(false)
        .RoundCap(true)
        .ScalePen(true)
        .ForeColor(0xFF102030)
        .BackColor(0x80A0B0C0)
        .LineType(TQDLineType::ii411)
        .FontColor(0xFF00FF00)
        .FontHeight(2.5f)
        .FontName(QStringLiteral("DejaVu Sans"))
        .FontBold(false)
        .FontItalic(false)
        .FontUnderline(false)
        .FontScale(1.25f)
        .Line(-3, -4, 5, 6)
        .Circle(1, 2, 3)
        .Ellipse(0, 0, 4, 2)
        .Rectangle(-1, -1, 2, 3, 0.5f)
        .Polyline({0, 0, 1, 1, 2, 0})
        .Arc(0, 0, 1, 1, 2, 0)
        .Text(1, 1, QStringLiteral("P1"), TQDXHorzAlign::haCenter, TQDXVertAlign::vaBottom, 90)
        .Bezier({0, 0, 1, 2, 3, 2, 4, 0}, true)
        .Path(true)
        .Line(0, 0, 1, 0)
        .Path(false)
        .Sector(0, 0, 2, 45, 90)
        .LinkPoint(-5, 0)
        .LinkPoint(5, 0);
    return symbol;
}

// The writer fills the array it was given by reference, so equal arrays mean that everything the
// record stores is equal.
inline QByteArray RecordOf(const TQDXBaseLibSymbol& aSymbol) {
    QByteArray bytes;
    TBinaryWriter writer(bytes);
    aSymbol.WriteData(writer);
    return bytes;
}

} // namespace qdx::test
