// A number cell refused beside both previews, on a sheet of 2 x 2 labels bound to records: the
// preview control and the preview window renew their copies of the items as every typed value
// is applied and again as the refusal takes it back, and the document is, byte for byte, as the
// cell found it.

#include "design_host.h"
#include "inspector_fixture.h"
#include "modal_watch.h"
#include "runtime/model/update_batch.h"
#include "visual/preview/preview_window.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/link.h"
#include "visual/renderers/text.h"

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

namespace qdx::vcl::test {
namespace {

class RefusedBesidePreviews : public ::testing::Test, public TDesignHost {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        TQDXMeasure& sheet = *fLabel.Measure();
        sheet.SetLabelSizeMM(100, 60);
        sheet.SetNuHor(2);
        sheet.SetNuVer(2);
        LinkParts(fLabel, QDir(fDir.path()), TQDXCsvSep::scvSemicolon);
        ShowHost(true);
        fWindow = std::make_unique<TfPreview>(&fHost);
        fWindow->Ini(&fLabel);
        fWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fWindow.get()));
        {
            TQDXUpdateBatch batch(fLabel, true);
            fShape = TQDXFactory::AddBaseFlow(&fLabel, 10000, 10000, 20000, 10000,
                                              TQDXFlowType::ftProcess);
            fTo = TQDXFactory::AddBaseFlow(&fLabel, 50000, 35000, 20000, 10000,
                                           TQDXFlowType::ftDecision);
            fShape->SetText(QStringLiteral("Start here\nand go"));
            fTo->SetText(QStringLiteral("Two\nlines"));
            // A text bound to the records: the previews make a copy of it for each label.
            fBound = TQDXFactory::AddBaseText(&fLabel, 5000, 50000);
            fBound->SetData(TQDXFillType::ftCsv, QStringLiteral("Name"), QString());
            TQDXFactory::AddBaseLink(&fLabel, fShape->InID(), fTo->InID(), 2, 4,
                                     TQDLinkType::ltLeftRightTopBottom);
        }
        SelectShapes();
    }
    void TearDown() override { fWindow.reset(); }

    // Both shapes, the link that joins them following.
    void SelectShapes() {
        fLabel.ClearSelection(false);
        fLabel.AddToSelection(fShape, true);
        fLabel.AddToSelection(fTo, true);
    }

    QByteArray Settled() {
        QApplication::processEvents();
        return SavedDocument(fLabel);
    }

    // The shape's number cells: their rows and numbers in the rows.
    std::vector<std::pair<int, int>> NumberCells() const {
        std::vector<std::pair<int, int>> cells;
        const TJsonArray& rows = fInspector->Rows();
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int p = 1; p <= rows[r].value("N", 0); ++p) {
                const auto kind =
                    static_cast<TQDXInsProp>(rows[r].value("Prop" + std::to_string(p), 0) & 0x7F);
                if ((kind == TQDXInsProp::ipFloat || kind == TQDXInsProp::ipInt) &&
                    PressPointIn(*fInspector, r, p))
                    cells.emplace_back(r, p);
            }
        return cells;
    }

    std::unique_ptr<TfPreview> fWindow;
    TQDXFlow* fShape = nullptr;
    TQDXFlow* fTo = nullptr;
    TQDXText* fBound = nullptr;
};

// Every number cell of the two shapes, left by Enter and by another item selected, which leaves
// it as Enter does.
TEST_F(RefusedBesidePreviews, TwoValuesTypedThenOneBeyondTheRangeLeaveTheDocumentAsItWas) {
    const auto watch = qdx::test::TModalWatch::CloseMessageBoxes();
    const std::vector<std::pair<int, int>> cells = NumberCells();
    ASSERT_GE(cells.size(), 6u);
    for (const bool byEnter : {true, false})
        for (const auto& [row, prop] : cells) {
            SCOPED_TRACE(
                RowText(fInspector->Rows()[row], "Name" + std::to_string(prop)).toStdString() +
                (byEnter ? ", Enter" : ", another item selected"));
            SelectShapes();
            const QByteArray before = Settled();
            watch->Texts.clear();
            fInspector->VScroll(TInsScroll::scThumb, row);
            QTest::mouseClick(fInspector->viewport(), Qt::LeftButton, {},
                              *PressPointIn(*fInspector, row, prop));
            ASSERT_TRUE(fInspector->EditState().fEditing);
            for (const char* typed : {"12", "14", "1000000000"}) {
                QTest::keyClick(fInspector, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(fInspector, QString::fromLatin1(typed));
                QApplication::processEvents();
            }
            if (byEnter) {
                QTest::keyClick(fInspector, Qt::Key_Return);
            } else {
                fLabel.ClearSelection(false);
                fLabel.AddToSelection(fBound, true);
            }
            const QByteArray after = Settled();
            EXPECT_EQ(watch->Texts.size(), 1) << watch->Texts.join(u'|').toStdString();
            EXPECT_TRUE(after == before) << "every item holds what it held";
        }
}

} // namespace
} // namespace qdx::vcl::test
