// The editor draws every kind the tool bar makes alike in a whole pass, where the item drawn
// before it is of another kind, and in a pass over the item's area alone, where it is drawn first:
// each kind as made, selected, and selected with a 1 mm pen (the selection's dashes), after each
// kind restyled with a wide dashed pen, a fill and a quarter turn.

#include "editor_fixture.h"

#include "runtime/core/interfaces.h"
#include "runtime/model/base_item.h"
#include "support/visual/item_predecessors.h"
#include "support/visual/kinds_made.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <string>

// Unity batches share anonymous namespaces: this file's names stay in one of its own.
namespace qdx::vcl::test::editor_item_order {
namespace {

using qdx::test::KindParamName;
using qdx::test::KindsMade;
using qdx::test::TKindMade;

struct TItemLook {
    const char* fName;
    bool fSelected;
    float fPen;
};

const TItemLook kItemLooks[] = {
    {"as made", false, 0}, {"selected", true, 0}, {"selected with a 1 mm pen", true, 1}};

// What came before the item lies this far to its right, out of the view.
constexpr int64_t kApart = 300000;

class EditorItemOrderTest : public EditorTest, public testing::WithParamInterface<size_t> {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Small enough to draw quickly, large enough for every kind's own drawing.
        fEditor.resize(440, 360);
        Bind(240, 160);
    }
    // A drawing of aBefore's items, restyled and moved aside, then the kind's own: the item the
    // kind gives back. fBefore counts aBefore's items.
    TQDXBaseItem* Drawing(const qdx::test::TPredecessor& aBefore, const TKindMade& aKind,
                          const TItemLook& aLook) {
        fLabel.New();
        fLabel.Measure()->SetLabelSizeMM(240, 160);
        aBefore.fMake(fLabel);
        qdx::test::Restyle(fLabel, 1);
        fBefore = fLabel.GetItemsCount();
        // One by one: a link selected with its shapes takes the selection from them.
        for (int32_t i = 1; i <= fBefore; ++i) {
            fLabel.SetSelection(fLabel.GetItem(i), TQDXItemState::isSelected);
            fLabel.MoveBaseSelection(kApart, 0, false, false);
            fLabel.ClearSelection(true);
        }
        TQDXBaseItem* item = aKind.fMake(fLabel);
        if (aLook.fPen > 0)
            for (int32_t i = fBefore + 1; i <= fLabel.GetItemsCount(); ++i)
                if (auto* stroke = dynamic_cast<IQDXStroke*>(fLabel.GetItem(i)))
                    stroke->SetPenWidth(aLook.fPen);
        if (aLook.fSelected) fLabel.SetSelection(item, TQDXItemState::isSelected);
        fLabel.CalcPending();
        QCoreApplication::processEvents();
        return item;
    }
    // The surface drawn over aArea only, as a repaint of part of the view draws it.
    QImage PartPass(const QRegion& aArea) {
        QImage image(Surface().size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        Surface().Draw(painter, aArea);
        return image;
    }
    int32_t fBefore = 0;
};

TEST_P(EditorItemOrderTest, APassOverTheItemAloneDrawsItAsTheWholePass) {
    const TKindMade& kind = KindsMade()[GetParam()];
    for (const TItemLook& look : kItemLooks)
        for (const qdx::test::TPredecessor& before : qdx::test::Predecessors()) {
            SCOPED_TRACE(std::string(kind.fName) + " " + look.fName + " after " + before.fName);
            TQDXBaseItem* item = Drawing(before, kind, look);
            // A whole pass first: it settles what each item draws, links routed included.
            const QImage whole = FreshSurface(Surface());
            const QRect area = Surface().ItemArea(*item).intersected(Surface().rect());
            ASSERT_FALSE(area.isEmpty());
            for (int32_t i = 1; i <= fBefore; ++i)
                ASSERT_FALSE(Surface().MayShowIn(*fLabel.GetItem(i), area))
                    << "the pass over the item's area draws what came before too";
            const QImage part = PartPass(area).copy(area);
            EXPECT_EQ(part, whole.copy(area))
                << DifferingPixels(part, whole.copy(area)) << " pixels differ";
        }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditorItemOrderTest, testing::Range(size_t{0}, KindsMade().size()),
                         [](const testing::TestParamInfo<size_t>& aInfo) {
                             return KindParamName(aInfo.param);
                         });

} // namespace
} // namespace qdx::vcl::test::editor_item_order
