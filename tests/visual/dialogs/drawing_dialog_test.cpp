// The drawing setup dialog, driven through its controls on drawings and flowcharts.

#include "modal_watch.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "support/visual/gui.h"
#include "visual/component/label_vcl.h"
#include "visual/controls/spin_edit_float.h"
#include "visual/dialogs/drawing_dialog.h"
#include "visual/dialogs/setup_write_back.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

// Finds the spin by its object name and widens its value, so that it can be compared as a double.
double DrawValue(const QDialog& aDialog, const char* aName) {
    return static_cast<double>(test::FormControl<TQDXSpinEditFloat>(aDialog, aName)->GetValue());
}

class DrawingDialog : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGui();
        fLabel.SetEditorMode(TQDXEditorMode::emDrawing);
        TQDXMeasure& sheet = *fLabel.Measure();
        // Every test starts from an A4 drawing of 210 by 297 mm, the base of the areas and turned
        // sizes expected below.
        sheet.SetPaperName(QStringLiteral("A4"));
        sheet.SetPaperSizeMM(210, 297);
        sheet.SetTitle(QStringLiteral("Pump house"));
        sheet.SetNote(QStringLiteral("Line 1\nLine 2"));
    }

    TQDXLabelVCL fLabel;
};

TEST_F(DrawingDialog, CoveredAreaInTheDocumentsUnitAndLocale) {
    struct TCase {
        TQDXUnits unit;
        int32_t scale;
        QLocale locale;
        const char* text;
    };
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The area is the paper size times the scale, in the document's unit: 210 mm at scale 100 is
    // 21,000 mm or 21.00 m, and at 50000 it is 10,500.00 m. In inches, 210 / 25.4 gives 8.27.
    const TCase cases[] = {
        {TQDXUnits::unM, 100, english, "Drawing Area: 21.00 m x 29.70 m"},
        {TQDXUnits::unM, 50000, english, "Drawing Area: 10,500.00 m x 14,850.00 m"},
        {TQDXUnits::unM, 50000, QLocale(QLocale::German, QLocale::Germany),
         "Drawing Area: 10.500,00 m x 14.850,00 m"},
        {TQDXUnits::unMM, 2, english, "Drawing Area: 420.00 mm x 594.00 mm"},
        // Centimetres and inches convert like every other unit.
        {TQDXUnits::unCM, 10, english, "Drawing Area: 210.00 cm x 297.00 cm"},
        {TQDXUnits::unINCH, 1, english, "Drawing Area: 8.27 inch x 11.69 inch"},
    };
    for (const TCase& c : cases) {
        // Must come before Ini, which writes the area text. The locale picks the group and decimal
        // marks.
        const test::TLocaleGuard locale(c.locale);
        fLabel.SetUnits(c.unit);
        fLabel.Measure()->SetDrawScale(c.scale);
        TfDrawing dialog;
        dialog.Ini(&fLabel);
        EXPECT_EQ(test::FormControl<QLabel>(dialog, "labDrawArea")->text(), c.text) << c.text;
        EXPECT_DOUBLE_EQ(DrawValue(dialog, "seScale"), c.scale);
    }
}

TEST_F(DrawingDialog, ScaleFollowsTheFieldWithinItsLimits) {
    const test::TLocaleGuard locale(QLocale(QLocale::English, QLocale::UnitedStates));
    fLabel.SetUnits(TQDXUnits::unM);
    TfDrawing dialog;
    dialog.Ini(&fLabel);
    dialog.show();
    // The same control is fetched as a line edit here for typing and as the float spin below for
    // its limits.
    auto* scale = test::FormControl<QLineEdit>(dialog, "seScale");
    scale->setFocus();
    scale->selectAll();
    QTest::keyClicks(scale, QStringLiteral("100"));
    // No Return and no change of focus comes first, so the area has to follow the typing itself.
    EXPECT_EQ(test::FormControl<QLabel>(dialog, "labDrawArea")->text(),
              "Drawing Area: 21.00 m x 29.70 m");
    EXPECT_EQ(test::FormControl<TQDXSpinEditFloat>(dialog, "seScale")->MaxValue(), 50000);
    EXPECT_EQ(test::FormControl<TQDXSpinEditFloat>(dialog, "seScale")->MinValue(), 1);
    EXPECT_EQ(test::FormControl<QLineEdit>(dialog, "edTitle")->text(), "Pump house");
    EXPECT_EQ(test::FormControl<QPlainTextEdit>(dialog, "memNote")->toPlainText(),
              "Line 1\nLine 2");
    // The paper size stays in mm although the document's unit is the metre.
    EXPECT_EQ(test::FormControl<QLabel>(dialog, "labUnitWidth")->text(), "mm");
}

TEST_F(DrawingDialog, FlowchartsShowNoScaleNorArea) {
    fLabel.SetEditorMode(TQDXEditorMode::emFlowChart);
    TfDrawing dialog;
    dialog.Ini(&fLabel);
    // The dialog is not shown in this test, so isVisible would be false for every control.
    // isVisibleTo tells whether a control would appear along with the dialog.
    for (const char* name : {"seScale", "labScale", "labDrawArea"})
        EXPECT_FALSE(test::FormControl(dialog, name)->isVisibleTo(&dialog)) << name;
    EXPECT_TRUE(test::FormControl<QLabel>(dialog, "labDrawArea")->text().isEmpty());
}

TEST_F(DrawingDialog, PaperAndOrientation) {
    TfDrawing dialog;
    dialog.Ini(&fLabel);
    dialog.show();
    auto* papers = test::FormControl<QComboBox>(dialog, "cbPapers");
    EXPECT_EQ(papers->currentText(), "A4");
    // The size of a paper from the table is fixed, so its fields are locked until User is chosen.
    EXPECT_FALSE(test::FormControl(dialog, "sePaperWidth")->isEnabled());
    // A table paper swaps with the orientation too.
    QTest::mouseClick(test::FormControl<QRadioButton>(dialog, "RaBuHor"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(DrawValue(dialog, "sePaperWidth"), 297);
    EXPECT_DOUBLE_EQ(DrawValue(dialog, "sePaperHeight"), 210);
    // The landscape choice outlasts the change of paper: Letter, 215.9 by 279.4 mm upright, comes
    // in already turned.
    papers->setCurrentIndex(papers->findText(QStringLiteral("LETTER")));
    EXPECT_NEAR(DrawValue(dialog, "sePaperWidth"), 279.4, 1e-9);
    EXPECT_NEAR(DrawValue(dialog, "sePaperHeight"), 215.9, 1e-9);
    QTest::mouseClick(test::FormControl<QRadioButton>(dialog, "RaBuVer"), Qt::LeftButton);
    EXPECT_NEAR(DrawValue(dialog, "sePaperWidth"), 215.9, 1e-9);
    // User brings no size of its own: it keeps the last one and opens the fields for editing.
    papers->setCurrentIndex(papers->findText(QStringLiteral("User")));
    EXPECT_TRUE(test::FormControl(dialog, "sePaperWidth")->isEnabled());
    EXPECT_NEAR(DrawValue(dialog, "sePaperWidth"), 215.9, 1e-9);
    // Nothing reaches the document before the opener writes the controls back.
    EXPECT_EQ(fLabel.PrintInfo()->Orientation(), TPrinterOrientation::poPortrait);
    EXPECT_EQ(fLabel.Measure()->PaperName(), "A4");
}

TEST_F(DrawingDialog, TurnedTablePaperReachesTheDocumentTurned) {
    TfDrawing dialog;
    dialog.Ini(&fLabel);
    dialog.show();
    auto* papers = test::FormControl<QComboBox>(dialog, "cbPapers");
    papers->setCurrentIndex(papers->findText(QStringLiteral("A3")));
    QTest::mouseClick(test::FormControl<QRadioButton>(dialog, "RaBuHor"), Qt::LeftButton);
    QTest::mouseClick(test::FormControl<QPushButton>(dialog, "butOK"), Qt::LeftButton);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // Ok closes the dialog with Accepted, and this separate call then copies the controls into the
    // document.
    WriteBackDrawing(fLabel, dialog);
    EXPECT_EQ(fLabel.Measure()->PaperName(), "A3");
    EXPECT_FLOAT_EQ(fLabel.Measure()->GetPaperWidth(), 420);
    EXPECT_FLOAT_EQ(fLabel.Measure()->GetPaperHeight(), 297);
    EXPECT_EQ(fLabel.PrintInfo()->Orientation(), TPrinterOrientation::poLandscape);
}

// Mended: reopened on A3 turned, the area read height by width while the fields read width
// and height.
TEST_F(DrawingDialog, ReopenedTheAreaLineFollowsTheFields) {
    const test::TLocaleGuard locale(QLocale(QLocale::English, QLocale::UnitedStates));
    {
        // The first dialog lives in its own block, so the second one has to learn the paper from
        // the document.
        TfDrawing dialog;
        dialog.Ini(&fLabel);
        auto* papers = test::FormControl<QComboBox>(dialog, "cbPapers");
        papers->setCurrentIndex(papers->findText(QStringLiteral("A3")));
        QTest::mouseClick(test::FormControl<QRadioButton>(dialog, "RaBuHor"), Qt::LeftButton);
        // Ok is not pressed: the write-back reads the controls and does not need an accepted
        // dialog.
        WriteBackDrawing(fLabel, dialog);
    }
    TfDrawing reopened;
    reopened.Ini(&fLabel);
    EXPECT_TRUE(test::FormControl<QRadioButton>(reopened, "RaBuHor")->isChecked());
    // The stored size is already turned. Swapping it once more for landscape would give 297 by
    // 420.
    EXPECT_DOUBLE_EQ(DrawValue(reopened, "sePaperWidth"), 420);
    EXPECT_DOUBLE_EQ(DrawValue(reopened, "sePaperHeight"), 297);
    EXPECT_EQ(test::FormControl<QLabel>(reopened, "labDrawArea")->text(),
              "Drawing Area: 420.00 mm x 297.00 mm");
}

TEST_F(DrawingDialog, OkRefusesAScaleOfZeroAndAnEmptyName) {
    const test::TLocaleGuard english(QLocale(QLocale::English, QLocale::UnitedStates));
    TfDrawing dialog;
    dialog.Ini(&fLabel);
    dialog.show();
    // Qt gives keyboard focus only within the active window, so setFocus below needs this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* scale = test::FormControl<TQDXSpinEditFloat>(dialog, "seScale");
    scale->setFocus();
    scale->selectAll();
    QTest::keyClicks(scale, "0");
    // One watch serves both refusals and gathers their texts, hence the sizes 1 and then 2. It
    // must be in place before Ok is clicked, as a modal message box blocks until it is closed.
    const auto watch = test::TModalWatch::CloseMessageBoxes();
    auto* ok = test::FormControl<QPushButton>(dialog, "butOK");
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(watch->Texts.size(), 1);
    // Typing does not limit this spin: the 0 stays in the field until Ok turns it down.
    EXPECT_EQ(watch->Texts.at(0), u"\u201CDrawing scale\u201D: 0 is out of range. Type a whole "
                                  u"number from 1 to 50000.");
    // The scale has to be valid again, so that the empty name is the one thing left for Ok to
    // refuse.
    scale->selectAll();
    QTest::keyClicks(scale, "20");
    test::FormControl<QLineEdit>(dialog, "edName")->clear();
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(watch->Texts.size(), 2);
    EXPECT_TRUE(watch->Texts.at(1).endsWith("The text cannot be empty"));
}

} // namespace
} // namespace qdx::vcl
