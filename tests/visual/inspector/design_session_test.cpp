// A design session as a user works it: an editor, an inspector and a preview in one host window,
// driven through the editor's surface with QTest. Each step is checked on the model and on a
// grab of the surface.

#include "design_host.h"
#include "inspector_fixture.h"
#include "modal_watch.h"
#include "runtime/core/msg.h"
#include "runtime/data/data.h"
#include "runtime/describe/inspector_grid.h"
#include "runtime/editing/act.h"
#include "runtime/model/layer.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "support/visual/gui.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/dialogs/mem_dialog.h"
#include "visual/dialogs/poly_text_dialog.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/editor.h"
#include "visual/inspector/inspector.h"
#include "visual/inspector/inspector_rows.h"
#include "visual/preview/preview.h"
#include "visual/preview/preview_window.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/datamatrix.h"
#include "visual/renderers/image.h"
#include "visual/renderers/level.h"
#include "visual/renderers/line.h"
#include "visual/renderers/nutri.h"
#include "visual/renderers/paragraph.h"
#include "visual/renderers/pdf417.h"
#include "visual/renderers/poly_text.h"
#include "visual/renderers/qrcode.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/rich_text.h"
#include "visual/renderers/text.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

class DesignSession : public ::testing::Test, protected TDesignHost {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        fLabel.Measure()->SetLabelSizeMM(100, 80);
        // 3 rows of 2 such labels fill A4; the default 7 rows of 3 would not fit on it.
        fLabel.Measure()->SetNuHor(3);
        fLabel.Measure()->SetNuVer(2);
        fEditor->Rulers()->SetVisible({});
        fEditor->SetSnap({});
        fEditor->SetOrtoLines(false);
        ShowHost();
        TAct::Reset();
        TAct::fCurEditor = TQDXStEditor::seSelect;
        TAct::fDrawType = TQDXDrawType::dtNone;
    }
    void TearDown() override {
        TAct::Reset();
        TAct::fDrawType = TQDXDrawType::dtNone;
    }

    // Two clicks of a two-point tool.
    void DrawTwoPoints(TQDXEdAction aAction, QPoint aFrom, QPoint aTo) {
        fLabel.SetAction(aAction);
        Click(aFrom);
        Hover(aTo);
        Click(aTo);
    }
    // The surface as the user sees it; kept beside the test's run for a look.
    QImage Grab(const char* aName) {
        const QImage image = Surface().grab().toImage();
        image.save(QDir::temp().filePath(QStringLiteral("design_session_%1.png").arg(aName)));
        return image;
    }
    // Whether the surface shows ink within two pixels of aAt.
    static bool Inked(const QImage& aImage, QPoint aAt) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint p = aAt + QPoint(dx, dy);
                if (aImage.rect().contains(p) && qGray(aImage.pixel(p)) < 170) return true;
            }
        return false;
    }
    TQDXLine* LineAt(int32_t aIndex) { return dynamic_cast<TQDXLine*>(fLabel.GetItem(aIndex)); }
    // The inspector's first row of a shared group, -1 without one.
    int RowOf(TQDXInsTypeBase aType) const {
        return RowIn(*fInspector, kKindBase, static_cast<int>(aType));
    }
    // A click on the centre of property aProp's cell in inspector row aRow.
    void ClickCell(int aRow, int aProp) {
        QTest::mouseClick(fInspector->viewport(), Qt::LeftButton, {},
                          CellCentreIn(*fInspector, aRow, aProp));
    }
    // A CSV of 30 records with a Name column, and a text bound to it.
    void BindCsv() {
        LinkParts(fLabel, QDir(fDir.path()), TQDXCsvSep::scvComma);
        TQDXText* text = TQDXFactory::AddBaseText(&fLabel, 60000, 60000);
        text->SetData(TQDXFillType::ftField, QStringLiteral("Name"), QString());
    }
    void OpenAndClosePreview() {
        auto window = std::make_unique<TfPreview>(&fHost);
        window->Ini(&fLabel);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->close();
    }
};

TEST_F(DesignSession, DrawMoveResizeUndoStepByStepThroughThePreviewAndOn) {
    // Draw a line and a rectangle.
    DrawTwoPoints(TQDXEdAction::eaLine, At(20000, 20000), At(60000, 20000));
    ASSERT_EQ(fLabel.ItemsCount(), 1);
    TQDXLine* line = LineAt(1);
    ASSERT_NE(line, nullptr);
    // Where the clicks put the ends, to the resolution of a pixel.
    const int64_t drawnY = line->GetPoint(1).bY(), drawnX2 = line->GetPoint(2).bX();
    ASSERT_NEAR(drawnY, 20000, 300);
    ASSERT_NEAR(drawnX2, 60000, 300);
    DrawTwoPoints(TQDXEdAction::eaRectangle, At(20000, 40000), At(50000, 60000));
    ASSERT_EQ(fLabel.ItemsCount(), 2);
    fLabel.SetAction(TQDXEdAction::eaSelection);
    QImage drawn = Grab("drawn");
    EXPECT_TRUE(Inked(drawn, At(40000, 20000)));
    EXPECT_TRUE(Inked(drawn, At(35000, 40000)));

    // Select the line and move it by its body, 10 mm down.
    const QPoint body = At(40000, 20000);
    Click(body);
    ASSERT_EQ(fLabel.GetSelectionCount(), 1);
    ASSERT_EQ(fLabel.GetSelection(1), line);
    const QPoint down = body + QPoint(0, At(0, 30000).y() - At(0, 20000).y());
    Drag(body, down);
    const int64_t movedY = line->GetPoint(1).bY();
    ASSERT_GT(movedY, 25000);
    EXPECT_EQ(line->GetPoint(2).bY(), movedY);
    const int64_t movedX1 = line->GetPoint(1).bX();

    // Resize it by its end grip.
    const QPoint grip = At(line->GetPoint(2).bX(), movedY);
    const QPoint stretched = grip + QPoint(40, 0);
    Drag(grip, stretched);
    const int64_t stretchedX2 = line->GetPoint(2).bX();
    ASSERT_GT(stretchedX2, 62000);
    EXPECT_EQ(line->GetPoint(1).bX(), movedX1);
    QImage resized = Grab("resized");
    EXPECT_TRUE(Inked(resized, At((movedX1 + stretchedX2) / 2, movedY)));
    EXPECT_FALSE(Inked(resized, At(40000, 20000)));

    // Undo, Redo, Undo walk the steps one at a time: the resize, then the move.
    fLabel.Undo();
    EXPECT_EQ(line->GetPoint(2).bX(), drawnX2);
    EXPECT_EQ(line->GetPoint(1).bY(), movedY);
    fLabel.Redo();
    EXPECT_EQ(line->GetPoint(2).bX(), stretchedX2);
    fLabel.Undo();
    EXPECT_EQ(line->GetPoint(2).bX(), drawnX2);
    EXPECT_EQ(line->GetPoint(1).bY(), movedY);
    fLabel.Undo();
    EXPECT_EQ(line->GetPoint(1).bY(), drawnY);
    EXPECT_EQ(line->GetPoint(2).bY(), drawnY);
    EXPECT_EQ(fLabel.ItemsCount(), 2);
    const QImage undone = Grab("undone");
    EXPECT_TRUE(Inked(undone, At(40000, 20000)));
    EXPECT_FALSE(Inked(undone, At(40000, movedY)));

    // Copy the rectangle and paste it; Undo takes the copy away, not the rectangle.
    TQDXBaseItem* rectangle = fLabel.GetItem(2);
    fLabel.ClearSelection(false);
    fLabel.AddToSelection(rectangle, true);
    fLabel.CopySelection();
    fLabel.PasteSelection();
    ASSERT_EQ(fLabel.ItemsCount(), 3);
    fLabel.Undo();
    ASSERT_EQ(fLabel.ItemsCount(), 2);
    EXPECT_EQ(fLabel.GetItem(2), rectangle);

    // Bring the line to the front: its own step.
    fLabel.ClearSelection(false);
    fLabel.AddToSelection(line, true);
    fLabel.BringToFront();
    ASSERT_EQ(fLabel.GetItem(2), line);
    fLabel.Undo();
    EXPECT_EQ(fLabel.GetItem(1), line);
    EXPECT_EQ(fLabel.ItemsCount(), 2);

    // Data, then the preview window opened and closed twice: its copies of the bound text are
    // freed with it while the editor goes on.
    BindCsv();
    OpenAndClosePreview();
    EXPECT_GT(fLabel.GetPreviewCount(), 0);
    OpenAndClosePreview();
    QTest::qWait(0);

    // The first items drawn afterwards.
    DrawTwoPoints(TQDXEdAction::eaLine, At(10000, 70000), At(90000, 70000));
    DrawTwoPoints(TQDXEdAction::eaRectangle, At(70000, 10000), At(90000, 30000));
    fLabel.SetAction(TQDXEdAction::eaSelection);
    ASSERT_EQ(fLabel.ItemsCount(), 5);
    const QImage after = Grab("after_preview");
    EXPECT_TRUE(Inked(after, At(50000, 70000)));
    EXPECT_TRUE(Inked(after, At(80000, 10000)));
    fLabel.Undo();
    EXPECT_EQ(fLabel.ItemsCount(), 4);
    EXPECT_FALSE(Inked(Grab("after_undo"), At(80000, 10000)));

    // A rich text drawn as a box gets the text typed into the "Text" dialog it opens, and
    // shows it.
    {
        qdx::test::TModalWatch watch([](QWidget* aModal) {
            if (auto* dialog = qobject_cast<TfMem*>(aModal)) {
                dialog->MemText()->setPlainText(QStringLiteral("Hello world"));
                QTest::mouseClick(dialog->butOK(), Qt::LeftButton);
            }
        });
        DrawTwoPoints(TQDXEdAction::eaRichText, At(10000, 45000), At(60000, 60000));
    }
    fLabel.SetAction(TQDXEdAction::eaSelection);
    auto* rich = dynamic_cast<TQDXRichText*>(fLabel.GetItem(fLabel.ItemsCount()));
    ASSERT_NE(rich, nullptr);
    EXPECT_TRUE(rich->GetText().contains(QStringLiteral("Hello world")))
        << rich->GetText().toStdString();
    const QRect box(At(rich->BoundsRect().Left, rich->BoundsRect().Top),
                    At(rich->BoundsRect().Right, rich->BoundsRect().Bottom));
    const QImage withRich = Grab("rich_text");
    int ink = 0;
    for (int y = box.top() + 1; y < box.bottom(); ++y)
        for (int x = box.left() + 1; x < box.right(); ++x)
            ink += qGray(withRich.pixel(x, y)) < 170;
    EXPECT_GT(ink, 20) << "the typed text is drawn in the box";

    // "world" selected and the formatting toolbar's Bold pressed: the word turns bold.
    TQDXEditorOptions editorOptions = fEditor->Options();
    fEditor->SetOptions(editorOptions.Include(TQDXEditorOption::eoRichToolbar));
    fLabel.Refresh();
    const QString plainText = rich->GetPlainText();
    const int word = static_cast<int>(plainText.indexOf(QStringLiteral("world")));
    ASSERT_GE(word, 0);
    Surface().Drw().aSelStart = word;
    Surface().Drw().aSelEnd = word + 5;
    Surface().Drw().aPos = word + 5;
    Surface().repaint();
    ASSERT_GT(Surface().ToolbarRects().size(), 1u);
    QTest::mouseClick(&Surface(), Qt::LeftButton, {},
                      Surface().ToolbarRects().at(1).center().toPoint());
    EXPECT_TRUE(rich->GetRichText().contains(QStringLiteral("<B>world</B>")))
        << rich->GetRichText().toStdString();
    Grab("bold_word");
    fEditor->SetOptions(editorOptions);

    // One click on X1 of the rich text and "20" typed there move its left edge to 20 mm.
    ASSERT_EQ(fLabel.GetSelectionCount(), 1);
    ASSERT_EQ(fLabel.GetSelection(1), rich);
    const int pointRow = RowOf(TQDXInsTypeBase::iyTwoPoint);
    ASSERT_GE(pointRow, 0);
    ClickCell(pointRow, 1);
    QTest::keyClicks(fInspector, QStringLiteral("20"));
    QTest::keyClick(fInspector, Qt::Key_Return);
    EXPECT_FLOAT_EQ(rich->GetPointX(1), 20);
    EXPECT_EQ(rich->GetPoint(1).bX(), 20000);
    const QImage moved = Grab("x1_typed");
    EXPECT_TRUE(Inked(moved, At(20000, (rich->BoundsRect().Top + rich->BoundsRect().Bottom) / 2)))
        << "the box's left edge stands at 20 mm";

    // A plain text bound through the inspector's Field row, as SetData(ftField, "Name") binds.
    TQDXText* plain = TQDXFactory::AddBaseText(&fLabel, 70000, 40000);
    fLabel.ClearSelection(false);
    fLabel.AddToSelection(plain, true);
    const int fieldRow = RowOf(TQDXInsTypeBase::iyData);
    ASSERT_GE(fieldRow, 0);
    ClickCell(fieldRow, 1);
    QComboBox* list = fInspector->ComboList();
    ASSERT_TRUE(list->isVisible());
    const int name = list->findText(QStringLiteral("~Name"));
    ASSERT_GE(name, 0);
    list->setCurrentIndex(name);
    emit list->activated(name);
    EXPECT_EQ(plain->FillType(), TQDXFillType::ftField);
    EXPECT_EQ(plain->FillName(), QStringLiteral("Name"));
    EXPECT_EQ(RowText(fInspector->Rows()[RowOf(TQDXInsTypeBase::iyData)], "Value1"),
              QStringLiteral("Name"));

    // A text typed in place has bounds around its letters as it is typed: a click on them
    // selects it.
    fLabel.ClearSelection(true);
    fLabel.SetAction(TQDXEdAction::eaText);
    Click(At(20000, 10000));
    QTest::keyClicks(&Surface(), QStringLiteral("Typed"));
    auto* typed = dynamic_cast<TQDXText*>(fLabel.GetItem(fLabel.ItemsCount()));
    ASSERT_NE(typed, nullptr);
    EXPECT_GT(typed->BoundsRect().GetWidth(), 3000) << "while typing";
    QTest::keyClick(&Surface(), Qt::Key_Return);
    EXPECT_EQ(typed->GetText(), QStringLiteral("Typed"));
    EXPECT_GT(typed->BoundsRect().GetWidth(), 3000);
    fLabel.SetAction(TQDXEdAction::eaSelection);
    fLabel.ClearSelection(true);
    const TQDXRect letters = typed->BoundsRect();
    Click(At((letters.Left + letters.Right) / 2, (letters.Top + letters.Bottom) / 2));
    ASSERT_EQ(fLabel.GetSelectionCount(), 1);
    EXPECT_EQ(fLabel.GetSelection(1), typed);

    // The long line on a layer made invisible is no longer drawn.
    auto* hidden = new TQDXLayer(&fLabel, QStringLiteral("Hidden"), 0xFF000000, 0xFFFFFFFF);
    TQDXBaseItem* longLine = fLabel.GetItem(4);
    longLine->SetLayer(hidden);
    TQDLayerOpts options = hidden->Options();
    options.Exclude(TQDLayerOp::lopVisible);
    hidden->SetOptions(options);
    fLabel.Refresh();
    EXPECT_FALSE(Inked(Grab("hidden_layer"), At(50000, 70000)));
    // The whole host window, editor, inspector and preview, kept for a look.
    fHost.grab().save(QDir::temp().filePath(QStringLiteral("design_session_host.png")));
}

// Mended: two radius drags, and two trims of the same end, went back in one Undo.
TEST_F(DesignSession, TwoRadiusDragsAndTwoTrimsOfOneEndAreTwoUndoSteps) {
    TQDXCircle* circle = TQDXFactory::AddBaseCircle(&fLabel, 30000, 30000, 10000);
    fLabel.SetAction(TQDXEdAction::eaSelection);
    Click(At(30000, 20000));
    ASSERT_EQ(fLabel.GetSelectionCount(), 1);
    ASSERT_EQ(fLabel.GetSelection(1), circle);
    const float radius = circle->GetRadio();
    Drag(At(40000, 30000), At(45000, 30000));
    const float first = circle->GetRadio();
    ASSERT_GT(first, radius + 3);
    Drag(At(45000, 30000), At(50000, 30000));
    const float second = circle->GetRadio();
    ASSERT_GT(second, first + 3);
    fLabel.Undo();
    EXPECT_FLOAT_EQ(circle->GetRadio(), first);
    fLabel.Undo();
    EXPECT_FLOAT_EQ(circle->GetRadio(), radius);
    fLabel.Redo();
    EXPECT_FLOAT_EQ(circle->GetRadio(), first);

    // A line across two boundaries; its right end trimmed to the far one, then to the near one.
    fLabel.ClearSelection(true);
    TQDXLine* line = TQDXFactory::AddBaseLine(&fLabel, 10000, 70000, 90000, 70000);
    TQDXFactory::AddBaseLine(&fLabel, 50000, 60000, 50000, 78000);
    TQDXFactory::AddBaseLine(&fLabel, 70000, 60000, 70000, 78000);
    fLabel.SetAction(TQDXEdAction::eaTrim);
    Click(At(50000, 62000));
    Click(At(70000, 62000));
    QTest::mouseClick(&Surface(), Qt::RightButton, {}, At(95000, 50000));
    ASSERT_EQ(TAct::fCurState, TQDXEdState::edTrim);
    Click(At(80000, 70000));
    EXPECT_EQ(line->GetPoint(2).bX(), 70000);
    Click(At(60000, 70000));
    EXPECT_EQ(line->GetPoint(2).bX(), 50000);
    const QImage trimmed = Grab("trimmed");
    EXPECT_TRUE(Inked(trimmed, At(30000, 70000)));
    EXPECT_FALSE(Inked(trimmed, At(60000, 70000)));
    fLabel.Undo();
    EXPECT_EQ(line->GetPoint(2).bX(), 70000);
    EXPECT_EQ(line->GetPoint(1).bX(), 10000);
    fLabel.Undo();
    EXPECT_EQ(line->GetPoint(2).bX(), 90000);
    EXPECT_FLOAT_EQ(circle->GetRadio(), first) << "the radius drags stay as they were";
}

// The open drop-down of the inspector: its entries as the user reads them.
QStringList ShownEntries(QComboBox& aList) {
    QStringList entries;
    for (int i = 0; i < aList.count(); ++i)
        entries << aList.itemText(i);
    return entries;
}

// Mended: the Layer cell opened no list of layers, and the Angle cell of a text or a picture
// opened nothing. One click opens the list; a choice is one undo step.
TEST_F(DesignSession, ALayerAndAQuarterTurnArePickedFromTheInspectorsLists) {
    new TQDXLayer(&fLabel, QStringLiteral("Second"), 0xFF000000, 0xFFFFFFFF);
    DrawTwoPoints(TQDXEdAction::eaRectangle, At(20000, 40000), At(50000, 60000));
    fLabel.SetAction(TQDXEdAction::eaSelection);
    Click(At(35000, 40000));
    ASSERT_EQ(fLabel.GetSelectionCount(), 1);
    TQDXBaseItem* box = fLabel.GetSelection(1);
    ClickCell(RowOf(TQDXInsTypeBase::iyLayer), 1);
    QComboBox* list = fInspector->ComboList();
    ASSERT_TRUE(list->isVisible());
    EXPECT_TRUE(list->view()->isVisible()) << "the entries show after one click";
    EXPECT_EQ(ShownEntries(*list),
              QStringList({fLabel.GetLayer(1)->Name(), QStringLiteral("Second")}));
    list->setCurrentIndex(1);
    emit list->activated(1);
    EXPECT_FALSE(list->view()->isVisible());
    EXPECT_EQ(box->Layer(), fLabel.GetLayer(2));
    EXPECT_EQ(fInspector->Rows()[RowOf(TQDXInsTypeBase::iyLayer)].value("Value1", -1), 1);
    fLabel.Undo();
    EXPECT_EQ(box->Layer(), fLabel.GetLayer(1));
    fLabel.Redo();
    EXPECT_EQ(box->Layer(), fLabel.GetLayer(2));

    // Every kind that has an Angle cell opens the quarter turns there and takes one.
    struct TKind {
        const char* fName;
        TQDXBaseItem* fItem;
    };
    const TKind kinds[] = {
        {"text", TQDXFactory::AddBaseText(&fLabel, 10000, 10000)},
        {"paragraph", TQDXFactory::AddBaseParagraph(&fLabel, 10000, 10000, 30000, 10000)},
        {"picture", TQDXFactory::AddBaseImage(&fLabel, 10000, 10000, 20000, 10000, QString())},
        {"barcode",
         TQDXFactory::AddBaseBarcode(&fLabel, 10000, 10000, "590123412345", TQDXBarType::btEAN13)},
        {"PDF417", TQDXFactory::AddBasePDF417(&fLabel, 10000, 10000, "Hello")},
        {"Data Matrix", TQDXFactory::AddBaseDataMatrix(&fLabel, 10000, 10000, "Hello")},
        {"QR Code", TQDXFactory::AddBaseQRCode(&fLabel, 10000, 10000, QStringLiteral("Hello"))},
        {"level", TQDXFactory::AddBaseLevel(&fLabel, 30000, 30000, 10000)},
        {"Nutri-Score", TQDXFactory::AddBaseNutriScore(&fLabel, 10000, 10000, 40000, 20000)},
        {"poly text", TQDXFactory::AddBasePolyText(&fLabel, 10000, 10000)},
    };
    const QStringList quarters{QStringLiteral("0º"), QStringLiteral("90º"), QStringLiteral("180º"),
                               QStringLiteral("270º")};
    for (const TKind& kind : kinds) {
        SCOPED_TRACE(kind.fName);
        fLabel.ClearSelection(false);
        fLabel.AddToSelection(kind.fItem, true);
        // The Angle cells of the kind's rows, found by their list.
        std::vector<std::pair<int, int>> cells;
        const TJsonArray& rows = fInspector->Rows();
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int p = 1; p <= rows[r].value("N", 0); ++p) {
                const std::string k = std::to_string(p);
                if ((rows[r].value("Prop" + k, 0) & 0x7F) ==
                        static_cast<int>(TQDXInsProp::ipList) &&
                    rows[r].value("List" + k, -1) == static_cast<int>(TQDListProp::lpAngle))
                    cells.emplace_back(r, p);
            }
        ASSERT_EQ(cells.size(), 1u);
        const auto [row, prop] = cells.front();
        const std::string value = "Value" + std::to_string(prop);
        ASSERT_EQ(fInspector->Rows()[row].value(value, -1), 0);
        fInspector->VScroll(TInsScroll::scThumb, row);
        ClickCell(row, prop);
        ASSERT_TRUE(list->isVisible());
        EXPECT_TRUE(list->view()->isVisible());
        EXPECT_EQ(ShownEntries(*list), quarters);
        list->setCurrentIndex(1);
        emit list->activated(1);
        // Read again from the item: a fresh selection describes it anew.
        fLabel.ClearSelection(false);
        fLabel.AddToSelection(kind.fItem, true);
        EXPECT_EQ(fInspector->Rows()[row].value(value, -1), 1);
        fLabel.Undo();
        fLabel.ClearSelection(false);
        fLabel.AddToSelection(kind.fItem, true);
        EXPECT_EQ(fInspector->Rows()[row].value(value, -1), 0);
    }
}

// Mended: "150" typed into X1 (up to 100) and a click elsewhere left X1 at 15, the last value
// in range typed on the way. Leaving the cell acts as Enter; Escape gives back the value.
TEST_F(DesignSession, ANumberOutOfRangeLeftByAClickOrTabComesBackWithTheRangeMessage) {
    TQDXRectangle* box = TQDXFactory::AddBaseRectangle(&fLabel, 30000, 20000, 20000, 10000);
    fLabel.SetAction(TQDXEdAction::eaSelection);
    fLabel.ClearSelection(false);
    fLabel.AddToSelection(box, true);
    const int point = RowOf(TQDXInsTypeBase::iyTwoPoint);
    ASSERT_FLOAT_EQ(fInspector->Rows()[point].value("X1", 0.0f), 100);
    const QString range = TQDXMsg::GetErrorValue(QStringLiteral("ValueRange"))
                              .arg(QStringLiteral("X1"), QLocale().toString(0.0, 'f', 2),
                                   QLocale().toString(100.0, 'f', 2));
    struct TLeave {
        const char* fName;
        std::function<void()> fLeave;
    };
    const TLeave leaves[] = {
        {"a click on the editor", [&] { Click(At(80000, 70000)); }},
        {"a click on a caption",
         [&] { QTest::mouseClick(fInspector->viewport(), Qt::LeftButton, {}, QPoint(12, 4)); }},
        {"Tab", [&] { QTest::keyClick(fInspector, Qt::Key_Tab); }},
    };
    for (const TLeave& leave : leaves) {
        SCOPED_TRACE(leave.fName);
        fLabel.ClearSelection(false);
        fLabel.AddToSelection(box, true);
        fInspector->setFocus();
        ClickCell(point, 1);
        ASSERT_TRUE(fInspector->EditState().fEditing);
        QTest::keyClicks(fInspector, QStringLiteral("150"));
        const auto watch = qdx::test::TModalWatch::CloseMessageBoxes();
        leave.fLeave();
        EXPECT_FALSE(fInspector->EditState().fEditing);
        EXPECT_FLOAT_EQ(box->GetPointX(1), 30);
        ASSERT_EQ(watch->Texts.size(), 1);
        EXPECT_EQ(watch->Texts.front(), range);
    }
    // A value in range is taken by leaving, without a word.
    fLabel.ClearSelection(false);
    fLabel.AddToSelection(box, true);
    ClickCell(point, 1);
    QTest::keyClicks(fInspector, QStringLiteral("45"));
    {
        const auto watch = qdx::test::TModalWatch::CloseMessageBoxes();
        Click(At(80000, 70000));
        EXPECT_TRUE(watch->Texts.isEmpty());
    }
    EXPECT_FLOAT_EQ(box->GetPointX(1), 45);
    // Escape cancels: the value the cell opened with comes back.
    fLabel.ClearSelection(false);
    fLabel.AddToSelection(box, true);
    ClickCell(point, 1);
    QTest::keyClicks(fInspector, QStringLiteral("12"));
    EXPECT_FLOAT_EQ(box->GetPointX(1), 12);
    QTest::keyClick(fInspector, Qt::Key_Escape);
    EXPECT_FALSE(fInspector->EditState().fEditing);
    EXPECT_FLOAT_EQ(box->GetPointX(1), 45);
}

// Mended: Preview() of a sheet whose labels do not fit the paper threw out of the slot that
// called it, and the host ended. It refuses as Print does: a message, and false.
TEST_F(DesignSession, PreviewOfAnUnfittingSheetFromASlotReachesNoEventLoop) {
    fLabel.Measure()->SetLabelSizeMM(100, 50);
    fLabel.Measure()->SetNuHor(7);
    fLabel.Measure()->SetNuVer(3);
    const QString refusal = fLabel.Measure()->GridBeyondPaper();
    ASSERT_FALSE(refusal.isEmpty());
    QAction action(QStringLiteral("Preview"), &fHost);
    bool shown = true;
    bool escaped = false;
    QObject::connect(&action, &QAction::triggered, &fHost, [&] {
        try {
            shown = fLabel.Preview();
        } catch (...) {
            escaped = true;
        }
    });
    const auto watch = qdx::test::TModalWatch::CloseMessageBoxes();
    action.trigger();
    EXPECT_FALSE(escaped);
    EXPECT_FALSE(shown);
    EXPECT_EQ(watch->Texts, QStringList{refusal});
    // The preview control on the host keeps going; Print tells the same through its event.
    QString printed = QStringLiteral("not finished");
    QEventLoop loop;
    QObject::connect(&fLabel, &TQDXLabelVCL::PrintFinished, &loop,
                     [&](bool aOk, const QString& aError) {
                         printed = aOk ? QString() : aError;
                         loop.quit();
                     });
    EXPECT_NO_THROW(fLabel.Print());
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(printed, refusal);
    EXPECT_TRUE(fPreview->isVisible());
}

// Mended: one Undo after a typed text left the text empty, 0 mm wide, in the document; a second
// Undo took it away.
TEST_F(DesignSession, ATextAndItsTypedTextGoAndComeBackInOneStep) {
    fLabel.SetAction(TQDXEdAction::eaText);
    Click(At(10000, 20000));
    QTest::keyClicks(&Surface(), QStringLiteral("Hello qdx"));
    QTest::keyClick(&Surface(), Qt::Key_Return);
    QTest::keyClick(&Surface(), Qt::Key_Escape);
    ASSERT_EQ(fLabel.ItemsCount(), 1);
    auto* text = dynamic_cast<TQDXText*>(fLabel.GetItem(1));
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->GetText(), QStringLiteral("Hello qdx"));
    const TQDXRect typed = text->BoundsRect();
    ASSERT_GT(typed.GetWidth(), 20000);
    const QPoint letters = At((typed.Left + typed.Right) / 2, (typed.Top + typed.Bottom) / 2);
    EXPECT_TRUE(Inked(Grab("text_typed"), letters));

    fLabel.Undo();
    EXPECT_EQ(fLabel.ItemsCount(), 0);
    EXPECT_TRUE(fLabel.IsUndoEmpty());
    EXPECT_FALSE(Inked(Grab("text_undone"), letters));

    fLabel.Redo();
    ASSERT_EQ(fLabel.ItemsCount(), 1);
    text = dynamic_cast<TQDXText*>(fLabel.GetItem(1));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), QStringLiteral("Hello qdx"));
    EXPECT_EQ(text->BoundsRect().GetWidth(), typed.GetWidth());
    EXPECT_TRUE(Inked(Grab("text_redone"), letters));
    fLabel.SetAction(TQDXEdAction::eaSelection);
    Click(letters);
    ASSERT_EQ(fLabel.GetSelectionCount(), 1);
    EXPECT_EQ(fLabel.GetSelection(1), text);

    // The tool pressed again and left by Esc with nothing typed: nothing stays, and the next
    // Undo takes the typed text away.
    fLabel.ClearSelection(true);
    fLabel.SetAction(TQDXEdAction::eaText);
    Click(At(50000, 50000));
    ASSERT_EQ(fLabel.ItemsCount(), 2);
    QTest::keyClick(&Surface(), Qt::Key_Escape);
    EXPECT_EQ(fLabel.ItemsCount(), 1);
    EXPECT_EQ(fLabel.GetItem(1), text);
    fLabel.Undo();
    EXPECT_EQ(fLabel.ItemsCount(), 0);
    EXPECT_TRUE(fLabel.IsUndoEmpty());
}

// The first cell whose caption is aName: its row and its number in the row; (-1, -1) without one.
std::pair<int, int> CellNamed(const TQDXInspector& aInspector, const QString& aName) {
    const TJsonArray& rows = aInspector.Rows();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int p = 1; p <= rows[r].value("N", 0); ++p)
            if (RowText(rows[r], "Name" + std::to_string(p)) == aName) return {r, p};
    return {-1, -1};
}

// Mended: a text's Font Height set in the inspector recorded no undo step, so Undo took back the
// text itself (made on the surface) or nothing (loaded from a file). It is a step of its own.
TEST_F(DesignSession, AFontHeightTypedIntoTheInspectorIsItsOwnUndoStep) {
    struct TOrigin {
        const char* fName;
        std::function<void()> fMake;
    };
    const TOrigin origins[] = {
        {"typed on the surface",
         [&] {
             fLabel.SetAction(TQDXEdAction::eaText);
             Click(At(10000, 20000));
             QTest::keyClicks(&Surface(), QStringLiteral("Layout probe"));
             QTest::keyClick(&Surface(), Qt::Key_Return);
             QTest::keyClick(&Surface(), Qt::Key_Escape);
         }},
        {"loaded from a file",
         [&] {
             TQDXLabelVCL made;
             TQDXFactory::AddBaseText(&made, 10000, 20000)->SetText(QStringLiteral("Layout probe"));
             QByteArray stream;
             made.SaveToStream(stream);
             fLabel.LoadFromStream(stream);
         }},
    };
    const QString fontHeight = TQDXMsg::GetPropValue(QStringLiteral("FontHeight"));
    for (const TOrigin& origin : origins) {
        SCOPED_TRACE(origin.fName);
        fLabel.New();
        origin.fMake();
        fLabel.SetAction(TQDXEdAction::eaSelection);
        ASSERT_EQ(fLabel.ItemsCount(), 1);
        auto* text = dynamic_cast<TQDXText*>(fLabel.GetItem(1));
        ASSERT_NE(text, nullptr);
        const TQDXRect bounds = text->BoundsRect();
        Click(At((bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2));
        ASSERT_EQ(fLabel.GetSelectionCount(), 1);
        const QByteArray before = SavedDocument(fLabel);
        const float height = text->GetFontHeight();
        ASSERT_NE(height, 8);

        const auto [row, prop] = CellNamed(*fInspector, fontHeight);
        ASSERT_GE(row, 0);
        ClickCell(row, prop);
        ASSERT_TRUE(fInspector->EditState().fEditing);
        QTest::keyClicks(fInspector, QStringLiteral("8"));
        QTest::keyClick(fInspector, Qt::Key_Return);
        EXPECT_FLOAT_EQ(text->GetFontHeight(), 8);
        const QByteArray after = SavedDocument(fLabel);

        fLabel.Undo();
        ASSERT_EQ(fLabel.ItemsCount(), 1);
        EXPECT_EQ(fLabel.GetItem(1), text) << "the same item, as the host holds it";
        EXPECT_EQ(text->GetText(), QStringLiteral("Layout probe"));
        EXPECT_FLOAT_EQ(text->GetFontHeight(), height);
        EXPECT_FLOAT_EQ(fInspector->Rows()[row].value("Value" + std::to_string(prop), 0.0f), height)
            << "the inspector shows the height given back";
        EXPECT_EQ(SavedDocument(fLabel), before);
        fLabel.Redo();
        EXPECT_FLOAT_EQ(text->GetFontHeight(), 8);
        EXPECT_EQ(SavedDocument(fLabel), after);
        Grab("font_height_redone");
    }
}

// Mended: an Undo while a number cell was open took the typed value back from the item, but the
// cell went on showing it, and leaving the cell (Return, Tab, a click elsewhere) applied it again.
// The replay ends the cell: it shows what the item holds, and one more Undo goes on back.
TEST_F(DesignSession, AnUndoOverAnOpenCellTakesTheTypedValueBackAndClosesTheCell) {
    TQDXRectangle* box = TQDXFactory::AddBaseRectangle(&fLabel, 30000, 20000, 20000, 10000);
    fLabel.SetAction(TQDXEdAction::eaSelection);
    fLabel.AddToSelection(box, true);
    const int point = RowOf(TQDXInsTypeBase::iyTwoPoint);
    ASSERT_GE(point, 0);
    struct TLeave {
        const char* fName;
        std::function<void()> fLeave;
    };
    const TLeave leaves[] = {
        {"Return", [&] { QTest::keyClick(fInspector, Qt::Key_Return); }},
        {"Tab", [&] { QTest::keyClick(fInspector, Qt::Key_Tab); }},
        {"a click on the editor", [&] { Click(At(90000, 70000)); }},
    };
    for (const TLeave& leave : leaves) {
        SCOPED_TRACE(leave.fName);
        fLabel.ClearSelection(false);
        fLabel.AddToSelection(box, true);
        const QByteArray before = SavedDocument(fLabel);
        ClickCell(point, 1);
        ASSERT_TRUE(fInspector->EditState().fEditing);
        QTest::keyClicks(fInspector, QStringLiteral("45"));
        ASSERT_FLOAT_EQ(box->GetPointX(1), 45);
        const QByteArray typed = SavedDocument(fLabel);

        fLabel.Undo();
        EXPECT_FALSE(fInspector->EditState().fEditing);
        EXPECT_FLOAT_EQ(fInspector->Rows()[point].value("Value1", 0.0f), 30);
        leave.fLeave();
        EXPECT_TRUE(SavedDocument(fLabel) == before);

        fLabel.Redo();
        EXPECT_TRUE(SavedDocument(fLabel) == typed);
        fLabel.Undo();
        ASSERT_TRUE(SavedDocument(fLabel) == before);
    }
    // Redo over an open cell ends it the same way.
    fLabel.ClearSelection(false);
    fLabel.AddToSelection(box, true);
    ClickCell(point, 1);
    QTest::keyClicks(fInspector, QStringLiteral("45"));
    QTest::keyClick(fInspector, Qt::Key_Return);
    fLabel.Undo();
    ClickCell(point, 1);
    QTest::keyClicks(fInspector, QStringLiteral("7"));
    fLabel.Undo();
    ClickCell(point, 1);
    ASSERT_TRUE(fInspector->EditState().fEditing);
    fLabel.Redo();
    EXPECT_FALSE(fInspector->EditState().fEditing);
    EXPECT_FLOAT_EQ(box->GetPointX(1), 7);
    // A cell typed back to the value it opened with has no step to undo: the Undo closes it.
    fLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    ClickCell(point, 1);
    QTest::keyClicks(fInspector, QStringLiteral("70"));
    QTest::keyClick(fInspector, Qt::Key_Backspace);
    ASSERT_FLOAT_EQ(box->GetPointX(1), 7);
    ASSERT_FALSE(fLabel.IsUndoEmpty());
    fLabel.Undo();
    EXPECT_FALSE(fInspector->EditState().fEditing);
    EXPECT_TRUE(fLabel.IsUndoEmpty());
    EXPECT_FLOAT_EQ(box->GetPointX(1), 7);
}

// Sends one wheel turn to the inspector's rows, towards the user when aDown.
void TurnWheel(TQDXInspector& aInspector, bool aDown) {
    const QPointF at(aInspector.viewport()->width() / 2.0, 10);
    QWheelEvent turn(at, aInspector.viewport()->mapToGlobal(at), QPoint(),
                     QPoint(0, aDown ? -120 : 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                     false);
    QApplication::sendEvent(aInspector.viewport(), &turn);
}

// Mended: a wheel turn over an inspector with nothing to scroll left "99999" open in X1 and the
// rectangle at 99, reached on the way. A turn leaves the cell as a scroll does: a value in range
// is taken; another gives back the value the cell opened with, and the range message says why.
TEST_F(DesignSession, AWheelTurnLeavesAnOpenNumberWhetherTheRowsScrollOrNot) {
    TQDXRectangle* box = TQDXFactory::AddBaseRectangle(&fLabel, 30000, 20000, 20000, 10000);
    fLabel.SetAction(TQDXEdAction::eaSelection);
    const QString range = TQDXMsg::GetErrorValue(QStringLiteral("ValueRange"))
                              .arg(QStringLiteral("X1"), QLocale().toString(0.0, 'f', 2),
                                   QLocale().toString(100.0, 'f', 2));
    struct TCase {
        const char* fName;
        bool fScrolls;
        const char* fTyped;
        float fTaken;
        bool fRefused;
    };
    const TCase cases[] = {
        {"nothing to scroll, out of range", false, "99999", 30, true},
        {"nothing to scroll, in range", false, "45", 45, false},
        {"the rows scroll, out of range", true, "99999", 45, true},
        {"the rows scroll, in range", true, "60", 60, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.fName);
        // A short inspector shows part of the rows and its scroll bar.
        fInspector->setFixedHeight(c.fScrolls ? 150 : 700);
        fLabel.ClearSelection(false);
        fLabel.AddToSelection(box, true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return fInspector->ScrollBarShown() == c.fScrolls; }));
        const int point = RowOf(TQDXInsTypeBase::iyTwoPoint);
        ASSERT_GE(point, 0);
        fInspector->VScroll(TInsScroll::scThumb, point);
        const int top = fInspector->TopIndex();
        ClickCell(point, 1);
        ASSERT_TRUE(fInspector->EditState().fEditing);
        QTest::keyClicks(fInspector, QString::fromLatin1(c.fTyped));
        const auto watch = qdx::test::TModalWatch::CloseMessageBoxes();
        // Towards rows that are there to show, where there are.
        TurnWheel(*fInspector, top == 0);
        EXPECT_FALSE(fInspector->EditState().fEditing);
        EXPECT_FLOAT_EQ(box->GetPointX(1), c.fTaken);
        EXPECT_EQ(watch->Texts, c.fRefused ? QStringList{range} : QStringList{});
        EXPECT_EQ(fInspector->TopIndex() != top, c.fScrolls);
    }
}

// Mended: a poly text whose dialog deleted every run stayed as a 0 x 0 mm item. It goes as an
// emptied text goes: with the dialog's step, which one Undo takes back, runs and all. A new one
// left without runs goes with nothing to undo.
TEST_F(DesignSession, APolyTextEmptiedInItsDialogGoesInOneUndoStep) {
    TQDXPolyText* poly = TQDXFactory::AddBasePolyText(&fLabel, 20000, 20000);
    poly->AddElement(QStringLiteral("Lot"), QString());
    poly->AddElement(QStringLiteral("42"), QString());
    fLabel.SetAction(TQDXEdAction::eaSelection);
    fLabel.ClearSelection(false);
    fLabel.AddToSelection(poly, true);
    const QByteArray before = SavedDocument(fLabel);
    const TQDXRect bounds = poly->BoundsRect();
    const QPoint letters = At((bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2);
    ASSERT_TRUE(Inked(Grab("poly_text"), letters));

    // Every run deleted in the dialog its cell opens, then Close.
    const auto emptyTheRuns = [](QWidget* aModal) {
        if (qobject_cast<TfEdPoly*>(aModal) == nullptr) return;
        auto* runs = qdx::test::FormControl<QListWidget>(*aModal, "listColumns");
        auto* drop = qdx::test::FormControl<QPushButton>(*aModal, "butDelete");
        while (runs->count() > 0)
            QTest::mouseClick(drop, Qt::LeftButton);
        auto* buttons = qdx::test::FormControl<QDialogButtonBox>(*aModal, "buttonBox");
        QTest::mouseClick(buttons->button(QDialogButtonBox::Close), Qt::LeftButton);
    };
    const auto [row, prop] = CellOfKind(*fInspector, TQDXInsProp::ipPolyText);
    ASSERT_GE(row, 0);
    fInspector->VScroll(TInsScroll::scThumb, row);
    const std::optional<QPoint> runs = PressPointIn(*fInspector, row, prop);
    ASSERT_TRUE(runs.has_value());
    {
        qdx::test::TModalWatch watch(emptyTheRuns);
        QTest::mouseClick(fInspector->viewport(), Qt::LeftButton, {}, *runs);
    }
    EXPECT_EQ(fLabel.ItemsCount(), 0);
    EXPECT_EQ(fLabel.GetSelectionCount(), 0);
    EXPECT_FALSE(Inked(Grab("poly_text_emptied"), letters));

    fLabel.Undo();
    ASSERT_EQ(fLabel.ItemsCount(), 1);
    auto* back = dynamic_cast<TQDXPolyText*>(fLabel.GetItem(1));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetItemCount(), 2);
    EXPECT_EQ(SavedDocument(fLabel), before);
    EXPECT_TRUE(Inked(Grab("poly_text_undone"), letters));
    fLabel.Redo();
    EXPECT_EQ(fLabel.ItemsCount(), 0);
    fLabel.Undo();
    ASSERT_EQ(fLabel.ItemsCount(), 1);

    // A new poly text from the tool bar: its first run typed where the dialog asks, then deleted.
    const bool undoEmpty = fLabel.IsUndoEmpty();
    const QByteArray withOne = SavedDocument(fLabel);
    {
        auto answers = qdx::test::TModalWatch::AnswerInputs({QStringLiteral("Lot")});
        qdx::test::TModalWatch watch(emptyTheRuns);
        fLabel.SetAction(TQDXEdAction::eaPolyText);
        Click(At(60000, 50000));
    }
    fLabel.SetAction(TQDXEdAction::eaSelection);
    EXPECT_EQ(fLabel.ItemsCount(), 1);
    EXPECT_EQ(SavedDocument(fLabel), withOne);
    EXPECT_EQ(fLabel.IsUndoEmpty(), undoEmpty);
}

} // namespace
} // namespace qdx::vcl::test
