// What the three 2D barcode kinds share: module sizes with their ratio and minimums, quiet
// zones, the quarter turn in both formats, the SVG layout, and symbols that a reader reads.

#include "barcode_2d_fixture.h"

#include "runtime/core/units.h"
#include "support/svg_path_rects.h"

#include <QXmlStreamReader>
#include <functional>
#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using Kind = std::function<TQDX2DBarcode*(TKindsLabel&)>;

// The three factories hand back the common TQDX2DBarcode pointer, so a test can loop over the
// kinds and fall back to dynamic_cast where a kind differs. The items sit at the default anchor of
// Make2D, 20000 base units or 20 mm in both directions.
const Kind kMakeQR = [](TKindsLabel& l) -> TQDX2DBarcode* { return Make2D<TQRItem>(l); };
const Kind kMakeDM = [](TKindsLabel& l) -> TQDX2DBarcode* { return Make2D<TDataMatrixItem>(l); };
const Kind kMakePDF = [](TKindsLabel& l) -> TQDX2DBarcode* { return Make2D<TPDF417Item>(l); };

TEST(Barcode2D, SettersKeepTheirMinimumsAndCoupleThroughTheRatio) {
    struct Case {
        const char* name;
        Kind make;
        std::function<void(TQDX2DBarcode&)> apply;
        int32_t width, height; // module sizes afterwards, base units
    };
    // Where two setters are joined by a comma their order matters: the ratio comes first so that
    // the size set after it goes through the coupling. The rows with a negative ratio show the
    // sizes staying as they were.
    const Case cases[] = {
        {"QR width 0.1", kMakeQR, [](TQDX2DBarcode& b) { b.SetBarWidth(0.1f); }, 190, 300},
        {"QR ratio 2, width 0.5", kMakeQR,
         [](TQDX2DBarcode& b) { b.SetFactor(2), b.SetBarWidth(0.5f); }, 500, 1000},
        {"QR ratio 2, height 0.5", kMakeQR,
         [](TQDX2DBarcode& b) { b.SetFactor(2), b.SetBarHeight(0.5f); }, 250, 500},
        {"QR ratio -1", kMakeQR, [](TQDX2DBarcode& b) { b.SetBarHeight(0.4f), b.SetFactor(-1); },
         300, 400},
        {"QR height 0", kMakeQR, [](TQDX2DBarcode& b) { b.SetBarHeight(0); }, 300, 190},
        {"DM ratio 0.5 at width 0.3", kMakeDM, [](TQDX2DBarcode& b) { b.SetFactor(0.5f); }, 300,
         190},
        {"DM width 0.1", kMakeDM, [](TQDX2DBarcode& b) { b.SetBarWidth(0.1f); }, 190, 300},
        {"PDF417 height 0.1", kMakePDF, [](TQDX2DBarcode& b) { b.SetBarHeight(0.1f); }, 300, 260},
        {"PDF417 width 0.1", kMakePDF, [](TQDX2DBarcode& b) { b.SetBarWidth(0.1f); }, 200, 600},
        {"PDF417 ratio 3, width 0.4", kMakePDF,
         [](TQDX2DBarcode& b) { b.SetFactor(3), b.SetBarWidth(0.4f); }, 400, 1200},
        {"PDF417 ratio -2", kMakePDF, [](TQDX2DBarcode& b) { b.SetFactor(-2); }, 300, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKindsLabel label;
        TQDX2DBarcode* item = c.make(label);
        c.apply(*item);
        // The sizes are floats in millimetres, so 0.19f times 1000 lands just beside 190. Rounding
        // to whole base units makes the comparison exact.
        EXPECT_EQ(RoundHalfEven(item->GetBarWidth() * 1000.0), c.width);
        EXPECT_EQ(RoundHalfEven(item->GetBarHeight() * 1000.0), c.height);
        EXPECT_GE(item->GetFactor(), 0.0f);
        // The extent follows the sizes.
        EXPECT_EQ(item->GetPoint(2).bX() - item->GetPoint(1).bX(), item->BaseBarCodeWidth());
        EXPECT_EQ(item->GetPoint(2).bY() - item->GetPoint(1).bY(), item->BaseBarCodeHeight());
    }
    TKindsLabel label;
    auto* pdf = Make2D<TPDF417Item>(label);
    // 120 rows are cut to 90, the most a PDF417 symbol may have. The encoded symbol is checked
    // too, because the stored setting alone would not show which count the encoder used.
    pdf->SetRows(120);
    EXPECT_EQ(pdf->RowCount(), 90);
    EXPECT_EQ(pdf->Encoded().YCount, 90);
    pdf->SetCols(-5);
    EXPECT_EQ(pdf->ColCount(), 0);
}

TEST(Barcode2D, NegativeQuietZonesBecomeZeroAndAnUnchangedSizeRecordsNoUndo) {
    for (const Kind& make : {kMakeQR, kMakeDM, kMakePDF}) {
        TKindsLabel label;
        TQDX2DBarcode* item = make(label);
        // Taking both quiet zones off the full width leaves the symbol alone. That is what the
        // whole width must come to once the horizontal quiet zone is zero.
        const int32_t symbolWidth =
            item->BaseBarCodeWidth() - 2 * int32_t(item->GetPaddingX() * 1000);
        // Making the item may already have left undo entries. Emptying the list here means that
        // the check at the end sees just the setters below.
        label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
        item->SetPaddingX(-3);
        EXPECT_EQ(item->GetPaddingX(), 0.0f);
        EXPECT_EQ(item->BaseBarCodeWidth(), symbolWidth);
        item->SetPaddingY(-1);
        EXPECT_EQ(item->GetPaddingY(), 0.0f);
        // Writing back the stored values must leave the undo list empty. The quiet zones set above
        // fall under the same check, so they may not record an entry either.
        item->SetBarHeight(item->GetBarHeight());
        item->SetBarWidth(item->GetBarWidth());
        item->SetFactor(item->GetFactor());
        EXPECT_TRUE(label.IsUndoEmpty());
    }
}

// A turn through the item base's pointer turns the box as the kind's own setter does.
TEST(Barcode2D, ATurnThroughTheBasePointerTurnsTheBounds) {
    for (const Kind& make : {kMakeQR, kMakeDM, kMakePDF}) {
        TKindsLabel label;
        TQDX2DBarcode* item = make(label);
        TQDX2DBarcode* twin = make(label);
        SCOPED_TRACE(item->GetID().toStdString());
        // The twin has the same kind and anchor and is turned through the kind's class, which
        // makes its box the expected one. A base setter that changed the angle without turning the
        // box would show up as a difference.
        twin->SetAngle(TQDXAngle::ag90);
        TQDXBaseItem* base = item;
        base->SetAngle(TQDXAngle::ag90);
        EXPECT_EQ(item->BoundsRect(), twin->BoundsRect());
    }
}

// A quarter-turned item comes back turned from either format, with the same box.
TEST(Barcode2D, TurnedItemStaysTurnedInBothFormats) {
    for (const Kind& make : {kMakeQR, kMakeDM, kMakePDF}) {
        TKindsLabel label;
        TQDX2DBarcode* item = make(label);
        item->SetAngle(TQDXAngle::ag90);
        SCOPED_TRACE(item->GetID().toStdString());
        // Each read starts a fresh document, so each has a label of its own.
        TKindsLabel other, otherJson;
        // The casts give null when the reader returns nothing or an item of another kind. The
        // ASSERT below then ends the test before the pointer is used.
        auto* fromRecord =
            dynamic_cast<TQDX2DBarcode*>(other.ReadRecord(Record(*item), TQDXReadType::rdNormal));
        auto* fromJson = dynamic_cast<TQDX2DBarcode*>(
            otherJson.ReadJsonItem(item->ItemType(), item->WriteJson()));
        for (TQDX2DBarcode* read : {fromRecord, fromJson}) {
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->GetAngle(), TQDXAngle::ag90);
            EXPECT_EQ(read->BoundsRect(), item->BoundsRect());
        }
        // Upright, the box is wider than high for PDF417; turned, it is the other way round.
        const TQDXRect r = item->BoundsRect();
        // The two base measures stay those of the upright symbol whatever the angle is. At 90
        // degrees the box is therefore as wide as the measured height and as high as the measured
        // width.
        EXPECT_EQ(r.Right - r.Left, item->BaseBarCodeHeight());
        EXPECT_EQ(r.Bottom - r.Top, item->BaseBarCodeWidth());
    }
}

// A rectangle in the millimetres of the SVG. The flag tells the background, a rect element with
// stroke width 0, from the marks, which come out of a path and have it false.
struct TSvgRect {
    double x, y, w, h;
    bool stroke0;
};

std::vector<TSvgRect> SvgRects(const QStringList& aElements) {
    // The elements are wrapped in one root because an XML document may have only one. The result
    // keeps document order, so the background of a filled item is the first rectangle. On
    // malformed XML the reader reports its end, and the rectangles found so far are returned.
    QXmlStreamReader xml(QStringLiteral("<svg>") + aElements.join(QString()) +
                         QStringLiteral("</svg>"));
    std::vector<TSvgRect> rects;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("path"))
            for (const QRectF& r : PathRects(a.value("d").toString()))
                rects.push_back({r.x(), r.y(), r.width(), r.height(), false});
        if (xml.name() != QLatin1String("rect")) continue;
        rects.push_back({a.value("x").toDouble(), a.value("y").toDouble(),
                         a.value("width").toDouble(), a.value("height").toDouble(),
                         a.value("stroke-width") == QLatin1String("0")});
    }
    return rects;
}

// Dark modules of the QR Code and Data Matrix items; bars of PDF417: start 4, stop 5, and 4 in
// each indicator and codeword of every row.
size_t MarkCount(TQDX2DBarcode& aItem) {
    // The kind is found by casting, and the last cast is to a reference, so an item that is none
    // of the three raises std::bad_cast instead of giving a wrong count.
    if (auto* qr = dynamic_cast<TQDXBaseQRCode*>(&aItem)) {
        size_t n = 0;
        for (int y = 0; y < qr->Rows(); ++y)
            for (int x = 0; x < qr->Cols(); ++x)
                n += qr->Dark(x, y);
        return n;
    }
    if (auto* dm = dynamic_cast<TQDXBaseDataMatrix*>(&aItem))
        return size_t(dm->Modules().count('\x01'));
    const TPdf417Symbol& s = dynamic_cast<TQDXBasePDF417&>(aItem).Encoded();
    // The 4 and 5 bars of start and stop are counted once for the whole symbol, as they repeat
    // unchanged in every row. The two added columns are the row indicators: 10 rows of 2 data
    // columns give 9 + 10 * 4 * 4 = 169.
    return 4 + 5 + size_t(s.YCount) * 4 * (s.XCount + 2);
}

// The marks come as one path whose rectangles join touching modules: never more of them than
// marks, and for the square modules as much ink as the dark modules cover.
TEST(Barcode2D, SvgIsOneBackgroundThenOnePathOfMarksInsideTheBox) {
    for (const Kind& make : {kMakeQR, kMakeDM, kMakePDF}) {
        for (const bool filled : {true, false}) {
            TKindsLabel label;
            TQDX2DBarcode* item = make(label);
            SCOPED_TRACE(item->GetID().toStdString() + (filled ? " filled" : " unfilled"));
            item->SetFilled(filled);
            // The three-quarter turn swaps the sides of the box, so marks laid out for the upright
            // symbol would be likely to leave it.
            item->SetAngle(TQDXAngle::ag270);
            const QStringList svg = Svg(*item);
            ASSERT_EQ(svg.size(), filled ? 2 : 1);
            EXPECT_TRUE(svg.back().startsWith(QStringLiteral("<path d=\"M")));
            const std::vector<TSvgRect> rects = SvgRects(svg);
            // A filled item needs at least one mark besides its background, an unfilled one at
            // least one rectangle.
            ASSERT_GT(rects.size(), filled ? 1u : 0u);
            EXPECT_LE(rects.size(), MarkCount(*item) + (filled ? 1 : 0));
            double ink = 0;
            for (size_t i = filled ? 1 : 0; i < rects.size(); ++i)
                ink += rects[i].w * rects[i].h;
            if (dynamic_cast<TQDXBasePDF417*>(item) == nullptr) {
                // The area of one module in square millimetres. A turn swaps its sides but not
                // their product, so the sum holds at 270 degrees. PDF417 is left out because its
                // bars are one to several modules wide, and a count of bars says nothing about
                // their area.
                const double module = double(item->GetBarWidth()) * item->GetBarHeight();
                EXPECT_NEAR(ink, double(MarkCount(*item)) * module, 1e-3);
            }
            const TQDXRect b = item->BoundsRect();
            const double left = b.Left / 1000.0, top = b.Top / 1000.0;
            const double right = b.Right / 1000.0, bottom = b.Bottom / 1000.0;
            if (filled) {
                EXPECT_TRUE(rects[0].stroke0);
                EXPECT_NEAR(rects[0].x, left, 1e-3);
                EXPECT_NEAR(rects[0].w, right - left, 1e-3);
            }
            // The marks begin at index 1 when a background precedes them. The tolerance of 0.001
            // mm is one base unit, enough for the rounding of the written decimals.
            for (size_t i = filled ? 1 : 0; i < rects.size(); ++i) {
                const TSvgRect& r = rects[i];
                EXPECT_FALSE(r.stroke0);
                EXPECT_GE(r.x, left - 1e-3);
                EXPECT_GE(r.y, top - 1e-3);
                EXPECT_LE(r.x + r.w, right + 1e-3);
                EXPECT_LE(r.y + r.h, bottom + 1e-3);
            }
        }
    }
}

// What we draw is what a reader reads: each kind at each quarter turn and alignment pair.
TEST(Barcode2D, RenderedSvgDecodesToTheCode) {
    using ZXing::BarcodeFormat;
    struct Case {
        Kind make;
        BarcodeFormat format;
        std::string text;
    };
    const Case cases[] = {
        {[](TKindsLabel& l) -> TQDX2DBarcode* {
             auto* q = Make2D<TQRItem>(l, 40000, 40000);
             q->SetCode(QStringLiteral("https://example.org/2D?x=1"));
             return q;
         },
         BarcodeFormat::QRCode, "https://example.org/2D?x=1"},
        {[](TKindsLabel& l) -> TQDX2DBarcode* {
             auto* d = Make2D<TDataMatrixItem>(l, 40000, 40000);
             d->SetCode("Lot 42 / 2026");
             return d;
         },
         BarcodeFormat::DataMatrix, "Lot 42 / 2026"},
        {[](TKindsLabel& l) -> TQDX2DBarcode* {
             auto* p = Make2D<TPDF417Item>(l, 40000, 40000);
             p->SetCode("PDF417 item 0123456789");
             return p;
         },
         BarcodeFormat::PDF417, "PDF417 item 0123456789"},
    };
    const std::pair<TQDXHorzAlign, TQDXVertAlign> aligns[] = {
        {TQDXHorzAlign::haLeft, TQDXVertAlign::vaTop},
        {TQDXHorzAlign::haCenter, TQDXVertAlign::vaCenter},
        {TQDXHorzAlign::haRight, TQDXVertAlign::vaBottom},
    };
    // Three kinds, three alignment pairs and four turns make 36 renderings, each on a label of its
    // own so that no state carries over.
    for (const Case& c : cases) {
        for (const auto& [horz, vert] : aligns) {
            for (int turn = 0; turn < 4; ++turn) {
                TKindsLabel label;
                TQDX2DBarcode* item = c.make(label);
                item->SetHorzAlign(horz);
                item->SetVertAlign(vert);
                // The cast relies on the angles being numbered 0 to 3 in quarter turns.
                item->SetAngle(static_cast<TQDXAngle>(turn));
                // This has to come after the setters and before IsValid: the code is encoded when
                // the batch ends, and the drawing needs that symbol.
                Recalc2D(label);
                SCOPED_TRACE(item->GetID().toStdString() + " align " + std::to_string(int(horz)) +
                             " turn " + std::to_string(turn));
                ASSERT_TRUE(item->IsValid());
                const auto decoded = DecodeSvg(*item, c.format);
                ASSERT_TRUE(decoded.has_value());
                EXPECT_EQ(decoded->text, c.text);
                if (auto* pdf = dynamic_cast<TQDXBasePDF417*>(item)) {
                    // The reader reports the error correction level as text. Comparing it with the
                    // encoded symbol checks a property that correct text alone would not prove.
                    EXPECT_EQ(decoded->ecLevel, std::to_string(pdf->Encoded().ErrorLevel));
                }
            }
        }
    }
}

} // namespace
} // namespace qdx::test
