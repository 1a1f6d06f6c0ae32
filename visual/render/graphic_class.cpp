/*
 * Tells a picture's kind by comparing its leading bytes with known signatures, without decoding
 * it. The device overload peeks at the header and hands it to the buffer overload, which does the
 * matching.
 */
#include "visual/render/graphic_class.h"

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>

namespace qdx::vcl {

namespace {

// The farthest read is the four bytes at offset 40, so 44 bytes cover every test.
constexpr int64_t kHeaderSize = 44;

// Little-endian words as the headers store them.
uint16_t Word(const uint8_t* p, int aOffset) {
    return qFromLittleEndian<uint16_t>(p + aOffset);
}

uint32_t DWord(const uint8_t* p, int aOffset) {
    return qFromLittleEndian<uint32_t>(p + aOffset);
}

} // namespace

bool FindGraphicClass(const uint8_t* aBuffer, int64_t aSize, TQDXGraphicClass& aClass) {
    using enum TQDXGraphicClass;
    aClass = gcNone;
    if (aBuffer == nullptr || aSize < kHeaderSize) return false;
    const uint8_t* p = aBuffer;
    const uint16_t w0 = Word(p, 0), w1 = Word(p, 2);
    const uint32_t d0 = DWord(p, 0);
    if (w0 == 0x4949 && w1 == 42) return false; // TIFF, little-endian
    // Words are read little-endian, so the bytes B, M compare as 0x4D42. The icon test comes last
    // because it looks at one word only and would otherwise claim files with a fuller signature.
    if (w0 == 0x4D42)
        aClass = gcBitmap;
    else if (w0 == 0x4D4D && w1 == 0x2A00)
        return false; // TIFF, big-endian
    else if (w0 == 0xD8FF)
        aClass = gcJPEG;
    else if (d0 == 0x474E5089 && DWord(p, 4) == 0x0A1A0A0D)
        return false; // PNG
    else if (d0 == 0x9AC6CDD7 || (d0 == 1 && DWord(p, 40) == 0x464D4520))
        aClass = gcMetafile;
    else if (p[0] == 'G' && p[1] == 'I' && p[2] == 'F')
        return false;
    else if (w1 == 1)
        aClass = gcIcon;
    return aClass != gcNone;
}

bool FindGraphicClass(QIODevice& aStream, TQDXGraphicClass& aClass) {
    // Peeking reads no further than the device holds and leaves its position alone.
    const QByteArray head = aStream.peek(kHeaderSize);
    return FindGraphicClass(reinterpret_cast<const uint8_t*>(head.constData()), head.size(),
                            aClass);
}

} // namespace qdx::vcl
