// A change taken back (a cell refused after values it took, also where they reached an item
// selected on the way, a setter refused on the second of two items, a single item refusing a
// host's value, the undo of a step a refusal cut short, a load that fails) leaves every cache the
// editor keeps as a fresh editor on the saved document builds it: the crossings the snap reads,
// what the bounds index finds in each part of the label, the items' kept drawn bounds, the grips,
// the inspector's rows, the preview's page with its data copies and the editor's kept sheet.

#include "design_host.h"
#include "inspector_fixture.h"
#include "modal_watch.h"
#include "runtime/core/coord_range.h"
#include "runtime/core/errors.h"
#include "runtime/editing/crossings_fixture.h"
#include "runtime/model/update_batch.h"
#include "support/visual/surface_grabs.h"
#include "visual/renderers/arrow_line.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/line.h"

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace qdx::vcl::test {
namespace {

using qdx::test::TModalWatch;

// Crossing points with their items named by their places in the drawing order.
using TPlacedCrossings = std::vector<std::tuple<int64_t, int64_t, int32_t, int32_t>>;

struct TCaches {
    TPlacedCrossings crossings;
    std::vector<TQDXRect> bounds, drawn;
    // The places of the items the bounds index finds reaching each part of a grid over the label.
    std::vector<std::vector<int32_t>> reaching;
    TSelectionLook look;
    std::string rows;
    QImage preview, editor;
};

struct TTakeBack;

class TakenBackCaches : public ::testing::TestWithParam<TTakeBack>, public TDesignHost {
public:
    void SetUp() override {
        ShowWithSecond(fFresh);
        {
            TQDXUpdateBatch batch(fLabel, true);
            TQDXData& data = *fLabel.Data();
            data.SetJson(QStringLiteral(R"({"r": [{"n": "One"}, {"n": "Two"}]})"));
            data.SetDataSel(QStringLiteral("r"));
            data.SetLinkData(true);
            // The records go with the document, so that the fresh editor has them too.
            data.SetSaveJson(true);
            TQDXFactory::AddBaseLine(&fLabel, 5000, 40000, 95000, 40000);
            TQDXFactory::AddBaseArrowLine(&fLabel, 20000, 10000, 25000, 70000)
                ->SetData(TQDXFillType::ftJson, QStringLiteral("n"), {});
            TQDXFactory::AddBaseCircle(&fLabel, 60000, 40000, 10000);
            // Three millimetres within the end of the coordinates' range: a radius of 5 mm would
            // reach beyond it.
            TQDXFactory::AddBaseCircle(&fLabel, kMaxCoord - 3000, 40000, 1000);
        }
        // The document as the user opens it, as the fresh editor does.
        fLabel.LoadFromStream(SavedDocument(fLabel));
        fArrow = dynamic_cast<TQDXArrowLine*>(fLabel.GetItem(2));
        fNear = dynamic_cast<TQDXCircle*>(fLabel.GetItem(3));
        fFar = dynamic_cast<TQDXCircle*>(fLabel.GetItem(4));
        ASSERT_TRUE(fArrow != nullptr && fNear != nullptr && fFar != nullptr);
    }

    // The caches of aHost, once its crossings are computed and the views have drawn.
    static TCaches CachesOf(TDesignHost& aHost) {
        TQDXLabelVCL& label = aHost.fLabel;
        EXPECT_TRUE(qdx::test::WaitIdle(label));
        QApplication::processEvents();
        std::map<int32_t, int32_t> places;
        for (int32_t i = 1; i <= label.ItemsCount(); ++i)
            places[label.GetItem(i)->InID()] = i;
        TCaches caches;
        for (const auto& [x, y, id1, id2] : qdx::test::Cached(label))
            caches.crossings.emplace_back(x, y, places[id1], places[id2]);
        std::sort(caches.crossings.begin(), caches.crossings.end());
        for (int32_t i = 1; i <= label.ItemsCount(); ++i) {
            caches.bounds.push_back(label.GetItem(i)->BoundsRect());
            caches.drawn.push_back(label.KeptDrawnBounds(*label.GetItem(i)));
        }
        for (int64_t x = 0; x < 100000; x += 10000)
            for (int64_t y = 0; y < 80000; y += 10000) {
                std::vector<int32_t> found;
                for (const TQDXBaseItem* item :
                     label.ItemsReaching({TQDXRect::Create(x, y, x + 10000, y + 10000)}))
                    found.push_back(places[item->InID()]);
                caches.reaching.push_back(found);
            }
        caches.look = LookOf(label);
        caches.rows = aHost.fInspector->Rows().dump(1);
        caches.preview = aHost.fPreview->BackSurface();
        caches.editor = PaintedSurface(aHost.Surface());
        return caches;
    }

    // The fresh host opens the saved document and selects what this host shows selected.
    void ExpectCachesOfAFreshEditor() {
        const TCaches now = CachesOf(*this);
        ASSERT_FALSE(now.crossings.empty());
        fFresh.fLabel.LoadFromStream(SavedDocument(fLabel));
        ShowLook(fFresh.fLabel, LookOf(fLabel));
        const TCaches fresh = CachesOf(fFresh);
        EXPECT_EQ(now.crossings, fresh.crossings) << "the crossings the snap reads";
        EXPECT_EQ(now.bounds, fresh.bounds) << "the items' bounds";
        EXPECT_EQ(now.drawn, fresh.drawn) << "the drawn bounds the index keeps";
        EXPECT_EQ(now.reaching, fresh.reaching) << "what the index finds where";
        EXPECT_EQ(now.look, fresh.look) << "the grips";
        EXPECT_EQ(now.rows, fresh.rows) << "the inspector's rows";
        EXPECT_TRUE(now.preview == fresh.preview)
            << DifferingPixels(now.preview, fresh.preview) << " pixels of the preview differ";
        const QImage freshEditor = FreshSurface(fFresh.Surface());
        EXPECT_TRUE(now.editor == freshEditor)
            << DifferingPixels(now.editor, freshEditor) << " pixels of the editor differ";
    }

    // Opens the inspector's cell aProp of the row group aType and types aTyped over its text.
    void TypeInCell(TQDXInsTypeBase aType, int aProp, const char* aTyped) {
        const int row = RowIn(*fInspector, kKindBase, static_cast<int>(aType));
        ASSERT_GE(row, 0);
        const QPoint at = CellCentreIn(*fInspector, row, aProp);
        QTest::mouseClick(fInspector->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(fInspector->viewport(), Qt::LeftButton, {}, at);
        ASSERT_TRUE(fInspector->EditState().fEditing);
        QTest::keyClicks(fInspector, QString::fromLatin1(aTyped));
        QTest::keyClick(fInspector, Qt::Key_Return);
    }

    // The arrow line's first point moved twice through its cell, the second value typed key by
    // key over the first.
    void MoveTheArrowTwice() {
        Click(At(22500, 40000));
        ASSERT_EQ(fLabel.GetSelection(1), fArrow);
        TypeInCell(TQDXInsTypeBase::iyTwoPoint, 1, "30");
        TypeInCell(TQDXInsTypeBase::iyTwoPoint, 1, "45");
    }

    // The radius of both circles, which the far one refuses after the near one took it.
    void RadiusOfBoth() {
        fLabel.ClearSelection(false);
        fLabel.AddToSelection(fNear, true);
        fLabel.AddToSelection(fFar, true);
        EXPECT_THROW(fLabel.UpdateProp(TQDXInsProp::ipFloat, kKindBase,
                                       static_cast<int32_t>(TQDXInsTypeBase::iyRadio), 1,
                                       {{"ext", 5.0}}),
                     EQDXError);
        ASSERT_FLOAT_EQ(fNear->GetRadio(), 5);
    }

    TDesignHost fFresh;
    TQDXArrowLine* fArrow = nullptr;
    TQDXCircle* fNear = nullptr;
    TQDXCircle* fFar = nullptr;
};

// A way to a take-back, from the document as opened with nothing selected.
struct TTakeBack {
    const char* name;
    std::function<void(TakenBackCaches&)> take;
};

void PrintTo(const TTakeBack& aTakeBack, std::ostream* aOut) {
    *aOut << aTakeBack.name;
}

const TTakeBack kTakeBacks[] = {
    {"ACellRefusedAfterTwoValuesItTook",
     [](TakenBackCaches& t) {
         t.MoveTheArrowTwice();
         const auto watch = TModalWatch::CloseMessageBoxes();
         t.TypeInCell(TQDXInsTypeBase::iyTwoPoint, 1, "99999999999");
         ASSERT_EQ(watch->Texts.size(), 1);
         ASSERT_FLOAT_EQ(t.fArrow->GetPointX(1), 45);
     }},
    {"ASetterRefusedOnTheSecondOfTwoItems", [](TakenBackCaches& t) { t.RadiusOfBoth(); }},
    // The host drives the cell and selects the near circle after its first digit, without a
    // notice: the cell's later values reach the circle too.
    {"ACellWhoseValuesReachedAnItemSelectedOnTheWay",
     [](TakenBackCaches& t) {
         TQDXLabelVCL& label = t.fLabel;
         label.ClearSelection(false);
         label.AddToSelection(t.fArrow, true);
         const auto x1 = [&label](double aValue) {
             label.UpdateProp(TQDXInsProp::ipFloat, kKindBase,
                              static_cast<int32_t>(TQDXInsTypeBase::iyTwoPoint), 1,
                              {{"ext", aValue}});
         };
         const float arrowX = t.fArrow->GetPointX(1), nearX = t.fNear->GetPointX(1);
         label.BeginCellEdit();
         x1(3);
         label.AddToSelection(t.fNear, false);
         x1(35);
         ASSERT_FLOAT_EQ(t.fNear->GetPointX(1), 35);
         EXPECT_THROW(x1(1e12), EQDXError);
         label.TakeBackCellEdit();
         label.EndCellEdit();
         EXPECT_FLOAT_EQ(t.fArrow->GetPointX(1), arrowX);
         EXPECT_FLOAT_EQ(t.fNear->GetPointX(1), nearX);
     }},
    {"TheUndoOfAStepARefusalCutShort",
     [](TakenBackCaches& t) {
         t.RadiusOfBoth();
         t.fLabel.Undo();
         ASSERT_FLOAT_EQ(t.fNear->GetRadio(), 10);
     }},
    {"AValueTheOnlySelectedItemRefuses",
     [](TakenBackCaches& t) {
         t.MoveTheArrowTwice();
         EXPECT_THROW(t.fLabel.UpdateProp(TQDXInsProp::ipFloat, kKindBase,
                                          static_cast<int32_t>(TQDXInsTypeBase::iyTwoPoint), 1,
                                          {{"ext", 1e12}}),
                      EQDXError);
     }},
    {"ALoadThatFails",
     [](TakenBackCaches& t) {
         t.MoveTheArrowTwice();
         const QString cut = t.fDir.filePath(QStringLiteral("cut.eti"));
         {
             QFile file(cut);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             const QByteArray saved = SavedDocument(t.fLabel);
             file.write(saved.left(saved.size() - 1));
         }
         EXPECT_THROW(t.fLabel.LoadFromFile(cut), EQDXError);
     }},
};

TEST_P(TakenBackCaches, EveryCacheIsWhatAFreshEditorOnTheSavedDocumentBuilds) {
    GetParam().take(*this);
    ExpectCachesOfAFreshEditor();
}

INSTANTIATE_TEST_SUITE_P(TakeBacks, TakenBackCaches, ::testing::ValuesIn(kTakeBacks),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

} // namespace
} // namespace qdx::vcl::test
