/*
 * Picks a parser by the leading signature bytes, then reads width and height at fixed offsets or,
 * for JPEG, after walking the segments. Bytes a parser cannot follow give an empty size.
 */
#include "runtime/model/image_size.h"

namespace qdx {

namespace {

// Does no bounds check: the caller makes sure that aCount bytes exist from aAt on.
int BigEndian(const QByteArray& aBytes, qsizetype aAt, int aCount) {
    int value = 0;
    for (int i = 0; i < aCount; ++i)
        value = (value << 8) | static_cast<unsigned char>(aBytes[aAt + i]);
    return value;
}

int LittleEndian16(const QByteArray& aBytes, qsizetype aAt) {
    return static_cast<unsigned char>(aBytes[aAt]) |
           (static_cast<unsigned char>(aBytes[aAt + 1]) << 8);
}

QSize Png(const QByteArray& aBytes) {
    // The signature, then the header chunk's length and name, then width and height.
    if (aBytes.size() < 24 || aBytes.mid(12, 4) != "IHDR") return {};
    const int width = BigEndian(aBytes, 16, 4), height = BigEndian(aBytes, 20, 4);
    // A four-byte value with its top bit set comes out negative in an int, so this test drops it
    // along with zero.
    return width > 0 && height > 0 ? QSize(width, height) : QSize();
}

QSize Gif(const QByteArray& aBytes) {
    if (aBytes.size() < 10) return {};
    return QSize(LittleEndian16(aBytes, 6), LittleEndian16(aBytes, 8));
}

// The first start-of-frame segment holds the size; the segments before it are skipped by their
// lengths.
QSize Jpeg(const QByteArray& aBytes) {
    qsizetype at = 2;
    while (at + 4 <= aBytes.size()) {
        if (static_cast<unsigned char>(aBytes[at]) != 0xFF) return {};
        const auto marker = static_cast<unsigned char>(aBytes[at + 1]);
        // Extra 0xFF bytes may pad a marker; stepping by one pairs the last of them with the
        // marker code.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // These markers stand alone, with no length field after them.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        const int length = BigEndian(aBytes, at + 2, 2);
        // C4, C8 and CC lie in the frame range but do not start a frame.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > aBytes.size()) return {};
            const int height = BigEndian(aBytes, at + 5, 2), width = BigEndian(aBytes, at + 7, 2);
            return width > 0 && height > 0 ? QSize(width, height) : QSize();
        }
        if (length < 2) return {};
        // The length counts its own two bytes but not the marker's: from 2, a length of 16 leads
        // to 20.
        at += 2 + length;
    }
    return {};
}

} // namespace

QSize ImagePixelSize(const QByteArray& aBytes) {
    if (aBytes.startsWith("\x89PNG\r\n\x1a\n")) return Png(aBytes);
    if (aBytes.startsWith("GIF87a") || aBytes.startsWith("GIF89a")) return Gif(aBytes);
    if (aBytes.startsWith("\xFF\xD8")) return Jpeg(aBytes);
    return {};
}

} // namespace qdx
