/*
 * Decodes numbers, strings and raw bytes from a block in memory, moving one position forward as it
 * goes. Reads check the remaining length through Need before touching the data, and failures are
 * raised as EReadError. The range-checked readers first read the plain value and then test it, so
 * the position is already past a value they refuse.
 */
#include "runtime/core/binary_reader.h"

#include "runtime/core/coord_range.h"
#include "runtime/core/errors.h"

#include <bit>
#include <limits>

namespace qdx {

QString TBinaryReader::ErrorText() {
    return QStringLiteral("Stream read error");
}

void TBinaryReader::Need(qsizetype aCount) const {
    // Compares with what is left instead of adding to fPos, since a huge count could overflow that
    // sum.
    if (aCount < 0 || aCount > fSize - fPos) throw EReadError(ErrorText());
}

uint8_t TBinaryReader::ReadByte() {
    Need(1);
    return static_cast<uint8_t>(fData[fPos++]);
}

float TBinaryReader::ReadSingle() {
    return std::bit_cast<float>(ReadLE<uint32_t>());
}

double TBinaryReader::ReadDouble() {
    return std::bit_cast<double>(ReadLE<uint64_t>());
}

// Seven bits a byte, low group first; the top bit says that another byte follows. AC 02 gives 0x2C
// + (2 << 7) = 300.
uint32_t TBinaryReader::Read7BitEncodedInt() {
    uint32_t value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        const uint8_t b = ReadByte();
        // Four groups fill 28 bits, so the fifth byte may add only 4 more. A larger value would
        // overflow 32 bits or ask for a sixth byte.
        if (shift == 28 && b > 0x0F) throw EReadError(ErrorText());
        value |= static_cast<uint32_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) return value;
    }
    throw EReadError(ErrorText());
}

QString TBinaryReader::ReadString() {
    const uint32_t length = Read7BitEncodedInt();
    // The length counts UTF-8 bytes, not characters, and is checked before the text is allocated.
    Need(static_cast<qsizetype>(length));
    const QString text = QString::fromUtf8(fData + fPos, static_cast<qsizetype>(length));
    fPos += length;
    return text;
}

QByteArray TBinaryReader::ReadBytes(qsizetype aCount) {
    Need(aCount);
    QByteArray bytes(fData + fPos, aCount);
    fPos += aCount;
    return bytes;
}

namespace {

[[noreturn]] void RefuseStoredMember(const char* aName) {
    throw EReadError(QStringLiteral("The stored %1 is out of range").arg(QLatin1String(aName)));
}

} // namespace

double TBinaryReader::ReadDoubleIn(const char* aName, double aMin, double aMax) {
    const double value = ReadDouble();
    // Written so that NaN fails too.
    if (!(value >= aMin && value <= aMax)) RefuseStoredMember(aName);
    return value;
}

float TBinaryReader::ReadSingleIn(const char* aName, double aMin, double aMax) {
    const float value = ReadSingle();
    // The float widens exactly to double for the comparison, and NaN fails it as above.
    if (!(value >= aMin && value <= aMax)) RefuseStoredMember(aName);
    return value;
}

float TBinaryReader::ReadFiniteSingle(const char* aName) {
    return ReadSingleIn(aName, -std::numeric_limits<float>::max(),
                        std::numeric_limits<float>::max());
}

int32_t TBinaryReader::ReadInt32In(const char* aName, int64_t aMin, int64_t aMax) {
    const int32_t value = ReadInt32();
    if (value < aMin || value > aMax) RefuseStoredMember(aName);
    return value;
}

int64_t TBinaryReader::ReadCoord() {
    const int64_t value = ReadInt64();
    if (value < -kMaxCoord || value > kMaxCoord)
        throw EReadError(
            QStringLiteral("A coordinate of %1 base units is out of range").arg(value));
    return value;
}

int64_t TBinaryReader::CheckCount(int64_t aCount, qsizetype aMinBytesEach) const {
    if (aCount < 0) throw EReadError(ErrorText());
    // Dividing avoids the overflow that aCount * aMinBytesEach could cause. With 10 bytes left and
    // 4 each, 2 passes and 3 is refused. A minimum of 0 skips this test.
    if (aMinBytesEach > 0 && aCount > Remaining() / aMinBytesEach) throw EReadError(ErrorText());
    return aCount;
}

void TBinaryReader::Seek(qsizetype aPos) {
    // The position just past the last byte is allowed; it is the AtEnd state.
    if (aPos < 0 || aPos > fSize) throw EReadError(ErrorText());
    fPos = aPos;
}

} // namespace qdx
