// What an edit leaves is what a load of the saved document computes: after an edit of an item's
// point or size through the inspector, a key move of linked shapes or a load that fails, the
// editor shows what a whole pass draws and what a second host that opens the saved document
// shows, and each item lays out (draws, bounds) as the reloaded item does.

#include "design_host.h"
#include "inspector_fixture.h"
#include "modal_watch.h"
#include "runtime/core/errors.h"
#include "runtime/editing/act.h"
#include "runtime/model/measure.h"
#include "runtime/model/update_batch.h"
#include "support/visual/kinds_made.h"
#include "support/visual/render_pass.h"
#include "support/visual/surface_grabs.h"
#include "visual/editor/back_editor.h"
#include "visual/inspector/inspector_rows.h"
#include "visual/renderers/arc.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/link.h"
#include "visual/renderers/sector.h"
#include "visual/renderers/text.h"

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace qdx::vcl::test {
namespace {

// A difference between the recorded passes of two items, empty when they paint alike.
std::string PaintDifference(const std::vector<qdx::test::TPainted>& aOne,
                            const std::vector<qdx::test::TPainted>& aOther) {
    if (aOne.size() != aOther.size())
        return std::to_string(aOne.size()) + " shapes painted against " +
               std::to_string(aOther.size());
    for (size_t i = 0; i < aOne.size(); ++i) {
        const qdx::test::TPainted &a = aOne[i], &b = aOther[i];
        std::ostringstream out;
        if (a.fPath != b.fPath) {
            const QRectF x = a.fPath.boundingRect(), y = b.fPath.boundingRect();
            out << "shape " << i << " at (" << x.left() << ", " << x.top() << ", " << x.right()
                << ", " << x.bottom() << ") against (" << y.left() << ", " << y.top() << ", "
                << y.right() << ", " << y.bottom() << ")";
        } else if (a.fPen != b.fPen || a.fBrush != b.fBrush || a.fTransform != b.fTransform) {
            out << "shape " << i << " with another pen, brush or transform";
        } else if (a.fText != b.fText || a.fFont != b.fFont || a.fAt != b.fAt) {
            out << "text " << i << " \"" << a.fText.toStdString() << "\" at " << a.fAt.x() << ", "
                << a.fAt.y() << " against \"" << b.fText.toStdString() << "\" at " << b.fAt.x()
                << ", " << b.fAt.y();
        }
        if (!out.str().empty()) return out.str();
    }
    return {};
}

class ValuesAsReloaded : public ::testing::Test, protected TDesignHost {
protected:
    void SetUp() override { ShowWithSecond(fReload); }
    void TearDown() override {
        TAct::Reset();
        TAct::fDrawType = TQDXDrawType::dtNone;
    }

    void Select(TQDXBaseItem* aItem) {
        fLabel.ClearSelection(false);
        fLabel.AddToSelection(aItem, true);
        QApplication::processEvents();
    }
    // A spot of the label no item covers.
    QPoint Nothing() { return At(95000, 75000); }
    // The item of aKind made on an emptied label, without history, and selected.
    TQDXBaseItem* MadeAlone(const qdx::test::TKindMade& aKind) {
        fLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleSelection, TQDXClearOpt::cleItems,
                                   TQDXClearOpt::cleUndoRedo, TQDXClearOpt::cleSymbols},
                     true);
        TQDXBaseItem* item = nullptr;
        {
            TQDXUpdateBatch batch(fLabel, true);
            item = aKind.fMake(fLabel);
        }
        Select(item);
        return item;
    }

    // The number of cell aProp of row aRow typed one step up (down at the top of its range), and
    // Enter.
    void TypeStep(int aRow, int aProp) {
        fInspector->VScroll(TInsScroll::scThumb, aRow);
        const std::optional<QPoint> at = PressPointIn(*fInspector, aRow, aProp);
        ASSERT_TRUE(at.has_value());
        const TJsonObject row = fInspector->Rows()[aRow];
        const std::string k = std::to_string(aProp);
        const double now = row.value("Value" + k, 0.0);
        const double step = row.value("I" + k, 0.0) > 0 ? row.value("I" + k, 0.0) : 1.0;
        const double low = row.value("M" + k, 0.0), high = row.value("X" + k, 0.0);
        double value = std::clamp(now + step, low, high);
        if (std::abs(value - now) < step / 2) value = std::clamp(now - step, low, high);
        QTest::mouseClick(fInspector->viewport(), Qt::LeftButton, {}, *at);
        ASSERT_TRUE(fInspector->EditState().fEditing);
        QTest::keyClicks(fInspector, FormatRowFloat(row, "FE" + k, value));
        QTest::keyClick(fInspector, Qt::Key_Return);
        QApplication::processEvents();
    }

    // Two pictures that differ, kept for a look where QDX_VALUES_SHOTS names a folder.
    void Keep(const QImage& aShown, const QImage& aExpected, const char* aWhat) {
        if (fShots.isEmpty() || aShown == aExpected) return;
        const QString name = QDir(fShots).filePath(
            QStringLiteral("%1_%2_").arg(++fShot).arg(QString::fromLatin1(aWhat)));
        aShown.save(name + QStringLiteral("shown.png"));
        aExpected.save(name + QStringLiteral("expected.png"));
    }

    // The editor's paint is a whole pass.
    void ExpectPaintedAsFresh() {
        QApplication::processEvents();
        const QImage painted = PaintedSurface(Surface()), fresh = FreshSurface(Surface());
        Keep(painted, fresh, "painted");
        EXPECT_EQ(painted, fresh) << DifferingPixels(painted, fresh)
                                  << " pixels of the editor differ from a whole pass";
    }

    // A second host opens the saved document with the same items selected: its editor shows
    // what this one shows (unless aPictures is false), and every item bounds itself, and with
    // aPasses draws and prints itself, as its reloaded twin.
    void ExpectReopenedShowsTheSame(bool aPictures = true, bool aPasses = true) {
        const std::vector<int32_t> selected = SelectedIndices();
        // Without the pictures, the document is opened by a label no view shows.
        TQDXLabelVCL& reopened = aPictures ? fReload.fLabel : fUnseen;
        reopened.LoadFromStream(SavedDocument(fLabel));
        // Both hosts select alike: what a selection shows is taken as it is made.
        for (TQDXLabelVCL* label : {&fLabel, &reopened}) {
            label->ClearSelection(selected.empty());
            for (int32_t i : selected)
                label->AddToSelection(label->GetItem(i), true);
        }
        QApplication::processEvents();
        if (aPictures) {
            const QImage shown = FreshSurface(Surface());
            const QImage again = FreshSurface(*fReload.fEditor->BackEditor());
            Keep(shown, again, "reopened");
            EXPECT_EQ(shown, again) << DifferingPixels(shown, again)
                                    << " pixels differ from a host on the saved document";
        }
        ASSERT_EQ(fLabel.ItemsCount(), reopened.ItemsCount());
        for (int32_t i = 1; i <= fLabel.ItemsCount(); ++i) {
            TQDXBaseItem &live = *fLabel.GetItem(i), &reloaded = *reopened.GetItem(i);
            SCOPED_TRACE("item " + std::to_string(i));
            EXPECT_EQ(live.BoundsRect(), reloaded.BoundsRect());
            EXPECT_EQ(live.DrawnBounds(), reloaded.DrawnBounds());
            if (!aPasses) continue;
            for (const TQDXDrawState state : {TQDXDrawState::dsEdit, TQDXDrawState::dsPrint}) {
                qdx::test::TRenderPass livePass, reloadedPass;
                const auto& one = livePass.Record(live, state, 300);
                const auto& other = reloadedPass.Record(reloaded, state, 300);
                EXPECT_EQ(PaintDifference(one, other), "")
                    << (state == TQDXDrawState::dsEdit ? "drawn" : "printed");
            }
        }
    }

    TDesignHost fReload;
    TQDXLabelVCL fUnseen;
    // Whether each step of the random session also compares the reopened host's editor.
    bool fReopenedPictures = false;
    void RandomSession();
    QString fShots = qEnvironmentVariable("QDX_VALUES_SHOTS");
    int fShot = 0;
};

// The point and size rows: where an item's geometry is typed.
const TQDXInsTypeBase kGeometryRows[] = {TQDXInsTypeBase::iy1D,    TQDXInsTypeBase::iyTwoPoint,
                                         TQDXInsTypeBase::iyPoint, TQDXInsTypeBase::iyCenter,
                                         TQDXInsTypeBase::iyRadio, TQDXInsTypeBase::iyWidthHeight,
                                         TQDXInsTypeBase::iySize};

// Every number of every point and size row of every kind the tool bar makes, typed once on an
// item of its own: the editor shows what a whole pass and a host on the saved document show, and
// every item lays out as its reloaded twin.
TEST_F(ValuesAsReloaded, EveryPointAndSizeCellOfEveryKindLeavesWhatAReloadComputes) {
    const auto watch = qdx::test::TModalWatch::CloseMessageBoxes();
    const auto geometry = [](const TJsonObject& aRow) {
        return aRow.value("Kind", -1) == kKindBase &&
               std::any_of(std::begin(kGeometryRows), std::end(kGeometryRows),
                           [&](TQDXInsTypeBase aType) {
                               return aRow.value("Type", -1) == static_cast<int>(aType);
                           });
    };
    const auto number = [](const TJsonObject& aRow, int aProp) {
        const auto kind =
            static_cast<TQDXInsProp>(aRow.value("Prop" + std::to_string(aProp), 0) & 0x7F);
        return kind == TQDXInsProp::ipFloat || kind == TQDXInsProp::ipInt;
    };
    int typed = 0;
    for (const qdx::test::TKindMade& kind : qdx::test::KindsMade()) {
        SCOPED_TRACE(kind.fName);
        MadeAlone(kind);
        std::vector<std::pair<int, int>> cells;
        const TJsonArray rows = fInspector->Rows();
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int p = 1; geometry(rows[r]) && p <= rows[r].value("N", 0); ++p)
                if (number(rows[r], p)) cells.emplace_back(r, p);
        for (const auto& [row, prop] : cells) {
            SCOPED_TRACE(RowText(rows[row], "Name" + std::to_string(prop)).toStdString());
            MadeAlone(kind);
            const QByteArray before = SavedDocument(fLabel);
            TypeStep(row, prop);
            if (::testing::Test::HasFatalFailure()) return;
            if (SavedDocument(fLabel) == before) continue;
            ++typed;
            ExpectPaintedAsFresh();
            ExpectReopenedShowsTheSame();
        }
    }
    fLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleSelection, TQDXClearOpt::cleItems,
                               TQDXClearOpt::cleUndoRedo, TQDXClearOpt::cleSymbols},
                 true);
    EXPECT_GT(typed, 40) << "the kinds' geometry was typed";
    EXPECT_TRUE(watch->Texts.isEmpty()) << watch->Texts.join(QStringLiteral(" | ")).toStdString();
}

// The corners a host sets through the rows' dispatcher on any kind, whether its inspector shows
// them or not (an arc's or a sector's box among them), each moved by 4 units: what the item
// settles on is what a reload computes.
TEST_F(ValuesAsReloaded, EveryCornerOfEveryKindSetThroughTheRowsLeavesWhatAReloadComputes) {
    const auto watch = qdx::test::TModalWatch::CloseMessageBoxes();
    for (const qdx::test::TKindMade& kind : qdx::test::KindsMade())
        for (int pos = 1; pos <= 4; ++pos) {
            SCOPED_TRACE(std::string(kind.fName) + ", corner cell " + std::to_string(pos));
            TQDXBaseItem* item = MadeAlone(kind);
            const int point = pos <= 2 ? 1 : 2;
            const bool down = pos % 2 == 0;
            if (point > item->NumPoints()) continue;
            const float now = down ? item->GetPointY(point) : item->GetPointX(point);
            fLabel.UpdateProp(TQDXInsProp::ipFloat, kKindBase,
                              static_cast<int>(TQDXInsTypeBase::iyTwoPoint), pos,
                              TJsonObject{{"ext", now + 4}});
            ExpectPaintedAsFresh();
            ExpectReopenedShowsTheSame();
        }
    EXPECT_TRUE(watch->Texts.isEmpty()) << watch->Texts.join(QStringLiteral(" | ")).toStdString();
}

// Two shapes with a shadow joined by a link, one moved by the keyboard and kept selected: the
// link shows as a host on the saved document shows it.
TEST_F(ValuesAsReloaded, LinkedShapesWithAShadowMovedByAKeyShowAsReopened) {
    for (int type = 0; type <= static_cast<int>(TQDLinkType::ltRoundCorner); ++type)
        for (const int moved : {0, 1}) {
            SCOPED_TRACE("link type " + std::to_string(type) + ", shape " + std::to_string(moved));
            fLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleSelection, TQDXClearOpt::cleItems,
                                       TQDXClearOpt::cleUndoRedo},
                         true);
            TQDXFlow* shapes[2] = {};
            {
                TQDXUpdateBatch batch(fLabel, true);
                shapes[0] = TQDXFactory::AddBaseFlow(&fLabel, 10000, 10000, 20000, 10000,
                                                     TQDXFlowType::ftProcess);
                shapes[1] = TQDXFactory::AddBaseFlow(&fLabel, 50000, 40000, 20000, 12000,
                                                     TQDXFlowType::ftDecision);
                for (TQDXFlow* shape : shapes) {
                    shape->SetShadowDX(1.5f);
                    shape->SetShadowDY(1.5f);
                    shape->SetPenWidth(0.5f);
                }
                TQDXFactory::AddBaseLink(&fLabel, shapes[0]->InID(), shapes[1]->InID(), 2, 4,
                                         static_cast<TQDLinkType>(type));
            }
            Select(shapes[moved]);
            QTest::keyClick(&Surface(), Qt::Key_Right, Qt::ControlModifier);
            ExpectPaintedAsFresh();
            ExpectReopenedShowsTheSame();
        }
}

// A band, a load of a document file cut short, which fails and keeps the document, and a click:
// the editor still draws every item the document holds, the text on its yellow ground among them.
TEST_F(ValuesAsReloaded, AFailedLoadBetweenABandAndAClickLeavesEveryItemDrawn) {
    const auto watch = qdx::test::TModalWatch::CloseMessageBoxes();
    TQDXText* text = nullptr;
    {
        TQDXUpdateBatch batch(fLabel, true);
        TQDXFactory::AddBaseRectangle(&fLabel, 10000, 10000, 30000, 20000);
        text = TQDXFactory::AddBaseText(&fLabel, 20000, 40000);
        text->SetText(QStringLiteral("Yellow ground"));
        text->SetBackColor(0xFFFFFF00);
        text->SetFilled(true);
    }
    const QByteArray saved = SavedDocument(fLabel);
    const QString file = fDir.filePath(QStringLiteral("cut.eti"));
    for (const int cut : {4, 60, static_cast<int>(saved.size()) / 2, 12}) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(saved.left(cut));
        }
        fLabel.ClearSelection(true);
        QApplication::processEvents();
        Drag(At(5000, 5000), At(95000, 60000));
        EXPECT_EQ(fLabel.GetSelectionCount(), 2);
        EXPECT_THROW(fLabel.LoadFromFile(file), EQDXError);
        EXPECT_TRUE(SavedDocument(fLabel) == saved) << "the failed load keeps the document";
        const TQDXRect b = text->BoundsRect();
        // On nothing, and on the rectangle's edge.
        for (const QPoint at : {Nothing(), At(20000, 10000)}) {
            Click(at);
            ExpectPaintedAsFresh();
            ExpectReopenedShowsTheSame();
        }
        const QImage shown = PaintedSurface(Surface());
        const QPoint ground = At(b.Left + 300, b.Top + 300);
        EXPECT_EQ(QColor(shown.pixel(ground)), QColor(Qt::yellow)) << "the text's ground is drawn";
    }
}

// A session of random steps over one item of every kind: clicks, bands, key moves and resizes,
// drags, typed point and size cells, undo and redo. After every step the editor shows what a
// whole pass shows, and every item draws and bounds itself as its twin in a host on the saved
// document.
TEST_F(ValuesAsReloaded, ARandomSessionOverEveryKindShowsAsAWholePassAndAsReopened) {
    RandomSession();
}

// The same session with the second host's editor drawing the reopened document, and every item's
// own passes, at every step.
TEST_F(ValuesAsReloaded, ARandomSessionOverEveryKindShowsAsTheReopenedEditor) {
    fReopenedPictures = true;
    RandomSession();
}

void ValuesAsReloaded::RandomSession() {
    const auto watch = qdx::test::TModalWatch::CloseMessageBoxes();
    {
        TQDXUpdateBatch batch(fLabel, true);
        for (const qdx::test::TKindMade& kind : qdx::test::KindsMade())
            kind.fMake(fLabel);
    }
    fLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    std::mt19937 random(20261217);
    const auto below = [&](int aEnd) {
        return std::uniform_int_distribution<int>(0, aEnd - 1)(random);
    };
    const auto anyItem = [&] { return fLabel.GetItem(1 + below(fLabel.ItemsCount())); };
    const auto centre = [&](TQDXBaseItem* aItem) {
        const TQDXRect b = aItem->BoundsRect();
        return At((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
    };
    const Qt::Key arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
    for (int step = 1; step <= 80 && !HasFailure(); ++step) {
        std::string what;
        switch (below(9)) {
        case 0:
            what = "a click on an item";
            Click(centre(anyItem()));
            break;
        case 1:
            what = "a click on nothing";
            Click(Nothing());
            break;
        case 2: {
            what = "a band";
            const QPoint from = At(below(50000), below(40000));
            Drag(from, from + QPoint(40 + below(200), 40 + below(150)));
            break;
        }
        case 3:
            if (fLabel.GetSelectionCount() == 0) continue;
            what = "a move by a key";
            QTest::keyClick(&Surface(), arrows[below(4)], Qt::ControlModifier);
            break;
        case 4:
            if (fLabel.GetSelectionCount() == 0) continue;
            what = "a resize by a key";
            QTest::keyClick(&Surface(), arrows[below(4)], Qt::ShiftModifier);
            break;
        case 5: {
            what = "an item dragged";
            TQDXBaseItem* item = anyItem();
            Select(item);
            const QPoint from = centre(item);
            Drag(from, from + QPoint(below(41) - 20, below(41) - 20));
            break;
        }
        case 6: {
            what = "a point or size cell typed";
            std::vector<std::pair<int, int>> cells;
            const TJsonArray rows = fInspector->Rows();
            for (int r = 0; r < static_cast<int>(rows.size()); ++r)
                for (int p = 1; p <= rows[r].value("N", 0); ++p)
                    if (rows[r].value("Kind", -1) == kKindBase &&
                        std::any_of(std::begin(kGeometryRows), std::end(kGeometryRows),
                                    [&](TQDXInsTypeBase aType) {
                                        return rows[r].value("Type", -1) == static_cast<int>(aType);
                                    }) &&
                        (rows[r].value("Prop" + std::to_string(p), 0) & 0x7F) ==
                            static_cast<int>(TQDXInsProp::ipFloat))
                        cells.emplace_back(r, p);
            if (cells.empty()) continue;
            const auto [row, prop] =
                cells[static_cast<size_t>(below(static_cast<int>(cells.size())))];
            TypeStep(row, prop);
            break;
        }
        case 7:
            what = "undo";
            fLabel.Undo();
            break;
        default:
            what = "redo";
            fLabel.Redo();
            break;
        }
        SCOPED_TRACE("step " + std::to_string(step) + ": " + what);
        ExpectPaintedAsFresh();
        ExpectReopenedShowsTheSame(fReopenedPictures, fReopenedPictures);
    }
    // Each item's own passes once the session is over; the session's twin records them at every
    // step, between the editor's passes.
    ExpectReopenedShowsTheSame(false, true);
    EXPECT_TRUE(watch->Texts.isEmpty()) << watch->Texts.join(QStringLiteral(" | ")).toStdString();
}

// One edit of an arc's first point: its handles, bounds and terminators are those a reload
// computes from the stored circle and angles.
TEST_F(ValuesAsReloaded, AnArcsFirstPointEditedShowsAsReopened) {
    TQDXArc* arc = nullptr;
    {
        TQDXUpdateBatch batch(fLabel, true);
        arc = TQDXFactory::AddBaseArc(&fLabel, 40000, 40000, 15000, 0.3f, 2.1f);
        arc->SetFromType(TQDXTermType::ttArrow);
        arc->SetToType(TQDXTermType::ttCircle);
    }
    for (const int pos : {1, 2}) {
        SCOPED_TRACE(pos == 1 ? "X1" : "Y1");
        Select(arc);
        const float now = pos == 1 ? arc->GetPointX(1) : arc->GetPointY(1);
        ASSERT_TRUE(fLabel.UpdateProp(TQDXInsProp::ipFloat, kKindBase,
                                      static_cast<int>(TQDXInsTypeBase::iyTwoPoint), pos,
                                      TJsonObject{{"ext", now + 4}}));
        ExpectPaintedAsFresh();
        ExpectReopenedShowsTheSame();
    }
}

// A three-point arc drawn with its tool, through points picked either way round and with the
// second near either end: its grips, handles and bounds are those a reload computes from the
// stored circle and angles, its middle grip on the arc's middle.
TEST_F(ValuesAsReloaded, AThreePointArcDrawnWithItsToolShowsAsReopened) {
    struct TPicks {
        int64_t x[3], y[3];
    };
    const TPicks picks[] = {{{20000, 50000, 35000}, {40000, 40000, 55000}},
                            {{20000, 50000, 35000}, {40000, 40000, 25000}},
                            {{20000, 23000, 50000}, {40000, 30000, 40000}},
                            {{60000, 70000, 85000}, {20000, 45000, 30000}}};
    for (const TPicks& pick : picks) {
        SCOPED_TRACE("from " + std::to_string(pick.x[0]) + ", " + std::to_string(pick.y[0]) +
                     " through " + std::to_string(pick.x[1]) + ", " + std::to_string(pick.y[1]));
        fLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleSelection, TQDXClearOpt::cleItems,
                                   TQDXClearOpt::cleUndoRedo},
                     true);
        fLabel.SetAction(TQDXEdAction::eaArc);
        for (int i = 0; i < 3; ++i) {
            QTest::mouseMove(&Surface(), At(pick.x[i], pick.y[i]));
            Click(At(pick.x[i], pick.y[i]));
        }
        QApplication::processEvents();
        ASSERT_EQ(fLabel.ItemsCount(), 1);
        ASSERT_EQ(fLabel.GetItem(1)->ItemType(), TQDXItemType::itArc);
        ASSERT_EQ(fLabel.GetSelectionCount(), 1) << "the arc shows its grips";
        ExpectPaintedAsFresh();
        ExpectReopenedShowsTheSame();
        TAct::Reset();
    }
}

// One item of every kind resized by a key, lower and narrower, and the resize undone and redone:
// what the item lays out from its size (a flowchart shape's text among them) is what a reload
// lays out, after the undo as after the redo.
TEST_F(ValuesAsReloaded, AKeyResizeOfEveryKindUndoneAndRedoneShowsAsReopened) {
    for (const qdx::test::TKindMade& kind : qdx::test::KindsMade())
        for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Left}) {
            SCOPED_TRACE(std::string(kind.fName) + (key == Qt::Key_Up ? ", lower" : ", narrower"));
            MadeAlone(kind);
            const QByteArray before = SavedDocument(fLabel);
            QTest::keyClick(&Surface(), key, Qt::ShiftModifier);
            if (SavedDocument(fLabel) == before) continue;
            for (const bool undo : {true, false}) {
                SCOPED_TRACE(undo ? "undone" : "redone");
                if (undo)
                    fLabel.Undo();
                else
                    fLabel.Redo();
                ExpectPaintedAsFresh();
                ExpectReopenedShowsTheSame();
            }
        }
}

// A round kind's first point moved out of its square box, then a click on nothing: the redraw of
// what the selection drew covers all the slice draws.
TEST_F(ValuesAsReloaded, ASectorsFirstPointEditedThenAClickOnNothingShowsAsAWholePass) {
    TQDXSector* sector = nullptr;
    {
        TQDXUpdateBatch batch(fLabel, true);
        sector = TQDXFactory::AddBaseSector(&fLabel, 40000, 40000, 15000, 0, 120);
    }
    for (const float by : {-6.0f, 4.0f}) {
        SCOPED_TRACE(by);
        Select(sector);
        ASSERT_TRUE(fLabel.UpdateProp(TQDXInsProp::ipFloat, kKindBase,
                                      static_cast<int>(TQDXInsTypeBase::iyTwoPoint), 1,
                                      TJsonObject{{"ext", sector->GetPointX(1) + by}}));
        ExpectPaintedAsFresh();
        Click(Nothing());
        EXPECT_EQ(fLabel.GetSelectionCount(), 0);
        ExpectPaintedAsFresh();
        ExpectReopenedShowsTheSame();
    }
}

} // namespace
} // namespace qdx::vcl::test
