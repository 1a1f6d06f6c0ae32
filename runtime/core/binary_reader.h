#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace qdx {

// Reader of the binary formats over bytes held in memory. It trusts nothing it reads: a value,
// string or count that runs past the end raises EReadError before anything is allocated.
// The bytes must outlive the reader.
class TBinaryReader {
public:
    explicit TBinaryReader(const QByteArray& aIn) : fData(aIn.constData()), fSize(aIn.size()) {}
    // The reader only points into the bytes: a temporary would be gone before the first read.
    // (Qt's operator+ returns a const temporary, hence both forms.)
    explicit TBinaryReader(QByteArray&&) = delete;
    explicit TBinaryReader(const QByteArray&&) = delete;
    TBinaryReader(const char* aData, qsizetype aSize) : fData(aData), fSize(aSize) {}

    bool ReadBool() { return ReadByte() != 0; }
    uint8_t ReadByte();
    int8_t ReadInt8() { return static_cast<int8_t>(ReadByte()); }
    int16_t ReadInt16() { return static_cast<int16_t>(ReadLE<uint16_t>()); }
    uint16_t ReadUInt16() { return ReadLE<uint16_t>(); }
    int32_t ReadInt32() { return static_cast<int32_t>(ReadLE<uint32_t>()); }
    uint32_t ReadUInt32() { return ReadLE<uint32_t>(); }
    int64_t ReadInt64() { return static_cast<int64_t>(ReadLE<uint64_t>()); }
    // A stored coordinate; one outside -kMaxCoord..kMaxCoord raises EReadError.
    int64_t ReadCoord();
    uint64_t ReadUInt64() { return ReadLE<uint64_t>(); }
    float ReadSingle();
    double ReadDouble();
    // Stored numbers that a record's use can only hold within aMin to aMax (NaN never):
    // anything else raises EReadError naming the member aName, as the JSON reader does.
    double ReadDoubleIn(const char* aName, double aMin, double aMax);
    float ReadSingleIn(const char* aName, double aMin, double aMax);
    // A float that JSON can carry too: not NaN nor infinite.
    float ReadFiniteSingle(const char* aName);
    int32_t ReadInt32In(const char* aName, int64_t aMin, int64_t aMax);
    QString ReadString();
    uint32_t Read7BitEncodedInt();
    QByteArray ReadBytes(qsizetype aCount);

    // A list count read from the stream: refused when fewer than aCount × aMinBytesEach bytes
    // remain, so a corrupt count cannot drive a huge allocation or a long loop.
    int64_t CheckCount(int64_t aCount, qsizetype aMinBytesEach) const;

    qsizetype Position() const { return fPos; }
    qsizetype Size() const { return fSize; }
    qsizetype Remaining() const { return fSize - fPos; }
    bool AtEnd() const { return fPos >= fSize; }
    void Seek(qsizetype aPos);

    static QString ErrorText();

private:
    void Need(qsizetype aCount) const;
    template <typename T> T ReadLE() {
        Need(sizeof(T));
        T value = 0;
        for (unsigned i = 0; i < sizeof(T); ++i)
            value |= static_cast<T>(static_cast<uint8_t>(fData[fPos + i])) << (8 * i);
        fPos += sizeof(T);
        return value;
    }

    const char* fData;
    qsizetype fSize;
    qsizetype fPos = 0;
};

} // namespace qdx
