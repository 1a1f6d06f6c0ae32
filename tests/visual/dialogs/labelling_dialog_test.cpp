// The label setup dialog, driven through its controls on a labelling document.

#include "modal_watch.h"
#include "runtime/data/data.h"
#include "runtime/model/counter.h"
#include "runtime/model/measure.h"
#include "support/visual/gui.h"
#include "visual/component/label_vcl.h"
#include "visual/controls/spin_edit_float.h"
#include "visual/dialogs/json_data_dialog.h"
#include "visual/dialogs/labelling_dialog.h"
#include "visual/dialogs/setup_write_back.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <deque>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

// Fill of the sketch's labels that come before the chosen start cell.
const QColor kBefore(255, 255, 204);
// Fill of the start cell and of the labels after it, counted row by row.
const QColor kFrom(204, 255, 255);

// Reads the control's number and not its text, so the result does not depend on the locale's
// digits or decimal sign.
double ValueOf(const QDialog& aDialog, const char* aName) {
    return static_cast<double>(test::FormControl<TQDXSpinEditFloat>(aDialog, aName)->GetValue());
}

// Types aText over the whole of a field, as a user does.
void TypeOver(QLineEdit& aEdit, const QString& aText) {
    // With the old text selected, the first key replaces it. The keys arrive one by one, so the
    // dialog reacts to each step: "80" passes through "8". An empty aText sends no key and leaves
    // the field as it was.
    aEdit.setFocus();
    aEdit.selectAll();
    QTest::keyClicks(&aEdit, aText);
}

// Where the sketch puts a sheet, by the rule it draws with: the paper fitted into the sketch
// less a 4-pixel border, centred, every length scaled and rounded on its own.
struct TSketchGrid {
    int left = 0;
    int top = 0;
    int stepX = 0;
    int stepY = 0;
    int width = 0;
    int height = 0;
    // Rows and columns count from 1. On the sheet of SetUp, Center(3, 2) is 32 + 77 + 35 = 144
    // across and 16 + 2 x 49 + 24 = 138 down.
    QPoint Center(int aRow, int aColumn) const {
        return {left + (aColumn - 1) * stepX + width / 2, top + (aRow - 1) * stepY + height / 2};
    }
};

TSketchGrid GridOf(double aPaperW, double aPaperH, double aW, double aH, double aMargL,
                   double aMargT, double aGapX, double aGapY) {
    // The sketch is 290 by 362 pixels; 4 pixels on either side leave 282 by 354 for the paper.
    const int avW = 290 - 8;
    const int avH = 362 - 8;
    int dw = avW;
    int dh = avH;
    // The narrower fit decides. For A4, 282 / 354 = 0.80 is more than 210 / 297 = 0.71, so the
    // height is used in full and the width becomes 210 x 354 / 297 = 250 pixels. Both paper sizes
    // must be above zero, as they are divisors here and below.
    if (double(avW) / avH < aPaperW / aPaperH)
        dh = static_cast<int>(std::nearbyint(aPaperH * avW / aPaperW));
    else
        dw = static_cast<int>(std::nearbyint(aPaperW * avH / aPaperH));
    // Label and gap are rounded separately and then added: 60 mm give 71 pixels, 5 mm give 6, a
    // step of 77. Two steps are 154 pixels, while 130 mm scaled in one go would give 155, so
    // summing first could miss an outline by a pixel.
    const auto x = [&](double v) { return static_cast<int>(std::nearbyint(v * dw / aPaperW)); };
    const auto y = [&](double v) { return static_cast<int>(std::nearbyint(v * dh / aPaperH)); };
    return {(avW - dw) / 2 + 4 + x(aMargL),
            (avH - dh) / 2 + 4 + y(aMargT),
            x(aW) + x(aGapX),
            y(aH) + y(aGapY),
            x(aW),
            y(aH)};
}

// Sets up an A4 sheet with four rows and three columns, which the tests change through a dialog
// they open themselves. The lists of answers and messages are members, so the messages can still
// be read after the watch that collected them is gone.
class LabellingDialog : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGui();
        TQDXMeasure& sheet = *fLabel.Measure();
        sheet.SetPaperName(QStringLiteral("A4"));
        sheet.SetPaperSizeMM(210, 297);
        sheet.SetLabelSizeMM(60, 40);
        sheet.SetMarLeft(10);
        sheet.SetMarTop(10);
        sheet.SetDiHor(5);
        sheet.SetDiVer(1);
        // SetNuHor takes the number of rows and SetNuVer the number of columns. The grid needs 10
        // + 3 x 60 + 2 x 5 = 200 mm across and 10 + 4 x 40 + 3 x 1 = 173 mm down, so it fits the
        // paper and OK has nothing to refuse at the start.
        sheet.SetNuHor(4);
        sheet.SetNuVer(3);
    }
    void Open(TfLabelling& aDialog) {
        // Ini fills the controls from the document, so changes to fLabel that the dialog should
        // show must be made before Open.
        aDialog.Ini(&fLabel);
        aDialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&aDialog));
    }
    // The caller must keep the returned pointer, as the watch ends with it. An empty list of names
    // serves where just message boxes are expected. fMessages is not cleared here, so it grows
    // over several watches in one test.
    std::unique_ptr<test::TModalWatch> Answer(std::deque<std::optional<QString>> aNames) {
        fNames = std::move(aNames);
        return test::TModalWatch::AnswerNames(fNames, fMessages, fAsked);
    }

    TQDXLabelVCL fLabel;
    std::deque<std::optional<QString>> fNames;
    QStringList fMessages;
    QStringList fAsked;
};

TEST_F(LabellingDialog, OkRefusesBadValuesAndAGridBeyondThePaper) {
    // The messages contain numbers and the locale decides how they are written, so it is fixed for
    // the comparison.
    const test::TLocaleGuard english(QLocale(QLocale::English, QLocale::UnitedStates));
    struct TCase {
        const char* field;
        const char* typed;
        const char* message;
    };
    // The cases differ in who objects: the field that cannot take the text, its range, the empty
    // name, and finally the grid as a whole. In the last one each value is fine alone, but 10 + 3
    // x 100 + 2 x 5 = 320 mm exceeds the 210 mm of paper.
    const TCase cases[] = {
        {"seHeight", "-5",
         "\u201CHeight\u201D: \u201C-5\u201D cannot be typed into it. Type a "
         "number of at least 0.00."},
        {"seRows", "0", "\u201CRows\u201D: 0 is out of range. Type a whole number from 1 to 200."},
        {"seMargLeft", "-50",
         "\u201CLeft\u201D: -50 is out of range. Type a number from "
         "-10.00 to 100.00."},
        {"edName", "", "Label name: The text cannot be empty"},
        {"seWidth", "100",
         "The labels do not fit the paper: 3 columns need 320.00, the paper is "
         "210.00 wide"},
    };
    for (const TCase& c : cases) {
        // A new dialog for each case starts from the document's good values, so the single
        // expected message belongs to the field just typed.
        TfLabelling dialog;
        Open(dialog);
        auto* field = test::FormControl<QLineEdit>(dialog, c.field);
        field->setFocus();
        field->selectAll();
        // Typing an empty text would send no key and leave the selected name in place, so the
        // field is cleared directly.
        if (*c.typed == 0)
            field->clear();
        else
            QTest::keyClicks(field, c.typed);
        const auto watch = test::TModalWatch::CloseMessageBoxes();
        QTest::mouseClick(test::FormControl<QPushButton>(dialog, "butOK"), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible()) << c.field;
        EXPECT_EQ(watch->Texts, QStringList{QString::fromUtf8(c.message)}) << c.field;
    }
}

// Every field shows the sheet in the locale's digits and Ok takes them as they stand.
TEST_F(LabellingDialog, OkTakesTheSheetAsShownInALocaleWithItsOwnDigits) {
    const test::TLocaleGuard egypt(QLocale(QLocale::Arabic, QLocale::Egypt));
    TfLabelling dialog;
    Open(dialog);
    // The digits 6, 0, 0, 0 with the Arabic decimal sign, that is 60.00.
    EXPECT_EQ(test::FormControl<QLineEdit>(dialog, "seWidth")->text(),
              u"\u0666\u0660\u066B\u0660\u0660");
    const auto watch = test::TModalWatch::CloseMessageBoxes();
    QTest::mouseClick(test::FormControl<QPushButton>(dialog, "butOK"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(watch->Texts.isEmpty()) << watch->Texts.join("\n").toStdString();
    EXPECT_EQ(ValueOf(dialog, "seWidth"), 60);
    EXPECT_EQ(ValueOf(dialog, "seGapX"), 5);
    EXPECT_EQ(test::FormControl<TQDXSpinEditFloat>(dialog, "seRows")->AsInteger(), 4);
}

TEST_F(LabellingDialog, TurnedTablePaperAndTheDataTabsDefaults) {
    TfLabelling dialog;
    Open(dialog);
    auto* papers = test::FormControl<QComboBox>(dialog, "cbPapers");
    // A3 is chosen upright and turned afterwards, so its 297 x 420 mm must reach the document as
    // 420 x 297 with the paper's name unchanged.
    papers->setCurrentIndex(papers->findText(QStringLiteral("A3")));
    QTest::mouseClick(test::FormControl<QRadioButton>(dialog, "RaBuHor"), Qt::LeftButton);
    auto* grid = test::FormControl<QTableWidget>(dialog, "sgFields");
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Field");
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Field Type");
    EXPECT_EQ(test::FormControl<QComboBox>(dialog, "cbSeparator")->currentIndex(), 0);
    // An empty string is not found, so the list of data sources offers no blank entry.
    EXPECT_EQ(test::FormControl<QComboBox>(dialog, "cbData")->findText(QString()), -1);
    QTest::mouseClick(test::FormControl<QPushButton>(dialog, "butOK"), Qt::LeftButton);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // The dialog's values are carried into the document by this separate call, which has to come
    // before the measure is checked.
    WriteBackLabelling(fLabel, dialog);
    EXPECT_EQ(fLabel.Measure()->PaperName(), "A3");
    EXPECT_FLOAT_EQ(fLabel.Measure()->GetPaperWidth(), 420);
    EXPECT_FLOAT_EQ(fLabel.Measure()->GetPaperHeight(), 297);
}

TEST_F(LabellingDialog, OpensWithTheSheetAndGapsAsTheyPrint) {
    TfLabelling dialog;
    Open(dialog);
    struct TField {
        const char* name;
        double value;
    };
    // Four rows and three columns, and 5 mm across against 1 mm down: the pairs differ, so a swap
    // of the directions in the dialog would show.
    const TField fields[] = {{"seWidth", 60},        {"seHeight", 40},   {"seGapX", 5},
                             {"seGapY", 1},          {"seMargLeft", 10}, {"seMargTop", 10},
                             {"seRows", 4},          {"seColumns", 3},   {"sePaperWidth", 210},
                             {"sePaperHeight", 297}, {"edFirstRow", 1},  {"edFirstCol", 1}};
    for (const TField& f : fields)
        EXPECT_DOUBLE_EQ(ValueOf(dialog, f.name), f.value) << f.name;
    EXPECT_EQ(test::FormControl<QComboBox>(dialog, "cbPapers")->currentText(), "A4");
    EXPECT_EQ(test::FormControl<QComboBox>(dialog, "cbPapers")->count(), 27);
    // The size of a named paper is fixed; the fields open up when "User" is chosen.
    EXPECT_FALSE(test::FormControl(dialog, "sePaperWidth")->isEnabled());
    EXPECT_TRUE(test::FormControl<QRadioButton>(dialog, "RaBuVer")->isChecked());
    EXPECT_EQ(dialog.Sketch().size(), QSize(290, 362));
}

TEST_F(LabellingDialog, ContinuousPaperMakesThePaperTheLabel) {
    TfLabelling dialog;
    Open(dialog);
    auto* continuous = test::FormControl<QCheckBox>(dialog, "cbContinousPaper");
    const char* const locked[] = {"seGapX",    "seGapY", "seMargLeft",
                                  "seMargTop", "seRows", "seColumns"};
    QTest::mouseClick(continuous, Qt::LeftButton);
    ASSERT_TRUE(continuous->isChecked());
    for (const char* name : locked)
        EXPECT_FALSE(test::FormControl(dialog, name)->isEnabled()) << name;
    // The paper becomes a "User" paper of the label's size, 60 x 40 mm, and the grid shrinks to
    // one label without gaps or margins.
    EXPECT_EQ(test::FormControl<QComboBox>(dialog, "cbPapers")->currentText(), "User");
    EXPECT_TRUE(test::FormControl(dialog, "sePaperWidth")->isEnabled());
    const std::pair<const char*, double> values[] = {
        {"seGapX", 0}, {"seGapY", 0},    {"seMargLeft", 0},    {"seMargTop", 0},
        {"seRows", 1}, {"seColumns", 1}, {"sePaperWidth", 60}, {"sePaperHeight", 40}};
    for (const auto& [name, value] : values)
        EXPECT_DOUBLE_EQ(ValueOf(dialog, name), value) << name;

    // Typed sizes follow each other while the paper is the label.
    TypeOver(*test::FormControl<QLineEdit>(dialog, "seWidth"), QStringLiteral("80"));
    EXPECT_DOUBLE_EQ(ValueOf(dialog, "sePaperWidth"), 80);
    // The link works both ways: above, the label's width set the paper's; here the paper's height
    // sets the label's.
    TypeOver(*test::FormControl<QLineEdit>(dialog, "sePaperHeight"), QStringLiteral("55"));
    EXPECT_DOUBLE_EQ(ValueOf(dialog, "seHeight"), 55);

    QTest::mouseClick(continuous, Qt::LeftButton);
    for (const char* name : locked)
        EXPECT_TRUE(test::FormControl(dialog, name)->isEnabled()) << name;
    EXPECT_DOUBLE_EQ(ValueOf(dialog, "seGapX"), 0); // not restored
    EXPECT_DOUBLE_EQ(ValueOf(dialog, "seRows"), 1);
    // With the box cleared the link is gone: the label goes to 70 mm and the paper stays at the 80
    // typed before.
    TypeOver(*test::FormControl<QLineEdit>(dialog, "seWidth"), QStringLiteral("70"));
    EXPECT_DOUBLE_EQ(ValueOf(dialog, "sePaperWidth"), 80);
}

TEST_F(LabellingDialog, PaperChoiceAndOrientation) {
    TfLabelling dialog;
    Open(dialog);
    auto* papers = test::FormControl<QComboBox>(dialog, "cbPapers");
    QTest::mouseClick(test::FormControl<QRadioButton>(dialog, "RaBuHor"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(ValueOf(dialog, "sePaperWidth"), 297); // swapped, still A4
    EXPECT_DOUBLE_EQ(ValueOf(dialog, "sePaperHeight"), 210);
    // The orientation outlasts the choice of paper: A5 is 148 x 210 mm upright, so under the
    // landscape button it appears as 210 x 148.
    papers->setCurrentIndex(papers->findText(QStringLiteral("A5")));
    EXPECT_DOUBLE_EQ(ValueOf(dialog, "sePaperWidth"), 210);
    EXPECT_DOUBLE_EQ(ValueOf(dialog, "sePaperHeight"), 148);
    papers->setCurrentIndex(papers->findText(QStringLiteral("A4")));
    EXPECT_DOUBLE_EQ(ValueOf(dialog, "sePaperWidth"), 297);
    EXPECT_DOUBLE_EQ(ValueOf(dialog, "sePaperHeight"), 210);
    EXPECT_FALSE(test::FormControl(dialog, "sePaperHeight")->isEnabled());
    // "User" has no size of its own: it keeps the one shown last and unlocks both fields.
    papers->setCurrentIndex(papers->findText(QStringLiteral("User")));
    EXPECT_DOUBLE_EQ(ValueOf(dialog, "sePaperWidth"), 297);
    EXPECT_DOUBLE_EQ(ValueOf(dialog, "sePaperHeight"), 210);
    EXPECT_TRUE(test::FormControl(dialog, "sePaperWidth")->isEnabled());
    EXPECT_TRUE(test::FormControl(dialog, "sePaperHeight")->isEnabled());
}

TEST_F(LabellingDialog, SketchStepsByLabelAndGapAndPicksTheStartCell) {
    TfLabelling dialog;
    Open(dialog);
    // For this sheet the grid starts at pixel 32, 16 and steps by 77 across and 49 down.
    const TSketchGrid grid = GridOf(210, 297, 60, 40, 10, 10, 5, 1);
    const QImage& sketch = dialog.Sketch();
    // Outlines: the left edges of both columns and the top edges of both rows of the first
    // labels are black exactly one step apart.
    for (int column = 0; column < 2; ++column) {
        // Sampling 5 pixels below the top edge avoids the horizontal outline, so black here is the
        // label's left side. The pixel before it must not be black, which pins the edge to this
        // very column.
        const int x = grid.left + column * grid.stepX;
        EXPECT_EQ(sketch.pixelColor(x, grid.top + 5), QColor(Qt::black)) << column;
        EXPECT_NE(sketch.pixelColor(x - 1, grid.top + 5), QColor(Qt::black)) << column;
    }
    for (int row = 0; row < 2; ++row) {
        const int y = grid.top + row * grid.stepY;
        EXPECT_EQ(sketch.pixelColor(grid.left + 5, y), QColor(Qt::black)) << row;
    }
    EXPECT_EQ(sketch.pixelColor(grid.Center(1, 1)), kFrom);
    // Pixel 2, 2 lies in the 4-pixel border outside the paper, which shows the grey background.
    EXPECT_EQ(sketch.pixelColor(2, 2), QColor(160, 160, 160));

    const QPoint click = grid.Center(3, 2);
    // The sketch is hit at the same coordinates at which its image is read, so the grid serves for
    // clicks as well as for colours.
    QTest::mouseClick(test::FormControl(dialog, "paintLab"), Qt::LeftButton, {}, click);
    EXPECT_DOUBLE_EQ(ValueOf(dialog, "edFirstRow"), 3);
    EXPECT_DOUBLE_EQ(ValueOf(dialog, "edFirstCol"), 2);
    // The order is row by row: with the start at row 3, column 2, the cell 2, 3 still comes before
    // it although its column is higher, and 4, 1 comes after it although its column is lower.
    const std::tuple<int, int, QColor> cells[] = {{1, 1, kBefore}, {2, 3, kBefore}, {3, 1, kBefore},
                                                  {3, 2, kFrom},   {3, 3, kFrom},   {4, 1, kFrom}};
    for (const auto& [row, column, colour] : cells)
        EXPECT_EQ(dialog.Sketch().pixelColor(grid.Center(row, column)), colour)
            << row << ',' << column;
    // Outside the labels a click changes nothing.
    QTest::mouseClick(test::FormControl(dialog, "paintLab"), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_DOUBLE_EQ(ValueOf(dialog, "edFirstRow"), 3);
}

TEST_F(LabellingDialog, TwoByTwoSketchAndAPaperWithoutSize) {
    fLabel.Measure()->SetNuHor(2);
    fLabel.Measure()->SetNuVer(2);
    TfLabelling dialog;
    Open(dialog);
    const TSketchGrid grid = GridOf(210, 297, 60, 40, 10, 10, 5, 1);
    EXPECT_EQ(grid.stepX, 71 + 6); // 60 mm and 5 mm at 250 / 210 pixels a millimetre
    EXPECT_EQ(grid.stepY, 48 + 1);
    const QImage& sketch = dialog.Sketch();
    EXPECT_EQ(sketch.pixelColor(grid.left + grid.stepX, grid.top + 5), QColor(Qt::black));
    EXPECT_EQ(sketch.pixelColor(grid.left + 5, grid.top + grid.stepY), QColor(Qt::black));
    // A third column would begin here, at 32 + 2 x 77 = 186. The point is still on the paper, so
    // white shows that two columns were drawn and no more.
    EXPECT_EQ(sketch.pixelColor(grid.left + 2 * grid.stepX, grid.top + 5), QColor(Qt::white));

    auto* papers = test::FormControl<QComboBox>(dialog, "cbPapers");
    papers->setCurrentIndex(papers->findText(QStringLiteral("User")));
    // A paper without width has no scale, so nothing can be drawn on it. The samples, taken every
    // 7 pixels, must show plain background, and no grid is worked out because GridOf would divide
    // by zero.
    TypeOver(*test::FormControl<QLineEdit>(dialog, "sePaperWidth"), QStringLiteral("0"));
    for (int y = 0; y < sketch.height(); y += 7)
        for (int x = 0; x < sketch.width(); x += 7)
            ASSERT_EQ(dialog.Sketch().pixelColor(x, y), QColor(160, 160, 160)) << x << ',' << y;
}

TEST_F(LabellingDialog, CountersChangeTheDocumentAtOnce) {
    // Constructing the counter with the label enters it there, as the next line finds it.
    // Counter() counts from 1 and the list box from 0: Counter(2) is list row 1.
    new TQDXCounter(&fLabel);
    fLabel.Counter(1)->SetName(QStringLiteral("Serial"));
    TfLabelling dialog;
    Open(dialog);
    test::FormControl<QTabWidget>(dialog, "PageLab")->setCurrentIndex(1);
    auto* list = test::FormControl<QListWidget>(dialog, "ListBoxCounters");
    auto* add = test::FormControl<QPushButton>(dialog, "butAddCounter");
    auto* save = test::FormControl<QPushButton>(dialog, "butSaveCounter");
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_FALSE(save->isEnabled());
    {
        const auto watch =
            Answer({QStringLiteral("SERIAL"), QStringLiteral("Box"), QStringLiteral("C3"),
                    QStringLiteral("C4"), QStringLiteral("C5"), QStringLiteral("C6")});
        // Six clicks for six names: "SERIAL" clashes with "Serial", as letter case is ignored,
        // then Box, C3, C4 and C5 bring the count from 1 to 5, and the sixth click meets the
        // limit.
        for (int i = 0; i < 6; ++i)
            QTest::mouseClick(add, Qt::LeftButton);
    }
    EXPECT_EQ(fMessages,
              QStringList({"The name must be unique", "The maximum number of counters is five"}));
    ASSERT_EQ(fLabel.CounterCount(), 5);
    EXPECT_EQ(list->count(), 5);
    EXPECT_EQ(fLabel.Counter(2)->Name(), "Box");
    EXPECT_EQ(fLabel.Counter(2)->NumTo(), 0);
    EXPECT_EQ(list->currentItem()->text(), "C5");

    // An edit waits for Save, which refuses a name in use in any letter case.
    list->setCurrentRow(1);
    TypeOver(*test::FormControl<QLineEdit>(dialog, "seNumTo"), QStringLiteral("500"));
    EXPECT_TRUE(save->isEnabled());
    TypeOver(*test::FormControl<QLineEdit>(dialog, "EdCounterName"), QStringLiteral("c3"));
    // Drops the two earlier messages, so that the next comparison sees just the one from Save.
    fMessages.clear();
    {
        const auto watch = Answer({});
        QTest::mouseClick(save, Qt::LeftButton);
    }
    EXPECT_EQ(fMessages, QStringList({"The name must be unique"}));
    TypeOver(*test::FormControl<QLineEdit>(dialog, "EdCounterName"), QStringLiteral("Carton"));
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(fLabel.Counter(2)->Name(), "Carton");
    EXPECT_EQ(fLabel.Counter(2)->NumTo(), 500);
    EXPECT_EQ(list->item(1)->text(), "Carton");
    EXPECT_FALSE(save->isEnabled());

    // Deleting selects the first remaining counter.
    list->setCurrentRow(2);
    {
        const auto watch = Answer({});
        QTest::mouseClick(test::FormControl<QPushButton>(dialog, "butDeleteCounter"),
                          Qt::LeftButton);
    }
    ASSERT_EQ(fLabel.CounterCount(), 4);
    EXPECT_EQ(fLabel.FindCounter(QStringLiteral("C3")), nullptr);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(test::FormControl<QLineEdit>(dialog, "EdCounterName")->text(), "Serial");

    // Cancel keeps what was added.
    dialog.reject();
    // Counters go into the document as they are added, not on OK, so rejecting the dialog takes
    // nothing back.
    EXPECT_EQ(fLabel.CounterCount(), 4);
}

TEST_F(LabellingDialog, SaveStaysDisabledWithoutACounter) {
    TfLabelling dialog;
    Open(dialog);
    test::FormControl<QTabWidget>(dialog, "PageLab")->setCurrentIndex(1);
    EXPECT_FALSE(test::FormControl<QCheckBox>(dialog, "cbContinousPaper")->isVisibleTo(&dialog));
    // The name field accepts text even with no counter selected, but there is nothing to store it
    // in, so Save must stay grey and accept must not ask about unsaved changes.
    TypeOver(*test::FormControl<QLineEdit>(dialog, "EdCounterName"), QStringLiteral("Lost"));
    EXPECT_FALSE(test::FormControl(dialog, "butSaveCounter")->isEnabled());
    EXPECT_FALSE(test::FormControl(dialog, "butDeleteCounter")->isEnabled());
    const auto watch = Answer({});
    dialog.accept();
    EXPECT_TRUE(fMessages.isEmpty()); // nothing to save was asked about
    EXPECT_EQ(fLabel.CounterCount(), 0);
}

TEST_F(LabellingDialog, JsonChangedOnlyInLetterCaseIsStored) {
    fLabel.Data()->SetJson(QStringLiteral(R"({"items":[{"id":1}]})"));
    TfLabelling dialog;
    Open(dialog);
    // The name of the array in the JSON is offered as a data source.
    EXPECT_EQ(test::FormControl<QComboBox>(dialog, "cbData")->findText(QStringLiteral("items")), 0);
    const test::TModalWatch watch([](QWidget* aModal) {
        if (auto* json = qobject_cast<TfJsonData*>(aModal)) {
            // The new text differs from the old one in a single capital letter. A comparison that
            // ignores case would take it as unchanged and keep the old JSON.
            json->MemJson()->setPlainText(QStringLiteral(R"({"Items":[{"id":1}]})"));
            QTest::mouseClick(json->findChild<QPushButton*>(QStringLiteral("butOK")),
                              Qt::LeftButton);
        }
    });
    QTest::mouseClick(test::FormControl<QPushButton>(dialog, "butJson"), Qt::LeftButton);
    EXPECT_EQ(fLabel.Data()->Json(), R"({"Items":[{"id":1}]})");
    EXPECT_EQ(test::FormControl<QComboBox>(dialog, "cbData")->itemText(0), "Items");
}

TEST_F(LabellingDialog, CsvCheckAndFieldTypesChangeTheDocumentAtOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString csv = dir.filePath(QStringLiteral("parts.csv"));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("qty;name\n3;bolt\n");
    // Closing flushes the two lines to disk before the dialog reads the file.
    file.close();
    fLabel.Data()->SetDataSel(QStringLiteral("CsvFile"));
    TfLabelling dialog;
    Open(dialog);
    test::FormControl<QTabWidget>(dialog, "PageLab")->setCurrentIndex(2);
    auto* fileName = test::FormControl<QLineEdit>(dialog, "butEdCsvFile");
    auto* check = test::FormControl<QPushButton>(dialog, "butCheckCsv");
    test::FormControl<QComboBox>(dialog, "cbSeparator")->setCurrentIndex(0);
    {
        const auto watch = Answer({});
        // A file that is missing must be reported and must not leave a data source behind, hence
        // the empty list below.
        TypeOver(*fileName, dir.filePath(QStringLiteral("missing.csv")));
        QTest::mouseClick(check, Qt::LeftButton);
    }
    ASSERT_EQ(fMessages.size(), 1);
    EXPECT_TRUE(fMessages[0].startsWith(QStringLiteral("File does not exist")))
        << fMessages[0].toStdString();
    EXPECT_EQ(test::FormControl<QComboBox>(dialog, "cbData")->count(), 0);

    TypeOver(*fileName, csv);
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_EQ(test::FormControl<QComboBox>(dialog, "cbData")->currentText(), "CsvFile");
    auto* grid = test::FormControl<QTableWidget>(dialog, "sgFields");
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 0)->text(), "qty");
    // Columns start out as String, even qty, whose value 3 looks like a number; the type is left
    // to the user.
    EXPECT_EQ(grid->item(0, 1)->text(), "String");
    // No field is an Integer yet, so none is offered for repeating; qty appears here once its type
    // is changed below.
    EXPECT_EQ(test::FormControl<QComboBox>(dialog, "cbFieldRepeat")->count(), 0);

    // The chooser opens over a type cell only, and a choice reaches the document at once.
    auto* types = test::FormControl<QComboBox>(dialog, "cbFieldTypes");
    // An item view takes its mouse events on the viewport, and visualItemRect gives positions in
    // the viewport's coordinates.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(0, 0)).center());
    EXPECT_FALSE(types->isVisible());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(0, 1)).center());
    ASSERT_TRUE(types->isVisible());
    EXPECT_EQ(types->currentText(), "String");
    // One key is enough: it picks the entry beginning with "I", and the choice closes the chooser.
    QTest::keyClicks(types, QStringLiteral("I"));
    EXPECT_FALSE(types->isVisible());
    EXPECT_EQ(grid->item(0, 1)->text(), "Integer");
    const TQDXDatasetItem* source = fLabel.Data()->GetDataset(QStringLiteral("CsvFile"));
    // Asserted because the field list is read through this pointer next. The dialog is still open
    // at this point, so the new type got there without OK.
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Fields().GetItem(0)->FieldType(), TQDXFieldType::ftInt);
    EXPECT_EQ(test::FormControl<QComboBox>(dialog, "cbFieldRepeat")->itemText(0), "qty");
}

} // namespace
} // namespace qdx::vcl
