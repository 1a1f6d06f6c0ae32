// A drawing whose sheet reaches beyond the coordinates a document keeps (20 m at 1:100,000 are
// 2,000 km), with an item of every kind the tool bar makes moved to the far corner of the range
// and selected: the editor paints it fitted and where it lies, as a fresh pass shows it. The
// sanitizer build runs it for overflows of the view's arithmetic at the range's end.

#include "editor_fixture.h"

#include "runtime/core/coord_range.h"
#include "runtime/core/errors.h"
#include "runtime/model/base_item.h"
#include "runtime/model/update_batch.h"
#include "support/visual/kinds_made.h"

namespace qdx::vcl::test {
namespace {

using qdx::test::KindsMade;
using qdx::test::TKindMade;

TEST_F(EditorTest, EveryKindAtTheRangesEndPaintsAsAFreshPass) {
    SetDrawScale(100'000);
    Bind(20'000, 20'000);
    for (const TKindMade& kind : KindsMade()) {
        SCOPED_TRACE(kind.fName);
        fLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleItems, TQDXClearOpt::cleSelection}, true);
        TQDXBaseItem* item = nullptr;
        try {
            TQDXUpdateBatch batch(fLabel, true);
            item = kind.fMake(fLabel);
        } catch (const EQDXError&) {
            // A code's modules at this scale reach beyond the 32-bit sizes: none is made.
            continue;
        }
        int64_t dx = 2 * kMaxCoord, dy = 2 * kMaxCoord;
        item->KeepMoveInRange(dx, dy, TQDXMoveOpt::moAll);
        fLabel.AddToSelection(item, true);
        ASSERT_TRUE(fLabel.MoveBaseSelection(dx, dy, false, false));
        fEditor.SetZoom(TQDXZoom::zmFitAll);
        ExpectPaintsFresh();
        fEditor.SetZoom(TQDXZoom::zm500);
        fEditor.HorzScroll()->setValue(fEditor.HorzScroll()->maximum() / 2);
        fEditor.VertScroll()->setValue(fEditor.VertScroll()->maximum() / 2);
        ExpectPaintsFresh();
    }
}

} // namespace
} // namespace qdx::vcl::test
