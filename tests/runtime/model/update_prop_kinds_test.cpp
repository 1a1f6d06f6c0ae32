// The rows of single item kinds (row kind 2), and the mends of the shared colour rows.

#include "update_prop_fixture.h"

#include "runtime/model/dim_style.h"
#include "runtime/model/item_2d.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// One of each barcode kind, selected in this order.
struct TBarcodes {
    // The four items get the same two corner points and stay selected together, so one row edit is
    // offered to all of them and the row's number alone decides which one takes it.
    explicit TBarcodes(TUpdateLabel& aLabel) {
        for (const TQDXItemType kind : {TQDXItemType::itBarcode, TQDXItemType::itPDF417,
                                        TQDXItemType::itDataMatrix, TQDXItemType::itQRCode})
            items.push_back(aLabel.AddSelected(kind, {{20000, 20000}, {60000, 40000}}));
    }
    // Answers the first item of the kind, or null for a kind the constructor does not add; the
    // test dereferences the result unchecked, so its cases must keep to the four kinds added.
    TQDXBaseItem* Of(TQDXItemType aKind) const {
        for (TQDXBaseItem* item : items)
            if (item->ItemType() == aKind) return item;
        return nullptr;
    }
    // Plain pointers in the order of adding. The test pairs them by index with the records it
    // takes before the edit, so the order must not change in between.
    std::vector<TQDXBaseItem*> items;
};

// Each number is sent with all four kinds selected: the item it belongs to must hold the value,
// and the records of the other three must stay as they were.
TEST(UpdatePropKinds, EachBarcodeKindHasItsOwnFloatNumbers) {
    enum TPart { kFontHeight, kWidth, kHeight, kFactor };
    struct TCase {
        int pos;
        TQDXItemType kind;
        TPart part;
        float value;
    };
    // Width, height and factor follow each other for the three 2D kinds, from 10, 13 and 16:
    // position 11, for example, is the PDF417 height, so 2.5 must arrive there and nowhere else.
    // The linear barcode's numbers have gaps, and it alone has a font height.
    const TCase cases[] = {
        {1, TQDXItemType::itBarcode, kFontHeight, 4},
        {5, TQDXItemType::itBarcode, kWidth, 0.4f},
        {6, TQDXItemType::itBarcode, kHeight, 12},
        {9, TQDXItemType::itBarcode, kFactor, 3},
        {10, TQDXItemType::itPDF417, kWidth, 0.7f},
        {11, TQDXItemType::itPDF417, kHeight, 2.5f},
        {12, TQDXItemType::itPDF417, kFactor, 1.5f},
        {13, TQDXItemType::itDataMatrix, kWidth, 0.7f},
        {14, TQDXItemType::itDataMatrix, kHeight, 0.7f},
        {15, TQDXItemType::itDataMatrix, kFactor, 1.5f},
        {16, TQDXItemType::itQRCode, kWidth, 0.7f},
        {17, TQDXItemType::itQRCode, kHeight, 0.7f},
        {18, TQDXItemType::itQRCode, kFactor, 1.5f},
    };
    for (const TCase& c : cases) {
        // A fresh label for each case, so that no value set by an earlier position can hide a
        // change or cause one.
        TUpdateLabel label;
        const TBarcodes codes(label);
        std::vector<QByteArray> before;
        for (TQDXBaseItem* item : codes.items)
            before.push_back(Record(*item));

        const auto answer =
            label.Kind(TQDXInsType::iyBarcode, TQDXInsProp::ipFloat, c.pos, ExtValue(c.value));

        TQDXBaseItem* target = codes.Of(c.kind);
        // The 1D and 2D interface serves all four kinds; the font height is read through the
        // linear barcode's interface, which is cast to only for position 1.
        auto* bar = dynamic_cast<IQDXBar1D2D*>(target);
        const float held = c.part == kFontHeight
                               ? dynamic_cast<IQDXBarcode*>(target)->GetFontHeight()
                           : c.part == kWidth  ? bar->GetBarWidth()
                           : c.part == kHeight ? bar->GetBarHeight()
                                               : bar->GetFactor();
        EXPECT_NEAR(held, c.value, 1e-4) << "P" << c.pos;
        // The answer is compared exactly with the value read back from the item, not with the
        // value sent, which is only matched to within 0.0001.
        EXPECT_EQ(*answer, TJsonObject({{"ext", held}})) << "P" << c.pos;
        for (size_t i = 0; i < codes.items.size(); ++i) {
            if (codes.items[i] == target) continue;
            EXPECT_EQ(Record(*codes.items[i]), before[i]) << "P" << c.pos << " item " << i;
        }
    }
}

TEST(UpdatePropKinds, TheBarColourIsTheItemColourAndTheBackGoesThroughP2) {
    TUpdateLabel label;
    TQDXBaseItem* code = label.AddSelected(TQDXItemType::itBarcode);

    // The hex literal is unsigned, so the answer must be the positive number 4279246896; a colour
    // passed back as a signed 32-bit value would be negative and fail here.
    EXPECT_EQ(*label.Kind(TQDXInsType::iyBarcode, TQDXInsProp::ipColor, 1, ColorValue(0xFF102030)),
              TJsonObject({{"i64", 0xFF102030}}));
    EXPECT_EQ(*label.Kind(TQDXInsType::iyBarcode, TQDXInsProp::ipColor, 2, ColorValue(0x80405060)),
              TJsonObject({{"i64", 0x80405060}}));

    // Both colours are read after both edits, which also shows that setting the back colour left
    // the bar colour alone.
    EXPECT_EQ(code->GetColor(), 0xFF102030u);
    EXPECT_EQ(dynamic_cast<IQDXBack*>(code)->GetBackColor(), 0x80405060u);
}

TEST(UpdatePropKinds, ASymbolAngleOutsideATurnBecomesZero) {
    // An angle outside the turn is not wrapped: 400 gives 0 rather than 40, and -5 gives 0 rather
    // than 355. The 90 shows that an angle inside the turn is kept.
    const std::pair<double, double> cases[] = {{400, 0}, {-5, 0}, {90, 90}};
    for (const auto& [sent, held] : cases) {
        TUpdateLabel label;
        label.AddSelected(TQDXItemType::itSymbol, {{20000, 20000}, {20000, 20000}, {20000, 20000}});

        const auto answer =
            label.Kind(TQDXInsType::iySymbol, TQDXInsProp::ipFloat, 1, ExtValue(sent));

        // Stops the test before the lookup below, which needs the key to be there.
        ASSERT_TRUE(answer->contains("ext")) << sent;
        EXPECT_NEAR((*answer)["ext"].get<double>(), held, 1e-4) << sent;
    }
}

TEST(UpdatePropKinds, ImageRadiusAndPaddingAnswerTheValueSent) {
    // A 30 x 20 mm picture keeps a radius up to its height and a padding up to a quarter of it.
    const std::pair<int, double> cases[] = {{6, 25}, {7, 8}};
    for (const auto& [pos, sent] : cases) {
        TUpdateLabel label;
        label.AddSelected(TQDXItemType::itImage);

        // Both values are over the picture's limits, 25 against 20 and 8 against 5, yet the answer
        // must repeat the value sent. What the picture then holds is not looked at here.
        EXPECT_EQ(*label.Kind(TQDXInsType::iyImage, TQDXInsProp::ipFloat, pos, ExtValue(sent)),
                  TJsonObject({{"ext", sent}}))
            << pos;
    }
}

// The setters of a table's fixed size and a picture's embedding record nothing for hosts; the
// inspector's edit of either is an undo step all the same.
TEST(UpdatePropKinds, FixedSizeAndEmbeddedAreAnUndoStepEachThroughTheInspector) {
    struct TCase {
        TQDXItemType kind;
        TQDXInsType type;
        int pos;
    };
    const TCase cases[] = {{TQDXItemType::itTable, TQDXInsType::iyTable, 6},
                           {TQDXItemType::itImage, TQDXInsType::iyImage, 2}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TUpdateLabel label;
        TQDXBaseItem* item = label.AddSelected(c.kind);
        // Counted after the item is added, so the step of adding it, if there is one, does not
        // enter the sums below.
        const size_t undo = label.UndoCount();
        const QByteArray on = Record(*item);

        // Both start switched on.
        EXPECT_EQ(*label.Kind(c.type, TQDXInsProp::ipBool, c.pos, BolValue(false)),
                  TJsonObject({{"bol", false}}));
        const QByteArray off = Record(*item);
        EXPECT_EQ(*label.Kind(c.type, TQDXInsProp::ipBool, c.pos, BolValue(true)),
                  TJsonObject({{"bol", true}}));
        // Switching off and on again brings back the first state but must still leave two steps,
        // not one merged step or none.
        EXPECT_EQ(label.UndoCount(), undo + 2);
        // Undo runs backwards: the first takes back the switching on and gives the off record, the
        // second gives the record from before both edits.
        label.Undo();
        EXPECT_EQ(Record(*item), off);
        label.Undo();
        EXPECT_EQ(Record(*item), on);
        EXPECT_EQ(label.UndoCount(), undo);
    }
}

TEST(UpdatePropKinds, LineAndEmbeddedRowsChangeNothing) {
    for (const TQDXInsType type : {TQDXInsType::iyLine, TQDXInsType::iyEmdeded}) {
        TUpdateLabel label;
        TQDXBaseItem* image = label.AddSelected(TQDXItemType::itImage);
        const QByteArray before = Record(*image);

        // The row still answers, with an empty object rather than no value at all, although a
        // picture is selected and nothing is set.
        EXPECT_EQ(*label.Kind(type, TQDXInsProp::ipBool, 1, BolValue(false)),
                  TJsonObject::object());
        EXPECT_EQ(Record(*image), before);
    }
}

TEST(UpdatePropKinds, ARowNamingAKindSkipsTheOtherKindsSelected) {
    TUpdateLabel label;
    TQDXBaseItem* linear = label.AddSelected(TQDXItemType::itBarcode);
    TQDXBaseItem* pdf = label.AddSelected(TQDXItemType::itPDF417, {{20000, 50000}});
    const QByteArray linearBefore = Record(*linear);
    const QByteArray pdfBefore = Record(*pdf);

    // Position 4 belongs to the PDF417 code, although the linear barcode was selected first. The
    // value has to differ from what a new PDF417 code holds, or the record would not change.
    const auto answer = label.Kind(TQDXInsType::iyBarcode, TQDXInsProp::ipBool, 4, BolValue(true));

    EXPECT_EQ(*answer, TJsonObject({{"bol", true}}));
    EXPECT_EQ(Record(*linear), linearBefore);
    EXPECT_NE(Record(*pdf), pdfBefore);
}

TEST(UpdatePropKinds, ADimensionStylePositionOutsideTheListIsIgnored) {
    TUpdateLabel label;
    // The constructor itself adds the style to the label, as the count of 2 on the next line
    // confirms; the test keeps no pointer and does not delete it.
    new TQDXDimStyle(&label, QStringLiteral("Second"), 0xFF808080, 0xFF808080, true, false);
    ASSERT_EQ(label.GetDimStylesCount(), 2);
    auto* dim = dynamic_cast<IQDXDimStyled*>(label.AddSelected(TQDXItemType::itDim));
    // GetDimStyle counts from 1 while the row's list counts from 0, so list position 1 at the end
    // of the test means GetDimStyle(2).
    TQDXDimStyle* first = label.GetDimStyle(1);
    dim->SetDimStyle(first);

    // With two styles the valid positions are 0 and 1; these are the nearest ones outside on
    // either side.
    for (const int pos : {-1, 2}) {
        EXPECT_EQ(*label.Kind(TQDXInsType::iyDimStyle, TQDXInsProp::ipList, 1, IntValue(pos)),
                  TJsonObject::object())
            << pos;
        EXPECT_EQ(dim->DimStyle(), first) << pos;
    }
    EXPECT_EQ(*label.Kind(TQDXInsType::iyDimStyle, TQDXInsProp::ipList, 1, IntValue(1)),
              TJsonObject({{"int", 1}}));
    EXPECT_EQ(dim->DimStyle(), label.GetDimStyle(2));
}

// Colours through the two-point and frame rows go through the items' setters: one undo
// command, the document marked modified, and a repaint at the end of the batch.
TEST(UpdatePropKinds, TwoPointAndFrameColoursAreUndoableChanges) {
    struct TCase {
        const char* name;
        TQDXInsTypeBase type;
        TQDXInsProp prop;
        TJsonObject value;
        std::function<TAlphaColor(TQDXBaseItem&)> colour;
        TAlphaColor expected;
    };
    const auto itemColour = [](TQDXBaseItem& item) { return item.GetColor(); };
    const auto backColour = [](TQDXBaseItem& item) {
        return dynamic_cast<TQDX2DItem&>(item).GetBackColor();
    };
    // The alpha case sends only 0x40 and expects 0x40FFFFFF: the top byte is replaced and the
    // white of the new rectangle's back colour stays.
    const TCase cases[] = {
        {"two-point colour", TQDXInsTypeBase::iyTwoPoint, TQDXInsProp::ipColor,
         ColorValue(0xFF00FF00), itemColour, 0xFF00FF00},
        {"frame colour", TQDXInsTypeBase::iyFrame, TQDXInsProp::ipColor, ColorValue(0xFF0000FF),
         backColour, 0xFF0000FF},
        {"frame alpha", TQDXInsTypeBase::iyFrame, TQDXInsProp::ipAlpha, IntValue(0x40), backColour,
         0x40FFFFFF},
    };
    for (const TCase& c : cases) {
        TUpdateLabel label;
        TQDXBaseItem* box = label.AddSelected(TQDXItemType::itRectangle);
        const TAlphaColor before = c.colour(*box);
        // Cleared after the item is added, so that only the colour edit can account for the
        // modified flag checked below.
        label.RemoveState(TQDXLabelState::lsModified);
        const size_t undo = label.UndoCount();
        TRecorder view(TQDDestUpdate::duEditor);
        label.Attach(&view);
        // Drops whatever attaching the view recorded, so the single repaint counted below comes
        // from the edit.
        view.fGot.clear();

        ASSERT_TRUE(label.Base(c.type, c.prop, 1, c.value).has_value()) << c.name;

        EXPECT_EQ(c.colour(*box), c.expected) << c.name;
        EXPECT_EQ(label.UndoCount(), undo + 1) << c.name;
        EXPECT_TRUE(label.Modified()) << c.name;
        EXPECT_EQ(view.Count(TQDChange::chPaint), 1) << c.name;
        label.Undo();
        EXPECT_EQ(c.colour(*box), before) << c.name;
    }
}

} // namespace
} // namespace qdx::test
