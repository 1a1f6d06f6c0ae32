#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace qdx {

// Little-endian writer of the binary formats: Booleans take one byte, strings are UTF-8 with
// their byte count in front, 7 bits a byte, low group first.
class TBinaryWriter {
public:
    explicit TBinaryWriter(QByteArray& aOut) : fOut(aOut) {}

    void WriteBool(bool aValue) { WriteByte(aValue ? 1 : 0); }
    void WriteByte(uint8_t aValue) { fOut.append(static_cast<char>(aValue)); }
    void WriteInt8(int8_t aValue) { WriteByte(static_cast<uint8_t>(aValue)); }
    void WriteInt16(int16_t aValue) { WriteLE(static_cast<uint16_t>(aValue)); }
    void WriteUInt16(uint16_t aValue) { WriteLE(aValue); }
    void WriteInt32(int32_t aValue) { WriteLE(static_cast<uint32_t>(aValue)); }
    void WriteUInt32(uint32_t aValue) { WriteLE(aValue); }
    void WriteInt64(int64_t aValue) { WriteLE(static_cast<uint64_t>(aValue)); }
    void WriteUInt64(uint64_t aValue) { WriteLE(aValue); }
    void WriteSingle(float aValue);
    void WriteDouble(double aValue);
    void WriteString(const QString& aValue);
    void Write7BitEncodedInt(uint32_t aValue);
    void WriteBytes(const QByteArray& aBytes) { fOut.append(aBytes); }

    qsizetype Position() const { return fOut.size(); }
    QByteArray& Buffer() { return fOut; }

private:
    // One append per value: a record of a large selection's edit is written byte by byte
    // otherwise, each byte a call into Qt.
    template <typename T> void WriteLE(T aValue) {
        const qsizetype at = fOut.size();
        fOut.resize(at + static_cast<qsizetype>(sizeof(T)));
        char* bytes = fOut.data() + at;
        for (unsigned i = 0; i < sizeof(T); ++i)
            bytes[i] = static_cast<char>((aValue >> (8 * i)) & 0xFF);
    }

    QByteArray& fOut;
};

} // namespace qdx
