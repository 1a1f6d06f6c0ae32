// Edits through the inspector reach the items through the label's real property update, and
// come back into the rows.

#include "inspector_fixture.h"
#include "modal_watch.h"
#include "runtime/core/interfaces.h"
#include "runtime/core/msg.h"
#include "runtime/model/item_2d.h"
#include "visual/inspector/inspector_rows.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/rank.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QWheelEvent>

namespace qdx::vcl::test {
namespace {

using qdx::test::TLocaleGuard;
using qdx::test::TModalWatch;

class InspectorEdit : public InspectorTest {
protected:
    TQDXRectangle* AddBox() {
        auto* box = TQDXFactory::AddBaseRectangle(fLabel.get(), 1000, 1000, 20000, 10000);
        Select(box);
        return box;
    }
    // Opens the cell and selects its whole text, as a double click does.
    void OpenSelected(int aRow, int aProp) {
        ClickCell(aRow, aProp);
        QTest::mouseDClick(fInspector->viewport(), Qt::LeftButton, {}, CellCentre(aRow, aProp));
        ASSERT_TRUE(Box().fEditing);
        ASSERT_TRUE(Box().fSel);
    }
};

TEST_F(InspectorEdit, EachValueMemberReachesTheItemAndTheAnswerComesBack) {
    auto* box = AddBox();
    auto* item = static_cast<TQDX2DItem*>(box);

    // "txt": the identifier.
    const int id = RowOf(TQDXInsTypeBase::iyID);
    OpenSelected(id, 1);
    Type("Box7");
    EXPECT_EQ(box->GetID(), QStringLiteral("Box7"));
    EXPECT_EQ(Value(id, 1), "Box7");
    Key(Qt::Key_Return);

    // "ext": the first point's x.
    const int point = RowOf(TQDXInsTypeBase::iyTwoPoint);
    OpenSelected(point, 1);
    Type("5");
    EXPECT_FLOAT_EQ(box->GetPointX(1), 5);
    EXPECT_DOUBLE_EQ(Value(point, 1).get<double>(), 5);
    Key(Qt::Key_Return);

    // "int": the fill's alpha.
    const int back = RowOf(TQDXInsTypeBase::iyBack);
    OpenSelected(back, 2);
    Type("128");
    EXPECT_EQ(item->GetBackColor() >> 24, 128u);
    EXPECT_EQ(Value(back, 2), 128);
    Key(Qt::Key_Return);

    // "bol": the fill itself.
    ASSERT_TRUE(item->GetFilled());
    ClickCell(back, 3);
    EXPECT_FALSE(item->GetFilled());
    EXPECT_EQ(Value(back, 3), false);

    // "i64": the fill colour from the colour dialog, its alpha kept.
    TModalWatch watch([](QWidget* aModal) {
        if (auto* dialog = qobject_cast<QColorDialog*>(aModal)) {
            dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
            dialog->accept();
        }
    });
    ClickCell(back, 1);
    EXPECT_EQ(item->GetBackColor(), 0x80123456u);
    EXPECT_EQ(Value(back, 1), 0x80123456);
}

TEST_F(InspectorEdit, MovingAPointRefreshesTheWidthCell) {
    auto* box = AddBox();
    const int second = RowOf(TQDXInsTypeBase::iyTwoPoint) + 1;
    const int size = RowOf(TQDXInsTypeBase::iyWidthHeight);
    ASSERT_GE(size, 0);
    OpenSelected(second, 1);
    Type("31");
    EXPECT_FLOAT_EQ(box->GetPointX(2), 31);
    EXPECT_NEAR(Value(size, 1).get<double>(), 30, 1e-4);
}

TEST_F(InspectorEdit, WidthRowsOfEveryBoxKindMoveTheSecondCorner) {
    struct TKind {
        const char* fName;
        TQDXBaseItem* fItem;
    };
    const TKind kinds[] = {
        {"rectangle", TQDXFactory::AddBaseRectangle(fLabel.get(), 1000, 1000, 20000, 10000)},
        {"table", TQDXFactory::AddBaseTable(fLabel.get(), 1000, 1000, 20000, 10000)},
        {"rank", TQDXFactory::AddBaseRank(fLabel.get(), 1000, 1000, 20000, 10000)},
    };
    for (const TKind& kind : kinds) {
        Select(kind.fItem);
        const int size = RowOf(TQDXInsTypeBase::iyWidthHeight);
        const int corner = RowOf(TQDXInsTypeBase::iyTwoPoint) + 1;
        ASSERT_GE(size, 0) << kind.fName;
        OpenSelected(size, 1);
        Type("3");
        EXPECT_FLOAT_EQ(dynamic_cast<IQDXWidthHeight*>(kind.fItem)->GetWidth(), 3) << kind.fName;
        EXPECT_NEAR(Value(corner, 1).get<double>(), 4, 1e-4) << kind.fName;
        Key(Qt::Key_Return);
    }
}

TEST_F(InspectorEdit, AlignmentButtonsTakeClicksWhereTheyAreDrawn) {
    auto* text = TQDXFactory::AddBaseText(fLabel.get(), 1000, 1000);
    Select(text);
    auto* align = dynamic_cast<IQDXAlign*>(static_cast<TQDXBaseItem*>(text));
    ASSERT_NE(align, nullptr);
    const int row = RowOf(TQDXInsTypeBase::iyAlignHorzVert);
    ASSERT_EQ(row, static_cast<int>(fInspector->Rows().size()) - 1);
    fInspector->repaint();
    int top = 0;
    for (int r = 0; r < row; ++r)
        top += fInspector->Rows()[r].value("H", 0);
    const int y = top + 2 + 10;
    const QColor background = fInspector->BackColor();
    for (const int button : {1, 5, 0, 3}) {
        const int left =
            AlignButtonX(TQDXInsProp::ipAlignHorzVert, button, fInspector->RightGap(), 96);
        // The button's border is drawn exactly at its left edge; the click goes just inside.
        EXPECT_NE(fInspector->BackImage().pixelColor(left, y), background) << button;
        EXPECT_EQ(fInspector->BackImage().pixelColor(left - 2, y), background) << button;
        Click(QPoint(left + 1, y));
        EXPECT_EQ(Value(row, button < 3 ? 1 : 2), button % 3) << button;
    }
    EXPECT_EQ(align->GetHorzAlign(), TQDXHorzAlign::haLeft);
    EXPECT_EQ(align->GetVertAlign(), TQDXVertAlign::vaTop);
}

TEST_F(InspectorEdit, OnALabelThatIsNotEditableTheCellShowsTheItemsValueAgain) {
    auto* box = AddBox();
    const int point = RowOf(TQDXInsTypeBase::iyTwoPoint);
    OpenSelected(point, 1);
    fLabel->SetEditable(false);
    Type("5");
    EXPECT_FLOAT_EQ(box->GetPointX(1), 1);
    EXPECT_FALSE(Box().fEditing);
    EXPECT_DOUBLE_EQ(Value(point, 1).get<double>(), 1);
    // A click opens nothing more.
    ClickCell(point, 1);
    EXPECT_FALSE(Box().fEditing);
}

// Mended: a value outside the row's range was clamped or refused as it was typed, so the way
// to a value in range could be blocked; Backspace stopped at the decimal separator.
TEST_F(InspectorEdit, AnIntegerBoxChecksItsRangeOnEnter) {
    auto* rank = TQDXFactory::AddBaseRank(fLabel.get(), 1000, 1000, 20000, 10000);
    rank->SetMaximum(7);
    Select(rank);
    const int row = RowOf(TQDXInsType::iyRank) + 1;
    ASSERT_EQ(fInspector->Rows()[row].value("Prop1", -1), static_cast<int>(TQDXInsProp::ipInt));
    const int maximum = fInspector->Rows()[row].value("X1", 0);
    const QString caption = RowText(fInspector->Rows()[row], "Name1");
    OpenSelected(row, 1);
    ASSERT_EQ(Box().sVal, QStringLiteral("7"));
    const QString tooLarge = QString::number(maximum * 10);
    QTest::keyClicks(fInspector.get(), tooLarge);
    EXPECT_EQ(Box().sVal, tooLarge) << "the text stays as typed";
    EXPECT_EQ(rank->Maximum(), maximum) << "the last value in range was applied";
    {
        const auto watch = TModalWatch::CloseMessageBoxes();
        Key(Qt::Key_Return);
        ASSERT_EQ(watch->Texts.size(), 1);
        EXPECT_TRUE(watch->Texts.front().startsWith(caption)) << watch->Texts.front().toStdString();
        EXPECT_TRUE(watch->Texts.front().contains(QString::number(maximum)));
    }
    EXPECT_FALSE(Box().fEditing);
    EXPECT_EQ(rank->Maximum(), 7) << "the value the box opened with stays";
    EXPECT_EQ(Value(row, 1).get<int>(), 7);

    // A value in range is taken on Enter without a word.
    OpenSelected(row, 1);
    Type("12");
    const auto watch = TModalWatch::CloseMessageBoxes();
    Key(Qt::Key_Return);
    EXPECT_TRUE(watch->Texts.isEmpty());
    EXPECT_EQ(rank->Maximum(), 12);
    // Neither decimal key goes into a whole number.
    OpenSelected(row, 1);
    Type(".,");
    EXPECT_EQ(Box().sVal, QStringLiteral("12"));
}

// Mended: a wheel turn scrolled the rows under a number box that stayed open over another row.
// The wheel leaves the cell as the scroll bar does: a number in range is taken, another comes
// back with the row's range message.
TEST_F(InspectorEdit, AWheelTurnLeavesTheNumberCell) {
    fInspector->resize(240, 150);
    auto* box = AddBox();
    const int point = RowOf(TQDXInsTypeBase::iyTwoPoint);
    ASSERT_LT(point, fInspector->VisibleRows());
    const auto wheelDown = [this] {
        QWheelEvent wheel(QPointF(50, 50), fInspector->mapToGlobal(QPointF(50, 50)), {}, {0, -120},
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(fInspector->viewport(), &wheel);
    };
    struct TCase {
        const char* typed;
        float x1;
        int messages;
    };
    for (const TCase& c : {TCase{"12", 12, 0}, TCase{"150", 12, 1}}) {
        SCOPED_TRACE(c.typed);
        fInspector->VScroll(TInsScroll::scThumb, 0);
        OpenSelected(point, 1);
        Type(c.typed);
        const auto watch = TModalWatch::CloseMessageBoxes();
        wheelDown();
        EXPECT_GT(fInspector->TopIndex(), 0);
        EXPECT_FALSE(Box().fEditing);
        EXPECT_FLOAT_EQ(box->GetPointX(1), c.x1);
        EXPECT_EQ(watch->Texts.size(), c.messages);
    }
}

// Mended: each digit typed applied its value as an undo step of its own, so one Undo after "33"
// left 3. What a cell takes while it is open is one step, Escape's restore included.
TEST_F(InspectorEdit, AValueTypedIntoACellIsOneUndoStep) {
    auto* box = AddBox();
    const int point = RowOf(TQDXInsTypeBase::iyTwoPoint);
    // Escape puts back what the cell opened with; Enter keeps what was typed until one Undo.
    for (const auto& [end, x1] : {std::pair{Qt::Key_Escape, 1.0f}, {Qt::Key_Return, 33.0f}}) {
        SCOPED_TRACE(end);
        OpenSelected(point, 1);
        Type("33");
        EXPECT_FLOAT_EQ(box->GetPointX(1), 33) << "applied as it is typed";
        Key(end);
        EXPECT_FLOAT_EQ(box->GetPointX(1), x1);
    }
    fLabel->Undo();
    EXPECT_FLOAT_EQ(box->GetPointX(1), 1);
}

// Mended: a circle of radius 10 mm keeps its centre 10 mm inside the label, so the "1" of "13"
// became 10 and the next digit made "130", refused on Enter. A value the item bounds on the way
// leaves the typed text as it is.
TEST_F(InspectorEdit, ACentreTypedThroughAValueTheItemRefusesIsTaken) {
    auto* circle = TQDXFactory::AddBaseCircle(fLabel.get(), 30000, 30000, 10000);
    Select(circle);
    const int centre = RowOf(TQDXInsTypeBase::iyCenter);
    ASSERT_GE(centre, 0);
    OpenSelected(centre, 1);
    Type("13");
    EXPECT_TRUE(Box().fEditing);
    const auto watch = TModalWatch::CloseMessageBoxes();
    Key(Qt::Key_Return);
    EXPECT_TRUE(watch->Texts.isEmpty()) << watch->Texts.join(u'|').toStdString();
    EXPECT_FLOAT_EQ(dynamic_cast<IQDXCenter&>(*circle).GetCenterX(), 13);
}

// A text cell steps over an emoji whole, as the text edited in place does.
TEST_F(InspectorEdit, ATextCellTakesAnEmojiAsOneCharacter) {
    auto* box = AddBox();
    box->SetID(QStringLiteral("a\U0001F600b"));
    Select(box);
    const int id = RowOf(TQDXInsTypeBase::iyID);
    ClickCell(id, 1);
    ASSERT_TRUE(Box().fEditing);
    ASSERT_FALSE(Box().fSel);
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    EXPECT_EQ(Box().fPos, 1) << "over b and the emoji";
    Key(Qt::Key_Delete);
    EXPECT_EQ(box->GetID(), QStringLiteral("ab"));
    Key(Qt::Key_Return);
    box->SetID(QStringLiteral("a\U0001F600"));
    Select(box);
    ClickCell(id, 1);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(box->GetID(), QStringLiteral("a"));
}

TEST_F(InspectorEdit, BackspaceWalksThroughTheDecimalSeparator) {
    auto* box = AddBox();
    const int point = RowOf(TQDXInsTypeBase::iyTwoPoint);
    OpenSelected(point, 1);
    Type("55.03");
    ASSERT_FLOAT_EQ(box->GetPointX(1), 55.03f);
    const QChar decimal = QLocale().decimalPoint().at(0);
    const QString steps[] = {QStringLiteral("55") + decimal + u'0', QStringLiteral("55") + decimal,
                             QStringLiteral("55"), QStringLiteral("5"), QStringLiteral("0")};
    const float values[] = {55, 55, 55, 5, 0};
    for (int i = 0; i < 5; ++i) {
        Key(Qt::Key_Backspace);
        EXPECT_EQ(Box().sVal, steps[i]) << i;
        EXPECT_FLOAT_EQ(box->GetPointX(1), values[i]) << i;
    }
    // The separator comes back at the caret, and the digit after it lands behind it.
    Type("7.5");
    EXPECT_FLOAT_EQ(box->GetPointX(1), 7.5f);
    Key(Qt::Key_Return);
    EXPECT_FLOAT_EQ(box->GetPointX(1), 7.5f);
}

TEST_F(InspectorEdit, AFloatBoxShowsTheTypedDigitInTheLocale) {
    for (const QLocale& locale : {QLocale(QLocale::English), QLocale(QLocale::German)}) {
        TLocaleGuard guard(locale);
        auto* text = TQDXFactory::AddBaseText(fLabel.get(), 1000, 1000);
        Select(text);
        const int padding = RowOf(TQDXInsTypeBase::iyPadding);
        OpenSelected(padding, 1);
        ASSERT_EQ(Box().sVal, locale.toString(0.0, 'f', 2));
        Type("5");
        EXPECT_EQ(Box().sVal, locale.toString(5.0, 'f', 2)) << locale.name().toStdString();
        EXPECT_EQ(Box().fPos, 1);
        // Either decimal key moves behind the separator; the next digit lands there.
        Type(".2");
        EXPECT_EQ(Box().sVal, locale.toString(5.2, 'f', 2));
        Type(",");
        EXPECT_EQ(Box().fPos, 2);
        Key(Qt::Key_Return);
    }
}

// Mended: one click left the caret behind the value, and "20" typed there did not give 20; the
// Delete key did nothing.
TEST_F(InspectorEdit, OneClickAndTwentyGiveTwentyAndDeleteTakesTheNextCharacter) {
    auto* box = AddBox();
    const int point = RowOf(TQDXInsTypeBase::iyTwoPoint);
    ClickCell(point, 1);
    ASSERT_TRUE(Box().fEditing);
    Type("20");
    EXPECT_FLOAT_EQ(box->GetPointX(1), 20);
    EXPECT_EQ(Box().sVal, QLocale().toString(20.0, 'f', 2));
    Key(Qt::Key_Return);
    EXPECT_FLOAT_EQ(box->GetPointX(1), 20);

    const int id = RowOf(TQDXInsTypeBase::iyID);
    ClickCell(id, 1);
    const QString name = box->GetID();
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    Key(Qt::Key_Delete);
    EXPECT_EQ(box->GetID(), name.left(name.size() - 2) + name.right(1));
    EXPECT_EQ(Box().fPos, name.size() - 2);
    Key(Qt::Key_Return);
}

TEST_F(InspectorEdit, ADigitLandsAtTheCaretInsideALongerNumber) {
    auto* box = AddBox();
    const int point = RowOf(TQDXInsTypeBase::iyTwoPoint);
    ClickCell(point, 1); // "1.00", caret at the end
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Left);
    ASSERT_EQ(Box().fPos, 1);
    Type("2");
    EXPECT_FLOAT_EQ(box->GetPointX(1), 12);
    EXPECT_EQ(Box().sVal, QLocale().toString(12.0, 'f', 2));
    EXPECT_EQ(Box().fPos, 2);
}

TEST_F(InspectorEdit, BackspaceOnASelectedValue) {
    auto* table = TQDXFactory::AddBaseTable(fLabel.get(), 1000, 1000, 20000, 10000);
    Select(table);
    const int title = RowOf(TQDXInsType::iyTable) + 5;
    ASSERT_EQ(fInspector->Rows()[title].value("Name1", std::string()), "Title");
    ClickCell(title, 1);
    Type("Sum 1");
    ASSERT_EQ(Value(title, 1), "Sum 1");
    QTest::mouseDClick(fInspector->viewport(), Qt::LeftButton, {}, CellCentre(title, 1));
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Value(title, 1), "");
    EXPECT_TRUE(Box().sVal.isEmpty());
    Key(Qt::Key_Return);
    Select(table);
    EXPECT_EQ(Value(title, 1), "");

    const int point = RowOf(TQDXInsTypeBase::iyTwoPoint);
    OpenSelected(point, 1);
    Key(Qt::Key_Backspace);
    EXPECT_FLOAT_EQ(table->GetPointX(1), 0);
    EXPECT_EQ(Box().sVal, QLocale().toString(0.0, 'f', 2));
}

TEST_F(InspectorEdit, PasteGoesIntoTextBoxesOnly) {
    auto* box = AddBox();
    QApplication::clipboard()->setText(QStringLiteral("XY"));
    const int id = RowOf(TQDXInsTypeBase::iyID);
    ClickCell(id, 1);
    Key(Qt::Key_Left);
    Key(Qt::Key_V, Qt::ControlModifier);
    const QString before = QStringLiteral("Rectangle001");
    EXPECT_EQ(box->GetID(), before.left(before.size() - 1) + QStringLiteral("XY1"));
    Key(Qt::Key_Return);

    const int point = RowOf(TQDXInsTypeBase::iyTwoPoint);
    ClickCell(point, 1);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(box->GetPointX(1), 1);
    EXPECT_EQ(Box().sVal, QLocale().toString(1.0, 'f', 2));
}

TEST_F(InspectorEdit, RepeatedStepsStopBeforeTheMaximum) {
    auto* box = AddBox();
    const int point = RowOf(TQDXInsTypeBase::iyTwoPoint) + 1;
    OpenSelected(point, 1);
    Type("59");
    ASSERT_FLOAT_EQ(box->GetPointX(2), 59);
    const float maximum = fInspector->Rows()[point].value("X1", 0.0f);
    ASSERT_FLOAT_EQ(maximum, 60);
    fInspector->IniTimer(TTimerType::ttNumUp);
    EXPECT_TRUE(fInspector->Timer().isActive());
    EXPECT_EQ(fInspector->Timer().interval(), 100);
    for (int i = 0; i < 30; ++i)
        fInspector->OnTimer();
    EXPECT_LE(box->GetPointX(2), maximum);
    EXPECT_GT(box->GetPointX(2), maximum - 0.1f - 1e-4f);
    QTest::mouseRelease(fInspector->viewport(), Qt::LeftButton, {}, CellCentre(point, 1));
    EXPECT_FALSE(fInspector->Timer().isActive());
}

TEST_F(InspectorEdit, AnAltCodeCharacterBlocksNoLaterTyping) {
    auto* box = AddBox();
    const int id = RowOf(TQDXInsTypeBase::iyID);
    OpenSelected(id, 1);
    Type("A");
    // Alt stays held over the keypad digits, as a hand types them.
    const auto send = [this](QEvent::Type aType, int aKey, Qt::KeyboardModifiers aMods) {
        QKeyEvent event(aType, aKey, aMods);
        QApplication::sendEvent(fInspector.get(), &event);
    };
    // A modifier key's own event reports the state after it (Qt flips its bit).
    send(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
    for (const int digit : {Qt::Key_6, Qt::Key_6}) {
        send(QEvent::KeyPress, digit, Qt::AltModifier | Qt::KeypadModifier);
        send(QEvent::KeyRelease, digit, Qt::AltModifier | Qt::KeypadModifier);
    }
    send(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    Type("C");
    EXPECT_EQ(box->GetID(), QStringLiteral("ABC"));
}

// Each typed character reaches the item at once; the one that makes the identifier another
// item's is refused with the item's message, and the box closes on the value it opened with.
TEST_F(InspectorEdit, AnIdentifierAnotherItemHoldsIsRefusedWithAMessage) {
    AddBox()->SetID(QStringLiteral("Taken"));
    auto* second = AddBox();
    const QString own = second->GetID();
    const auto watch = TModalWatch::CloseMessageBoxes();
    const int id = RowOf(TQDXInsTypeBase::iyID);
    OpenSelected(id, 1);
    EXPECT_NO_THROW(Type("Taken"));
    EXPECT_EQ(second->GetID(), own);
    EXPECT_FALSE(Box().fEditing);
    EXPECT_EQ(Value(id, 1), own.toStdString());
    ASSERT_EQ(watch->Texts.size(), 1);
    EXPECT_EQ(watch->Texts.front(), TQDXMsg::GetErrorValue(QStringLiteral("RepeatID")));
}

} // namespace
} // namespace qdx::vcl::test
