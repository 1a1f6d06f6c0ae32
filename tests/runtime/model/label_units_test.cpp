/*
 * Tests how the label's unit and editor mode steer its measurements, and how its parts, current
 * library symbol and language file are set. The mode limits which units are kept, and the unit and
 * drawing scale then decide what the conversions return. Lengths are held in base units, 1000 to
 * the millimetre, so expected values are either such integers or floats in the display unit. A
 * recorder attached as editor shows which notices a change sends. Message texts are shared by the
 * whole process, so the language tests use a fixture that puts them back.
 */
#include "part_fixture.h"

#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/items/arrow_line.h"
#include "runtime/model/back_surf.h"
#include "runtime/model/measure.h"
#include "runtime/symbols/lib_symbol.h"
#include "support/kind_doubles.h"
#include "support/qt_print.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using enum TQDXEditorMode;
using enum TQDXUnits;

// A unit asked for in a mode, and the unit the label keeps.
struct UnitCase {
    TQDXEditorMode mode;
    TQDXUnits asked;
    TQDXUnits stored;
};

TEST(LabelUnits, ModeRestrictsTheDisplayUnit) {
    // Labelling and flow chart labels turn the larger units asked for here, such as metres, yards
    // and decimetres, into millimetres but keep inches or centimetres. Drawing and interactive
    // labels keep what they are given.
    const UnitCase cases[] = {
        {emLabelling, unM, unMM},  {emLabelling, unINCH, unINCH}, {emLabelling, unYd, unMM},
        {emFlowChart, unDM, unMM}, {emFlowChart, unCM, unCM},     {emDrawing, unM, unM},
        {emDrawing, unFt, unFt},   {emInteractive, unYd, unYd},   {emInteractive, unDM, unDM},
    };
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << Ord(c.mode) << " " << Ord(c.asked));
        TPartLabel label(c.mode);
        TRecorder editor(TQDDestUpdate::duEditor);
        label.Attach(&editor);
        label.SetUnits(c.asked);
        EXPECT_EQ(label.Units(), c.stored);
        // One notice is due even where the unit ends up as it began: metres asked of a labelling
        // label in millimetres are stored as millimetres and still reported. The notice carries
        // the stored unit, not the one asked for.
        ASSERT_EQ(editor.Count(TQDChange::chUnits), 1);
        EXPECT_EQ(editor.fGot.back().second.fInt1, Ord(c.stored));
        // No arrow line shows its length: nothing to repaint.
        EXPECT_EQ(editor.Count(TQDChange::chPaint), 0);
        label.Detach(&editor);
    }
}

TEST(LabelUnits, SameUnitOrLoadingSendsNothing) {
    TPartLabel label;
    TRecorder editor(TQDDestUpdate::duEditor);
    label.Attach(&editor);
    // Attaching may send messages of its own, so later counts are compared with this one and not
    // with zero.
    const size_t attached = editor.fGot.size();
    label.SetUnits(unMM);
    EXPECT_EQ(editor.fGot.size(), attached);

    // The host's stored properties are taken as they are; the read ends with its own notice.
    label.SetComponentState(TQDXComponentStates{TQDXComponentState::csLoading});
    label.SetUnits(unM);
    EXPECT_EQ(label.Units(), unM);
    EXPECT_EQ(editor.fGot.size(), attached);
    label.Detach(&editor);
}

// An arrow line whose text may show its length; counts the rebuilds of that text.
class TArrow : public TKind<TQDXBaseArrowLine> {
public:
    explicit TArrow(TQDXBaseLabel* aOwner) : TKind<TQDXBaseArrowLine>(aOwner, false) {}
    void CalcValues(int16_t aMode) override {
        // Only a call with mode 1 is counted as a rebuild of the text, and the base class is not
        // called, so the test line computes nothing.
        if (aMode == 1) ++fRebuilt;
    }
    int fRebuilt = 0;
};

TEST(LabelUnits, ArrowLinesShowingTheirLengthAreRebuilt) {
    TPartLabel label(emDrawing);
    auto* plain = new TArrow(&label);
    auto* measured = new TArrow(&label);
    measured->SetTextMeasure(true);
    // An item that is no arrow line, to check that the search for shown lengths passes over it.
    new TTestItem(&label, TQDXItemType::itLine);
    TRecorder editor(TQDDestUpdate::duEditor);
    label.Attach(&editor);

    label.SetUnits(unCM);
    EXPECT_EQ(measured->fRebuilt, 1);
    EXPECT_EQ(plain->fRebuilt, 0);
    // A repaint is asked for because one line shows its length; the plain arrow line alone would
    // not cause it.
    EXPECT_EQ(editor.Count(TQDChange::chPaint), 1);
    EXPECT_TRUE(label.Update());

    measured->SetTextMeasure(false);
    // The answer follows the lines' present settings: once the only measured line stops showing
    // its length, no redraw is needed.
    EXPECT_FALSE(label.CheckNeedDrawUnits());
    label.Detach(&editor);
}

// Millimetres to the display unit: yards are 914 mm, not 914.4.
TEST(LabelUnits, FromMillimetres) {
    // A foot is 304.8 mm here, so three feet, 914.4 mm, come to slightly more than one yard, about
    // 1.0004.
    const std::tuple<TQDXUnits, float, float> cases[] = {
        {unMM, 7.5f, 7.5f},   {unINCH, 25.4f, 1.0f},        {unCM, 10.0f, 1.0f},
        {unDM, 250.0f, 2.5f}, {unM, 1000.0f, 1.0f},         {unFt, 304.8f, 1.0f},
        {unYd, 914.0f, 1.0f}, {unYd, 914.4f, 914.4f / 914},
    };
    for (const auto& [unit, mm, expected] : cases) {
        SCOPED_TRACE(Ord(unit));
        TPartLabel label(emDrawing, unit);
        EXPECT_FLOAT_EQ(label.GetValFromMM(mm), expected);
        // Both calls take millimetres and must give the same result for every unit.
        EXPECT_FLOAT_EQ(label.BaseValue(mm), expected);
    }
}

// The flag changes the result for metres but not for centimetres, and its effect differs from call
// to call.
TEST(LabelUnits, RestrictedConversions) {
    TPartLabel metres(emDrawing, unM);
    // For a length in millimetres, true converts to metres, 1000 to 1, and false hands the
    // millimetres back.
    EXPECT_FLOAT_EQ(metres.UnitValue(1000, true), 1.0f);
    EXPECT_FLOAT_EQ(metres.UnitValue(1000, false), 1000.0f);
    // 1000 base units are 1 mm. With true a metre label gives that figure in millimetres, 1; with
    // false it gives true metres, 0.001.
    EXPECT_FLOAT_EQ(metres.GetVal(1000, true), 1.0f);
    EXPECT_FLOAT_EQ(metres.GetVal(1000, false), 0.001f);
    // The reverse of GetVal: with true 2.5 is taken as millimetres and gives 2500, with false as
    // metres and gives 2500000.
    EXPECT_EQ(metres.SetVal(2.5f, true), 2500);
    EXPECT_EQ(metres.SetVal(2.5f, false), 2500000);

    TPartLabel centimetres(emDrawing, unCM);
    EXPECT_FLOAT_EQ(centimetres.UnitValue(1000, true), 1000.0f);
    EXPECT_FLOAT_EQ(centimetres.UnitValue(1000, false), 1000.0f);
    // 1 mm is 0.1 cm, converted in spite of the flag.
    EXPECT_FLOAT_EQ(centimetres.GetVal(1000, true), 0.1f);
}

TEST(LabelUnits, MillimetresOnPaper) {
    TPartLabel label(emDrawing);
    // Halves go to the even neighbour.
    EXPECT_EQ(label.SetValMM(0.0625f), 62);
    // 0.0625 mm is 62.5 base units and becomes 62, while 0.1875 mm is 187.5 and becomes 188. Both
    // fractions are exact in binary, so these are real ties.
    EXPECT_EQ(label.SetValMM(0.1875f), 188);
    EXPECT_EQ(label.BaseAsMM(0.0625f), 62);
    EXPECT_EQ(label.BaseMoveInc(), 2000);

    label.Measure()->SetDrawScale(50);
    // The increment grows with the scale, 2000 times 50, so that it stays 2 mm on paper. GetValMM
    // divides the scale out again: 100000 base units are 100 mm of drawing and 2 mm on paper.
    EXPECT_EQ(label.BaseMoveInc(), 100000);
    EXPECT_FLOAT_EQ(label.GetValMM(100000), 2.0f);
    // Millimetres to base units never take the scale.
    EXPECT_EQ(label.SetValMM(2.0f), 2000);
}

// Pasted points take the label's paste offset: 2 mm on paper, 100 mm of drawing at scale 50.
TEST(LabelUnits, PastedItemsMoveByTheLabelsIncrement) {
    TPartLabel label(emDrawing);
    label.Measure()->SetDrawScale(50);
    auto* point = new TPoint(&label, false);
    Place(*point, {{10000, 20000}});
    QByteArray record;
    TBinaryWriter writer(record);
    point->WriteData(writer);

    TBinaryReader reader(record);
    // Read is called here on an item built by hand, so the integer that opens the record has to be
    // taken off first.
    reader.ReadInt32();
    label.BeginRead(true);
    auto* pasted = new TPoint(&label, false);
    pasted->Read(3100, reader, TQDXReadType::rdPaste);
    label.EndRead(false);
    // The offset of 2000 times 50, or 100000, is added to both coordinates: 10000 becomes 110000
    // and 20000 becomes 120000.
    EXPECT_EQ(pasted->GetPoint(1), TQDXPto::DefineBase(110000, 120000));
}

TEST(LabelMode, SwitchingRenamesAndSetsThePaper) {
    TPartLabel label;
    TQDXMeasure& m = *label.Measure();
    ASSERT_FALSE(m.ContinousPaper());

    label.SetEditorMode(emDrawing);
    EXPECT_EQ(label.EditorMode(), emDrawing);
    EXPECT_EQ(m.LabelName(), "My drawing");
    // A drawing is a single sheet: continuous paper, one row, and a label as wide as the paper.
    EXPECT_TRUE(m.ContinousPaper());
    EXPECT_EQ(m.Rows(), 1);
    EXPECT_EQ(m.BaseWidth(), m.BasePaperWidth());

    m.SetDrawScale(20);
    // Going back to labelling drops the scale of 20 to 1, since only the drawing keeps it.
    label.SetEditorMode(emLabelling);
    EXPECT_EQ(m.LabelName(), "My label");
    EXPECT_EQ(m.DrawScale(), 1);

    // The mode it already has: the name given since stays, nothing is marked changed.
    m.SetLabelName("Mine");
    // Clears the mark left by the earlier changes, so the last check speaks for the repeated mode
    // alone.
    label.ClearModified();
    label.SetEditorMode(emLabelling);
    EXPECT_EQ(m.LabelName(), "Mine");
    EXPECT_FALSE(label.Modified());
}

// A flow chart shares the drawing's paper and default name but not its scale, so the 10 set before
// falls back to 1.
TEST(LabelMode, FlowChartsAreUnscaledContinuousSheets) {
    TPartLabel label(emDrawing);
    label.Measure()->SetDrawScale(10);
    label.SetEditorMode(emFlowChart);
    EXPECT_EQ(label.Measure()->DrawScale(), 1);
    EXPECT_TRUE(label.Measure()->ContinousPaper());
    EXPECT_EQ(label.Measure()->LabelName(), "My drawing");
}

// While the host loads its stored properties the name is kept, but scale and paper follow.
TEST(LabelMode, LoadingKeepsTheName) {
    TPartLabel label(emDrawing);
    label.Measure()->SetDrawScale(10);
    label.Measure()->SetLabelName("Stored");
    label.SetComponentState(TQDXComponentStates{TQDXComponentState::csReading});
    label.SetEditorMode(emLabelling);
    EXPECT_EQ(label.Measure()->LabelName(), "Stored");
    EXPECT_EQ(label.Measure()->DrawScale(), 1);
}

// The interactive mode overrides the editable setting without losing it: back in drawing mode the
// label is editable again with no new call to SetEditable.
TEST(LabelMode, InteractiveIsNeverEditable) {
    TPartLabel label;
    label.SetEditable(false);
    EXPECT_FALSE(label.Editable());
    label.SetEditable(true);
    EXPECT_TRUE(label.Editable());
    label.SetEditorMode(emInteractive);
    EXPECT_FALSE(label.GetEditable());
    label.SetEditorMode(emDrawing);
    EXPECT_TRUE(label.GetEditable());
}

TEST(LabelProps, PartsCopyFromTheValueAndIgnoreNull) {
    TPartLabel label;
    TPartLabel other;
    other.Measure()->SetWidth(80);
    other.BackSurf()->SetColor(0xFF112233);
    TQDXMeasure* own = label.Measure();

    // The setters copy values into the part the label already has, so its address stays the same
    // and the other label keeps its own part. A width of 80 mm is read back as 80000 base units.
    label.SetMeasure(other.Measure());
    label.SetBackSurf(other.BackSurf());
    EXPECT_EQ(label.Measure(), own);
    EXPECT_EQ(label.Measure()->BaseWidth(), 80000);
    EXPECT_EQ(label.BackSurf()->Color(), 0xFF112233u);

    label.SetMeasure(nullptr);
    label.SetMapping(nullptr);
    label.SetBackSurf(nullptr);
    label.SetSettings(nullptr);
    label.SetData(nullptr);
    EXPECT_EQ(label.Measure()->BaseWidth(), 80000);
    EXPECT_EQ(label.BackSurf()->Color(), 0xFF112233u);
}

class TCountedSymbol : public TQDXLibSymbol {
public:
    // The overrides only count and do no geometry, so the test sees how often the label asks for a
    // recalculation.
    void UpdateBounds() override { ++fUpdates; }
    void AdjustTranslate() override { ++fTranslates; }
    int fUpdates = 0;
    int fTranslates = 0;
};

TEST(LabelProps, CurrentLibrarySymbol) {
    TPartLabel label;
    // A local object, so the label must not take ownership when it becomes current. It is also
    // destroyed before the label, which has let go of it by then.
    TCountedSymbol symbol;
    label.SetCurrentLibSym(&symbol);
    EXPECT_EQ(label.CurrentLibSym(), &symbol);
    EXPECT_EQ(symbol.fUpdates, 1);
    EXPECT_EQ(symbol.fTranslates, 1);
    // Setting the same symbol again must not recalculate it, and neither must setting null.
    label.SetCurrentLibSym(&symbol);
    EXPECT_EQ(symbol.fUpdates, 1);
    label.SetCurrentLibSym(nullptr);
    EXPECT_EQ(label.CurrentLibSym(), nullptr);
    EXPECT_EQ(symbol.fUpdates, 1);
}

// The catalogue is process-wide: every test here leaves it with its built-in texts.
class LanguageFile : public ::testing::Test {
protected:
    void TearDown() override { TQDXMsg::LoadResources(QString()); }

    // Writing under the same name again replaces the contents. The file is closed when the
    // function returns, so the bytes are on disk before a test loads them.
    QString Write(const char* aName, const QByteArray& aBytes) {
        const QString path = fDir.filePath(aName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aBytes);
        return path;
    }

    QTemporaryDir fDir;
};

TEST_F(LanguageFile, LoadsWhenTheNameChanges) {
    const QString path = Write("es.ini", "[Info]\ninfLabelName=Mi etiqueta\n");
    TPartLabel label;
    label.SetLngFileName(path);
    EXPECT_EQ(label.LanguageFileName(), path);
    // The file's key carries the prefix "inf", while the lookup uses the name without it.
    EXPECT_EQ(TQDXMsg::GetInfoValue("LabelName"), "Mi etiqueta");

    // The same name again reads nothing.
    Write("es.ini", "[Info]\ninfLabelName=Otra\n");
    label.SetLngFileName(path);
    EXPECT_EQ(TQDXMsg::GetInfoValue("LabelName"), "Mi etiqueta");

    // An empty name keeps the texts loaded.
    label.SetLngFileName(QString());
    EXPECT_EQ(TQDXMsg::GetInfoValue("LabelName"), "Mi etiqueta");
}

TEST_F(LanguageFile, UnreadableFileRaises) {
    // The bytes 0xFF and 0xFE cannot occur in UTF-8 text, so the file opens but cannot be decoded.
    const QString path = Write("bad.ini", "[Info]\ninfLabelName=\xFF\xFE\n");
    TPartLabel label;
    EXPECT_THROW(label.SetLngFileName(path), EReadError);
    // A failed load must leave the texts as they were, not half replaced.
    EXPECT_EQ(TQDXMsg::GetInfoValue("LabelName"), "My label");
}

} // namespace
} // namespace qdx::test
