// The dimension-styles dialog, driven through its controls, and its sample drawing.

#include "answer_yes.h"
#include "modal_watch.h"
#include "runtime/model/dim_style.h"
#include "support/visual/gui.h"
#include "visual/component/label_vcl.h"
#include "visual/controls/spin_edit_float.h"
#include "visual/dialogs/dim_styles_dialog.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFrame>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

// The dialog gets the label only when Open runs, so a test prepares its styles first and calls
// Open afterwards. The dialog is declared last and so is destroyed before the label it was given.
class DimStylesDialog : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGui();
        fLabel.SetEditorMode(TQDXEditorMode::emDrawing);
    }
    TQDXDimStyle& Active() { return *fLabel.GetActiveDimStyle(); }
    void Open() {
        fDialog.Ini(&fLabel);
        fDialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fDialog));
    }
    // Selecting all makes the first key replace the old value. The keys arrive one by one and no
    // Return follows, so a test sees what the spin shows straight after typing.
    static void Type(TQDXSpinEditFloat* aSpin, const char* aText) {
        aSpin->setFocus();
        aSpin->selectAll();
        QTest::keyClicks(aSpin, aText);
    }

    // Widgets need the application before the members are made.
    bool fGui = (test::UseGui(), true);
    test::TLocaleGuard fLocale{QLocale(QLocale::English, QLocale::UnitedStates)};
    TQDXLabelVCL fLabel;
    TfDimStls fDialog;
};

TEST_F(DimStylesDialog, SpinsShowTheValueTheStyleKept) {
    struct TClampCase {
        const char* fName;
        float fGap; // the gap before typing
        TQDXSpinEditFloat* (TfDimStls::*fSpin)() const;
        const char* fTyped;
        const char* fShown;
        const char* fGapShown;
    };
    // The gap may be at most the size less 1. A new style has size 5, so typing 20 as the gap
    // leaves 4.00, and typing 3 as the size pulls a gap of 4 down to 2.00. The arrow opening is
    // held within 4 to 22 and leaves the gap alone.
    const TClampCase cases[] = {
        {"extension size above 25", 1.5f, &TfDimStls::seExtSize, "30", "25.00", "1.50"},
        {"gap above size less 1", 1.5f, &TfDimStls::seExtGap, "20", "4.00", "4.00"},
        {"size lowers the gap", 4, &TfDimStls::seExtSize, "3", "3.00", "2.00"},
        {"arrow opening below 4", 1.5f, &TfDimStls::seArrowOpen, "3", "4", "1.50"},
        {"arrow opening above 22", 1.5f, &TfDimStls::seArrowOpen, "30", "22", "1.50"},
    };
    for (const TClampCase& c : cases) {
        // Each case gets its own label and dialog, because an edit changes the style and would
        // leak into the next case.
        TQDXLabelVCL label;
        label.GetActiveDimStyle()->SetExtGap(c.fGap);
        TfDimStls dialog;
        dialog.Ini(&label);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        Type((dialog.*c.fSpin)(), c.fTyped);
        EXPECT_EQ((dialog.*c.fSpin)()->text(), c.fShown) << c.fName;
        EXPECT_EQ(dialog.seExtGap()->text(), c.fGapShown) << c.fName;
        // The style must hold the limited number too, not just the spin. toFloat reads the text
        // with a decimal point whatever the locale.
        EXPECT_FLOAT_EQ(label.GetActiveDimStyle()->GetExtGap(), dialog.seExtGap()->text().toFloat())
            << c.fName;
    }
}

TEST_F(DimStylesDialog, LoadingMarksNoStyleChanged) {
    TQDXDimStyle& style = Active();
    style.SetFontHeight(3.3f);
    style.SetPrefix("L=");
    style.SetTextPos(TQDXTextPos::tpMiddle);
    style.SetHeadType(TQDXTermType::ttCross);
    // The constructor adds the style to the label, so the pointer is not kept here and the style
    // is reached as GetDimStyle(2). Numbers start at 1.
    new TQDXDimStyle(&fLabel, "Second", 0xFF808080, 0xFF808080, true, false);
    // The setters above must have marked the style, or the check after Open would prove nothing:
    // opening clears the mark, and filling the controls must not set it again.
    ASSERT_TRUE(style.Changed());
    Open();
    EXPECT_FALSE(fLabel.GetDimStyle(1)->Changed());
    EXPECT_FALSE(fLabel.GetDimStyle(2)->Changed());
    EXPECT_EQ(fDialog.seFontHeight()->text(), "3.30");
    EXPECT_EQ(fDialog.edPrefix()->text(), "L=");
    EXPECT_EQ(fDialog.cbPosText()->currentIndex(), 2);
    EXPECT_EQ(fDialog.cbPosText()->count(), 4);
    EXPECT_EQ(fDialog.cbHeadType()->count(), 12);
    EXPECT_EQ(fDialog.cbHeadType()->currentIndex(), 11);
    EXPECT_EQ(fDialog.cbLineType()->count(), 12);
    EXPECT_EQ(fDialog.cbDimStyles()->count(), 2);
    EXPECT_EQ(fDialog.windowTitle(), "Dimension styles");
}

TEST_F(DimStylesDialog, EditsGoToTheActiveStyle) {
    Open();
    QTest::keyClicks(fDialog.edSuffix(), " mm");
    QTest::mouseClick(fDialog.SBColBold(), Qt::LeftButton);
    // The expected type is a cast of the same number, so the rows of the box must keep the order
    // of TQDLineType.
    fDialog.cbLineType()->setCurrentIndex(3);
    EXPECT_EQ(Active().Suffix(), " mm");
    EXPECT_TRUE(Active().Bold());
    EXPECT_EQ(Active().DimLineType(), static_cast<TQDLineType>(3));
    EXPECT_TRUE(Active().Changed());
    EXPECT_TRUE(fDialog.Sample().fTexts.value(0).endsWith(" mm"));
}

TEST_F(DimStylesDialog, ASwatchTakesAnOpaqueColour) {
    Open();
    test::TModalWatch watch([](QWidget* aModal) {
        if (auto* colors = qobject_cast<QColorDialog*>(aModal)) {
            colors->setCurrentColor(QColor(10, 20, 30, 40));
            colors->accept();
        }
    });
    QTest::mouseClick(fDialog.shDimColor(), Qt::LeftButton);
    // The chosen alpha of 40 is replaced by FF, while 10, 20 and 30 appear as 0A, 14 and 1E.
    EXPECT_EQ(Active().DimColor(), 0xFF0A141Eu);
    EXPECT_EQ(fDialog.shDimColor()->palette().color(QPalette::Window), QColor(10, 20, 30));
}

TEST_F(DimStylesDialog, PickingAStyleShowsIt) {
    auto* second = new TQDXDimStyle(&fLabel, "Second", 0xFF808080, 0xFF808080, true, false);
    second->SetPrefix("S");
    Open();
    // The second style was made with false as the last argument, so the first one is still active
    // and one step down reaches the second.
    QTest::keyClick(fDialog.cbDimStyles(), Qt::Key_Down);
    EXPECT_EQ(fLabel.GetActiveDimStyle(), second);
    EXPECT_EQ(fDialog.edPrefix()->text(), "S");
    EXPECT_EQ(fLabel.GetDimStyle(1)->Name(), "Default");
    // Typing in the box renames the active style.
    fDialog.cbDimStyles()->lineEdit()->selectAll();
    QTest::keyClicks(fDialog.cbDimStyles()->lineEdit(), "Renamed");
    QTest::keyClick(fDialog.cbDimStyles()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(second->Name(), "Renamed");
    EXPECT_FALSE(second->Changed());
    // An editable combo box can add typed text as a new row on Return. The count shows that the
    // row was renamed instead.
    EXPECT_EQ(fDialog.cbDimStyles()->count(), 2);
}

TEST_F(DimStylesDialog, TheFirstStyleCannotBeDeleted) {
    Open();
    auto watch = test::TModalWatch::CloseMessageBoxes();
    QTest::mouseClick(fDialog.seDelStyle(), Qt::LeftButton);
    EXPECT_EQ(watch->Texts, QStringList{"Default style cannot be removed"});
    EXPECT_EQ(fLabel.GetDimStylesCount(), 1);
    EXPECT_EQ(fDialog.cbDimStyles()->count(), 1);
}

TEST_F(DimStylesDialog, DeletingAnotherStyleShowsTheFirst) {
    // Here the last argument is true and the new style is active from the start, so the delete
    // button acts on it and not on the first style.
    new TQDXDimStyle(&fLabel, "Second", 0xFF808080, 0xFF808080, true, true);
    Open();
    auto answers = test::AnswerYes();
    QTest::mouseClick(fDialog.seDelStyle(), Qt::LeftButton);
    EXPECT_EQ(answers->Texts, QStringList{"Delete selected style?"});
    EXPECT_EQ(fLabel.GetDimStylesCount(), 1);
    EXPECT_EQ(fDialog.cbDimStyles()->count(), 1);
    EXPECT_EQ(fDialog.cbDimStyles()->currentIndex(), 0);
}

TEST_F(DimStylesDialog, AddingNeedsAName) {
    Open();
    for (const char* name : {"", "Fine"}) {
        // A new watch in each round enters that round's name. The empty one must add nothing, so
        // the two rounds leave the default style and Fine.
        test::TModalWatch watch([name](QWidget* aModal) {
            if (auto* input = qobject_cast<QInputDialog*>(aModal)) {
                input->setTextValue(name);
                input->accept();
            }
        });
        QTest::mouseClick(fDialog.seAddStyle(), Qt::LeftButton);
    }
    ASSERT_EQ(fLabel.GetDimStylesCount(), 2);
    EXPECT_EQ(Active().Name(), "Fine");
    EXPECT_EQ(Active().DimColor(), 0xFF808080u);
    EXPECT_EQ(fDialog.cbDimStyles()->count(), 2);
    EXPECT_EQ(fDialog.cbDimStyles()->currentText(), "Fine");
}

TEST_F(DimStylesDialog, MiddleRemoveBreaksAllButTheSlantedLine) {
    TQDXDimStyle& style = Active();
    style.SetDimPenWidth(0.5f);
    style.SetDimColor(0xFF0000FF);
    // An invisible text leaves the line's pixels to be seen.
    style.SetFontColor(0x00FFFFFF);
    style.SetTextPos(TQDXTextPos::tpMiddleRemove);
    Open();
    const TDimSample& sample = fDialog.Sample();
    EXPECT_EQ(sample.fTop.size(), 2);
    EXPECT_EQ(sample.fBottom.size(), 2);
    EXPECT_EQ(sample.fLeft.size(), 2);
    ASSERT_EQ(sample.fSlanted.size(), 1);
    EXPECT_GT(sample.fTop[1].p1().x() - sample.fTop[0].p2().x(), 10);
    EXPECT_GT(std::abs(sample.fLeft[1].p1().y() - sample.fLeft[0].p2().y()), 10);
    const QImage image = fDialog.SampleImage();
    // The top line's middle: the extension size less the gap above the shape, 8 px a mm.
    const QPoint topMiddle(270, 170 - 28);
    // 28 px at 8 px a mm is 3.5 mm, the size of 5 less a gap of 1.5, which puts the point at y
    // 142. White there means the line is really broken.
    EXPECT_EQ(image.pixelColor(topMiddle), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(sample.fSlanted[0].center().toPoint()), QColor(Qt::blue));

    // With tpMiddle the line is drawn in one piece, so the very same pixel turns blue.
    fDialog.cbPosText()->setCurrentIndex(static_cast<int>(TQDXTextPos::tpMiddle));
    EXPECT_EQ(fDialog.Sample().fTop.size(), 1);
    EXPECT_EQ(fDialog.SampleImage().pixelColor(topMiddle), QColor(Qt::blue));
}

TEST_F(DimStylesDialog, SampleTextsWithoutAFormat) {
    Open();
    EXPECT_EQ(fDialog.Sample().fTexts, (QStringList{"70", "119", "62", "50"}));
    struct TTextCase {
        const char* fFormat;
        double fValue;
        const char* fText;
    };
    // An empty format drops the fraction of 70.2 but writes 62 as 62.0. The format 0.00 gives two
    // places, and # rounds 118.8 to 119.
    const TTextCase cases[] = {
        {"", 70.2, "70"}, {"", 62, "62.0"}, {"0.00", 70.2, "70.20"}, {"#", 118.8, "119"}};
    for (const TTextCase& c : cases) {
        Active().SetFormat(c.fFormat);
        EXPECT_EQ(DimSampleText(Active(), c.fValue), c.fText) << c.fFormat;
    }
    Active().SetFormat("0.0");
    Active().SetPrefix("L=");
    Active().SetSuffix(" mm");
    EXPECT_EQ(DimSampleText(Active(), 70.2), "L=70.2 mm");
}

} // namespace
} // namespace qdx::vcl
