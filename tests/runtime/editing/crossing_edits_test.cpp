#include "crossings_fixture.h"

#include "runtime/editing/act.h"
#include "runtime/items/arc.h"
#include "runtime/items/circle.h"
#include "runtime/items/ellipse.h"
#include "runtime/items/line.h"
#include "runtime/items/polygon.h"
#include "runtime/items/polyline.h"
#include "runtime/items/rectangle.h"
#include "runtime/model/layer.h"
#include "support/label_stubs.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace qdx::test {
namespace {

// The runtime's own kinds, and the line tool making lines as the editor's does.
class TDrawingLabel : public THeadlessLabel {
public:
    TQDXBaseItem* AddBaseLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override {
        return Placed(new THeadless<TQDXBaseLine>(this, false), {{x1, y1}, {x2, y2}});
    }
};

// The editor's action is shared by the process: the drags and the line tool start from the
// selection and leave it.
class TActionScope {
public:
    TActionScope() { Reset(); }
    ~TActionScope() { Reset(); }
    static void Reset() {
        TAct::Reset();
        TAct::fCurAction = TQDXEdAction::eaSelection;
    }
};

// A drawing of a few hundred items of every kind that crosses, some on a hidden layer and some
// hidden themselves, and random edits of it made as the editor makes them.
class TEdits {
public:
    explicit TEdits(uint32_t aSeed) : fRandom(aSeed) {
        fHidden = fLabel.AddLayer();
        fHidden->SetOptions({TQDLayerOp::lopSelectable});
        for (int i = 0; i < 300; ++i)
            AddItem();
    }

    TDrawingLabel& Label() { return fLabel; }

    // What a step leaves the cache: a check asked for, nothing to check (a deletion takes its
    // points out at once), or a change the check has not been asked about yet (a host's own,
    // or one the editor makes without a check).
    enum class TAfter { Checked, Kept, Unchecked };

    TAfter Step(std::string& aWhat) {
        switch (Pick(14)) {
        case 0:
        case 1: {
            const int32_t pos = Pick(4) + 1;
            aWhat = "inspector point " + std::to_string(pos);
            SelectSome(1);
            fLabel.UpdateProp(TQDXInsProp::ipFloat, kKindBase,
                              static_cast<int32_t>(TQDXInsTypeBase::iyTwoPoint), pos,
                              {{"ext", 2.0 + Pick(28000) / 1000.0}});
            return TAfter::Checked;
        }
        case 2:
            aWhat = "inspector colour";
            SelectSome(1);
            fLabel.UpdateProp(TQDXInsProp::ipColor, kKindBase,
                              static_cast<int32_t>(TQDXInsTypeBase::iyBorder), 1,
                              {{"i64", 0xFF000000u + static_cast<uint32_t>(Pick(0xFFFF))}});
            return TAfter::Checked;
        case 3:
            aWhat = "inspector layer";
            SelectSome(1 + Pick(2));
            fLabel.UpdateProp(TQDXInsProp::ipList, kKindBase,
                              static_cast<int32_t>(TQDXInsTypeBase::iyLayer), 1,
                              {{"int", Pick(4) == 0 ? 1 : 0}});
            return TAfter::Checked;
        case 4:
        case 5: {
            aWhat = "drag";
            SelectSome(1 + Pick(3));
            const TActionScope scope;
            TAct::SetMove(TQDXMoveType::mtObjects, 0);
            fLabel.MoveEditor(Coord(-3000, 3000), Coord(-3000, 3000), -1, -1, false, false);
            fLabel.UpEditor(0, 0);
            return TAfter::Checked;
        }
        case 6: {
            aWhat = "line tool";
            const TActionScope scope;
            TAct::SetCurAction(TQDXEdAction::eaLine);
            fLabel.PickEditor(Coord(2000, 30000), Coord(2000, 30000), 50, {}, false);
            fLabel.PickEditor(Coord(2000, 30000), Coord(2000, 30000), 50, {}, false);
            return TAfter::Checked;
        }
        case 7:
            aWhat = "delete";
            if (fLabel.GetItemsCount() > 0)
                fLabel.DeleteItem(fLabel.GetItem(Pick(fLabel.GetItemsCount()) + 1), true);
            return TAfter::Kept;
        case 8:
            aWhat = "undo";
            if (fLabel.IsUndoEmpty()) return TAfter::Kept;
            fLabel.Undo();
            return TAfter::Checked;
        case 9:
            aWhat = "redo";
            if (fLabel.IsRedoEmpty()) return TAfter::Kept;
            fLabel.Redo();
            return TAfter::Checked;
        case 10:
            aWhat = "hidden layer shown or hidden";
            fHidden->SetOptions(
                fHidden->Options().Contains(TQDLayerOp::lopVisible)
                    ? TQDLayerOpts{TQDLayerOp::lopSelectable}
                    : TQDLayerOpts{TQDLayerOp::lopVisible, TQDLayerOp::lopSelectable});
            return TAfter::Unchecked;
        case 11: {
            aWhat = "an item shown or hidden by the host";
            TQDXBaseItem* item = fLabel.GetItem(Pick(fLabel.GetItemsCount()) + 1);
            TQDLayerOpts options = item->Options();
            if (options.Contains(TQDLayerOp::lopVisible))
                options.Exclude(TQDLayerOp::lopVisible);
            else
                options.Include(TQDLayerOp::lopVisible);
            item->SetOptions(options);
            return TAfter::Unchecked;
        }
        case 12:
            aWhat = "drawing order";
            SelectSome(1);
            if (Pick(2) == 0)
                fLabel.BringToFront();
            else
                fLabel.SendToBack();
            return TAfter::Unchecked;
        default:
            aWhat = "keyboard move";
            SelectSome(1 + Pick(3));
            fLabel.MoveBaseSelection(Coord(-2000, 2000), Coord(-2000, 2000), false, true);
            return TAfter::Unchecked;
        }
    }

private:
    int32_t Pick(int32_t aCount) {
        return std::uniform_int_distribution<int32_t>(0, aCount - 1)(fRandom);
    }
    int64_t Coord(int64_t aLow, int64_t aHigh) {
        return std::uniform_int_distribution<int64_t>(aLow, aHigh)(fRandom);
    }
    void SelectSome(int32_t aCount) {
        fLabel.ClearSelection(false);
        for (int32_t i = 0; i < aCount && fLabel.GetItemsCount() > 0; ++i)
            fLabel.AddToSelection(fLabel.GetItem(Pick(fLabel.GetItemsCount()) + 1), false);
    }

    void AddItem() {
        const int64_t x = Coord(2000, 28000), y = Coord(2000, 28000);
        const auto around = [&] {
            return std::pair{x + Coord(-2500, 2500), y + Coord(-2500, 2500)};
        };
        const int64_t r = Coord(300, 2000);
        TQDXBaseItem* item = nullptr;
        switch (Pick(7)) {
        case 0:
            item = Placed(new THeadless<TQDXBaseLine>(&fLabel, false), {{x, y}, around()});
            break;
        case 1:
            item = Placed(new THeadless<TQDXBaseRectangle>(&fLabel, false),
                          {{x, y}, {x + r, y + Coord(300, 2000)}});
            break;
        case 2:
            item = Placed(new THeadless<TQDXBasePolyLine>(&fLabel, 4, false),
                          {{x, y}, around(), around(), around()});
            break;
        case 3:
            item = Placed(new THeadless<TQDXBasePolygon>(&fLabel, 3, false),
                          {{x, y}, around(), around()});
            break;
        case 4:
            item = Placed(new THeadless<TQDXBaseCircle>(&fLabel, false),
                          {{x - r, y - r}, {x + r, y + r}});
            break;
        case 5:
            item = Placed(new THeadless<TQDXBaseEllipse>(&fLabel, false),
                          {{x - r, y - r / 2}, {x + r, y + r / 2}});
            break;
        default:
            item = new THeadless<TQDXBaseArc>(&fLabel, x, y, r, 0.3f * static_cast<float>(Pick(20)),
                                              0.3f * static_cast<float>(Pick(20)), false);
            break;
        }
        if (Pick(10) == 0) item->SetLayer(fHidden);
        if (Pick(20) == 0) item->SetOptions({TQDLayerOp::lopSelectable});
    }

    TDrawingLabel fLabel;
    TQDXLayer* fHidden = nullptr;
    std::mt19937 fRandom;
};

// After every check an edit asks for, once the worker is idle, the cache lists what a full
// computation over the items as they stand lists, in the same order, so that the snap to
// crossings, which takes the last point near the pointer, answers as it would. Edits follow one
// another while the worker still runs, so that it also takes joined updates.
TEST(CrossingEdits, AfterEveryEditTheCacheIsWhatAFullComputationGives) {
    TestApp();
    for (const uint32_t seed : {20261217u, 7u}) {
        TEdits edits(seed);
        TDrawingLabel& label = edits.Label();
        label.CheckIntersetions();
        ASSERT_TRUE(WaitIdle(label));
        std::mt19937 pace(seed);
        bool told = true;
        int compared = 0;
        for (int step = 0; step < 160; ++step) {
            std::string what;
            const TEdits::TAfter after = edits.Step(what);
            told = after == TEdits::TAfter::Checked || (told && after == TEdits::TAfter::Kept);
            if (!told || pace() % 3 == 0) continue;
            ASSERT_TRUE(WaitIdle(label));
            ASSERT_EQ(Listed(label.Intersections()), Recomputed(label))
                << "seed " << seed << ", step " << step << ": " << what;
            ++compared;
        }
        ASSERT_TRUE(WaitIdle(label));
        EXPECT_GT(compared, 40);
        // And what every pair of items gives, crossed one by one.
        label.CheckEditCrossings();
        ASSERT_TRUE(WaitIdle(label));
        EXPECT_EQ(Cached(label), Expected(label)) << "seed " << seed;
    }
}

// Each label's worker is handed its jobs while it still computes the last ones: gestures, undo
// and redo, completions with refills, then a load, or a clear and a load, and the label destroyed
// with a job running or after waiting for it. Under ThreadSanitizer every hand-over between a
// label and its worker is checked on each of these paths; a waited-for cache lists what a full
// computation lists.
TEST(CrossingEdits, LabelsEditedLoadedClearedAndDestroyedWhileTheirWorkersRun) {
    TestApp();
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        TEdits edits(seed);
        TDrawingLabel& label = edits.Label();
        QByteArray document;
        label.SaveToStream(document);
        label.CheckIntersetions();
        std::string what;
        for (int step = 0; step < 60; ++step) {
            edits.Step(what);
            if (step % 4 == 3) QCoreApplication::processEvents();
        }
        if (seed % 3 == 0) label.Clear(TQDXClearOpt::cleItems, false);
        if (seed % 3 != 2) {
            label.LoadFromStream(document);
            ASSERT_EQ(label.GetItemsCount(), 300) << "seed " << seed;
        }
        if (seed % 2 == 0) continue;
        ASSERT_TRUE(WaitIdle(label));
        EXPECT_EQ(Listed(label.Intersections()), Recomputed(label)) << "seed " << seed;
    }
}

} // namespace
} // namespace qdx::test
