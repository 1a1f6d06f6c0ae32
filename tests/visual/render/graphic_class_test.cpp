/*
 * Checks that FindGraphicClass tells a graphic's kind from a header of 44 bytes, given as memory
 * or as a stream. Both forms report a miss by returning false and setting the kind to gcNone. PNG,
 * GIF and TIFF headers count as misses too.
 */
#include "visual/render/graphic_class.h"

#include <QBuffer>
#include <QByteArray>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

using enum TQDXGraphicClass;

// A header of aSize bytes starting with aHead, zeros after.
QByteArray Header(const QByteArray& aHead, int aSize = 44) {
    QByteArray bytes(aSize, '\0');
    bytes.replace(0, aHead.size(), aHead);
    return bytes;
}

TEST(GraphicClassTest, KindFromTheFirstBytes) {
    // The signature sits at bytes 40 to 43, so 44 is the shortest header that holds it; a first
    // word of 1 alone is not enough.
    QByteArray emf = Header(QByteArray("\x01\x00\x00\x00", 4));
    emf.replace(40, 4, " EMF");
    struct TCase {
        const char* name;
        QByteArray bytes;
        bool found;
        TQDXGraphicClass kind;
    };
    const TCase cases[] = {
        {"bitmap", Header("BM"), true, gcBitmap},
        {"bitmap, 43 bytes", Header("BM", 43), false, gcNone},
        {"JPEG", Header("\xFF\xD8"), true, gcJPEG},
        {"PNG", Header("\x89PNG\r\n\x1A\n"), false, gcNone},
        {"GIF", Header("GIF89a"), false, gcNone},
        {"TIFF little-endian", Header(QByteArray("II\x2A\x00", 4)), false, gcNone},
        {"TIFF big-endian", Header(QByteArray("MM\x00\x2A", 4)), false, gcNone},
        {"placeable metafile", Header("\xD7\xCD\xC6\x9A"), true, gcMetafile},
        {"enhanced metafile", emf, true, gcMetafile},
        {"first word 1 without the signature", Header(QByteArray("\x01\x00\x00\x00", 4)), false,
         gcNone},
        {"icon", Header(QByteArray("\x00\x00\x01\x00", 4)), true, gcIcon},
        {"unknown", Header("??"), false, gcNone},
    };
    for (const TCase& c : cases) {
        // Starts as a kind that a miss must overwrite, so a result left untouched would fail.
        TQDXGraphicClass kind = gcIcon;
        EXPECT_EQ(FindGraphicClass(reinterpret_cast<const uint8_t*>(c.bytes.constData()),
                                   c.bytes.size(), kind),
                  c.found)
            << c.name;
        EXPECT_EQ(kind, c.kind) << c.name;
    }
}

TEST(GraphicClassTest, StreamReadsOnlyWhatFollowsThePosition) {
    // 10 bytes of something else, then a bitmap header cut to 40 bytes.
    QByteArray bytes = QByteArray(10, 'x') + Header("BM", 40);
    // The array has 50 bytes but only 40 after the position, too few for a header.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(10);
    TQDXGraphicClass kind = gcIcon;
    EXPECT_FALSE(FindGraphicClass(buffer, kind));
    EXPECT_EQ(kind, gcNone);
    EXPECT_EQ(buffer.pos(), 10);

    // The buffer reads this same array, so four more bytes complete the 44 without reopening it.
    bytes.append(4, '\0');
    buffer.seek(10);
    EXPECT_TRUE(FindGraphicClass(buffer, kind));
    EXPECT_EQ(kind, gcBitmap);
    EXPECT_EQ(buffer.pos(), 10);
}

} // namespace
} // namespace qdx::vcl
