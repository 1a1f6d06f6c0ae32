// A load of a document cut short fails, however the selection was made and after an edit of
// whole items: the label is the document it was (every item laid out as a load lays it out, the
// selection with its grips, guide lines and attached links), the editor, the inspector and the
// in-place editing show what they showed, and both show what a second host on the saved
// document shows once it picks the same items the same way.

#include "design_host.h"
#include "inspector_fixture.h"
#include "modal_watch.h"
#include "runtime/core/errors.h"
#include "runtime/editing/act.h"
#include "runtime/model/measure.h"
#include "runtime/model/undo.h"
#include "runtime/model/update_batch.h"
#include "support/visual/surface_grabs.h"
#include "visual/editor/back_editor.h"
#include "visual/inspector/inspector_rows.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/link.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/table.h"
#include "visual/renderers/text.h"

#include <QApplication>
#include <QFile>
#include <functional>
#include <string>
#include <vector>

namespace qdx::vcl::test {
namespace {

// A selection made on a host; an edit, made on the first host only, whose result the second
// host reads from the saved document.
struct TWay {
    const char* name;
    std::function<void(TDesignHost&)> select;
    std::function<void(TDesignHost&)> edit = {};
};

// The prefixes of a document that a load refuses: empty, a few bytes, inside the label's own
// parts, where the items begin and inside them, and all but the last byte.
std::vector<qsizetype> CutLengths(const QByteArray& aDocument, qsizetype aItems) {
    const qsizetype size = aDocument.size();
    return {0, 1, 4, aItems / 2, aItems, aItems + (size - aItems) / 3, size - 1};
}

class FailedLoadKeeps : public ::testing::Test, protected TDesignHost {
protected:
    void SetUp() override {
        ShowWithSecond(fReload);
        fEditor->SetShowRefLines(true);
        fReload.fEditor->SetShowRefLines(true);
        {
            TQDXUpdateBatch batch(fLabel, true);
            TQDXFactory::AddBaseRectangle(&fLabel, 10000, 10000, 20000, 10000);
            TQDXText* text = TQDXFactory::AddBaseText(&fLabel, 20000, 40000);
            text->SetText(QStringLiteral("Yellow ground"));
            text->SetFontHeight(5);
            text->SetBackColor(0xFFFFFF00);
            text->SetFilled(true);
            TQDXFactory::AddBaseTable(&fLabel, 55000, 5000, 35000, 25000);
            TQDXFlow* from = TQDXFactory::AddBaseFlow(&fLabel, 10000, 60000, 20000, 10000,
                                                      TQDXFlowType::ftProcess);
            TQDXFlow* to = TQDXFactory::AddBaseFlow(&fLabel, 60000, 60000, 20000, 10000,
                                                    TQDXFlowType::ftDecision);
            TQDXFactory::AddBaseLink(&fLabel, from->InID(), to->InID(), 2, 4,
                                     TQDLinkType::ltLeftRightTopBottom);
        }
        fLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
        fDocument = SavedDocument(fLabel);
    }
    void TearDown() override {
        TAct::Reset();
        TAct::fDrawType = TQDXDrawType::dtNone;
    }

    // Where the items are, on the host's view.
    static QPoint Table(TDesignHost& aHost) { return aHost.At(70000, 5000); }
    static QPoint Rectangle(TDesignHost& aHost) { return aHost.At(30000, 15000); }
    static QPoint Shape(TDesignHost& aHost, int aWhich) {
        return aHost.At(aWhich == 0 ? 10000 : 80000, 65000);
    }
    static QPoint Nothing(TDesignHost& aHost) { return aHost.At(95000, 45000); }

    static std::vector<TWay> Ways() {
        return {
            {"a click on the table", [](TDesignHost& h) { h.Click(Table(h)); }},
            {"a click and a shift-click",
             [](TDesignHost& h) {
                 h.Click(Rectangle(h));
                 h.Click(Shape(h, 0), Qt::ShiftModifier);
             }},
            {"a band from the left around the text",
             [](TDesignHost& h) { h.Drag(h.At(15000, 35000), h.At(98000, 55000)); }},
            {"a band from the right across the shapes",
             [](TDesignHost& h) { h.Drag(h.At(95000, 58000), h.At(20000, 75000)); }},
            {"a click and an inspector edit", [](TDesignHost& h) { h.Click(Rectangle(h)); },
             [](TDesignHost& h) {
                 const int row =
                     RowIn(*h.fInspector, kKindBase, static_cast<int>(TQDXInsTypeBase::iyBorder));
                 ASSERT_GE(row, 0);
                 const std::optional<QPoint> at = PressPointIn(*h.fInspector, row, 1);
                 ASSERT_TRUE(at.has_value());
                 QTest::mouseClick(h.fInspector->viewport(), Qt::LeftButton, {}, *at);
                 QTest::keyClicks(h.fInspector, QStringLiteral("2"));
                 QTest::keyClick(h.fInspector, Qt::Key_Return);
             }},
            {"the host's calls",
             [](TDesignHost& h) {
                 h.fLabel.SetSelection(h.fLabel.GetItem(3), TQDXItemState::isSelected);
                 h.fLabel.AddToSelection(h.fLabel.GetItem(5), true);
             }},
            {"a click and an item edit", [](TDesignHost& h) { h.Click(Shape(h, 1)); },
             [](TDesignHost& h) {
                 h.fLabel.BeginItemEdit();
                 dynamic_cast<TQDXFlow*>(h.fLabel.GetItem(5))->SetColor(0xFFCC0000);
                 h.fLabel.EndItemEdit();
             }},
        };
    }

    // What the first host shows and holds.
    struct TShown {
        QByteArray saved;
        TSelectionLook look;
        QImage painted, fresh;
        std::string rows;
        int topRow = 0;
        TQDXEdAction action = TQDXEdAction::eaSelection;
        QString typed;
        int32_t caret = 0;
    };
    TShown Shown() {
        QApplication::processEvents();
        return {SavedDocument(fLabel),      LookOf(fLabel),
                PaintedSurface(Surface()),  FreshSurface(Surface()),
                fInspector->Rows().dump(1), fInspector->TopIndex(),
                TAct::fCurAction,           Surface().Drw().aTxt,
                Surface().Drw().aPos};
    }
    void ExpectShownAsBefore(const TShown& aBefore) {
        const TShown now = Shown();
        EXPECT_TRUE(now.saved == aBefore.saved) << "the failed load keeps the document";
        EXPECT_EQ(now.look, aBefore.look);
        EXPECT_EQ(now.painted, aBefore.painted)
            << DifferingPixels(now.painted, aBefore.painted) << " pixels of the editor differ";
        EXPECT_EQ(now.fresh, aBefore.fresh)
            << DifferingPixels(now.fresh, aBefore.fresh) << " pixels of a whole pass differ";
        EXPECT_EQ(now.rows, aBefore.rows) << "the inspector's rows";
        EXPECT_EQ(now.topRow, aBefore.topRow);
        EXPECT_EQ(now.action, aBefore.action) << "the tool";
        EXPECT_EQ(now.typed, aBefore.typed) << "the text edited in place";
        EXPECT_EQ(now.caret, aBefore.caret);
    }

    // The second host opens the saved document at the same view and picks the same items the
    // same way: both hosts hold, lay out and show the same.
    void ExpectReloadShowsTheSame(const TWay& aWay) {
        TQDXLabelVCL& label = fReload.fLabel;
        label.LoadFromStream(SavedDocument(fLabel));
        fReload.fEditor->SetZoom(fEditor->Zoom());
        // The tools' state is shared by both editors: the second host's pick starts from the
        // selection tool, as the first one's did.
        TAct::Reset();
        aWay.select(fReload);
        QApplication::processEvents();
        EXPECT_EQ(LookOf(label), LookOf(fLabel)) << "the selection shows as a fresh pick's";
        ASSERT_EQ(label.ItemsCount(), fLabel.ItemsCount());
        for (int32_t i = 1; i <= fLabel.ItemsCount(); ++i) {
            SCOPED_TRACE("item " + std::to_string(i));
            EXPECT_EQ(fLabel.GetItem(i)->BoundsRect(), label.GetItem(i)->BoundsRect());
            EXPECT_EQ(fLabel.GetItem(i)->DrawnBounds(), label.GetItem(i)->DrawnBounds());
        }
        // A caret shows in the editor that has the focus only.
        if (TAct::fCurAction == TQDXEdAction::eaEdText) {
            EXPECT_EQ(fReload.Surface().Drw().aTxt, Surface().Drw().aTxt) << "the text edited";
        } else {
            const QImage painted = PaintedSurface(Surface());
            const QImage reloaded = FreshSurface(fReload.Surface());
            EXPECT_EQ(painted, reloaded)
                << DifferingPixels(painted, reloaded) << " pixels differ from the second host";
        }
        EXPECT_EQ(fInspector->Rows().dump(1), fReload.fInspector->Rows().dump(1));
    }

    void FailLoad(const QByteArray& aDocument, qsizetype aLength, const char* aExtension) {
        const QString file = fDir.filePath(QStringLiteral("cut.") + QLatin1String(aExtension));
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(aDocument.left(aLength));
        }
        EXPECT_THROW(fLabel.LoadFromFile(file), EQDXError);
    }

    TDesignHost fReload;
    QByteArray fDocument;
};

TEST_F(FailedLoadKeeps, TheDocumentItsSelectionAndTheViewsHoweverTheSelectionWasMade) {
    const auto watch = qdx::test::TModalWatch::CloseMessageBoxes();
    for (const TWay& way : Ways()) {
        SCOPED_TRACE(way.name);
        for (TDesignHost* host : {static_cast<TDesignHost*>(this), &fReload}) {
            host->fLabel.LoadFromStream(fDocument);
            host->fLabel.ClearSelection(true);
        }
        TAct::Reset();
        way.select(*this);
        if (way.edit) way.edit(*this);
        if (HasFatalFailure()) return;
        ASSERT_GT(fLabel.GetSelectionCount(), 0);
        ASSERT_GT(fLabel.GetSelPointCount(), 0) << "the way shows grips";
        const TShown before = Shown();
        const QByteArray binary = before.saved, json = fLabel.GetJsonUtf8(false);
        // The item records end the binary document; each is written as the undo records hold
        // it, after their version.
        qsizetype binaryItems = binary.size();
        for (int32_t i = 1; i <= fLabel.ItemsCount(); ++i)
            binaryItems -= ItemRecord(*fLabel.GetItem(i)).size() - 4;
        ASSERT_EQ(binary.mid(binaryItems, 4), ItemRecord(*fLabel.GetItem(1)).mid(4, 4));
        const qsizetype jsonItems = json.indexOf("\"Items\"");
        ASSERT_GT(jsonItems, 0);
        for (const auto& [document, items, extension] :
             {std::tuple(binary, binaryItems, "eti"), std::tuple(json, jsonItems, "json")})
            for (const qsizetype length : CutLengths(document, items)) {
                SCOPED_TRACE(std::string(extension) + " cut after " + std::to_string(length) +
                             " bytes");
                FailLoad(document, length, extension);
                ExpectShownAsBefore(before);
            }
        ExpectReloadShowsTheSame(way);
        // A click on nothing ends the selection, and an in-place edit, alike on both hosts.
        Click(Nothing(*this));
        fReload.Click(Nothing(fReload));
        EXPECT_TRUE(SavedDocument(fLabel) == SavedDocument(fReload.fLabel));
        ExpectReloadShowsTheSame({"nothing", [](TDesignHost&) {}});
    }
    EXPECT_TRUE(watch->Texts.isEmpty()) << watch->Texts.join(QStringLiteral(" | ")).toStdString();
}

} // namespace
} // namespace qdx::vcl::test
