// A number cell emptied before a value is typed into it, by Backspace, by Delete or by Ctrl+A:
// the emptied cell is empty or shows its 0 selected, so that the first key typed replaces it,
// and the value typed next is what the row and the items hold, in every number cell of every
// kind the tool bar makes. A double click opens a cell with its text selected, as a click opens
// it.

#include "inspector_fixture.h"
#include "modal_watch.h"
#include "runtime/model/measure.h"
#include "runtime/model/update_batch.h"
#include "support/visual/kinds_made.h"
#include "visual/inspector/inspector_rows.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/rectangle.h"

#include <QApplication>
#include <QWindow>
#include <cctype>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace qdx::vcl::test {
namespace {

enum class TClearing { clBackspace, clDelete, clSelectAll };

const char* ClearingName(TClearing aClearing) {
    switch (aClearing) {
    case TClearing::clBackspace:
        return "Backspace";
    case TClearing::clDelete:
        return "Delete";
    case TClearing::clSelectAll:
        return "Ctrl+A";
    }
    return "";
}

// A number cell by its row, the row's group and its number in the row, so that it is found again
// in rows read anew (a group may hold several rows).
struct TNumberCell {
    int row;
    int kind;
    int type;
    int prop;
};

class ClearedCells : public InspectorTest {
protected:
    void SetUp() override {
        InspectorTest::SetUp();
        // Room around every item: a centre moved by 1 mm keeps its shape on the label.
        fLabel->Measure()->SetLabelSizeMM(300, 200);
    }

    void MakeAlone(const qdx::test::TKindMade& aKind) {
        fLabel->Clear(TQDXClearOpts{TQDXClearOpt::cleSelection, TQDXClearOpt::cleItems,
                                    TQDXClearOpt::cleUndoRedo, TQDXClearOpt::cleSymbols},
                      true);
        TQDXBaseItem* item = nullptr;
        {
            TQDXUpdateBatch batch(*fLabel, true);
            item = aKind.fMake(*fLabel);
        }
        Select(item);
    }

    std::vector<TNumberCell> NumberCells() const {
        std::vector<TNumberCell> cells;
        const TJsonArray& rows = fInspector->Rows();
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int p = 1; p <= rows[r].value("N", 0); ++p) {
                const std::string k = std::to_string(p);
                const auto kind = static_cast<TQDXInsProp>(rows[r].value("Prop" + k, 0) & 0x7F);
                if ((kind == TQDXInsProp::ipFloat || kind == TQDXInsProp::ipInt ||
                     kind == TQDXInsProp::ipAlpha) &&
                    PressPointIn(*fInspector, r, p))
                    cells.push_back({r, rows[r].value("Kind", -1), rows[r].value("Type", -1), p});
            }
        return cells;
    }

    // The row and number in it of aCell among aRows; (-1, -1) when they lack it.
    static std::pair<int, int> Find(const TJsonArray& aRows, const TNumberCell& aCell) {
        const auto holds = [&](int aRow) {
            return aRow >= 0 && aRow < static_cast<int>(aRows.size()) &&
                   aRows[aRow].value("Kind", -1) == aCell.kind &&
                   aRows[aRow].value("Type", -1) == aCell.type &&
                   aCell.prop <= aRows[aRow].value("N", 0);
        };
        if (holds(aCell.row)) return {aCell.row, aCell.prop};
        for (int r = 0; r < static_cast<int>(aRows.size()); ++r)
            if (holds(r)) return {r, aCell.prop};
        return {-1, -1};
    }

    // A member that holds a number; aOr for one that holds anything else (a cell of the value
    // of a code shows its text).
    static double NumberIn(const TJsonObject& aRow, const std::string& aKey, double aOr) {
        const auto it = aRow.find(aKey);
        return it != aRow.end() && it->is_number() ? it->get<double>() : aOr;
    }

    // A whole number beside the cell's value that its row's range and the item take as it is
    // (a centre may be bounded by the radius, a padding by the height), tried through the label
    // and taken back; nothing where the item takes none of them.
    std::optional<double> ValueToType(int aRow, int aProp) {
        const TJsonObject row = fInspector->Rows()[aRow];
        const std::string k = std::to_string(aProp);
        const double now = NumberIn(row, "Value" + k, 0.0);
        const double low = NumberIn(row, "M" + k, 0), high = NumberIn(row, "X" + k, 0);
        const auto kind = static_cast<TQDXInsProp>(row.value("Prop" + k, 0) & 0x7F);
        const char* member = kind == TQDXInsProp::ipFloat ? "ext" : "int";
        for (const double value :
             {std::round(now) + 1, std::round(now) - 1, std::ceil(low), std::ceil(low) + 1}) {
            if (value < low || value > high || value == now) continue;
            const QByteArray before = SavedDocument(*fLabel);
            try {
                fLabel->UpdateProp(kind, row.value("Kind", 0), row.value("Type", 0),
                                   row.value("P" + k, 0), TJsonObject{{member, value}});
            } catch (const std::exception&) {
            }
            const TJsonArray tried = SelectionRows(*fLabel, *fInspector);
            const bool taken = aRow < static_cast<int>(tried.size()) &&
                               NumberIn(tried[aRow], "Value" + k, -1e9) == value;
            if (SavedDocument(*fLabel) != before) fLabel->Undo();
            EXPECT_TRUE(SavedDocument(*fLabel) == before) << "the trial is taken back";
            if (taken) return value;
        }
        return std::nullopt;
    }

    // Opens the cell, empties it as aClearing does and types aTyped; Enter.
    void ClearAndType(int aRow, int aProp, TClearing aClearing, const QString& aTyped) {
        fInspector->VScroll(TInsScroll::scThumb, aRow);
        Click(*PressPointIn(*fInspector, aRow, aProp));
        ASSERT_TRUE(Box().fEditing);
        const auto length = Box().sVal.size();
        switch (aClearing) {
        case TClearing::clBackspace:
            Key(Qt::Key_Right);
            for (qsizetype i = 0; i < length; ++i)
                Key(Qt::Key_Backspace);
            break;
        case TClearing::clDelete:
            for (qsizetype i = 0; i < length; ++i)
                Key(Qt::Key_Left);
            for (qsizetype i = 0; i < length; ++i)
                Key(Qt::Key_Delete);
            break;
        case TClearing::clSelectAll:
            Key(Qt::Key_Right);
            Key(Qt::Key_A, Qt::ControlModifier);
            EXPECT_TRUE(Box().fSel) << "Ctrl+A selects the whole text";
            break;
        }
        if (aClearing != TClearing::clSelectAll) {
            EXPECT_TRUE(Box().sVal.isEmpty() || Box().fSel)
                << "emptied, the cell shows \"" << Box().sVal.toStdString()
                << "\" with the caret at " << Box().fPos;
        }
        QTest::keyClicks(fInspector.get(), aTyped);
        Key(Qt::Key_Return);
    }
};

TEST_F(ClearedCells, EveryNumberCellOfEveryKindEmptiedTakesTheValueTypedNext) {
    const auto watch = qdx::test::TModalWatch::CloseMessageBoxes();
    int typed = 0;
    for (const qdx::test::TKindMade& kind : qdx::test::KindsMade()) {
        SCOPED_TRACE(kind.fName);
        MakeAlone(kind);
        for (const TNumberCell& cell : NumberCells()) {
            // One value beside the cell's own, tried once; the cell then goes there, back to its
            // own value where that is whole, and there again, emptied each time in another way.
            auto [row, prop] = Find(fInspector->Rows(), cell);
            ASSERT_GE(row, 0);
            const TJsonObject& opened = fInspector->Rows()[row];
            const std::string own = "Value" + std::to_string(prop);
            const double before = NumberIn(opened, own, 0);
            const bool ownInRange = before >= NumberIn(opened, "M" + std::to_string(prop), 0) &&
                                    before <= NumberIn(opened, "X" + std::to_string(prop), 0);
            // A whole number, which the item keeps as typed wherever it snaps a fraction.
            const bool whole = before == std::round(before);
            const std::optional<double> beside = ValueToType(row, prop);
            if (!beside) continue;
            for (const TClearing clearing :
                 {TClearing::clBackspace, TClearing::clDelete, TClearing::clSelectAll}) {
                std::tie(row, prop) = Find(fInspector->Rows(), cell);
                ASSERT_GE(row, 0);
                const std::string k = std::to_string(prop);
                SCOPED_TRACE(RowText(fInspector->Rows()[row], "Name" + k).toStdString() + ", " +
                             ClearingName(clearing));
                const bool back = clearing == TClearing::clDelete && ownInRange && whole;
                const double value = back ? before : *beside;
                const QString text = QString::number(value);
                ClearAndType(row, prop, clearing, text);
                if (HasFatalFailure()) return;
                EXPECT_FALSE(Box().fEditing);
                const auto [shownRow, shownProp] = Find(fInspector->Rows(), cell);
                ASSERT_GE(shownRow, 0);
                EXPECT_NEAR(NumberIn(fInspector->Rows()[shownRow],
                                     "Value" + std::to_string(shownProp), -1e9),
                            value, 1e-3)
                    << "the row";
                const TJsonArray read = SelectionRows(*fLabel, *fInspector);
                const auto [readRow, readProp] = Find(read, cell);
                ASSERT_GE(readRow, 0);
                EXPECT_NEAR(NumberIn(read[readRow], "Value" + std::to_string(readProp), -1e9),
                            value, 1e-3)
                    << "the item";
                ++typed;
            }
        }
    }
    EXPECT_GT(typed, 100);
    EXPECT_TRUE(watch->Texts.isEmpty()) << watch->Texts.join(QStringLiteral(" | ")).toStdString();
}

// The values of a user who empties a cell and types a number, a fraction started with its
// separator among them, into a corner and a centre.
TEST_F(ClearedCells, AnEmptiedCellTakesWholeNumbersAndFractions) {
    const auto watch = qdx::test::TModalWatch::CloseMessageBoxes();
    struct TTyped {
        const char* typed;
        double held;
    };
    const TTyped corner[] = {{"3", 3},      {"32", 32},     {".5", 0.5},
                             {",25", 0.25}, {"0.75", 0.75}, {"7.5", 7.5}};
    const TTyped centre[] = {{"32", 32}, {"41", 41}, {"40.5", 40.5}};
    struct TCase {
        TQDXBaseItem* item;
        TQDXInsTypeBase group;
        std::span<const TTyped> values;
    };
    const TCase cases[] = {
        {TQDXFactory::AddBaseRectangle(fLabel.get(), 10000, 10000, 20000, 10000),
         TQDXInsTypeBase::iyTwoPoint, corner},
        {TQDXFactory::AddBaseCircle(fLabel.get(), 60000, 60000, 15000), TQDXInsTypeBase::iyCenter,
         centre},
    };
    for (const auto& [item, group, values] : cases) {
        Select(item);
        const int row = RowOf(group);
        const int prop = 1;
        ASSERT_GE(row, 0);
        for (const TTyped& typed : values)
            for (const TClearing clearing :
                 {TClearing::clBackspace, TClearing::clDelete, TClearing::clSelectAll}) {
                // Over a selected text that has one, the separator moves the caret behind it.
                if (clearing == TClearing::clSelectAll && !std::isdigit(typed.typed[0])) continue;
                SCOPED_TRACE(
                    RowText(fInspector->Rows()[row], "Name" + std::to_string(prop)).toStdString() +
                    " " + typed.typed + ", " + ClearingName(clearing));
                ClearAndType(row, prop, clearing, QString::fromLatin1(typed.typed));
                EXPECT_NEAR(NumberIn(fInspector->Rows()[row], "Value" + std::to_string(prop), -1e9),
                            typed.held, 1e-3);
            }
    }
    EXPECT_TRUE(watch->Texts.isEmpty()) << watch->Texts.join(QStringLiteral(" | ")).toStdString();
}

// A double click on a closed number cell, as the widget gets it alone and as the window's
// pointer sends it (press, release, press, double click, release): the cell opens with its whole
// text selected, and what is typed replaces it.
TEST_F(ClearedCells, ADoubleClickOpensEveryNumberCellSelected) {
    const auto watch = qdx::test::TModalWatch::CloseMessageBoxes();
    Select(TQDXFactory::AddBaseRectangle(fLabel.get(), 10000, 10000, 20000, 10000));
    const std::vector<TNumberCell> cells = NumberCells();
    ASSERT_GE(cells.size(), 7u);
    int typed = 0;
    for (const bool window : {false, true})
        for (const TNumberCell& cell : cells) {
            const auto [row, prop] = Find(fInspector->Rows(), cell);
            SCOPED_TRACE(
                RowText(fInspector->Rows()[row], "Name" + std::to_string(prop)).toStdString() +
                (window ? ", the window's pointer" : ", the widget's event"));
            const std::optional<double> value = ValueToType(row, prop);
            if (!value) continue;
            ++typed;
            fInspector->VScroll(TInsScroll::scThumb, row);
            const QPoint at = *PressPointIn(*fInspector, row, prop);
            if (window) {
                QWindow* handle = fInspector->window()->windowHandle();
                QTest::mouseDClick(handle, Qt::LeftButton, {},
                                   fInspector->viewport()->mapTo(fInspector->window(), at));
            } else {
                QTest::mouseDClick(fInspector->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseRelease(fInspector->viewport(), Qt::LeftButton, {}, at);
            }
            ASSERT_TRUE(Box().fEditing);
            EXPECT_TRUE(Box().fSel);
            QTest::keyClicks(fInspector.get(), QString::number(*value, 'f', 0));
            Key(Qt::Key_Return);
            EXPECT_NEAR(NumberIn(fInspector->Rows()[row], "Value" + std::to_string(prop), -1e9),
                        *value, 1e-3);
        }
    EXPECT_GE(typed, 12);
    EXPECT_TRUE(watch->Texts.isEmpty()) << watch->Texts.join(QStringLiteral(" | ")).toStdString();
}

} // namespace
} // namespace qdx::vcl::test
