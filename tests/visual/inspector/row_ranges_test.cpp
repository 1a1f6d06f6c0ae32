// Both ends of a number row's range are taken: typed into the cell as the refusal would name
// them, each is applied without a message and leaves the value the same end sent through the
// label's property update leaves, and the cell then shows what the item holds. Every number row
// of every kind, in millimetres, centimetres and inches.

#include "cell_walk.h"
#include "runtime/core/coord_range.h"
#include "runtime/model/measure.h"
#include "runtime/model/update_batch.h"
#include "toolbar_kinds.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <set>
#include <string>

namespace qdx::vcl::test {
namespace {

class RowRanges : public CellWalk {
protected:
    std::set<std::string> fSwept;

    // The number cells of the rows shown.
    std::vector<TCell> NumberCells() const {
        std::vector<TCell> cells;
        for (const TCell& cell : Cells())
            if (IsNumber(KindOf(cell))) cells.push_back(cell);
        return cells;
    }
    // A bound as the box writes it.
    QString Written(const TCell& aCell, bool aMax) const {
        const TJsonObject& row = fInspector->Rows()[aCell.row];
        const std::string k = std::to_string(aCell.prop);
        const double bound = row.value((aMax ? "X" : "M") + k, 0.0);
        if (KindOf(aCell) == TQDXInsProp::ipInt) return QString::number(std::lround(bound));
        return FormatRowFloat(row, "FE" + k, bound);
    }
    // What aCell shows, read afresh, after aEdit, which is then undone.
    TJsonObject::value_type After(const TCell& aCell, const std::function<void()>& aEdit) {
        const QByteArray before = Saved();
        aEdit();
        const TJsonObject::value_type shown = SelectionRows(*fLabel, *fInspector)[aCell.row].value(
            "Value" + std::to_string(aCell.prop), TJsonObject());
        if (Saved() != before) fLabel->Undo();
        EXPECT_TRUE(Saved() == before);
        return shown;
    }

    void SweepEnds(const TKind& aKind) {
        TQDXBaseItem* item = nullptr;
        {
            TQDXUpdateBatch batch(*fLabel, true);
            item = aKind.fMake(*fLabel);
        }
        ASSERT_NE(item, nullptr);
        Select(item);
        for (const TCell& cell : NumberCells()) {
            const TJsonObject& shown = fInspector->Rows()[cell.row];
            const std::string n = std::to_string(cell.prop);
            // A row of the same group, number and range on another kind is the same check.
            std::string range;
            for (const std::string& key :
                 {std::string("Kind"), std::string("Type"), "P" + n, "M" + n, "X" + n, "FE" + n})
                range += shown.value(key, TJsonObject()).dump() + " ";
            if (!fSwept.insert(range).second) continue;
            for (const bool max : {false, true}) {
                Select(item);
                const TJsonObject row = fInspector->Rows()[cell.row];
                const std::string k = std::to_string(cell.prop);
                const QString written = Written(cell, max);
                SCOPED_TRACE("\"" + RowText(row, "Name" + k).toStdString() + "\" " +
                             (max ? "maximum " : "minimum ") + written.toStdString());
                fMessages.clear();
                const auto typed = After(cell, [&] {
                    fInspector->VScroll(TInsScroll::scThumb, cell.row);
                    Click(*PressPoint(cell));
                    ASSERT_TRUE(Box().fEditing);
                    QTest::keyClicks(fInspector.get(), written);
                    Key(Qt::Key_Return);
                    EXPECT_TRUE(fMessages.isEmpty()) << fMessages.join(u'|').toStdString();
                    EXPECT_EQ(fInspector->Rows(), SelectionRows(*fLabel, *fInspector))
                        << "the cell shows what the item holds";
                });
                Select(item);
                const auto sent = After(cell, [&] {
                    TJsonObject value = TJsonObject::object();
                    if (KindOf(cell) == TQDXInsProp::ipFloat)
                        value["ext"] = QLocale().toDouble(written);
                    else
                        value["int"] = written.toInt();
                    EXPECT_TRUE(fLabel
                                    ->UpdateProp(KindOf(cell), row.value("Kind", 0),
                                                 row.value("Type", 0), row.value("P" + k, 0), value)
                                    .has_value());
                });
                // Typed digit by digit, a value may bound another on the way (a level's maximum
                // its value): the cell's own value is what both leave.
                EXPECT_EQ(typed, sent) << "typed and sent leave the same value";
            }
        }
        fLabel->Clear(TQDXClearOpts{TQDXClearOpt::cleSelection, TQDXClearOpt::cleItems,
                                    TQDXClearOpt::cleUndoRedo},
                      true);
    }
};

TEST_F(RowRanges, BothEndsOfEveryNumberRowAreTakenInEachUnit) {
    const auto watch = AnswerDialogs();
    for (const TQDXUnits units : {TQDXUnits::unMM, TQDXUnits::unCM, TQDXUnits::unINCH}) {
        fLabel->SetUnits(units);
        fSwept.clear();
        SCOPED_TRACE("units " + std::to_string(static_cast<int>(units)));
        for (const TKind& kind : kKinds) {
            SCOPED_TRACE(kind.fName);
            SweepEnds(kind);
        }
    }
}

// The rows: a minimum written with fewer places than the number a row keeps, typed as
// the refusal names it.
TEST_F(RowRanges, ARowsOwnMinimumIsTakenAsTyped) {
    struct TCase {
        const char* fKind;
        const char* fRow;
        const char* fTyped;
    };
    const TCase cases[] = {{"barcode", "Bar Width", "0.10"},
                           {"paragraph", "Iterline", "0.20"},
                           {"text", "Scale X", "0.40"}};
    const auto watch = AnswerDialogs();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.fRow);
        const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const TKind& k) {
            return k.fName == std::string(c.fKind);
        });
        ASSERT_NE(kind, std::end(kKinds));
        TQDXBaseItem* item = kind->fMake(*fLabel);
        Select(item);
        const auto cells = NumberCells();
        const auto cell = std::find_if(cells.begin(), cells.end(), [&](const TCell& aCell) {
            return RowText(fInspector->Rows()[aCell.row], "Name" + std::to_string(aCell.prop)) ==
                   QString::fromLatin1(c.fRow);
        });
        ASSERT_NE(cell, cells.end());
        const QString typed = QString::fromLatin1(c.fTyped).replace(u'.', QLocale().decimalPoint());
        ASSERT_EQ(Written(*cell, false), typed);
        fMessages.clear();
        Click(*PressPoint(*cell));
        QTest::keyClicks(fInspector.get(), typed);
        Key(Qt::Key_Return);
        EXPECT_TRUE(fMessages.isEmpty()) << fMessages.join(u'|').toStdString();
        EXPECT_FALSE(Box().fEditing);
        EXPECT_EQ(fInspector->Rows(), SelectionRows(*fLabel, *fInspector));
        fLabel->Clear(TQDXClearOpts{TQDXClearOpt::cleSelection, TQDXClearOpt::cleItems}, true);
    }
}

// A drawing's sheet at the largest scale reaches far beyond the coordinates a document keeps:
// its point rows end at the coordinate range, whose end the cell takes as the box writes it,
// and a number beyond it is refused with the row's range message, the item as it was.
TEST_F(RowRanges, APointRowOfAHugeDrawingEndsAtTheCoordinateRange) {
    const auto watch = AnswerDialogs();
    fLabel->SetEditorMode(TQDXEditorMode::emDrawing);
    fLabel->Measure()->SetDrawScale(100'000);
    fLabel->Measure()->SetLabelSizeMM(20'000, 20'000);
    TQDXBaseItem* line = TQDXFactory::AddBaseLine(fLabel.get(), 0, 0, 10'000, 10'000);
    Select(line);
    const int row = RowOf(kKindBase, Ord(TQDXInsTypeBase::iyTwoPoint));
    ASSERT_GE(row, 0);
    const TCell x1{row, 1};
    EXPECT_EQ(Written(x1, true), FormatRowFloat(fInspector->Rows()[row], "FE1", 1e9));
    const QByteArray before = Saved();
    Click(*PressPoint(x1));
    QTest::keyClicks(fInspector.get(), QStringLiteral("1000001000"));
    Key(Qt::Key_Return);
    ASSERT_EQ(fMessages.size(), 1);
    EXPECT_TRUE(fMessages.front().startsWith(QStringLiteral("X1 must be between")))
        << fMessages.front().toStdString();
    EXPECT_TRUE(Saved() == before);
    fMessages.clear();
    Click(*PressPoint(x1));
    QTest::keyClicks(fInspector.get(), Written(x1, true));
    Key(Qt::Key_Return);
    EXPECT_TRUE(fMessages.isEmpty()) << fMessages.join(u'|').toStdString();
    EXPECT_EQ(line->GetPoint(1).bX(), kMaxCoord);
}

} // namespace
} // namespace qdx::vcl::test
