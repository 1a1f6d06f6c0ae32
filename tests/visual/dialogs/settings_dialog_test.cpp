/*
 * Checks the editor's settings dialog in both directions. Some tests fill a dialog directly with
 * Ini and read its controls; the others click the editor's settings button, work the modal dialog
 * from inside a watch, and then look at what reached the editor, its rulers and grid, and the
 * label's settings. Controls are found by name through a small form structure. The colours waiting
 * in the fixture are used up in the order the swatches are pressed, so a test has to queue one for
 * each press before it opens the dialog.
 */
#include "modal_watch.h"
#include "support/visual/gui.h"

#include "runtime/core/msg.h"
#include "runtime/model/measure.h"
#include "runtime/model/settings.h"
#include "visual/component/label_vcl.h"
#include "visual/controls/spin_edit_float.h"
#include "visual/editor/editor.h"
#include "visual/editor/settings_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <deque>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

// The dialog's controls, found by their names.
struct TSettingsForm {
    // The strings are the object names of the dialog's controls, so renaming a control there means
    // changing it here. The form only keeps pointers to widgets the dialog owns and must not be
    // used after the dialog is gone. Building one is a plain lookup, which is why some tests make
    // a new one for each press.
    explicit TSettingsForm(const QWidget& aDialog) {
        ckRightRuler = test::FormControl<QCheckBox>(aDialog, "ckRightRuler");
        ckLeftRuler = test::FormControl<QCheckBox>(aDialog, "ckLeftRuler");
        ckTopRuler = test::FormControl<QCheckBox>(aDialog, "ckTopRuler");
        ckBottomRuler = test::FormControl<QCheckBox>(aDialog, "ckBottomRuler");
        cbShowSizes = test::FormControl<QCheckBox>(aDialog, "cbShowSizes");
        cbShowRefLines = test::FormControl<QCheckBox>(aDialog, "cbShowRefLines");
        cbShowAlignLines = test::FormControl<QCheckBox>(aDialog, "cbShowAlignLines");
        ckOrtoLines = test::FormControl<QCheckBox>(aDialog, "ckOrtoLines");
        ckSnap = test::FormControl<QCheckBox>(aDialog, "ckSnap");
        ckEndPoint = test::FormControl<QCheckBox>(aDialog, "ckEndPoint");
        ckMiddlePoint = test::FormControl<QCheckBox>(aDialog, "ckMiddlePoint");
        ckCenterPoint = test::FormControl<QCheckBox>(aDialog, "ckCenterPoint");
        ckTangentPoint = test::FormControl<QCheckBox>(aDialog, "ckTangentPoint");
        ckPerpendicularPoint = test::FormControl<QCheckBox>(aDialog, "ckPerpendicularPoint");
        ckPoint = test::FormControl<QCheckBox>(aDialog, "ckPoint");
        ckRefSymbol = test::FormControl<QCheckBox>(aDialog, "ckRefSymbol");
        ckCrossPoint = test::FormControl<QCheckBox>(aDialog, "ckCrossPoint");
        rbGridPoints = test::FormControl<QRadioButton>(aDialog, "rbGridPoints");
        rbGridLines = test::FormControl<QRadioButton>(aDialog, "rbGridLines");
        RGrid = test::FormControl<QGroupBox>(aDialog, "RGrid");
        gbLineTerm = test::FormControl<QGroupBox>(aDialog, "gbLineTerm");
        // The colour swatches are plain frames, so their colour is read with
        // TfSettings::SwatchColour and changed by pressing them.
        shSizeColor = test::FormControl<QFrame>(aDialog, "shSizeColor");
        shRefLinesColor = test::FormControl<QFrame>(aDialog, "shRefLinesColor");
        shAlignLinesColor = test::FormControl<QFrame>(aDialog, "shAlignLinesColor");
        shAlignTextColor = test::FormControl<QFrame>(aDialog, "shAlignTextColor");
        shpGridColor = test::FormControl<QFrame>(aDialog, "shpGridColor");
        shpUnitColor = test::FormControl<QFrame>(aDialog, "shpUnitColor");
        shpTermColor = test::FormControl<QFrame>(aDialog, "shpTermColor");
        shpFillTermColor = test::FormControl<QFrame>(aDialog, "shpFillTermColor");
        SEGap = test::FormControl<QSpinBox>(aDialog, "SEGap");
        seGridX = test::FormControl<TQDXSpinEditFloat>(aDialog, "seGridX");
        seGridY = test::FormControl<TQDXSpinEditFloat>(aDialog, "seGridY");
        seMoveX = test::FormControl<TQDXSpinEditFloat>(aDialog, "seMoveX");
        seMoveY = test::FormControl<TQDXSpinEditFloat>(aDialog, "seMoveY");
        spinEdTermSize = test::FormControl<TQDXSpinEditFloat>(aDialog, "spinEdTermSize");
        butOK = test::FormControl<QPushButton>(aDialog, "butOK");
        butCancel = test::FormControl<QPushButton>(aDialog, "butCancel");
    }
    QCheckBox* ckRightRuler = nullptr;
    QCheckBox* ckLeftRuler = nullptr;
    QCheckBox* ckTopRuler = nullptr;
    QCheckBox* ckBottomRuler = nullptr;
    QCheckBox* cbShowSizes = nullptr;
    QCheckBox* cbShowRefLines = nullptr;
    QCheckBox* cbShowAlignLines = nullptr;
    QCheckBox* ckOrtoLines = nullptr;
    QCheckBox* ckSnap = nullptr;
    QCheckBox* ckEndPoint = nullptr;
    QCheckBox* ckMiddlePoint = nullptr;
    QCheckBox* ckCenterPoint = nullptr;
    QCheckBox* ckTangentPoint = nullptr;
    QCheckBox* ckPerpendicularPoint = nullptr;
    QCheckBox* ckPoint = nullptr;
    QCheckBox* ckRefSymbol = nullptr;
    QCheckBox* ckCrossPoint = nullptr;
    QRadioButton* rbGridPoints = nullptr;
    QRadioButton* rbGridLines = nullptr;
    QGroupBox* RGrid = nullptr;
    QGroupBox* gbLineTerm = nullptr;
    QFrame* shSizeColor = nullptr;
    QFrame* shRefLinesColor = nullptr;
    QFrame* shAlignLinesColor = nullptr;
    QFrame* shAlignTextColor = nullptr;
    QFrame* shpGridColor = nullptr;
    QFrame* shpUnitColor = nullptr;
    QFrame* shpTermColor = nullptr;
    QFrame* shpFillTermColor = nullptr;
    QSpinBox* SEGap = nullptr;
    TQDXSpinEditFloat* seGridX = nullptr;
    TQDXSpinEditFloat* seGridY = nullptr;
    TQDXSpinEditFloat* seMoveX = nullptr;
    TQDXSpinEditFloat* seMoveY = nullptr;
    TQDXSpinEditFloat* spinEdTermSize = nullptr;
    QPushButton* butOK = nullptr;
    QPushButton* butCancel = nullptr;
};

// An editor bound to a label, and a watch that drives the settings dialog the editor opens.
class EditorSettings : public ::testing::Test {
protected:
    // The label gets its size and is bound to the editor before the window is shown. A test can
    // therefore change settings or open the dialog straight away.
    EditorSettings() {
        fLabel.Measure()->SetLabelSizeMM(100, 100);
        fEditor.resize(600, 400);
        fEditor.SetKestro(&fLabel);
        fEditor.show();
    }
    // The loaded texts belong to TQDXMsg and not to the fixture, so a language file read by one
    // test would still be in force in the next, where English captions are compared. Doing this in
    // the destructor covers a test that stops early at a failed assertion too.
    ~EditorSettings() override { TQDXMsg::LoadResources(QString()); }

    // Opens the dialog with the editor's settings button and runs aDrive on it once; colour dialogs
    // it opens take the colours of fColours in turn.
    void Exchange(const std::function<void(TfSettings&)>& aDrive) {
        // A timer does not fire again while its handler runs, so the colour dialogs opened
        // from inside the drive are answered by a watch of their own.
        test::TModalWatch colours([&](QWidget* aModal) {
            if (auto* dialog = qobject_cast<QColorDialog*>(aModal)) {
                // A colour dialog without a waiting colour means that more swatches were pressed
                // than the test planned for.
                ASSERT_FALSE(fColours.empty());
                dialog->setCurrentColor(fColours.front());
                fColours.pop_front();
                dialog->accept();
            }
        });
        // The watch may meet the same dialog again if the drive leaves it open. The flag is set
        // before the drive starts, so the drive runs once at most.
        bool driven = false;
        test::TModalWatch settings([&](QWidget* aModal) {
            if (auto* dialog = qobject_cast<TfSettings*>(aModal); dialog && !driven) {
                driven = true;
                aDrive(*dialog);
            }
        });
        // Both watches have to be in place by now: the dialog is modal, so this click returns only
        // after the drive has closed it.
        QTest::mouseClick(fEditor.SettingsButton(), Qt::LeftButton);
        // If the button opened nothing, the checks inside the drive would be skipped without a
        // trace; this makes that a failure.
        EXPECT_TRUE(driven);
        // The dialog is gone once the exchange is over.
        EXPECT_TRUE(fEditor.findChildren<TfSettings*>().isEmpty());
    }
    // A check box takes clicks on its box and text only: the press goes near the left edge.
    static void Press(QWidget* aControl) {
        QTest::mouseClick(aControl, Qt::LeftButton, {}, QPoint(6, aControl->height() / 2));
    }
    // Selecting everything first makes the typed text replace the old value. This takes the path
    // of a user's keystrokes, where SetValue sets the number directly.
    static void TypeInto(TQDXSpinEditFloat* aSpin, const char* aText) {
        aSpin->setFocus();
        aSpin->selectAll();
        QTest::keyClicks(aSpin, aText);
    }
    // Static and with the signature of a drive, so it can be handed to Exchange as it is when a
    // test only wants to confirm.
    static void Ok(TfSettings& aDialog) { Press(TSettingsForm(aDialog).butOK); }

    // Members are built in the order they are declared: the application first, then the locale,
    // then the label and the editor, which is a widget. Moving this line down would create widgets
    // too early.
    bool fGui = (test::UseGui(), true);
    // The tests type numbers such as "2.5", so the locale is fixed to one with a decimal point,
    // whatever the machine uses.
    test::TLocaleGuard fLocale{QLocale(QLocale::English, QLocale::UnitedStates)};
    TQDXLabelVCL fLabel;
    TQDXEditor fEditor;
    std::deque<QColor> fColours;
};

TEST_F(EditorSettings, TheDialogShowsEverySetting) {
    fEditor.Rulers()->SetVisible({TQDXShowRuler::rvRight, TQDXShowRuler::rvTop});
    fEditor.SetOrtoLines(true);
    fEditor.SetGap(12);
    // snGrid is shown by the general box ckSnap, while the other options have a box each. The end
    // point is left out so that an unchecked box is tested too.
    fEditor.SetSnap({TQDXSnap::snGrid, TQDXSnap::snCross, TQDXSnap::snPoint});
    fEditor.Grid()->SetIncX(2.5f);
    fEditor.Grid()->SetStyle(TQDXGridDraw::gdLines);
    fEditor.Grid()->SetStepColor(QColor(1, 2, 3));
    fEditor.SetMoveY(4.0f);
    fEditor.Rulers()->SetShowSize(true);
    fEditor.SelectionColors()->SetAlignText(QColor(4, 5, 6));
    // The value is laid out as alpha, red, green, blue: 80 is a half-transparent alpha and FF0000
    // is red, hence the swatch of 255, 0, 0 below.
    fLabel.Settings()->SetTermColor(0x80FF0000u);
    TfSettings dialog;
    dialog.Ini(&fLabel, &fEditor);
    const TSettingsForm form(dialog);
    EXPECT_EQ(dialog.windowTitle(), u"Editor settings");
    EXPECT_EQ(form.ckOrtoLines->text(), u"Ortogonal Lines (F8)");
    EXPECT_EQ(form.RGrid->title(), u"Grid");
    EXPECT_EQ(form.gbLineTerm->title(), u"Start - end flow lines");
    EXPECT_TRUE(form.ckRightRuler->isChecked());
    EXPECT_FALSE(form.ckLeftRuler->isChecked());
    EXPECT_TRUE(form.ckTopRuler->isChecked());
    EXPECT_FALSE(form.ckBottomRuler->isChecked());
    EXPECT_TRUE(form.ckOrtoLines->isChecked());
    EXPECT_EQ(form.SEGap->value(), 12);
    EXPECT_EQ(form.SEGap->maximum(), 30);
    EXPECT_TRUE(form.ckSnap->isChecked());
    EXPECT_TRUE(form.ckCrossPoint->isChecked());
    EXPECT_TRUE(form.ckPoint->isChecked());
    EXPECT_FALSE(form.ckEndPoint->isChecked());
    EXPECT_DOUBLE_EQ(static_cast<double>(form.seGridX->Value()), 2.5);
    // Nothing above sets this step, the horizontal move or the terminator size; 10, 1 and 2.5 are
    // the values a new editor and label start with.
    EXPECT_DOUBLE_EQ(static_cast<double>(form.seGridY->Value()), 10.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(form.seMoveX->Value()), 1.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(form.seMoveY->Value()), 4.0);
    EXPECT_TRUE(form.rbGridLines->isChecked());
    EXPECT_EQ(TfSettings::SwatchColour(form.shpGridColor), QColor(1, 2, 3));
    EXPECT_EQ(TfSettings::SwatchColour(form.shAlignTextColor), QColor(4, 5, 6));
    EXPECT_TRUE(form.cbShowSizes->isChecked());
    EXPECT_FALSE(form.cbShowRefLines->isChecked());
    // The swatch shows the terminator colour without its alpha.
    EXPECT_EQ(TfSettings::SwatchColour(form.shpTermColor), QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(static_cast<double>(form.spinEdTermSize->Value()), 2.5);
    EXPECT_DOUBLE_EQ(static_cast<double>(form.spinEdTermSize->MinValue()), 0.5);
    EXPECT_DOUBLE_EQ(static_cast<double>(form.spinEdTermSize->MaxValue()), 10.0);
}

TEST_F(EditorSettings, AtDrawingScale50TheStepFieldsAreRealWorld) {
    // The drawing mode and the scale are both set before Ini, which is where the dialog works out
    // its values and limits.
    fLabel.SetEditorMode(TQDXEditorMode::emDrawing);
    fLabel.Measure()->SetDrawScale(50);
    TfSettings dialog;
    dialog.Ini(&fLabel, &fEditor);
    const TSettingsForm form(dialog);
    for (TQDXSpinEditFloat* grid : {form.seGridX, form.seGridY}) {
        // The limits are scaled like the value: 5 and 1000 at scale 50 stand for sheet steps of
        // 0.1 and 20.
        EXPECT_DOUBLE_EQ(static_cast<double>(grid->MinValue()), 5.0);
        EXPECT_DOUBLE_EQ(static_cast<double>(grid->MaxValue()), 1000.0);
        // A sheet step of 10 mm.
        EXPECT_DOUBLE_EQ(static_cast<double>(grid->Value()), 500.0);
    }
    for (TQDXSpinEditFloat* move : {form.seMoveX, form.seMoveY}) {
        // The editor's move limits are compared without a factor of 50, so they already are in the
        // unit of the field. The value is scaled: a move of 1 shows as 50. The comparison is in
        // float because the field holds a wider type than the editor returns.
        EXPECT_FLOAT_EQ(static_cast<float>(move->MinValue()), fEditor.MinMoveValue());
        EXPECT_FLOAT_EQ(static_cast<float>(move->MaxValue()), fEditor.MaxMoveValue());
        EXPECT_DOUBLE_EQ(static_cast<double>(move->Value()), 50.0);
    }
    // Typed values beyond the limits are held at them.
    form.seGridX->SetValue(2000);
    // 2000 falls to the upper limit of 1000, and the 1 set next rises to the lower limit of 5.
    EXPECT_DOUBLE_EQ(static_cast<double>(form.seGridX->Value()), 1000.0);
    form.seGridX->SetValue(1);
    EXPECT_DOUBLE_EQ(static_cast<double>(form.seGridX->Value()), 5.0);
}

TEST_F(EditorSettings, TheOrthoCaptionNamesItsKeyInAnotherLanguage) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("deutsch.lng"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The translated caption has no key name in it, so the "(F8)" expected below has to be
    // appended by the dialog.
    file.write("[Editor]\nediOrtoLines=Orthogonale Linien\nediSettings=Einstellungen\n");
    // Closing writes out the buffered text; the loader opens the file by its path and might
    // otherwise find it empty.
    file.close();
    // Loaded before the dialog is made, so that its captions are taken from the new texts.
    TQDXMsg::LoadResources(path);
    TfSettings dialog;
    dialog.Ini(&fLabel, &fEditor);
    EXPECT_EQ(TSettingsForm(dialog).ckOrtoLines->text(), u"Orthogonale Linien (F8)");
    EXPECT_EQ(dialog.windowTitle(), u"Einstellungen");
}

TEST_F(EditorSettings, CancelAfterPickingColoursChangesNothing) {
    fLabel.Settings()->SetTermColor(0x80FF0000u);
    const QColor step = fEditor.Grid()->StepColor();
    // One colour for each of the two swatches, in the order they are pressed: the grid first, then
    // the terminator.
    fColours = {QColor(10, 20, 30), QColor(40, 50, 60)};
    Exchange([&](TfSettings& aDialog) {
        Press(TSettingsForm(aDialog).shpGridColor);
        Press(TSettingsForm(aDialog).shpTermColor);
        Press(TSettingsForm(aDialog).ckSnap);
        Press(TSettingsForm(aDialog).ckLeftRuler);
        // Shows that the pick did reach the dialog; otherwise the unchanged values after Cancel
        // would prove nothing.
        EXPECT_EQ(TfSettings::SwatchColour(TSettingsForm(aDialog).shpGridColor),
                  QColor(10, 20, 30));
        Press(TSettingsForm(aDialog).butCancel);
    });
    EXPECT_TRUE(fColours.empty());
    EXPECT_EQ(fEditor.Grid()->StepColor(), step);
    // The alpha of 80 is intact, so the terminator colour was not written back even in its opaque
    // form.
    EXPECT_EQ(fLabel.Settings()->TermColor(), 0x80FF0000u);
    EXPECT_TRUE(fEditor.Snap().IsEmpty());
    // The left ruler is visible from the start, and the press that unchecked it was discarded.
    EXPECT_TRUE(fEditor.Rulers()->Visible().Contains(TQDXShowRuler::rvLeft));
}

TEST_F(EditorSettings, OkWritesEveryRow) {
    // Every value differs from what the dialog shows first.
    fColours = {QColor(1, 1, 1), QColor(2, 2, 2), QColor(3, 3, 3), QColor(4, 4, 4),
                QColor(5, 5, 5), QColor(6, 6, 6), QColor(7, 7, 7), QColor(8, 8, 8)};
    Exchange([&](TfSettings& aDialog) {
        const TSettingsForm form(aDialog);
        // A press toggles a check box, so each of them ends opposite to its first state. The top
        // ruler is not in the list because it is already on. The casts give the braces one common
        // type, which the loop needs for check boxes and a radio button together.
        for (QWidget* control :
             {static_cast<QWidget*>(form.ckRightRuler), static_cast<QWidget*>(form.ckLeftRuler),
              static_cast<QWidget*>(form.ckBottomRuler), static_cast<QWidget*>(form.cbShowSizes),
              static_cast<QWidget*>(form.cbShowRefLines),
              static_cast<QWidget*>(form.cbShowAlignLines), static_cast<QWidget*>(form.ckOrtoLines),
              static_cast<QWidget*>(form.ckSnap), static_cast<QWidget*>(form.ckEndPoint),
              static_cast<QWidget*>(form.ckMiddlePoint), static_cast<QWidget*>(form.ckCenterPoint),
              static_cast<QWidget*>(form.ckTangentPoint),
              static_cast<QWidget*>(form.ckPerpendicularPoint), static_cast<QWidget*>(form.ckPoint),
              static_cast<QWidget*>(form.ckRefSymbol), static_cast<QWidget*>(form.ckCrossPoint),
              static_cast<QWidget*>(form.rbGridPoints)})
            Press(control);
        // This order pairs the swatches with the queued colours: the size colour gets 1, 1, 1 and
        // the terminator fill, the last one, gets 8, 8, 8. Reordering either list breaks the
        // checks below.
        for (QWidget* swatch :
             {form.shSizeColor, form.shRefLinesColor, form.shAlignLinesColor, form.shAlignTextColor,
              form.shpGridColor, form.shpUnitColor, form.shpTermColor, form.shpFillTermColor})
            Press(swatch);
        form.SEGap->setValue(20);
        // The move steps are typed and the grid steps are set by code, so OK is tested with both
        // ways of changing a field.
        TypeInto(form.seMoveX, "2.5");
        TypeInto(form.seMoveY, "3.5");
        form.seGridX->SetValue(4.5L);
        form.seGridY->SetValue(5.5L);
        form.spinEdTermSize->SetValue(1.2L);
        Ok(aDialog);
    });
    using enum TQDXShowRuler;
    using enum TQDXSnap;
    // Right and bottom were switched on, left was switched off, and top was never pressed and
    // stays.
    EXPECT_EQ(fEditor.Rulers()->Visible(), TQDXShowRulers({rvRight, rvBottom, rvTop}));
    EXPECT_TRUE(fEditor.Rulers()->ShowSize());
    EXPECT_EQ(fEditor.Rulers()->SizeColor(), QColor(1, 1, 1));
    EXPECT_TRUE(fEditor.ShowRefLines());
    EXPECT_EQ(fEditor.SelectionColors()->RefLine(), QColor(2, 2, 2));
    EXPECT_TRUE(fEditor.Rulers()->ShowAlign());
    EXPECT_EQ(fEditor.SelectionColors()->Align(), QColor(3, 3, 3));
    EXPECT_EQ(fEditor.SelectionColors()->AlignText(), QColor(4, 4, 4));
    EXPECT_TRUE(fEditor.OrtoLines());
    EXPECT_EQ(fEditor.Gap(), 20);
    EXPECT_EQ(fEditor.Snap(), TQDXSnapOptions({snGrid, snEnd, snMiddle, snCenter, snTangent,
                                               snPerpendicular, snPoint, snRefSymbol, snCross}));
    EXPECT_FLOAT_EQ(fEditor.MoveX(), 2.5f);
    EXPECT_FLOAT_EQ(fEditor.MoveY(), 3.5f);
    EXPECT_EQ(fEditor.Grid()->StepColor(), QColor(5, 5, 5));
    EXPECT_EQ(fEditor.Grid()->UnitsColor(), QColor(6, 6, 6));
    EXPECT_FLOAT_EQ(fEditor.Grid()->GetIncX(), 4.5f);
    EXPECT_FLOAT_EQ(fEditor.Grid()->GetIncY(), 5.5f);
    EXPECT_EQ(fEditor.Grid()->Style(), TQDXGridDraw::gdPoints);
    // Picked terminator colours are stored opaque.
    EXPECT_EQ(fLabel.Settings()->TermColor(), 0xFF070707u);
    EXPECT_EQ(fLabel.Settings()->FillTermColor(), 0xFF080808u);
    EXPECT_FLOAT_EQ(fLabel.Settings()->TermSize(), 1.2f);
}

TEST_F(EditorSettings, OkWithoutChangesKeepsATranslucentTerminatorColour) {
    fLabel.Settings()->SetTermColor(0x80FF0000u);
    fLabel.Settings()->SetFillTermColor(0x4000FF00u);
    fEditor.SetSnap({TQDXSnap::snMiddle});
    fEditor.Grid()->SetIncY(7.5f);
    // Opens the dialog and confirms it without touching a control, so any difference afterwards
    // comes from the writing itself.
    Exchange(&EditorSettings::Ok);
    // The swatch has no alpha, so writing its colour back would give 0xFFFF0000. The stored value
    // may be replaced only when a colour was really picked.
    EXPECT_EQ(fLabel.Settings()->TermColor(), 0x80FF0000u);
    EXPECT_EQ(fLabel.Settings()->FillTermColor(), 0x4000FF00u);
    // The grid option was off and must not be added by OK.
    EXPECT_EQ(fEditor.Snap(), TQDXSnapOptions({TQDXSnap::snMiddle}));
    EXPECT_FLOAT_EQ(fEditor.Grid()->GetIncY(), 7.5f);
    // A colour picked for one of them makes that one opaque.
    fColours = {QColor(0, 0, 255)};
    Exchange([](TfSettings& aDialog) {
        Press(TSettingsForm(aDialog).shpFillTermColor);
        Ok(aDialog);
    });
    // The two colours are tracked apart: picking the fill leaves the other one translucent, while
    // the fill itself becomes blue with a full alpha of FF.
    EXPECT_EQ(fLabel.Settings()->TermColor(), 0x80FF0000u);
    EXPECT_EQ(fLabel.Settings()->FillTermColor(), 0xFF0000FFu);
}

} // namespace
} // namespace qdx::vcl
