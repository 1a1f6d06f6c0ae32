/*
 * Appends floating-point numbers as their raw bit patterns, and strings as UTF-8 behind a byte
 * count of variable length.
 */
#include "runtime/core/binary_writer.h"

#include <bit>

namespace qdx {

void TBinaryWriter::WriteSingle(float aValue) {
    WriteLE(std::bit_cast<uint32_t>(aValue));
}

void TBinaryWriter::WriteDouble(double aValue) {
    WriteLE(std::bit_cast<uint64_t>(aValue));
}

void TBinaryWriter::Write7BitEncodedInt(uint32_t aValue) {
    while (aValue >= 0x80) {
        // The cast keeps the low 8 bits: 300 is written as AC, then 02.
        WriteByte(static_cast<uint8_t>(aValue | 0x80));
        aValue >>= 7;
    }
    WriteByte(static_cast<uint8_t>(aValue));
}

void TBinaryWriter::WriteString(const QString& aValue) {
    const QByteArray utf8 = aValue.toUtf8();
    Write7BitEncodedInt(static_cast<uint32_t>(utf8.size()));
    fOut.append(utf8);
}

} // namespace qdx
