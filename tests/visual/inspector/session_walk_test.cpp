// A design session as a user works it, many tools in a row: every kind the tool bar makes drawn on
// the surface, inspector cells typed, picked and checked, the arrange commands, key moves and
// resizes, a drag, the copy buffer, rich-text formatting in place and a field binding, on a sheet
// of labels bound to CSV records with the preview control (and the preview window) open. After
// every step one Undo gives back the saved document of before it and one Redo that of after it (a
// step that changed nothing records none), only a real edit marks the document modified, the editor
// shows what a fresh pass shows and each preview what a preview opened then shows; and the editor,
// the preview control and the inspector show what a host that opens the saved document shows.

#include "session_host.h"

namespace qdx::vcl::test {
namespace {

class SessionWalk : public ::testing::TestWithParam<TWalkSetup>, protected TSessionHost {
protected:
    void SetUp() override { OpenSession(GetParam()); }
    void TearDown() override { CloseSession(); }
    void Walk();
};

void SessionWalk::Walk() {
    const std::span<const TTool> tools = SessionTools();
    // Every kind is drawn on the first sheet; with the preview window open and beside many items,
    // where each step costs what the previews and the items cost, only the kinds later steps edit.
    const std::set<std::string> edited = {"rectangle",
                                          "text",
                                          "paragraph",
                                          "barcode",
                                          "circle by two points",
                                          "package",
                                          "QR Code",
                                          "rich text",
                                          "level",
                                          "flowchart shape",
                                          "second flowchart shape",
                                          "polyline",
                                          "ellipse",
                                          "polygon",
                                          "poly text"};
    for (const TTool& tool : tools) {
        if ((GetParam().fWindow || GetParam().fMany > 0) && !edited.contains(tool.fName)) continue;
        const int32_t count = fLabel.ItemsCount();
        Step(std::string("draw a ") + tool.fName, [&] { Draw(tool); });
        ASSERT_EQ(fLabel.ItemsCount(), count + 1) << tool.fName;
        fMade[tool.fName] = Last()->InID();
    }
    // The link between the two shapes, from the first's right side to the second's left.
    Step("draw a link", [&] {
        fLabel.LinkAction(TQDLinkType::ltDirLine);
        Hover(At(Slot(0, 2, 1, 0.5)));
        Click(At(Slot(0, 2, 1, 0.5)));
        Hover(At(Slot(1, 2, 0, 0.5)));
        Click(At(Slot(1, 2, 0, 0.5)));
        fLabel.SetAction(TQDXEdAction::eaSelection);
    });
    fMade["link"] = Last()->InID();

    // A click on the rectangle's edge selects it: no step.
    Step("select the rectangle by a click", [&] {
        fLabel.ClearSelection(true);
        Click(At(Slot(3, 0, 0.5, 0)));
    });
    Pick({Made("rectangle")});
    Step("type X1 of the rectangle",
         [&] { TypeInto(CornerCell(), QString::number(Base(0.5, 0) / 1000)); });
    Step("pick the rectangle's line type", [&] { PickEntry(CellOfList(TQDListProp::lpLine)); });
    Step("check the rectangle's first check", [&] { PressCell(CellOf(TQDXInsProp::ipBool)); });
    Pick({Made("text")});
    Step("type the text's font height",
         [&] { TypeInto(CellOf(TQDXInsProp::ipFloat), QStringLiteral("3")); });
    Step("bind the text to the Name field",
         [&] { PickEntry(CellOfList(TQDListProp::lpField), QStringLiteral("~Name")); });
    Pick({Made("paragraph")});
    Step("press the paragraph's right alignment", [&] { PressAlign(2); });
    // Two lines of rich text aligned by the inspector's buttons.
    Pick({Made("rich text")});
    Step("the rich text's two lines typed in its memo", [&] {
        fMemo = QStringLiteral("line one<BR>line two");
        PressCell(CellOf(TQDXInsProp::ipMemo));
    });
    Step("press the rich text's right alignment", [&] { PressAlign(2); });
    Step("press the rich text's centre alignment", [&] { PressAlign(1); });
    Pick({Made("barcode")});
    Step("pick the barcode's code type", [&] { PickEntry(CellOfList(TQDListProp::lpBarcode)); });
    Step("bind the barcode to the Number field",
         [&] { PickEntry(CellOfList(TQDListProp::lpField), QStringLiteral("~Number")); });
    Step("the barcode's bar width typed at its least", [&] {
        const std::pair<int, int> cell = CellNamed("Bar Width");
        TypeInto(cell, LeastOf(cell));
    });

    // The arrange commands over two items.
    Pick({Made("rectangle"), Made("circle by two points")});
    Step("align left", [&] { fLabel.AlignObjects(TQDXObjectAlign::oaLeft); });
    Step("align left again", [&] { fLabel.AlignObjects(TQDXObjectAlign::oaLeft); });
    Step("same width", [&] { fLabel.SameWidth(); });
    Step("same height", [&] { fLabel.SameHeight(); });
    Step("align top", [&] { fLabel.AlignObjects(TQDXObjectAlign::oaTop); });
    Step("to the front", [&] { fLabel.BringToFront(); });
    Step("to the front again", [&] { fLabel.BringToFront(); });
    Step("to the back", [&] { fLabel.SendToBack(); });
    Pick({Made("rectangle"), Made("barcode")});
    Step("same height with a barcode", [&] { fLabel.SameHeight(); });
    Pick({Made("rectangle")});
    Step("X1 of the rectangle typed as it is", [&] {
        const std::pair<int, int> cell = CornerCell();
        const double x1 = fInspector->Rows()[cell.first].value("Value1", 0.0);
        TypeInto(cell, QString::number(x1, 'f', 3));
    });
    Step("the rectangle's radius typed",
         [&] { TypeInto(CellNamed("Radio"), QStringLiteral("3")); });
    Step("the rectangle made lower by keys", [&] {
        for (int i = 0; i < 4; ++i)
            Key(Qt::Key_Up, Qt::ShiftModifier);
    });
    Step("the label turned left with the rectangle selected", [&] { fLabel.RotateLeft(); });
    Step("the label turned back", [&] { fLabel.RotateRight(); });

    // Keys on the surface: moves, resizes, the copy buffer and Delete.
    Pick({Made("package")});
    Step("three moves right", [&] {
        for (int i = 0; i < 3; ++i)
            Key(Qt::Key_Right, Qt::ControlModifier);
    });
    Step("two moves up", [&] {
        for (int i = 0; i < 2; ++i)
            Key(Qt::Key_Up, Qt::ControlModifier);
    });
    Step("two wider", [&] {
        for (int i = 0; i < 2; ++i)
            Key(Qt::Key_Right, Qt::ShiftModifier);
    });
    Step("a move right and back", [&] {
        Key(Qt::Key_Right, Qt::ControlModifier);
        Key(Qt::Key_Left, Qt::ControlModifier);
    });
    Pick({Made("package"), Made("text")});
    Step("two items moved down and back", [&] {
        Key(Qt::Key_Down, Qt::ControlModifier);
        Key(Qt::Key_Up, Qt::ControlModifier);
    });
    Pick({Made("package")});
    Step("copy", [&] { Key(Qt::Key_C, Qt::ControlModifier); });
    Step("paste", [&] { Key(Qt::Key_V, Qt::ControlModifier); });
    Step("the pasted copy moved down", [&] { Key(Qt::Key_Down, Qt::ControlModifier); });
    Step("the pasted copy deleted", [&] { Key(Qt::Key_Delete); });

    // A drag of the symbol by its body.
    Pick({Made("QR Code")});
    Step("drag the QR Code", [&] {
        const TQDXRect b = Made("QR Code")->BoundsRect();
        const QPoint from = At((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
        Drag(from, from + QPoint(25, 12));
    });

    // Rich-text formatting through the in-place tool bar.
    Step("bold through the tool bar", [&] { FormatInPlace(Made("rich text"), 1); });
    Step("italic through the tool bar", [&] { FormatInPlace(Made("rich text"), 2); });
    Step("colour through the tool bar", [&] { FormatInPlace(Made("rich text"), 6); });
    Step("centred through the tool bar", [&] { FormatInPlace(Made("rich text"), 8); });

    // A number and a list of kinds the walk has not edited yet.
    Pick({Made("QR Code")});
    Step("bind the QR Code to the Name field",
         [&] { PickEntry(CellOfList(TQDListProp::lpField), QStringLiteral("~Name")); });
    Pick({Made("level")});
    Step("type the level's first number",
         [&] { TypeInto(CellOf(TQDXInsProp::ipFloat), QStringLiteral("2")); });
    Pick({Made("link")});
    Step("pick the link's line type", [&] { PickEntry(CellOfList(TQDListProp::lpLine)); });
    Pick({Made("flowchart shape")});
    Step("move the linked shape by X1",
         [&] { TypeInto(CornerCell(), QString::number(Base(0.02, 0) / 1000)); });

    // Bands, grips, drags of a linked shape and in-place editing, at a larger zoom.
    Step("zoom to 200 %", [&] { fEditor->SetZoom(TQDXZoom::zm200); });
    Step("a band over the label's foot", [&] {
        fLabel.ClearSelection(true);
        Drag(At(TSpot{0.005, 0.7}), At(TSpot{0.6, 0.995}));
    });
    Step("the band's items moved up", [&] { Key(Qt::Key_Up, Qt::ControlModifier); });
    Pick({Made("rectangle")});
    Step("the rectangle's corner grip dragged", [&] {
        const TQDXRect b = Made("rectangle")->BoundsRect();
        const QPoint grip = At(b.Right, b.Bottom);
        Drag(grip, grip + QPoint(18, 9));
    });
    Pick({Made("second flowchart shape")});
    Step("the linked shape dragged", [&] {
        const TQDXRect b = Made("second flowchart shape")->BoundsRect();
        const QPoint body = At((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
        Drag(body, body + QPoint(30, 40));
    });
    Pick({Made("rectangle"), Made("ellipse")});
    Step("the pen width of two items typed", [&] {
        TypeInto({RowIn(*fInspector, kKindBase, static_cast<int>(TQDXInsTypeBase::iyBorder)), 1},
                 QStringLiteral("0.8"));
    });
    Pick({Made("polygon")});
    Step("the polygon's pen width typed wide", [&] {
        TypeInto({RowIn(*fInspector, kKindBase, static_cast<int>(TQDXInsTypeBase::iyBorder)), 1},
                 QStringLiteral("8"));
    });
    Step("the polygon's pen width typed narrow", [&] {
        TypeInto({RowIn(*fInspector, kKindBase, static_cast<int>(TQDXInsTypeBase::iyBorder)), 1},
                 QStringLiteral("0.5"));
    });
    // Wide pens at 250 %: what they draw beyond the bounds reaches furthest on the screen.
    Step("zoom to 250 %", [&] { fEditor->SetZoom(TQDXZoom::zm250); });
    Pick({Made("rectangle"), Made("ellipse")});
    Step("the pen width of two items typed wide at 250 %", [&] {
        TypeInto({RowIn(*fInspector, kKindBase, static_cast<int>(TQDXInsTypeBase::iyBorder)), 1},
                 QStringLiteral("6"));
    });
    Pick({Made("ellipse")});
    Step("the wide ellipse dragged at 250 %", [&] {
        Surface().EnsureItemVisible(Made("ellipse"));
        const TQDXRect b = Made("ellipse")->BoundsRect();
        const QPoint edge = At(b.Left, (b.Top + b.Bottom) / 2);
        Drag(edge, edge + QPoint(25, 15));
    });
    // Pens that reach far past the bounds at their corners, ends and curves, typed as a user
    // types them: a Bezier curve's 6 mm widened to 9, a table's frame and a flowchart shape's
    // mitred corners at the widest the row takes.
    const auto typePen = [&](const char* aName, const QString& aTyped) {
        if (!fMade.contains(aName)) return;
        Pick({Made(aName)});
        Step(std::string("the pen width of the ") + aName + " typed " + aTyped.toStdString(), [&] {
            TypeInto(
                {RowIn(*fInspector, kKindBase, static_cast<int>(TQDXInsTypeBase::iyBorder)), 1},
                aTyped);
        });
    };
    typePen("Bezier curve", QStringLiteral("6"));
    typePen("Bezier curve", QStringLiteral("9"));
    typePen("table", QStringLiteral("15"));
    typePen("flowchart shape", QStringLiteral("15"));
    typePen("flowchart shape", QStringLiteral("0.5"));
    typePen("table", QStringLiteral("0.5"));
    typePen("Bezier curve", QStringLiteral("0.5"));
    Step("zoom back to 200 %", [&] { fEditor->SetZoom(TQDXZoom::zm200); });
    Pick({Made("poly text")});
    Step("the label turned left with the poly text selected", [&] { fLabel.RotateLeft(); });
    Step("the label turned right again", [&] { fLabel.RotateRight(); });
    Pick({Made("polyline")});
    Step("the polyline's middle vertex deleted", [&] {
        const TQDXPto middle = Made("polyline")->GetPoint(2);
        Click(At(middle.bX(), middle.bY()));
        Key(Qt::Key_Delete);
    });
    // On a small label other items cover the texts: a double click opens what is on top.
    Pick({Made("rich text")});
    Step("the rich text to the front", [&] { fLabel.BringToFront(); });
    Step("the rich text's first word made bold in place", [&] {
        const TQDXRect b = Made("rich text")->BoundsRect();
        const QPoint word = At(b.Left + 1500, b.Top + 1500);
        Click(word);
        QTest::mouseDClick(&Surface(), Qt::LeftButton, {}, word);
        QTest::mouseRelease(&Surface(), Qt::LeftButton, {}, word);
        ASSERT_EQ(TAct::fCurAction, TQDXEdAction::eaEdText);
        ASSERT_GT(Surface().ToolbarRects().size(), 1u);
        QTest::mouseClick(&Surface(), Qt::LeftButton, {},
                          Surface().ToolbarRects().at(1).center().toPoint());
        Key(Qt::Key_Escape);
    });
    Pick({Made("text")});
    Step("the typed text to the front", [&] { fLabel.BringToFront(); });
    Step("the typed text edited in place", [&] {
        fLabel.ClearSelection(true);
        const TQDXRect b = Made("text")->BoundsRect();
        const QPoint letters = At((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
        Click(letters);
        QTest::mouseDClick(&Surface(), Qt::LeftButton, {}, letters);
        QTest::mouseRelease(&Surface(), Qt::LeftButton, {}, letters);
        Key(Qt::Key_End);
        QTest::keyClicks(&Surface(), QStringLiteral(" more"));
        Key(Qt::Key_Return);
        Key(Qt::Key_Escape);
    });
    Pick({Made("QR Code")});
    Step("the rotate button", [&] { QTest::mouseClick(fEditor->RotateButton(), Qt::LeftButton); });
    Step("the rotate button turned back",
         [&] { QTest::mouseClick(fEditor->RotateButton(), Qt::RightButton); });

    // The records change on disk; the next edit shows them.
    Step("the records rewritten and the level's number typed", [&] {
        QFile file(QDir(fDir.path()).filePath(QStringLiteral("parts.csv")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Name,Number\n");
        for (int i = 1; i <= 30; ++i)
            file.write(QStringLiteral("Item %1,%2\n").arg(i).arg(100 + i).toUtf8());
        file.close();
        Pick({Made("level")});
        TypeInto(CellOf(TQDXInsProp::ipFloat), QStringLiteral("3"));
    });
    Pick({Made("flowchart shape")});
    Step("the linked shape deleted", [&] { Key(Qt::Key_Delete); });
    Step("zoom to fit", [&] { fEditor->SetZoom(TQDXZoom::zmWidth); });
    EXPECT_TRUE(fMessages.isEmpty()) << fMessages.join(QStringLiteral(" | ")).toStdString();
}

TEST_P(SessionWalk, EveryStepIsOneUndoStepAndShowsAsDrawnAfresh) {
    Walk();
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, SessionWalk,
    // The drawing of many items is one label to a sheet: each preview draws them once.
    ::testing::Values(TWalkSetup{"FiveByTwo", {210, 297, 100, 50, 5, 2, 5, 10, 0, 0}, false, 0},
                      TWalkSetup{"MainJobWithWindow",
                                 {210, 297, 63.5f, 38.1f, 7, 3, 7.2f, 15.1f, 2.5f, 0},
                                 true,
                                 0},
                      TWalkSetup{"ManyItems", {210, 297, 100, 50, 1, 1, 5, 10, 0, 0}, false, 2000}),
    [](const ::testing::TestParamInfo<TWalkSetup>& aInfo) {
        return std::string(aInfo.param.fName);
    });

} // namespace
} // namespace qdx::vcl::test
