#pragma once

// A fuzzing input read forwards as the values a target needs; past its end every byte reads as 0.

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

namespace qdx::fuzz {

class TInput {
public:
    explicit TInput(std::span<const uint8_t> aData) : fData(aData) {}

    bool AtEnd() const { return fAt >= fData.size(); }
    uint8_t Byte() { return Read<uint8_t>(); }
    int32_t Int() { return Read<int32_t>(); }
    int64_t Int64() { return Read<int64_t>(); }
    float Float() { return Read<float>(); }
    // Up to aCount bytes, fewer where the input ends.
    QByteArray Bytes(size_t aCount) {
        const size_t count = std::min(aCount, Left());
        QByteArray bytes(reinterpret_cast<const char*>(fData.data() + fAt),
                         static_cast<qsizetype>(count));
        fAt += count;
        return bytes;
    }
    // What is left, read as UTF-8.
    QString Rest() { return QString::fromUtf8(Bytes(Left())); }

private:
    size_t Left() const { return fData.size() - std::min(fAt, fData.size()); }
    template <class T> T Read() {
        T value{};
        const size_t count = std::min(sizeof value, Left());
        std::memcpy(&value, fData.data() + fAt, count);
        fAt += count;
        return value;
    }

    std::span<const uint8_t> fData;
    size_t fAt = 0;
};

} // namespace qdx::fuzz
