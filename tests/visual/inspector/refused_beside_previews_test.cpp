// A number cell refused on a sheet of labels bound to records: the preview control and the
// preview window renew their copies of the items as every typed value is applied and again as
// the refusal takes it back, and the cell closes on the document as it found it: its bytes in
// both stores, its undo and redo stacks, its modified flag, the inspector's rows, the pixels of
// the editor and of both previews and the crossings the snap reads. Every number row of every
// kind the tool bar makes, with the previews open and without, with a history and without, the
// cell left in each way a user leaves it; and on a drawing whose rows reach the coordinates'
// range, where the item itself refuses the row's end. A host's cell edit whose values reach a line
// the host selects on the way (without a notice, so that the cell stays open) takes back the
// line's values too.

#include "design_host.h"
#include "inspector_fixture.h"
#include "modal_watch.h"
#include "runtime/core/errors.h"
#include "runtime/editing/crossings_fixture.h"
#include "runtime/model/update_batch.h"
#include "support/undo_stacks.h"
#include "support/visual/surface_grabs.h"
#include "toolbar_kinds.h"
#include "visual/inspector/inspector_rows.h"
#include "visual/preview/preview_window.h"

#include <QApplication>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace qdx::vcl::test {
namespace {

using qdx::test::TModalWatch;
using qdx::test::TUndoStacks;
using qdx::test::UndoStacks;

// The number cells of the rows an inspector shows: their rows and numbers in the rows.
std::vector<std::pair<int, int>> NumberCells(const TQDXInspector& aInspector) {
    std::vector<std::pair<int, int>> cells;
    const TJsonArray& rows = aInspector.Rows();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int p = 1; p <= rows[r].value("N", 0); ++p) {
            const auto kind =
                static_cast<TQDXInsProp>(rows[r].value("Prop" + std::to_string(p), 0) & 0x7F);
            if ((kind == TQDXInsProp::ipFloat || kind == TQDXInsProp::ipInt ||
                 kind == TQDXInsProp::ipAlpha) &&
                PressPointIn(aInspector, r, p))
                cells.emplace_back(r, p);
        }
    return cells;
}

// Two shapes joined by a link, both selected, on a sheet of 2 x 2 labels.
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

    std::unique_ptr<TfPreview> fWindow;
    TQDXFlow* fShape = nullptr;
    TQDXFlow* fTo = nullptr;
    TQDXText* fBound = nullptr;
};

// Every number cell of the two shapes, left by Enter and by another item selected, which leaves
// it as Enter does.
TEST_F(RefusedBesidePreviews, TwoValuesTypedThenOneBeyondTheRangeLeaveTheDocumentAsItWas) {
    const auto watch = qdx::test::TModalWatch::CloseMessageBoxes();
    const std::vector<std::pair<int, int>> cells = NumberCells(*fInspector);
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

// --- every kind

// What a refused cell must leave as it found it.
struct TFound {
    QByteArray record, json;
    TUndoStacks stacks;
    bool modified = false;
    std::string rows;
    TSelectionLook look;
    // Each item's bounds and the drawn bounds the index keeps of it.
    std::vector<TQDXRect> bounds, drawn;
    qdx::test::TCached crossings;
    QImage editor, screen, control, window;
};

// The sheet a kind is walked on.
struct TSheet {
    const char* name;
    bool previews;
    // A drawing at 1:100,000, whose point and size rows reach the end of the coordinates'
    // range: the row's end is typed, and an item whose other points would leave the range then
    // refuses it itself.
    bool drawing;
};

const TSheet kSheets[] = {
    {"BesideThePreviews", true, false},
    {"WithoutPreviews", false, false},
    {"OnAHugeDrawing", true, true},
};

// The ways a user leaves a cell; each cell of a kind is left by the next one.
struct TWayOut {
    const char* name;
    // Whether it selects something else, so that the kind's item is selected again after it.
    bool selects;
    std::function<void(TDesignHost&, TQDXBaseItem& aOther)> leave;
};

const TWayOut kWaysOut[] = {
    {"Enter", false,
     [](TDesignHost& h, TQDXBaseItem&) { QTest::keyClick(h.fInspector, Qt::Key_Return); }},
    {"Tab", false,
     [](TDesignHost& h, TQDXBaseItem&) { QTest::keyClick(h.fInspector, Qt::Key_Tab); }},
    {"a click on the paper", true,
     [](TDesignHost& h, TQDXBaseItem&) {
         const int64_t x = h.fLabel.Measure()->BaseWidth() - 1000;
         h.Click(h.At(x, 3000));
     }},
    {"a click on the inspector beside the cell", false,
     [](TDesignHost& h, TQDXBaseItem&) {
         const TDataEdit& box = h.fInspector->EditState();
         QTest::mouseClick(h.fInspector->viewport(), Qt::LeftButton, {},
                           QPoint(2, box.fY + box.fH / 2));
     }},
    {"the focus going to the editor", false,
     [](TDesignHost& h, TQDXBaseItem&) { h.Surface().setFocus(Qt::OtherFocusReason); }},
    {"another item selected", true,
     [](TDesignHost& h, TQDXBaseItem& aOther) {
         h.fLabel.ClearSelection(false);
         h.fLabel.AddToSelection(&aOther, true);
     }},
};

// One host for every kind and sheet: the previews open as a sheet asks and stay open.
class THost : public TDesignHost {
public:
    THost() {
        fHost.resize(900, 640);
        // The rulers of a drawing twenty kilometres across write thousands of figures.
        fEditor->Rulers()->SetVisible({});
        LinkParts(fLabel, QDir(fDir.path()), TQDXCsvSep::scvSemicolon);
        ShowHost(false);
    }

    void ShowPreviews(bool aShow) {
        if (aShow == (fWindow != nullptr)) return;
        if (aShow) {
            fPreview->SetLabel(&fLabel);
            fWindow = std::make_unique<TfPreview>(&fHost);
            ASSERT_TRUE(fWindow->Ini(&fLabel));
            fWindow->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(fWindow.get()));
        } else {
            fWindow.reset();
            fPreview->SetLabel(nullptr);
        }
    }

    // The kind's item on aSheet beside a text bound to the records and two lines across it, as a
    // user opens the saved document; false where the kind cannot be made there.
    bool Open(const TSheet& aSheet, const TKind& aKind) {
        fLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleSelection, TQDXClearOpt::cleItems,
                                   TQDXClearOpt::cleUndoRedo},
                     true);
        TQDXLabelOptions options = fLabel.Options();
        fLabel.SetOptions(options.Include(TQDXLabelOption::loUndoRedo));
        TQDXMeasure& sheet = *fLabel.Measure();
        if (aSheet.drawing) {
            fLabel.SetEditorMode(TQDXEditorMode::emDrawing);
            sheet.SetDrawScale(100'000);
            sheet.SetLabelSizeMM(20'000, 20'000);
        } else {
            fLabel.SetEditorMode(TQDXEditorMode::emLabelling);
            sheet.SetLabelSizeMM(100, 60);
            sheet.SetNuHor(2);
            sheet.SetNuVer(2);
        }
        try {
            TQDXUpdateBatch batch(fLabel, true);
            TQDXText* bound = TQDXFactory::AddBaseText(&fLabel, 5000, 50000);
            bound->SetData(TQDXFillType::ftCsv, QStringLiteral("Name"), QString());
            // Lines across the kinds' items: the crossing cache holds where they meet them.
            TQDXFactory::AddBaseLine(&fLabel, 0, 12000, 100000, 45000);
            TQDXFactory::AddBaseLine(&fLabel, 25000, 0, 25000, 60000);
            TQDXBaseItem* item = aKind.fMake(fLabel);
            for (int32_t i = 1; i <= fLabel.ItemsCount(); ++i)
                if (fLabel.GetItem(i) == item) fPlace = i;
        } catch (const EQDXError&) {
            // A code's modules at 1:100,000 would reach beyond the coordinates' range.
            return false;
        }
        Reopen(SavedDocument(fLabel));
        return true;
    }
    void Reopen(const QByteArray& aDocument) {
        fLabel.LoadFromStream(aDocument);
        fBound = fLabel.GetItem(1);
        fLine = fLabel.GetItem(2);
        fItem = fLabel.GetItem(fPlace);
        SelectItem();
    }
    void SelectItem() {
        fLabel.ClearSelection(false);
        fLabel.AddToSelection(fItem, true);
    }

    // The history the cell finds, with a step to undo and one to redo, or none; the document as
    // just saved with aSaved, else modified.
    void PrepareHistory(bool aHistory, bool aSaved) {
        TQDXLabelOptions options = fLabel.Options();
        fLabel.SetOptions(aHistory ? options.Include(TQDXLabelOption::loUndoRedo)
                                   : options.Exclude(TQDXLabelOption::loUndoRedo));
        const float to = fBound->GetPointX(1) > 5 ? 5 : 6;
        fBound->SetPointX(1, to);
        fLabel.SealUndo();
        fBound->SetPointX(1, to + 1);
        fLabel.SealUndo();
        fLabel.Undo();
        if (aSaved)
            fLabel.SaveDocumentFile(fDir.filePath(QStringLiteral("saved.eti")), TQDXExt::lfBin);
        ASSERT_NE(fLabel.Modified(), aSaved);
    }

    TFound Found() {
        QApplication::processEvents();
        EXPECT_TRUE(qdx::test::WaitIdle(fLabel));
        TFound found;
        fLabel.SaveToStream(found.record);
        found.json = fLabel.GetJsonUtf8(false);
        found.stacks = UndoStacks(fLabel);
        found.modified = fLabel.Modified();
        found.rows = fInspector->Rows().dump();
        found.look = LookOf(fLabel);
        for (int32_t i = 1; i <= fLabel.ItemsCount(); ++i) {
            found.bounds.push_back(fLabel.GetItem(i)->BoundsRect());
            found.drawn.push_back(fLabel.KeptDrawnBounds(*fLabel.GetItem(i)));
        }
        found.crossings = qdx::test::Cached(fLabel);
        found.editor = PaintedSurface(Surface());
        found.screen = ScreenSurface(Surface());
        if (fWindow) {
            found.control = fPreview->BackSurface();
            found.window = fWindow->Preview()->BackSurface();
        }
        return found;
    }

    // Opens the cell as a user does, in the window in front.
    void OpenCell(int aRow, int aProp) {
        // A message box closed leaves no window active on this platform, as a desktop would.
        if (!fHost.isActiveWindow()) QApplication::setActiveWindow(&fHost);
        ASSERT_TRUE(fHost.isActiveWindow());
        fInspector->setFocus();
        fInspector->VScroll(TInsScroll::scThumb, aRow);
        QTest::mouseClick(fInspector->viewport(), Qt::LeftButton, {},
                          *PressPointIn(*fInspector, aRow, aProp));
        ASSERT_TRUE(fInspector->EditState().fEditing);
    }

    std::unique_ptr<TfPreview> fWindow;
    TQDXBaseItem* fBound = nullptr;
    // The first line across the item.
    TQDXBaseItem* fLine = nullptr;
    TQDXBaseItem* fItem = nullptr;
    int32_t fPlace = 0;
};

void ExpectAsFound(const TFound& aBefore, const TFound& aAfter) {
    EXPECT_TRUE(aAfter.record == aBefore.record) << "the binary document";
    EXPECT_TRUE(aAfter.json == aBefore.json) << "the JSON document";
    EXPECT_EQ(aAfter.stacks, aBefore.stacks);
    EXPECT_EQ(aAfter.modified, aBefore.modified) << "the modified flag";
    EXPECT_EQ(aAfter.rows, aBefore.rows) << "the inspector's rows";
    EXPECT_EQ(aAfter.look, aBefore.look) << "the selection's grips";
    EXPECT_EQ(aAfter.bounds, aBefore.bounds) << "the items' bounds";
    EXPECT_EQ(aAfter.drawn, aBefore.drawn) << "the drawn bounds the index keeps";
    EXPECT_EQ(aAfter.crossings, aBefore.crossings) << "the crossings";
    EXPECT_TRUE(aAfter.editor == aBefore.editor)
        << DifferingPixels(aBefore.editor, aAfter.editor) << " pixels of the editor differ";
    EXPECT_TRUE(aAfter.screen == aBefore.screen)
        << DifferingPixels(aBefore.screen, aAfter.screen) << " pixels of the screen differ";
    EXPECT_TRUE(aAfter.control == aBefore.control)
        << DifferingPixels(aBefore.control, aAfter.control)
        << " pixels of the preview control differ";
    EXPECT_TRUE(aAfter.window == aBefore.window)
        << DifferingPixels(aBefore.window, aAfter.window) << " pixels of the preview window differ";
}

class RefusedEveryKind : public ::testing::TestWithParam<std::tuple<size_t, size_t>> {
public:
    static void SetUpTestSuite() { sHost = std::make_unique<THost>(); }
    static void TearDownTestSuite() { sHost.reset(); }

protected:
    static inline std::unique_ptr<THost> sHost;
};

TEST_P(RefusedEveryKind, ARefusedNumberCellLeavesEverythingAsItFoundIt) {
    const TSheet& sheet = kSheets[std::get<0>(GetParam())];
    const TKind& kind = kKinds[std::get<1>(GetParam())];
    THost& h = *sHost;
    h.ShowPreviews(sheet.previews);
    if (HasFatalFailure()) return;
    if (!h.Open(sheet, kind)) GTEST_SKIP() << kind.fName << " cannot be made on " << sheet.name;
    const auto watch = TModalWatch::CloseMessageBoxes();
    // Each number cell with a value beyond its range's top and, where its range starts above 0,
    // with one below it.
    struct TTyped {
        int row, prop;
        const char* value;
    };
    std::vector<TTyped> typings;
    const QByteArray opened = SavedDocument(h.fLabel);
    for (const auto& [row, prop] : NumberCells(*h.fInspector)) {
        const TJsonObject shown = h.fInspector->Rows()[row];
        const std::string k = std::to_string(prop);
        if (!sheet.drawing) {
            typings.push_back({row, prop, "99999999999"});
            if (shown.value("M" + k, 0.0) > 0) typings.push_back({row, prop, "0"});
            continue;
        }
        // A drawing's point and size rows end at the coordinates' range: their end is typed
        // where the item refuses it (sent once, as a host sends it), its other rows are those of
        // a label.
        if (shown.value("X" + k, 0.0) < 1e9) continue;
        try {
            h.fLabel.UpdateProp(TQDXInsProp::ipFloat, shown.value("Kind", 0),
                                shown.value("Type", 0), shown.value("P" + k, 0), {{"ext", 1e9}});
            h.Reopen(opened);
        } catch (const EQDXError&) {
            typings.push_back({row, prop, "1000000000"});
        }
    }
    for (size_t c = 0; c < typings.size(); ++c) {
        const auto [row, prop, value] = typings[c];
        const TWayOut& leaving = kWaysOut[c % std::size(kWaysOut)];
        // Every way, with a history and without, over the cells of two turns of the ways.
        const bool history = (c + c / std::size(kWaysOut)) % 2 == 0;
        const bool saved = c / 2 % 2 == 0;
        const QString name = RowText(h.fInspector->Rows()[row], "Name" + std::to_string(prop));
        SCOPED_TRACE(name.toStdString() + ", " + value + " left by " + leaving.name +
                     (history ? "" : ", without a history") + (saved ? "" : ", modified"));
        h.PrepareHistory(history, saved);
        if (HasFatalFailure()) return;
        const TFound before = h.Found();
        watch->Texts.clear();
        h.OpenCell(row, prop);
        if (HasFatalFailure()) return;
        // A value the item takes, then one beyond the range typed over it key by key.
        QTest::keyClicks(h.fInspector, QStringLiteral("12"));
        QTest::keyClick(h.fInspector, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(h.fInspector, QString::fromLatin1(value));
        leaving.leave(h, *h.fBound);
        QApplication::processEvents();
        if (leaving.selects) ShowLook(h.fLabel, before.look);
        if (sheet.drawing && watch->Texts.isEmpty()) {
            // Typed key by key, a table's first point sets its size on the way, and the range of
            // a move the row's end is then within: the item took it.
            h.Reopen(before.record);
            continue;
        }
        EXPECT_FALSE(h.fInspector->EditState().fEditing);
        ASSERT_EQ(watch->Texts.size(), 1) << watch->Texts.join(u'|').toStdString();
        // The range's message, the row's or the item's own, names the row.
        EXPECT_TRUE(watch->Texts.front().startsWith(name + u' '))
            << watch->Texts.front().toStdString();
        ExpectAsFound(before, h.Found());
    }
}

// Mended: an item that joined the selection while the cell was open kept the values typed after
// it joined. The host drives the cell as the inspector does (BeginCellEdit, a value sent for each
// digit, TakeBackCellEdit and EndCellEdit once the item refuses a length beyond the coordinates'
// range) and selects the line after the first digits; every number row of every kind, beside
// both previews.
class TakenBackOnTheWay : public ::testing::TestWithParam<size_t> {
public:
    static void SetUpTestSuite() {
        sHost = std::make_unique<THost>();
        sHost->ShowPreviews(true);
    }
    static void TearDownTestSuite() { sHost.reset(); }

protected:
    static inline std::unique_ptr<THost> sHost;
};

TEST_P(TakenBackOnTheWay, AnItemSelectedOnTheWayReadsBackWhatItHeld) {
    const TKind& kind = kKinds[GetParam()];
    THost& h = *sHost;
    ASSERT_TRUE(h.Open(kSheets[0], kind));
    struct TRow {
        TQDXInsProp prop;
        int32_t kind, type, pos;
        std::string name;
    };
    std::vector<TRow> rows;
    for (const auto& [row, prop] : NumberCells(*h.fInspector)) {
        const TJsonObject& shown = h.fInspector->Rows()[row];
        const std::string k = std::to_string(prop);
        rows.push_back({static_cast<TQDXInsProp>(shown.value("Prop" + k, 0) & 0x7F),
                        shown.value("Kind", 0), shown.value("Type", 0), shown.value("P" + k, 0),
                        RowText(shown, "Name" + k).toStdString()});
    }
    int refused = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const TRow& row = rows[r];
        const bool history = r % 2 == 0;
        SCOPED_TRACE(row.name + (history ? "" : ", without a history"));
        h.PrepareHistory(history, r / 2 % 2 == 0);
        if (HasFatalFailure()) return;
        const TFound before = h.Found();
        const auto send = [&h, &row](double aValue) {
            h.fLabel.UpdateProp(row.prop, row.kind, row.type, row.pos,
                                row.prop == TQDXInsProp::ipFloat
                                    ? TJsonObject{{"ext", aValue}}
                                    : TJsonObject{{"int", static_cast<int64_t>(aValue)}});
        };
        h.fLabel.BeginCellEdit();
        send(1);
        h.fLabel.AddToSelection(h.fLine, false);
        send(12);
        bool refusal = false;
        try {
            send(1e12);
        } catch (const EQDXError&) {
            refusal = true;
            h.fLabel.TakeBackCellEdit();
        }
        h.fLabel.EndCellEdit();
        ShowLook(h.fLabel, before.look);
        if (!refusal) {
            // A number the row bounds or takes as it is.
            h.Reopen(before.record);
            continue;
        }
        ++refused;
        ExpectAsFound(before, h.Found());
    }
    EXPECT_GT(refused, 0) << "a length beyond the range is refused";
}

INSTANTIATE_TEST_SUITE_P(Kinds, TakenBackOnTheWay, ::testing::Range<size_t>(0, kKinds.size()),
                         [](const auto& aInfo) { return qdx::test::KindParamName(aInfo.param); });

INSTANTIATE_TEST_SUITE_P(Kinds, RefusedEveryKind,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(kSheets)),
                                            ::testing::Range<size_t>(0, kKinds.size())),
                         [](const auto& aInfo) {
                             return std::string(kSheets[std::get<0>(aInfo.param)].name) + "_" +
                                    qdx::test::KindParamName(std::get<1>(aInfo.param));
                         });

} // namespace
} // namespace qdx::vcl::test
