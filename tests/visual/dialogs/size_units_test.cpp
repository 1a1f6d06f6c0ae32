// Size fields show the unit of the number they hold, inside the field beside its arrows.

#include "modal_watch.h"
#include "runtime/core/units.h"
#include "runtime/data/data.h"
#include "runtime/model/measure.h"
#include "support/visual/gui.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/controls/spin_edit_float.h"
#include "visual/dialogs/back_margins.h"
#include "visual/dialogs/dim_styles_dialog.h"
#include "visual/dialogs/labelling_dialog.h"
#include "visual/dialogs/poly_text_dialog.h"
#include "visual/dialogs/table_dialog.h"
#include "visual/renderers/poly_text.h"
#include "visual/renderers/table.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

// These tests check which unit a size field shows, and that the unit label does not collide with
// the field's text or arrows. The dialog tests prepare a label, hand it to the dialog with Ini,
// and then look up fields and captions by object name. ShownUnit returns the unit and checks its
// geometry on the way, so the tests that use it first show the window and wait for it. The table
// and poly text test reads captions alone and never shows its dialogs, and the last test puts a
// bare field in a plain host widget.
TQDXSpinEditFloat* Field(const QWidget& aDialog, const char* aName) {
    auto* field = aDialog.findChild<TQDXSpinEditFloat*>(QString::fromLatin1(aName));
    EXPECT_NE(field, nullptr) << aName;
    return field;
}

// The unit the field shows, empty when it shows none; the unit must lie inside the field,
// left of the arrows, with the text stopping short of it.
QString ShownUnit(const TQDXSpinEditFloat& aField) {
    const auto* unit = aField.findChild<QLabel*>(QStringLiteral("unit"));
    // isVisibleTo asks whether the label would show if the field did, so a field on a part of the
    // dialog that is currently hidden still reports its unit.
    if (unit == nullptr || !unit->isVisibleTo(&aField)) return QString();
    const QRect arrows = aField.Button()->geometry();
    // QRect::right() is left + width - 1: a unit at 80 that is 20 wide ends at 99 and passes
    // against arrows starting at 100.
    EXPECT_LE(unit->geometry().right(), arrows.left()) << aField.objectName().toStdString();
    EXPECT_GE(unit->geometry().left(), 0) << aField.objectName().toStdString();
    // The right text margin has to cover the unit and the arrows together. In a field 120 wide
    // with the unit starting at 80, it must be at least 40, or long numbers would run under the
    // unit.
    EXPECT_GE(aField.textMargins().right(), aField.width() - unit->geometry().left())
        << aField.objectName().toStdString();
    EXPECT_EQ(unit->text(), aField.Unit());
    return unit->text();
}

class SizeUnits : public ::testing::Test {
protected:
    // Members are initialized in declaration order, so the comma expression runs UseGui before the
    // locale guard below is built; the value true only gives the member something to hold.
    bool fGui = (test::UseGui(), true);
    test::TLocaleGuard fLocale{QLocale(QLocale::English, QLocale::UnitedStates)};
};

// The label setup's lengths are in the document's unit (millimetres for the long units, as the
// sheet converts them); counts have none.
TEST_F(SizeUnits, LabelSetupShowsTheDocumentsUnit) {
    // Metres expect "mm" as well, so the unit shown is not simply the name of the document's unit.
    const std::pair<TQDXUnits, const char*> units[] = {{TQDXUnits::unMM, "mm"},
                                                       {TQDXUnits::unCM, "cm"},
                                                       {TQDXUnits::unINCH, "inch"},
                                                       {TQDXUnits::unM, "mm"}};
    for (const auto& [documentUnit, shown] : units) {
        TQDXLabelVCL label;
        label.SetUnits(documentUnit);
        // The size is given in millimetres whatever the document's unit, so the same 60 must come
        // out as a different number for each unit.
        label.Measure()->SetLabelSizeMM(60, 35);
        TfLabelling dialog;
        dialog.Ini(&label);
        dialog.show();
        // Layout has settled the fields' geometry only once the window is up, and ShownUnit
        // compares that geometry.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        for (const char* name : {"seWidth", "seHeight", "seGapX", "seGapY", "seMargLeft",
                                 "seMargTop", "sePaperWidth", "sePaperHeight"})
            EXPECT_EQ(ShownUnit(*Field(dialog, name)), shown) << name << " in " << shown;
        for (const char* name : {"seRows", "seColumns", "edNumLabs", "edFirstRow"})
            EXPECT_EQ(ShownUnit(*Field(dialog, name)), "") << name;
        // The number is the one the unit names.
        const double width = documentUnit == TQDXUnits::unCM     ? 6.0
                             : documentUnit == TQDXUnits::unINCH ? 60 / 25.4
                                                                 : 60.0;
        // The tolerance leaves room for a field rounded to two decimals: 60 / 25.4 is 2.3622, and
        // 2.36 is only 0.0022 away from it.
        EXPECT_NEAR(double(Field(dialog, "seWidth")->Value()), width, 0.005) << shown;
    }
}

TEST_F(SizeUnits, DimensionStylesShowMillimetresAndDegrees) {
    TQDXLabelVCL label;
    label.SetEditorMode(TQDXEditorMode::emDrawing);
    TfDimStls styles;
    styles.Ini(&label);
    styles.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&styles));
    // The opening of the arrow is the one angle among lengths. Its degree sign is not ASCII, which
    // is why the expected text is decoded as UTF-8 below.
    const std::pair<const char*, const char*> cases[] = {
        {"seFontHeight", "mm"},  {"seHeadSize", "mm"},    {"seArrowOpen", "\u00B0"},
        {"seExtSize", "mm"},     {"seExtGap", "mm"},      {"seDimBreak", "mm"},
        {"seDimPenWidth", "mm"}, {"seExtPenWidth", "mm"},
    };
    for (const auto& [field, unit] : cases)
        EXPECT_EQ(ShownUnit(*Field(styles, field)), QString::fromUtf8(unit)) << field;
}

// The table's and poly text's heights are millimetres in fields too narrow for a unit: their
// captions name it, as the column width's names its percent.
TEST_F(SizeUnits, TableAndPolyTextCaptionsNameMillimetres) {
    TQDXLabelVCL label;
    TQDXData& data = *label.Data();
    // One record in "r" with a nested "lines" array gives the table a detail list to be bound to
    // by SetDetail.
    data.SetJson(QStringLiteral(R"({"r": [{"lines": [{"sku": "a"}]}]})"));
    data.SetDataSel(QStringLiteral("r"));
    data.SetLinkData(true);
    TQDXTable* table = TQDXFactory::AddBaseTable(&label, 0, 0, 80000, 40000);
    table->SetDetail(QStringLiteral("lines"));
    table->AddColumn(QStringLiteral("A"), QString());
    // The dialog receives only the label, so the table to edit has to be selected before Ini.
    label.AddToSelection(table, false);
    TfEdTable tableDialog;
    tableDialog.Ini(&label);
    // A missing caption is reported by name and yields an empty text, so the comparison fails as
    // well instead of dereferencing null.
    const auto caption = [](const QWidget& aDialog, const char* aName) {
        const auto* label = aDialog.findChild<QLabel*>(QString::fromLatin1(aName));
        EXPECT_NE(label, nullptr) << aName;
        return label ? label->text() : QString();
    };
    for (const char* name : {"labColHeight", "labHeightHead", "LabFHeight"})
        EXPECT_EQ(caption(tableDialog, name), "Height (mm)") << name;
    for (const char* name : {"labColFontHeight", "LabHFontHeight", "LabFFHeight"})
        EXPECT_EQ(caption(tableDialog, name), "Font Height (mm)") << name;
    EXPECT_EQ(caption(tableDialog, "labColWidth"), "Width (%)");

    // Without this the table would still be selected next to the poly text when the second dialog
    // reads the label.
    label.ClearSelection(false);
    TQDXPolyText* poly = TQDXFactory::AddBasePolyText(&label, 10000, 10000);
    poly->AddElement(QStringLiteral("Lot"), QString());
    label.AddToSelection(poly, false);
    TfEdPoly polyDialog;
    polyDialog.Ini(&label);
    EXPECT_EQ(caption(polyDialog, "labFontHeight"), "Font Height (mm)");
}

TEST_F(SizeUnits, BackgroundMarginsShowTheDocumentsUnit) {
    TQDXLabelVCL label;
    label.SetUnits(TQDXUnits::unCM);
    TfBackMargins dialog;
    dialog.Ini(&label, 1);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The margins come from the dialog's accessors rather than from a lookup by name; objectName
    // only labels a failure.
    for (TQDXSpinEditFloat* margin : {dialog.seMarginTop(), dialog.seMarginLeft(),
                                      dialog.seMarginBottom(), dialog.seMarginRight()})
        EXPECT_EQ(ShownUnit(*margin), "cm") << margin->objectName().toStdString();
}

// The unit is no part of the text: typing and reading the number go on as without it.
TEST_F(SizeUnits, TheUnitLeavesTheNumberAlone) {
    QWidget host;
    // The host owns the edit as its parent and deletes it at the end of the test.
    TQDXSpinEditFloat& edit = *new TQDXSpinEditFloat(&host);
    // The host has no layout, so the size is set by hand to leave room for number, unit and
    // arrows.
    edit.resize(120, 28);
    edit.SetMaxValue(100);
    edit.SetUnit(QStringLiteral("mm"));
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    EXPECT_EQ(ShownUnit(edit), "mm");
    edit.setFocus();
    // With everything selected, the typed digits replace the initial number instead of being
    // inserted into it.
    edit.selectAll();
    QTest::keyClicks(&edit, "12.5");
    ASSERT_TRUE(edit.TypedValue().has_value());
    EXPECT_EQ(*edit.TypedValue(), 12.5L);
    edit.SetUnit(QString());
    EXPECT_EQ(ShownUnit(edit), "");
    // Once the unit is cleared, the margin must shrink back to the width of the arrows alone, or
    // the text would keep a gap where the unit was.
    EXPECT_EQ(edit.textMargins().right(), edit.Button()->width());
}

} // namespace
} // namespace qdx::vcl
