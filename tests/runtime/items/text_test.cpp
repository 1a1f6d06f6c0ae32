#include "kind_suite.h"

#include "support/hex.h"
#include "support/qt_print.h"
#include "svg_render.h"

#include "runtime/core/msg.h"
#include "runtime/data/data.h"
#include "runtime/geometry/placement.h"
#include "runtime/items/data_binding.h"
#include "runtime/model/counter.h"
#include "runtime/model/print_info.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// Closes an update batch as the editor does after an edit: queued recalculations (the
// renderer's measurement) run.
void Flush(TKindsLabel& aLabel) {
    aLabel.BeginUpdate(false);
    aLabel.EndUpdate();
}

// Returns the bytes by value, so a caller can patch its copy without touching what the next call
// reads.
QByteArray GoldenRecord() {
    return ReadGoldenHex(QStringLiteral("golden/text/record.hex"));
}

// Sets only the first point, the anchor; the second follows from the measurement. The flush at the
// end means that callers get a text whose width and height are already known.
TText* MakeText(TKindsLabel& aLabel, const QString& aText, int64_t aX = 10000, int64_t aY = 20000) {
    auto* text = new TText(&aLabel, false);
    text->SetBase(1, aX, aY);
    text->SetText(aText);
    Flush(aLabel);
    return text;
}

// The item the golden record holds, built through its setters.
TText* MakeGoldenText(TKindsLabel& aLabel) {
    // Starts empty because the binding set further down supplies the text: "~Price" leaves "Price"
    // as the fixed text.
    TText* text = MakeText(aLabel, QString());
    text->SetFontName("DejaVu Sans");
    text->SetBold(true);
    text->SetUnderline(true);
    text->SetFontColor(0xFF112233);
    text->SetBackColor(0x80FFFF00);
    text->SetFilled(true);
    text->SetScaleX(1.5f);
    text->SetPaddingX(0.5f);
    text->SetPaddingY(0.25f);
    text->SetAngle(TQDXAngle::ag90);
    text->SetHorzAlign(TQDXHorzAlign::haRight);
    text->SetVertAlign(TQDXVertAlign::vaCenter);
    text->SetData(TQDXFillType::ftNone, "~Price", QString::fromUtf8("0.00 €"));
    // The radius and the display width are both held against the measured size, so the new text
    // has to be measured first. Five letters of 2 mm at scale 1.5 make 15 mm, which lets the
    // display width of 8 mm stand, and the height of 12 mm allows a radius up to 6 mm.
    Flush(aLabel);
    text->SetRadio(1.5f);
    text->SetDispWidth(8000);
    return text;
}

// Describes the text kind to the shared suite: how to build a sample, which golden file belongs to
// it and which changes to try.
struct TTextKind {
    using TClass = TText;
    static constexpr const char* kGolden = "text";
    // One point is given by the caller; the opposite corner is computed from the measured size and
    // the paddings.
    static constexpr int32_t kSetPoints = 1;
    static TText* Sample(TKindsLabel& aLabel) { return MakeGoldenText(aLabel); }
    // Every entry has to differ from what MakeGoldenText sets, or it would change nothing: bold is
    // on there and so goes off here, italic is off and goes on. The layout setters covered by
    // LayoutSettersRecordNoUndo are not listed.
    static std::vector<TChange<TText>> Changes() {
        return {
            {"background colour", [](TText& t) { t.SetBackColor(0xFF0000FF); }},
            {"font colour", [](TText& t) { t.SetFontColor(0xFF00FF00); }},
            {"filled", [](TText& t) { t.SetFilled(false); }},
            {"bold", [](TText& t) { t.SetBold(false); }},
            {"italic", [](TText& t) { t.SetItalic(true); }},
            {"underline", [](TText& t) { t.SetUnderline(false); }},
            {"font name", [](TText& t) { t.SetFontName("DejaVu Serif"); }},
            {"text", [](TText& t) { t.SetText("Cost"); }},
        };
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Text, KindSuite, TTextKind);

// Builds the name that removes a binding when passed to SetData. The word comes from the message
// list, so the tests do not depend on its wording.
QString Unassign() {
    return QLatin1Char('-') + TQDXMsg::GetListValue("Unassign") + QLatin1Char('-');
}

// Which leading characters count as markers depends on the set. "=" means a list for a text but is
// an ordinary character for an indicator, and "[" is a marker only in the picture rows. A
// recognised marker is cut off and overrides the type passed in, so "~" given with ftCsv yields
// ftField. Without one, type and name come back as they were, as with "~Photo" in the picture set.
TEST(DataBinding, MarkersPerKindSet) {
    struct Case {
        TQDXMarkerSet set;
        TQDXFillType type;
        const char* name;
        TQDXFillType want;
        const char* field;
    };
    const Case cases[] = {
        {TQDXMarkerSet::msText, TQDXFillType::ftNone, "@Count", TQDXFillType::ftCounter, "Count"},
        {TQDXMarkerSet::msText, TQDXFillType::ftNone, "{order.id", TQDXFillType::ftJson,
         "order.id"},
        {TQDXMarkerSet::msText, TQDXFillType::ftNone, "~Price", TQDXFillType::ftField, "Price"},
        {TQDXMarkerSet::msText, TQDXFillType::ftNone, "=Sizes", TQDXFillType::ftList, "Sizes"},
        {TQDXMarkerSet::msText, TQDXFillType::ftNone, "?Lot", TQDXFillType::ftAsk, "Lot"},
        {TQDXMarkerSet::msText, TQDXFillType::ftCsv, "Price", TQDXFillType::ftCsv, "Price"},
        {TQDXMarkerSet::msText, TQDXFillType::ftCsv, "~", TQDXFillType::ftField, ""},
        {TQDXMarkerSet::msText, TQDXFillType::ftNone, "", TQDXFillType::ftNone, ""},
        {TQDXMarkerSet::msText, TQDXFillType::ftField, "[Photo", TQDXFillType::ftField, "[Photo"},
        {TQDXMarkerSet::msIndicator, TQDXFillType::ftNone, "=Sizes", TQDXFillType::ftNone,
         "=Sizes"},
        {TQDXMarkerSet::msIndicator, TQDXFillType::ftNone, "?Score", TQDXFillType::ftAsk, "Score"},
        {TQDXMarkerSet::msPicture, TQDXFillType::ftNone, "[Photo", TQDXFillType::ftField, "Photo"},
        {TQDXMarkerSet::msPicture, TQDXFillType::ftNone, "6Logo", TQDXFillType::ftImg64, "Logo"},
        {TQDXMarkerSet::msPicture, TQDXFillType::ftJson, "~Photo", TQDXFillType::ftJson, "~Photo"},
    };
    for (const Case& c : cases) {
        const TQDXBindingName parsed = ParseBindingName(c.type, c.name, c.set);
        EXPECT_EQ(parsed.fFillType, c.want) << c.name;
        EXPECT_EQ(parsed.fField, c.field) << c.name;
    }
}

TEST(Text, StartsUnframedInBlackArialTenMillimetres) {
    TKindsLabel label;
    // Built directly and not through MakeText, so the values below are those of the constructor,
    // with no setter call or measurement in between.
    auto* text = new TText(&label, false);
    EXPECT_EQ(text->ItemType(), TQDXItemType::itText);
    EXPECT_EQ(text->GetPenWidth(), 0.0f);
    EXPECT_EQ(text->GetFontName(), "Arial");
    EXPECT_EQ(text->GetFontHeight(), 10.0f);
    EXPECT_EQ(text->GetFontColor(), 0xFF000000u);
    EXPECT_EQ(text->GetBackColor(), 0xFFFFFFFFu);
    EXPECT_FALSE(text->GetFilled());
    EXPECT_EQ(text->GetScaleX(), 1.0f);
    EXPECT_EQ(text->GetBaseRadio(), 0);
    EXPECT_EQ(text->GetHorzAlign(), TQDXHorzAlign::haLeft);
    EXPECT_EQ(text->GetVertAlign(), TQDXVertAlign::vaTop);
    EXPECT_EQ(text->FillType(), TQDXFillType::ftNone);
    // Going through the base pointer makes each cast below a real run-time lookup; from a TText
    // pointer the compiler could settle them itself.
    TQDXBaseItem* item = text;
    EXPECT_NE(dynamic_cast<IQDXBack*>(item), nullptr);
    EXPECT_NE(dynamic_cast<IQDXRadio*>(item), nullptr);
    EXPECT_NE(dynamic_cast<IQDXPadding*>(item), nullptr);
    EXPECT_NE(dynamic_cast<IQDXAlign*>(item), nullptr);
    EXPECT_NE(dynamic_cast<IQDXData*>(item), nullptr);
    EXPECT_NE(dynamic_cast<IQDXAngle*>(item), nullptr);
    EXPECT_NE(dynamic_cast<IQDXFont*>(item), nullptr);
    EXPECT_NE(dynamic_cast<IQDXText*>(item), nullptr);
}

TEST(Text, Binding) {
    // A null bindTo stands for the name Unassign() builds. The fixed column is the text left after
    // binding, and sym is the name with its marker put back in front, such as "^Price" for a CSV
    // column that was given without one.
    struct Case {
        const char* name;
        bool boundFirst;
        TQDXFillType type;
        const char* bindTo;
        TQDXFillType want;
        const char* field;
        const char* fixed;
        bool data;
        const char* sym;
    };
    const Case cases[] = {
        {"field marker", false, TQDXFillType::ftNone, "~Price", TQDXFillType::ftField, "Price",
         "Price", true, "~Price"},
        {"only the first marker is cut", false, TQDXFillType::ftCsv, "~~Price",
         TQDXFillType::ftField, "~Price", "~Price", true, "~~Price"},
        {"CSV column", false, TQDXFillType::ftCsv, "Price", TQDXFillType::ftCsv, "Price", "Price",
         true, "^Price"},
        {"counter", false, TQDXFillType::ftNone, "@Serial", TQDXFillType::ftCounter, "Serial",
         "Serial", true, "@Serial"},
        {"marker alone binds without data", false, TQDXFillType::ftNone, "?", TQDXFillType::ftAsk,
         "", "", false, "?"},
        {"unassign keeps the name as text", true, TQDXFillType::ftField, nullptr,
         TQDXFillType::ftNone, "", "Price", false, ""},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        // FillType() answers ftNone while data is not linked, so the wanted types can be seen only
        // on a linked label.
        label.Data()->SetLinkData(true);
        TText* text = MakeText(label, "Old");
        // For the unassign row: binding to "~Price" first makes the fixed text "Price", and that
        // is what must remain once the binding is removed.
        if (c.boundFirst) text->SetData(TQDXFillType::ftNone, "~Price", "");
        const QString name = c.bindTo ? QString(c.bindTo) : Unassign();
        text->SetData(c.type, name, "0.00");
        EXPECT_EQ(text->FillType(), c.want) << c.name;
        EXPECT_EQ(text->FillName(), c.field) << c.name;
        // The format is kept in every row, also when the call removes the binding.
        EXPECT_EQ(text->GetFormat(), "0.00") << c.name;
        EXPECT_EQ(text->GetText(), c.fixed) << c.name;
        EXPECT_EQ(text->ShownText(), c.fixed) << c.name;
        EXPECT_EQ(text->DataFlag(), c.data) << c.name;
        EXPECT_EQ(text->SymFillName(), c.sym) << c.name;
    }
}

TEST(Text, BindingIsSeenOnlyWhileDataIsLinked) {
    TKindsLabel label;
    TText* text = MakeText(label, "");
    text->SetData(TQDXFillType::ftNone, "~Price", "");
    // The two getters differ on purpose here: FillType() takes the link into account, the stored
    // type does not. Linking the data below is enough to make the same binding visible, without
    // setting it again.
    EXPECT_EQ(text->FillType(), TQDXFillType::ftNone);
    EXPECT_EQ(text->StoredFillType(), TQDXFillType::ftField);
    label.Data()->SetLinkData(true);
    EXPECT_EQ(text->FillType(), TQDXFillType::ftField);
}

// A counter binding can be filled only once the print check has marked its counter, so the
// check must go by the text's own data flag.
TEST(Text, ThePrintCheckMarksTheCounterATextIsBoundTo) {
    TKindsLabel label;
    label.Data()->SetLinkData(true);
    TText* text = MakeText(label, "");
    text->SetData(TQDXFillType::ftNone, "@Serial", "");
    auto* counter = new TQDXCounter(&label);
    counter->SetName(QStringLiteral("Serial"));
    counter->SetNumTo(30);
    // The data is linked and a counter of the right name exists, yet that does not make the text
    // fillable before the check has run.
    EXPECT_FALSE(text->IsData());

    label.CheckPrintData();
    EXPECT_TRUE(counter->Active());
    EXPECT_EQ(label.PrintInfo()->FillType(), TQDXFillType::ftCounter);
    // The counter's upper number sets how many labels are printed.
    EXPECT_EQ(label.PrintInfo()->LabelsToPrint(), 30);
    EXPECT_TRUE(text->IsData());
    EXPECT_EQ(label.DataValue(QStringLiteral("Serial"), QString(), TQDXFillType::ftCounter),
              counter->Value());
}

// Mended: a text that stayed bound (set empty, or the data not linked) showed the text set, and
// the document read back the binding's name.
TEST(Text, TypingUnbindsOnlyLinkedTextsAndNeverWithAnEmptyText) {
    struct Case {
        bool link;
        const char* typed;
        bool unbound;
    };
    // Of the three rows only the first unbinds: the data must be linked and the typed text must
    // not be empty.
    const Case cases[] = {{true, "9.99", true}, {true, "", false}, {false, "9.99", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.link ? ", linked" : ", not linked"));
        TKindsLabel label;
        label.Data()->SetLinkData(c.link);
        TText* text = MakeText(label, "");
        text->SetData(TQDXFillType::ftNone, "?Price", "");
        text->SetText(c.typed);
        EXPECT_EQ(text->StoredFillType() == TQDXFillType::ftNone, c.unbound);
        EXPECT_EQ(text->FillName().isEmpty(), c.unbound);
        EXPECT_EQ(text->DataFlag(), !c.unbound);
        // GetText() gives what was typed in every row, while ShownText() falls back to the
        // binding's name as long as the binding stands.
        EXPECT_EQ(text->GetText(), c.typed);
        EXPECT_EQ(text->ShownText(), c.unbound ? c.typed : "Price");
        // A second label reads the record back, so nothing but the written bytes can carry the
        // state over.
        TKindsLabel reopened;
        auto* read =
            dynamic_cast<TText*>(reopened.ReadRecord(Record(*text), TQDXReadType::rdNormal));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->ShownText(), text->ShownText());
        // The undo gives the text back bound, as it stood.
        label.Undo();
        // One undo restores binding and text together: the type is ftAsk again and "Price" is back
        // in both getters.
        EXPECT_EQ(text->StoredFillType(), TQDXFillType::ftAsk);
        EXPECT_EQ(text->ShownText(), "Price");
        EXPECT_EQ(text->GetText(), "Price");
    }
}

// Mended: a text typed in place (selected) kept the width of its first letters, so its frame was
// a line and a click on its letters missed it.
TEST(Text, SetTextMeasuresAlsoASelectedText) {
    TKindsLabel label;
    TText* text = MakeText(label, "ab");
    const int before = text->fCalcs;
    text->SetState(TQDXItemState::isSelected);
    text->SetText("abcd");
    Flush(label);
    // The fixture counts its CalcValues calls, so this shows that a new measurement ran while the
    // text was selected. Four letters of 2 mm then give 8000, and the six set later in the normal
    // state give 12000.
    EXPECT_GT(text->fCalcs, before);
    EXPECT_EQ(text->MeasuredWidth(), 8000);
    text->SetState(TQDXItemState::isNormal);
    text->SetText("abcdef");
    Flush(label);
    EXPECT_EQ(text->MeasuredWidth(), 12000);
}

TEST(Text, SetterLimits) {
    // Each setter is paired with the getter that reads its value back, so one loop can cover
    // limits of different properties.
    struct Case {
        const char* name;
        std::function<void(TText&)> set;
        std::function<float(const TText&)> get;
        float want;
    };
    // Out-of-range scales go to the nearer end of 0.4 to 2, but a value that is not a number has
    // no nearer end and becomes 1. The font height is kept in whole thousandths: 2.0005 mm comes
    // back as 2, not 2.001.
    const Case cases[] = {
        {"scale above 2", [](TText& t) { t.SetScaleX(5); },
         [](const TText& t) { return t.GetScaleX(); }, 2},
        {"scale below 0.4", [](TText& t) { t.SetScaleX(0.1f); },
         [](const TText& t) { return t.GetScaleX(); }, 0.4f},
        {"scale not a number", [](TText& t) { t.SetScaleX(NAN); },
         [](const TText& t) { return t.GetScaleX(); }, 1},
        {"font height below 1 mm", [](TText& t) { t.SetFontHeight(0.5f); },
         [](const TText& t) { return t.GetFontHeight(); }, 1},
        {"font height rounded", [](TText& t) { t.SetFontHeight(2.0005f); },
         [](const TText& t) { return t.GetFontHeight(); }, 2},
        {"negative padding x", [](TText& t) { t.SetPaddingX(-1); },
         [](const TText& t) { return t.GetPaddingX(); }, 0},
        {"negative padding y", [](TText& t) { t.SetPaddingY(-1); },
         [](const TText& t) { return t.GetPaddingY(); }, 0},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TText* text = MakeText(label, "abc");
        c.set(*text);
        EXPECT_EQ(c.get(*text), c.want) << c.name;
    }
}

TEST(Text, RadiusIsLimitedByTheMeasuredHeightOnceThereIsOne) {
    TKindsLabel label;
    auto* unmeasured = new TText(&label, false);
    // Nothing has been measured yet, so there is no height to limit by and 9 mm is kept as 9000.
    // The same call on the measured text below is cut to 6000.
    unmeasured->SetRadio(9);
    EXPECT_EQ(unmeasured->GetBaseRadio(), 9000);

    TText* text = MakeText(label, "abc"); // 12 mm high: the limit is 6 mm
    text->SetRadio(9);
    EXPECT_EQ(text->GetBaseRadio(), 6000);
    text->SetRadio(2.5f);
    EXPECT_EQ(text->GetBaseRadio(), 2500);
}

TEST(Text, BoundsFollowTheMeasuredSizePaddingsAndDrawingScale) {
    const TQDXAngle angles[] = {TQDXAngle::ag0, TQDXAngle::ag90, TQDXAngle::ag180,
                                TQDXAngle::ag270};
    const TQDXHorzAlign horz[] = {TQDXHorzAlign::haLeft, TQDXHorzAlign::haCenter,
                                  TQDXHorzAlign::haRight, TQDXHorzAlign::haJustify};
    const TQDXVertAlign vert[] = {TQDXVertAlign::vaTop, TQDXVertAlign::vaCenter,
                                  TQDXVertAlign::vaBottom};
    // Runs all 96 combinations of two scales, four angles, four horizontal and three vertical
    // alignments, each on a fresh label so that no state carries over.
    for (const int32_t scale : {1, 10}) {
        for (const TQDXAngle a : angles)
            for (const TQDXHorzAlign h : horz)
                for (const TQDXVertAlign v : vert) {
                    TKindsLabel label;
                    label.SetDrawScale(scale);
                    TText* text = MakeText(label, "abcde", 100000, 80000);
                    // There is no flush after these setters: paddings, angle and alignments have
                    // to update the bounds by themselves from the size already measured.
                    text->SetPaddingX(0.5f);
                    text->SetPaddingY(0.25f);
                    text->SetAngle(a);
                    text->SetHorzAlign(h);
                    text->SetVertAlign(v);
                    // Five letters of 2 mm plus 0.5 mm at each end make 11000, and 12 mm plus 0.25
                    // mm above and below make 12500. The drawing scale multiplies text and padding
                    // alike.
                    const int64_t w = 10000 + 1000, hh = 12000 + 500;
                    // The second point is the corner of the box before turning and aligning, so it
                    // is the same for every angle and alignment.
                    EXPECT_EQ(text->GetPoint(2),
                              TQDXPto::DefineBase(100000 + scale * w, 80000 + scale * hh));
                    TQDXRect want =
                        TQDXRect::Create(100000, 80000, 100000 + scale * w, 80000 + scale * hh);
                    // A justified text is placed like a left-aligned one.
                    AdjustRect(want, h == TQDXHorzAlign::haJustify ? TQDXHorzAlign::haLeft : h, v,
                               a);
                    EXPECT_EQ(text->BoundsRect(), want)
                        << scale << " " << Ord(a) << " " << Ord(h) << " " << Ord(v);
                }
    }
}

TEST(Text, ReferencePointIsTheAnchorOfTheTurnedBox) {
    struct Case {
        TQDXAngle angle;
        TQDXHorzAlign horz;
        TQDXVertAlign vert;
        int64_t x, y;
    };
    // Bounds from (10, 20) to (21.001, 27.001); the centre rounds toward the left and top.
    constexpr int64_t L = 10000, CX = 15500, R = 21001, T = 20000, CY = 23500, Bo = 27001;
    // The anchor turns with the text. Left and top mean the corner where the text starts: the
    // bottom left at ag90, the bottom right at ag180 and the top right at ag270. Justify counts as
    // left, so its ag0 row repeats the first one.
    const Case cases[] = {
        {TQDXAngle::ag0, TQDXHorzAlign::haLeft, TQDXVertAlign::vaTop, L, T},
        {TQDXAngle::ag0, TQDXHorzAlign::haCenter, TQDXVertAlign::vaCenter, CX, CY},
        {TQDXAngle::ag0, TQDXHorzAlign::haRight, TQDXVertAlign::vaBottom, R, Bo},
        {TQDXAngle::ag90, TQDXHorzAlign::haLeft, TQDXVertAlign::vaTop, L, Bo},
        {TQDXAngle::ag90, TQDXHorzAlign::haRight, TQDXVertAlign::vaBottom, R, T},
        {TQDXAngle::ag180, TQDXHorzAlign::haLeft, TQDXVertAlign::vaTop, R, Bo},
        {TQDXAngle::ag180, TQDXHorzAlign::haRight, TQDXVertAlign::vaCenter, L, CY},
        {TQDXAngle::ag270, TQDXHorzAlign::haLeft, TQDXVertAlign::vaTop, R, T},
        {TQDXAngle::ag270, TQDXHorzAlign::haCenter, TQDXVertAlign::vaBottom, L, CY},
        {TQDXAngle::ag0, TQDXHorzAlign::haJustify, TQDXVertAlign::vaTop, L, T},
        {TQDXAngle::ag90, TQDXHorzAlign::haJustify, TQDXVertAlign::vaCenter, CX, Bo},
    };
    TKindsLabel label;
    // With millimetres as the unit the results are the box's thousandths divided by 1000.
    label.SetUnits(TQDXUnits::unMM);
    for (const Case& c : cases) {
        const TQDXRect box = TQDXRect::Create(L, T, R, Bo);
        EXPECT_FLOAT_EQ(label.GetRefX(box, c.angle, c.horz, c.vert), c.x / 1000.0f)
            << Ord(c.angle) << Ord(c.horz) << Ord(c.vert);
        EXPECT_FLOAT_EQ(label.GetRefY(box, c.angle, c.horz, c.vert), c.y / 1000.0f)
            << Ord(c.angle) << Ord(c.horz) << Ord(c.vert);
    }
    // The text asks with its own bounds and alignments.
    TText* text = MakeText(label, "abcde"); // 10 by 12 mm at (10, 20)
    text->SetHorzAlign(TQDXHorzAlign::haCenter);
    text->SetVertAlign(TQDXVertAlign::vaBottom);
    // Centred and bottom-aligned, the box runs from 5 to 15 and from 8 to 20, so its reference
    // point is still the (10, 20) the text was placed at.
    EXPECT_EQ(text->GetRefX(1), 10.0f);
    EXPECT_EQ(text->GetRefY(1), 20.0f);
}

TEST(Text, DisplayWidth) {
    TKindsLabel label;
    TText* text = MakeText(label, "abcde"); // 10 mm wide
    // A display width equal to the measured one cuts nothing off and is stored as 0, which means
    // no limit; the effective width is then the full 10000. Negative values end up as 0 too.
    text->SetDispWidth(10000);
    EXPECT_EQ(text->DispWidth(), 0);
    EXPECT_EQ(text->GetEffectiveWidth(), 10000);
    text->SetDispWidth(-5);
    EXPECT_EQ(text->DispWidth(), 0);
    text->SetDispWidth(4000);
    EXPECT_EQ(text->GetEffectiveWidth(), 4000);

    // x and y are the mouse position. The distance is taken along the text, so the ag0 and ag180
    // rows vary x and the quarter turns vary y, with the other coordinate left at 0. For the first
    // row, 27000 - 20000 - 1000 of padding gives 6000. At 20500 the result would be negative and
    // is raised to 1000, and at 40000 it exceeds the 10000 measured, so the limit is dropped.
    struct Case {
        TQDXAngle angle;
        TQDXHorzAlign horz;
        int64_t x, y;
        int32_t want;
    };
    // Bounds with a 1 mm padding along the text: 12 mm long; the anchor at (20, 20).
    const Case cases[] = {
        {TQDXAngle::ag0, TQDXHorzAlign::haLeft, 27000, 0,
         6000}, // 7 mm from the left edge, less the padding
        {TQDXAngle::ag0, TQDXHorzAlign::haLeft, 20500, 0, 1000},  // raised to 1 mm
        {TQDXAngle::ag0, TQDXHorzAlign::haLeft, 40000, 0, 0},     // past the text: no limit
        {TQDXAngle::ag0, TQDXHorzAlign::haRight, 13000, 0, 6000}, // from the right edge at 20
        {TQDXAngle::ag0, TQDXHorzAlign::haCenter, 22000, 0,
         4000}, // twice the distance from the centre at 20
        {TQDXAngle::ag180, TQDXHorzAlign::haLeft, 13000, 0,
         6000}, // the text starts at the right edge
        {TQDXAngle::ag90, TQDXHorzAlign::haLeft, 0, 13000,
         6000}, // the text starts at the bottom edge at 20
        {TQDXAngle::ag270, TQDXHorzAlign::haRight, 0, 13000, 6000},
        {TQDXAngle::ag270, TQDXHorzAlign::haLeft, 0, 27000, 6000},
    };
    for (const Case& c : cases) {
        TKindsLabel l;
        TText* t = MakeText(l, "abcde", 20000, 20000);
        t->SetPaddingX(1);
        // Padding is set on both axes because the quarter turns measure along the vertical one.
        t->SetPaddingY(1);
        t->SetAngle(c.angle);
        t->SetHorzAlign(c.horz);
        t->SetDispWidthFromMouse(c.x, c.y);
        EXPECT_EQ(t->DispWidth(), c.want) << Ord(c.angle) << Ord(c.horz) << " " << c.x << c.y;
    }
}

TEST(Text, DisplayWidthAtDrawingScaleTen) {
    TKindsLabel label;
    label.SetDrawScale(10);
    TText* text = MakeText(label, "abcde", 100000, 100000); // 100 mm drawn
    // The drawn distance of 40004 is divided by the scale and comes out as the whole number 4000,
    // so the display width is stored in paper units, not drawn ones.
    text->SetDispWidthFromMouse(100000 + 40004, 0);
    EXPECT_EQ(text->DispWidth(), 4000);
}

TEST(Text, DisplayRectangleAndGrip) {
    struct Case {
        TQDXAngle angle;
        TQDXHorzAlign horz;
        int64_t x, y; // the grip's centre
    };
    // Text 10 mm long with 4 mm shown, padding 1 mm along; centres as if the bounds were
    // (20..32, 20..32).
    const Case cases[] = {
        {TQDXAngle::ag0, TQDXHorzAlign::haLeft, 25000, 26000},
        {TQDXAngle::ag0, TQDXHorzAlign::haRight, 27000, 26000},
        {TQDXAngle::ag0, TQDXHorzAlign::haCenter, 28000, 26000},
        {TQDXAngle::ag180, TQDXHorzAlign::haLeft, 27000, 26000},
        {TQDXAngle::ag180, TQDXHorzAlign::haJustify, 24000, 26000},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TText* text = MakeText(label, "abcde", 20000, 20000);
        text->SetPaddingX(1);
        text->SetAngle(c.angle);
        text->SetHorzAlign(c.horz);
        text->SetDispWidth(4000);
        const TQDXRect b = text->BoundsRect();
        // The grip measures 1.5 mm along the text and 3 mm across it; the quarter turn further
        // down swaps the two.
        TQDXRect want = TQDXRect::Create(c.x - 750, c.y - 1500, c.x + 750, c.y + 1500);
        // The wanted centres are for bounds at (20, 20); turned boxes sit elsewhere.
        want = TQDXRect::Create(want.Left + b.Left - 20000, want.Top + b.Top - 20000,
                                want.Right + b.Left - 20000, want.Bottom + b.Top - 20000);
        EXPECT_EQ(text->GetDispWidthHandleRect(), want) << Ord(c.angle) << Ord(c.horz);
    }
    TKindsLabel label;
    TText* text = MakeText(label, "abcde", 20000, 20000);
    // At a quarter turn the vertical padding lies along the text, so the shown part is 4000 plus
    // 1000 at each end, 6000 in all.
    text->SetPaddingY(1);
    text->SetAngle(TQDXAngle::ag90);
    text->SetDispWidth(4000);
    const TQDXRect b = text->BoundsRect();
    // Turned a quarter left, the shown part keeps the bottom edge, where the text starts.
    EXPECT_EQ(text->GetDisplayBoundsRect(),
              TQDXRect::Create(b.Left, b.Bottom - 4000 - 2000, b.Right, b.Bottom));
    // The text runs upward from the bottom edge, so the grip lies one padding and the 4000 shown
    // above it.
    const int64_t cx = b.Left + (b.Right - b.Left) / 2, y = b.Bottom - 1000 - 4000;
    const TQDXRect grip = text->GetDispWidthHandleRect();
    EXPECT_EQ(grip, TQDXRect::Create(cx - 1500, y - 750, cx + 1500, y + 750));

    EXPECT_FALSE(text->PickDispWidthHandle(cx, y, 0)); // not bound
    // The name has the same letters as the text, so the binding leaves the shown text and its size
    // as they were. The data is not linked, which shows that a stored binding is enough for the
    // grip to be picked.
    text->SetData(TQDXFillType::ftNone, "~abcde", "");
    EXPECT_TRUE(text->PickDispWidthHandle(cx, y, 0));
    // The last argument is a tolerance around the grip, and its limit is included: 100 outside
    // still hits, 101 misses.
    EXPECT_TRUE(text->PickDispWidthHandle(grip.Right + 100, grip.Bottom + 100, 100));
    EXPECT_FALSE(text->PickDispWidthHandle(grip.Right + 101, y, 100));

    // Without a display width the shown rectangle is the whole of the bounds.
    text->SetDispWidth(0);
    EXPECT_EQ(text->GetDisplayBoundsRect(), b);
}

TEST(Text, MovesStayOnTheLabel) {
    TKindsLabel label; // 60 by 35 mm
    TText* text = MakeText(label, "abcde", 45000, 20000);
    float dx = 10, dy = -25;
    // The arguments go in as the wanted move and come back as the allowed one. The text covers 45
    // to 55 mm across, which leaves 5 of the 60 mm to the right, and its top at 20 mm allows 20
    // upward.
    text->BoundsMove(dx, dy);
    EXPECT_EQ(dx, 5.0f);
    EXPECT_EQ(dy, -20.0f);

    // A cut, bound text may move until its shown part reaches the edge.
    text->SetData(TQDXFillType::ftNone, "~abcde", "");
    text->SetDispWidth(4000);
    int64_t bx = 20000, by = 0;
    text->CheckBaseBoundsMove(bx, by, TQDXMoveOpt::moAll);
    // With only 4 mm shown the text ends at 49 mm, so 11 mm remain. Without the cut its end at 55
    // mm counts again and 5 mm remain.
    EXPECT_EQ(bx, 11000);
    text->SetDispWidth(0);
    // The previous call has overwritten bx with its answer, so the wanted move has to be set
    // again.
    bx = 20000;
    text->CheckBaseBoundsMove(bx, by, TQDXMoveOpt::moAll);
    EXPECT_EQ(bx, 5000);

    int64_t l = -1, r = -1, t = -1, b = -1;
    // The order here is left, right, top, bottom, unlike that of TQDXRect::Create.
    text->CheckFit(l, r, t, b);
    EXPECT_EQ(TQDXRect::Create(l, t, r, b), text->BoundsRect());
    // The centre is that of the original place, 45 + 5 and 20 + 6 mm: the move checks only limit
    // their arguments and do not shift the text.
    EXPECT_EQ(text->CenterPoint().X, 50000);
    EXPECT_EQ(text->CenterPoint().Y, 26000);
}

TEST(Text, ReadTextShowsItsBindingsNameUntilDataIsFilledIn) {
    TKindsLabel label;
    auto* read = dynamic_cast<TText*>(label.ReadRecord(GoldenRecord(), TQDXReadType::rdNormal));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetPoint(1), TQDXPto::DefineBase(10000, 20000));
    EXPECT_EQ(read->ShownText(), "Price");
    EXPECT_TRUE(read->DataFlag());
    EXPECT_EQ(read->GetFormat(), QString::fromUtf8("0.00 €"));
    // Five letters at scale 1.5, measured without a flush after the read.
    EXPECT_EQ(read->MeasuredWidth(), 15000);
}

TEST(Text, StoredValuesReadAsTheyStandButTheScaleAndEnumerationsAreChecked) {
    // Offsets of the scale and the three ordinals in the golden record.
    const qsizetype scaleAt = 88, fillAt = 138;
    struct Case {
        qsizetype at;
        const char* bytes;
        float scale;
        bool refused;
    };
    // A bad scale is repaired like one passed to SetScaleX, whereas an ordinal outside its
    // enumeration makes the whole read fail. 5 becomes 2 and a value that is not a number becomes
    // 1.
    const Case cases[] = {
        {scaleAt, "00 00 00 00", 0.4f, false}, // 0: would divide by zero in SVG
        {scaleAt, "00 00 A0 40", 2, false},    // 5
        {scaleAt, "00 00 C0 7F", 1, false},    // not a number
        {fillAt, "0B 00", 1.5f, true},         // fill type past the last
        {fillAt + 2, "04 00", 1.5f, true},     // horizontal alignment past justify
        {fillAt + 4, "FF FF", 1.5f, true},     // negative vertical alignment
    };
    for (const Case& c : cases) {
        QByteArray record = GoldenRecord();
        const QByteArray patch = FromHex(c.bytes);
        // Replaces exactly as many bytes as it inserts, so everything behind the patch keeps its
        // position.
        record.replace(c.at, patch.size(), patch);
        TKindsLabel label;
        if (c.refused) {
            EXPECT_THROW(label.ReadRecord(record, TQDXReadType::rdNormal), EReadError) << c.bytes;
            continue;
        }
        auto* read = dynamic_cast<TText*>(label.ReadRecord(record, TQDXReadType::rdNormal));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetScaleX(), c.scale) << c.bytes;
        // The scale is used as a divisor when the SVG is written, so a bad one would show up in
        // the coordinates. The sample's font and text do not contain "inf" themselves, which makes
        // the plain search enough.
        for (const QString& element : Svg(*read))
            EXPECT_FALSE(element.contains("inf") || WritesNaN(element)) << element.toStdString();
    }
}

TEST(Text, Json) {
    TKindsLabel label;
    TText* text = MakeGoldenText(label);
    text->SetScaleX(1.234f);
    // The radius below is limited by the measured height, and the second point depends on the new
    // width: 10000 * 1.234 plus 1000 of padding makes 13340, hence X 23.34. Y is 20 + 12 + 0.5 =
    // 32.5.
    Flush(label);
    text->SetRadio(1.2345f);
    // The dump is compared as a string, so the order of the keys is checked too. Points and radius
    // are written in millimetres but DispWidth in thousandths, and the binding is written although
    // the data is not linked.
    const TJsonObject json = text->WriteJson();
    EXPECT_EQ(json.dump(),
              R"({"Type":10,"TypeName":"Text","InID":1,"ID":"Text001","Layer":0,"Angle":1,)"
              R"("Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.0,)"
              R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
              R"("Points":[{"X":10.0,"Y":20.0},{"X":23.34,"Y":32.5}],)"
              R"("HorzAlign":2,"VertAlign":1,"DispWidth":8000,"ScaleX":1.234,)"
              R"("Font":{"Name":"DejaVu Sans","Bold":true,"Italic":false,"Underline":true,)"
              R"("Strikeout":false,"FontHeight":10.0,"FontColor":{"R":17,"G":34,"B":51,"A":255}},)"
              R"("Radio":1.235,"PaddingX":0.5,"PaddingY":0.25,"Filled":true,)"
              R"("BackColor":{"R":255,"G":255,"B":0,"A":128},"Text":"Price",)"
              R"("Data":{"Field":"Price","Format":"0.00 €","FillType":1}})");

    // A scale of two decimals reads back to the same record.
    text->SetScaleX(1.25f);
    Flush(label);
    TKindsLabel other;
    auto* copy = new TText(&other, false);
    copy->ReadFromJson(3100, text->WriteJson());
    // The copy is measured as well before the comparison, so neither record is taken from a stale
    // size.
    Flush(other);
    EXPECT_EQ(ToHex(Record(*copy)), ToHex(Record(*text)));
}

TEST(Text, JsonReaderClampsThroughTheSetters) {
    TKindsLabel label;
    TJsonObject json = MakeGoldenText(label)->WriteJson();
    // Each of these lies outside what its setter accepts, and the reader is expected to limit it
    // instead of refusing the document.
    json["ScaleX"] = 7.0;
    json["Font"]["FontHeight"] = 0.2;
    json["PaddingX"] = -3.0;
    json["Radio"] = 50.0;
    auto* read = new TText(&label, false);
    read->ReadFromJson(3100, json);
    EXPECT_EQ(read->GetScaleX(), 2.0f);
    EXPECT_EQ(read->GetFontHeight(), 1.0f);
    EXPECT_EQ(read->GetPaddingX(), 0.0f);
    EXPECT_EQ(read->GetBaseRadio(), 50000); // not measured yet: nothing limits it

    // One past justify. An enumeration has no nearest valid value to fall back on, so this throws
    // where the numbers above are limited.
    json["HorzAlign"] = 4;
    EXPECT_THROW(read->ReadFromJson(3100, json), EReadError);
}

TEST(Text, LayoutSettersRecordNoUndo) {
    // Among them the setters the JSON reader clamps through.
    TKindsLabel label;
    TText* text = MakeText(label, "abc");
    // Counted after MakeText, because its SetText call records a step.
    const size_t before = label.UndoCount();
    text->SetFontHeight(5);
    text->SetScaleX(1.5f);
    text->SetPaddingX(1);
    text->SetPaddingY(1);
    text->SetRadio(1);
    text->SetHorzAlign(TQDXHorzAlign::haRight);
    text->SetStrikeout(true);
    // Binding replaces the fixed text as well, and still adds no undo step, unlike SetText.
    text->SetData(TQDXFillType::ftNone, "~x", "");
    EXPECT_EQ(label.UndoCount(), before);
    EXPECT_TRUE(text->Strikeout());
    // The item is marked as changed all the same, so the lack of undo steps does not hide the
    // edits.
    EXPECT_TRUE(text->Changed());
    // A turn is undone whatever pointer made it: the item base's records it.
    text->SetAngle(TQDXAngle::ag180);
    EXPECT_EQ(label.UndoCount(), before + 1);
}

TEST(Text, InspectorRows) {
    TKindsLabel label;
    TText* text = MakeGoldenText(label);
    // All bits are set on entry because CheckProp takes away what the item does not support, as
    // needed to find what several selected items share. The text narrows the base set and leaves
    // the second set untouched.
    TQDXInpectorBaseTypes base = TQDXInpectorBaseTypes::FromBits(0xFFFFFFFF);
    TQDXInpectorTypes types = TQDXInpectorTypes::FromBits(0xFFFFFFFF);
    text->CheckProp(base, types);
    EXPECT_EQ(base, (TQDXInpectorBaseTypes{
                        TQDXInsTypeBase::iyID, TQDXInsTypeBase::iyLayer, TQDXInsTypeBase::iyFont,
                        TQDXInsTypeBase::iy1D, TQDXInsTypeBase::iyBack, TQDXInsTypeBase::iyBorder,
                        TQDXInsTypeBase::iyAngle, TQDXInsTypeBase::iyData, TQDXInsTypeBase::iyRadio,
                        TQDXInsTypeBase::iyPadding, TQDXInsTypeBase::iyAlignHorzVert}));
    EXPECT_EQ(types, TQDXInpectorTypes::FromBits(0xFFFFFFFF));

    TJsonArray rows = TJsonArray::array();
    text->FillInspector(base, types, rows);
    std::vector<int> kinds;
    for (const auto& row : rows)
        kinds.push_back(row["Type"].get<int>());
    // The rows come in the inspector's own order, not one for each flag: the font fills two rows,
    // while the ID and the radius get none of their own.
    EXPECT_EQ(kinds, (std::vector<int>{Ord(TQDXInsTypeBase::iyLayer), Ord(TQDXInsTypeBase::iy1D),
                                       Ord(TQDXInsTypeBase::iyBorder), Ord(TQDXInsTypeBase::iyBack),
                                       Ord(TQDXInsTypeBase::iyPadding),
                                       Ord(TQDXInsTypeBase::iyFont), Ord(TQDXInsTypeBase::iyFont),
                                       Ord(TQDXInsTypeBase::iyAngle), Ord(TQDXInsTypeBase::iyData),
                                       Ord(TQDXInsTypeBase::iyAlignHorzVert)}));
    const TJsonObject& border = rows[2];
    // The radius is shown as a value of the border row; 1.5 is what MakeGoldenText set.
    EXPECT_EQ(border["Value3"], 1.5);
    EXPECT_NE(rows[8].dump().find("\"Price\""), std::string::npos);
}

QString OneSvg(TText& aText, bool aID = false) {
    return Svg(aText, aID).join(QString());
}

TEST(Text, Svg) {
    struct Case {
        const char* name;
        std::function<void(TText&)> set;
        const char* want;
    };
    // y is the alphabetic baseline: the fixture's font is 8 mm above it and 2 mm below.
    const Case cases[] = {
        {"plain", [](TText&) {},
         "<text x=\"10\" y=\"28\" font-family=\"Arial\" font-size=\"12.50\"  fill=\"#000000\" "
         "xml:space=\"preserve\" text-anchor=\"start\"  "
         "transform=\"scale(1, 1)\">a&lt;b&amp;c</text>"},
        {"framed, scaled, justified",
         [](TText& t) {
             // Five letters at scale 2 make a box from 10 to 30, and aligning to the bottom puts
             // it from 8 to 20. The frame moves in by half the pen, 0.1 mm, on each side. The
             // text's x is 5 because the transform doubles it back to 10, and the baseline is the
             // bottom less the 2 mm descent, 18.
             t.SetPenWidth(0.2f);
             t.SetScaleX(2);
             t.SetHorzAlign(TQDXHorzAlign::haJustify);
             t.SetVertAlign(TQDXVertAlign::vaBottom);
             t.SetBold(true);
         },
         // The frame half its pen inside the box, as on screen and paper.
         "<rect x=\"10.10\" y=\"8.10\" width=\"19.80\" height=\"11.80\"   fill=\"none\"  "
         "stroke=\"#000000\" stroke-width=\"0.2\"/><text x=\"5\" y=\"18\" font-family=\"Arial\" "
         "font-weight=\"bold\" font-size=\"12.50\"  fill=\"#000000\" xml:space=\"preserve\"  "
         "transform=\"scale(2, 1)\">a&lt;b&amp;c</text>"},
        {"filled, rounded, turned",
         [](TText& t) {
             // The fill alone is enough to get a rectangle, here with a stroke width of 0. The
             // turned box is 12 wide and 10 high around the anchor (10, 20). The text is written
             // unturned and rotated about that anchor, with its baseline at 20 + (8 - 2) / 2 = 23.
             t.SetFilled(true);
             t.SetRadio(1);
             t.SetAngle(TQDXAngle::ag90);
             t.SetHorzAlign(TQDXHorzAlign::haCenter);
             t.SetVertAlign(TQDXVertAlign::vaCenter);
         },
         "<rect x=\"4\" y=\"15\" width=\"12\" height=\"10\"  rx=\"1\"  fill=\"#FFFFFF\" "
         "stroke=\"#000000\" stroke-width=\"0\"/><text x=\"10\" y=\"23\" font-family=\"Arial\" "
         "font-size=\"12.50\"  fill=\"#000000\" xml:space=\"preserve\" text-anchor=\"middle\"  "
         "transform=\"rotate(-90 10 20) scale(1, 1)\">"
         "a&lt;b&amp;c</text>"},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        // "<" and "&" have to be escaped in the output, but the width is measured on the five
        // characters of the text itself.
        TText* text = MakeText(label, "a<b&c");
        c.set(*text);
        Flush(label);
        const QStringList svg = Svg(*text, false);
        EXPECT_EQ(svg.join(QString()), c.want) << c.name;
        EXPECT_EQ(XmlError(svg), "") << c.name;
    }
}

TEST(Text, SvgAnchorSitsThePaddingInsideTheFrameAtAnyDrawingScale) {
    for (const int32_t scale : {1, 10}) {
        TKindsLabel label;
        label.SetDrawScale(scale);
        // The position is multiplied by the scale too, so both rounds describe the same place on
        // paper and must give the same distances.
        TText* text = MakeText(label, "abc", 10000 * scale, 20000 * scale);
        text->SetPaddingX(1.5f);
        text->SetPaddingY(0.5f);
        text->SetPenWidth(0.1f);
        const QString svg = OneSvg(*text);
        // Captures x and y of the frame and then of the text. Only their differences are checked:
        // 1.5 - 0.05 across, and 0.5 + 8 - 0.05 down.
        const QRegularExpression attrs(
            R"re(<rect x="([\d.]+)" y="([\d.]+)".*<text x="([\d.]+)" y="([\d.]+)")re");
        const QRegularExpressionMatch m = attrs.match(svg);
        ASSERT_TRUE(m.hasMatch()) << svg.toStdString();
        // The frame runs half its 0.1 mm pen inside the box.
        EXPECT_NEAR(m.captured(3).toFloat() - m.captured(1).toFloat(), 1.45f, 1e-3) << scale;
        // The baseline one ascent (8 mm on paper) below the padded top.
        EXPECT_NEAR(m.captured(4).toFloat() - m.captured(2).toFloat(), 8.45f, 1e-3) << scale;
    }
}

TEST(Text, SvgRendersWithLibrsvg) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TKindsLabel label;
    TText* golden = MakeGoldenText(label);
    TText* plain = MakeText(label, "R&D <1>", 5000, 5000);
    plain->SetHorzAlign(TQDXHorzAlign::haJustify);
    const QString path = dir.filePath("text.svg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The view box has the label's size in millimetres, so one SVG unit is one millimetre, the
    // unit the items write their coordinates in.
    file.write(QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="60mm" height="35mm" )"
                          R"(viewBox="0 0 60 35">)") +
               (OneSvg(*golden, true) + OneSvg(*plain, true)).toUtf8() + "</svg>");
    // Closing writes out what is still buffered, so the converter finds the complete file.
    file.close();
    const QString png = dir.filePath("text.png");
    // Any result but 0 fails the test. QProcess::execute gives a negative number when the program
    // crashes or cannot be started, so a missing converter is noticed as well.
    ASSERT_EQ(QProcess::execute(QDX_RSVG_CONVERT, {"--output", png, path}), 0);
    QFile image(png);
    ASSERT_TRUE(image.open(QIODevice::ReadOnly));
    // Checks only for the start of the PNG signature: an image was produced, but its contents are
    // not compared.
    EXPECT_TRUE(image.read(8).startsWith("\x89PNG"));
}

} // namespace
} // namespace qdx::test
