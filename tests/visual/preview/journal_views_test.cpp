// Every change of what the views draw reaches the views that keep their drawing: the editor's kept
// sheet and the kept pages of the preview control and the preview window. After each step, made
// as a host makes it (in a batch), with the label's undo on and off, and again after a noted step
// (another item's colour), each view shows what the same view opened afresh on the saved document
// shows, and every partial redraw meanwhile leaves what a whole pass leaves (TPartialCheck).

#include "beside_editor.h"
#include "modal_watch.h"
#include "runtime/core/kind_props.h"
#include "runtime/data/ask_field.h"
#include "runtime/data/data.h"
#include "runtime/model/counter.h"
#include "runtime/model/layer.h"
#include "support/visual/kinds_made.h"
#include "support/visual/surface_grabs.h"
#include "visual/preview/preview_window.h"
#include "visual/render/partial_check.h"
#include "visual/renderers/image.h"
#include "visual/renderers/line.h"
#include "visual/renderers/nutri.h"
#include "visual/renderers/rank.h"
#include "visual/renderers/text.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <variant>

namespace qdx::vcl::test {
namespace {

using qdx::test::KindsMade;
using qdx::test::TKindMade;
using qdx::test::TModalWatch;

constexpr QSize kWindowClient(420, 300);

// The editor and the preview control beside it, and the preview window open on the same label;
// each partial redraw checked against a whole pass.
class JournalViews : public PreviewBesideEditor, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        TPartialCheck::Enable(true);
        TPartialCheck::Reset();
        PreviewBesideEditor::SetUp();
        fControlPaints = std::make_unique<TPaintedArea>(fPreview->viewport());
    }
    void TearDown() override {
        fWindow.reset();
        fReopened.reset();
        TPartialCheck::Enable(false);
    }

    void SetUndo(bool aOn) {
        TQDXLabelOptions options = fLabel.Options();
        if (aOn)
            options.Include(TQDXLabelOption::loUndoRedo);
        else
            options.Exclude(TQDXLabelOption::loUndoRedo);
        fLabel.SetOptions(options);
    }

    void OpenWindow() {
        fWindow = std::make_unique<TfPreview>();
        {
            const auto answer = TModalWatch::AnswerInputs({Answer()});
            ASSERT_TRUE(fWindow->Ini(&fLabel));
        }
        fWindow->Preview()->setFixedSize(kWindowClient);
        fWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fWindow.get()));
    }

    // The answer the window's questions are given, the one the label holds.
    QString Answer() const { return fQuestion ? fQuestion->AnsText() : QString(); }

    // A step as a host makes it, then whatever the event loop takes before the views show it,
    // the input resting after it: the previews follow then.
    void Step(const std::function<void()>& aStep) {
        if (fControlPaints) fControlPaints->Take();
        fLabel.BeginUpdate(true);
        aStep();
        fLabel.EndUpdate();
        Rest();
    }

    void Rest() {
        QApplication::processEvents();
        fPreview->CatchUp();
        if (fWindow) fWindow->Preview()->CatchUp();
    }

    // The document as the label saves it, loaded into a label of its own with an editor the
    // live one's size, zoom and scrolling on it. What the document does not hold comes from the
    // live label: the image folder, whether the layers give the drawing order, the answers the
    // host gave its questions, the labels its run prints, the fill the preview window chose for
    // it, the records it read and the selection.
    TQDXLabelVCL& Reopened() {
        if (!fReopened) {
            fReopened = std::make_unique<TReopened>();
            fReopened->editor->SetKestro(&fReopened->label);
            fReopened->host.resize(fEditor->size());
            fReopened->editor->resize(fEditor->size());
            fReopened->host.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&fReopened->host));
        }
        TQDXLabelVCL& reopened = fReopened->label;
        QByteArray bytes;
        fLabel.SaveToStream(bytes);
        reopened.SetImageFolder(fLabel.ImageFolder());
        reopened.SetLayerZOrder(fLabel.LayerZOrder());
        reopened.LoadFromStream(bytes);
        reopened.PrintInfo()->SetLabs(fLabel.PrintInfo()->NumLabs());
        reopened.PrintInfo()->SetFillType(fLabel.PrintInfo()->FillType());
        if (fLabel.Data()->HasData()) reopened.Data()->Reset();
        const TQDXData& asked = *fLabel.Data();
        for (int32_t i = 1; i <= asked.GetNumQuestions(); ++i)
            reopened.Data()->GetAskField(i)->SetAnsText(asked.GetAskField(i)->AnsText());
        for (int32_t i = 1; i <= fLabel.GetSelectionCount(); ++i)
            for (int32_t j = 1; j <= reopened.ItemsCount(); ++j)
                if (reopened.GetItem(j)->InID() == fLabel.GetSelection(i)->InID()) {
                    reopened.AddToSelection(reopened.GetItem(j), true);
                    reopened.GetItem(j)->SetState(fLabel.GetSelection(i)->State());
                }
        if (reopened.GetSelectionCount() > 0) reopened.FillSelPoints();
        fReopened->editor->SetZoom(fEditor->Zoom());
        fReopened->editor->HorzScroll()->setValue(fEditor->HorzScroll()->value());
        fReopened->editor->VertScroll()->setValue(fEditor->VertScroll()->value());
        return reopened;
    }

    // The editor, the control and the window each against the same view opened afresh on the
    // saved document.
    void ExpectAsOpenedAfresh(const char* aWhen) {
        SCOPED_TRACE(aWhen);
        const QImage painted = PaintedSurface(Surface());
        EXPECT_EQ(DifferingPixels(painted, FreshSurface(Surface())), 0) << "editor";
        TQDXLabelVCL& reopened = Reopened();
        EXPECT_EQ(DifferingPixels(painted, FreshSurface(*fReopened->editor->BackEditor())), 0)
            << "editor against the saved document";

        const QImage control = fPreview->BackSurface().copy();
        QApplication::processEvents();
        fControlPainted = fControlPaints->Take();
        EXPECT_EQ(DifferingPixels(control, FreshControl(reopened, fPreview->viewport()->size())), 0)
            << "preview control";
        if (fWindow) {
            const QImage window = fWindow->Preview()->BackSurface().copy();
            EXPECT_EQ(DifferingPixels(window, FreshWindow(reopened)), 0) << "preview window";
        }
        EXPECT_EQ(TPartialCheck::Mismatches(), 0);
        TPartialCheck::Reset();
    }

    // The editor against a whole pass (and, unless aKeptAlone, the saved document), each preview
    // against a whole pass of its own: cheaper, for long walks without data.
    void ExpectKeptAsWhole(const char* aWhen, bool aKeptAlone = false) {
        SCOPED_TRACE(aWhen);
        const QImage painted = PaintedSurface(Surface());
        EXPECT_EQ(DifferingPixels(painted, FreshSurface(Surface())), 0) << "editor";
        if (!aKeptAlone) {
            Reopened();
            EXPECT_EQ(DifferingPixels(painted, FreshSurface(*fReopened->editor->BackEditor())), 0)
                << "editor against the saved document";
        }
        for (TQDXPreview* preview : {fPreview, fWindow ? fWindow->Preview() : nullptr}) {
            if (preview == nullptr) continue;
            const QImage kept = preview->BackSurface().copy();
            preview->Draw();
            EXPECT_EQ(DifferingPixels(kept, preview->BackSurface()), 0)
                << (preview == fPreview ? "preview control" : "preview window");
        }
        EXPECT_EQ(TPartialCheck::Mismatches(), 0);
        TPartialCheck::Reset();
    }

    QImage FreshControl(TQDXLabelVCL& aLabel, QSize aClient) {
        QWidget host;
        auto* preview = new TQDXPreview(&host);
        preview->SetLabel(&aLabel);
        ShowWithClient(*preview, aClient);
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        preview->Draw();
        return preview->BackSurface().copy();
    }

    QImage FreshWindow(TQDXLabelVCL& aLabel) {
        TfPreview window;
        {
            const auto answer = TModalWatch::AnswerInputs({Answer()});
            window.Ini(&aLabel);
        }
        window.Preview()->setFixedSize(kWindowClient);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.Preview()->Draw();
        return window.Preview()->BackSurface().copy();
    }

    // The noted step after each step: another item's colour, which the views follow item by
    // item.
    void NotedStep() {
        static uint32_t shade = 0;
        shade = (shade + 40) % 200;
        Step([&] { fNoted->SetColor(0xFF000000u | (shade << 16) | 0x3060u); });
    }

    std::unique_ptr<TfPreview> fWindow;
    struct TReopened {
        TQDXLabelVCL label;
        QWidget host;
        TQDXEditor* editor = new TQDXEditor(&host);
    };
    std::unique_ptr<TReopened> fReopened;
    // What the control painted since the step before, up to the views' comparison.
    std::unique_ptr<TPaintedArea> fControlPaints;
    QRegion fControlPainted;
    // Whether the control left part of its page as it kept it.
    bool ControlKeptPart() const {
        return !QRegion(fPreview->viewport()->rect()).subtracted(fControlPainted).isEmpty();
    }
    TQDXBaseItem* fNoted = nullptr;
    TQDAskField* fQuestion = nullptr;
};

struct THostStep {
    const char* what;
    std::function<void()> step;
    // Undo and Redo have nothing to take back with the label's undo off.
    bool undoOnly = false;
    // The control redraws only where the step's items drew and draw.
    bool partial = false;
};

TEST_P(JournalViews, EveryHostStepShowsAsInAViewOpenedAfresh) {
    const bool undo = GetParam();
    fLabel.Data()->SetLinkData(true);
    auto* counter = new TQDXCounter(&fLabel);
    counter->SetName(QStringLiteral("Serial"));
    counter->SetNumFrom(41);
    fQuestion = fLabel.Data()->CreateAskField();
    fQuestion->SetName(QStringLiteral("City"));
    fQuestion->SetQuestion(QStringLiteral("Which city?"));
    fQuestion->SetAskType(TQDXAskType::atText);
    fQuestion->SetAnsText(QStringLiteral("Lyon"));
    fNoted = AddMarker(fLabel, 5, 6);
    TQDXBaseItem* box = AddMarker(fLabel, 30, 8);
    box->SetColor(0xFF802020);
    TQDXText* counted = TQDXFactory::AddBaseText(&fLabel, 5000, 25000);
    counted->SetFontHeight(6);
    counted->SetData(TQDXFillType::ftCounter, counter->Name(), QString());
    TQDXText* asked = TQDXFactory::AddBaseText(&fLabel, 45000, 25000);
    asked->SetFontHeight(6);
    asked->SetData(TQDXFillType::ftAsk, fQuestion->Name(), QString());
    TQDXBaseItem* line = TQDXFactory::AddBaseLine(&fLabel, 10000, 45000, 70000, 52000);
    const int32_t lineID = line->InID();
    // Kinds whose own setters record and report nothing.
    TQDXNutriScore* nutri = TQDXFactory::AddNutriScore(&fLabel, 55, 2, 22, 12);
    TQDXRank* rank = TQDXFactory::AddRank(&fLabel, 2, 33, 20, 6);
    OpenWindow();
    SetUndo(undo);
    Rest();

    const THostStep steps[] = {
        {"pen width", [&] { box->SetPenWidth(1.5f); }, false, true},
        {"colour", [&] { box->SetColor(0xFF2050C0); }, false, true},
        {"move", [&] { box->Move(4, 3, TQDXMoveOpt::moAll); }, false, true},
        {"undo of the move", [&] { fLabel.Undo(); }, true, true},
        {"redo of the move", [&] { fLabel.Redo(); }, true, true},
        {"counter's first number", [&] { counter->SetNumFrom(500); }},
        {"question's answer", [&] { fQuestion->SetAnsText(QStringLiteral("Paris")); }},
        {"delete", [&] { fLabel.DeleteItem(fLabel.SearchItem(lineID, false), true); }, false, true},
        {"undo of the deletion", [&] { fLabel.Undo(); }, true, true},
        {"pen width again", [&] { box->SetPenWidth(0.4f); }, false, true},
        {"Nutri-Score's letter", [&] { nutri->SetValue(QChar(u'D')); }, false, true},
        {"Nutri-Score's title",
         [&] {
             nutri->SetTitle(QStringLiteral("Score"));
             nutri->SetShowTitle(true);
         },
         false, true},
        {"rating's position", [&] { rank->SetPosition(4); }, false, true},
        {"layer picture margin", [&] { fLabel.GetLayer(1)->SetImgMarLeft(3); }},
        {"label size", [&] { fLabel.Measure()->SetLabelSizeMM(88, 58); }},
    };
    for (const THostStep& s : steps) {
        if (s.undoOnly && !undo) continue;
        SCOPED_TRACE(s.what);
        Step(s.step);
        ExpectAsOpenedAfresh("after the step");
        if (s.partial) {
            EXPECT_TRUE(ControlKeptPart()) << "the control drew whole";
        }
        NotedStep();
        ExpectAsOpenedAfresh("after a noted step");
        EXPECT_FALSE(fControlPainted.isEmpty());
        EXPECT_TRUE(ControlKeptPart()) << "the noted step drew the control whole";
    }
}

INSTANTIATE_TEST_SUITE_P(Undo, JournalViews, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& aInfo) {
                             return std::string(aInfo.param ? "on" : "off");
                         });

// What reaches the items through their layers, and an item's own quarter turn, each made as a
// host makes it, in a batch and bare: a placed symbol draws with its layer's style, and the boxes
// of two layers overlap, so that the layers' order shows. With the undo on on one label, with it
// off on a sheet of two rows of two labels.
class JournalLayers : public JournalViews {
protected:
    // The step, in a batch or bare, then the input resting.
    void StepIn(bool aBatch, const std::function<void()>& aStep) {
        if (aBatch) {
            Step(aStep);
            return;
        }
        fControlPaints->Take();
        aStep();
        Rest();
    }
};

TEST_P(JournalLayers, EveryLayerStepAndItemTurnShowsAsInAViewOpenedAfresh) {
    const bool undo = GetParam();
    if (!undo) {
        UseSheet(fLabel, {210, 150, 95, 65, 2, 2, 5, 5, 5, 5});
        fLabel.PrintInfo()->SetLabs(4);
    }
    fNoted = AddMarker(fLabel, 2, 3);
    TQDXLayer* second = fLabel.AddLayer();
    TQDXBaseItem* symbol = nullptr;
    for (const TKindMade& kind : KindsMade())
        if (std::string(kind.fName) == "symbol") symbol = kind.fMake(fLabel);
    ASSERT_NE(symbol, nullptr);
    symbol->MoveToLayer(second);
    // Clear of the boxes, its frame and fill in sight.
    symbol->Move(-25, -25, TQDXMoveOpt::moAll);
    TQDXBaseItem* under = AddMarker(fLabel, 30, 14);
    under->MoveToLayer(second);
    // Drawn over the box of the second layer while the list's order holds, under it while the
    // layers' order does.
    TQDXBaseItem* over = AddMarker(fLabel, 36, 12);
    dynamic_cast<TQDXRectangle&>(*over).SetBackColor(0xFF20A040);
    OpenWindow();
    SetUndo(undo);
    Rest();
    ExpectAsOpenedAfresh("made");

    uint32_t shade = 0;
    const auto another = [&] {
        shade = (shade + 0x30) % 0xC0;
        return TAlphaColor{0xFF000000u | (shade << 16) | 0x2080u};
    };
    // The second layer shown and printed, or neither.
    const auto shown = [&](bool aShown) {
        TQDLayerOpts options = second->Options();
        for (const TQDLayerOp op : {TQDLayerOp::lopVisible, TQDLayerOp::lopPrint})
            aShown ? options.Include(op) : options.Exclude(op);
        second->SetOptions(options);
    };
    TQDXLayer* third = nullptr;
    TQDXBaseItem* thirds = nullptr;
    for (const bool batch : {true, false}) {
        SCOPED_TRACE(batch ? "in a batch" : "bare");
        const THostStep steps[] = {
            {"a third layer that holds a box",
             [&] {
                 third = fLabel.AddLayer();
                 thirds = AddMarker(fLabel, 44, 10);
                 dynamic_cast<TQDXRectangle&>(*thirds).SetBackColor(0xFF2040C0);
                 thirds->MoveToLayer(third);
             }},
            {"the layer's colour to its items", [&] { second->SetColor(another(), true); }},
            {"the layer's back colour to its items",
             [&] { second->SetBackColor(another(), true); }},
            {"the layer's pen width", [&] { second->SetPenWidth(second->GetPenWidth() + 0.3f); }},
            {"the layers' order", [&] { fLabel.SetLayerZOrder(!fLabel.LayerZOrder()); }},
            {"the box under grown", [&] { under->Move(1, 1, TQDXMoveOpt::moBotRight); }},
            {"the second and third layers exchanged",
             [&] {
                 fLabel.ExchangeLayers(fLabel.LayerIdx(second) + 1, fLabel.LayerIdx(third) + 1);
             }},
            {"the box over moved to the second layer", [&] { over->SetLayer(second); }},
            {"the second layer hidden", [&] { shown(false); }},
            {"the second layer shown", [&] { shown(true); }},
            {"the symbol's own quarter turn to the left", [&] { symbol->RotateLeft(); }},
            {"the box's own quarter turn to the right", [&] { under->RotateRight(); }},
            {"the box over moved back to the first layer",
             [&] { over->MoveToLayer(fLabel.GetLayer(1)); }},
            {"the third layer deleted", [&] { fLabel.DeleteLayer(fLabel.LayerIdx(third) + 1); }},
        };
        for (const THostStep& s : steps) {
            SCOPED_TRACE(s.what);
            StepIn(batch, s.step);
            ExpectAsOpenedAfresh("after the step");
            NotedStep();
            ExpectAsOpenedAfresh("after a noted step");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Undo, JournalLayers, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& aInfo) {
                             return std::string(aInfo.param ? "on_one_label" : "off_on_a_sheet");
                         });

// A value of the same type that differs from aHeld: a kind's own setters refuse or bound some,
// which then change nothing.
std::optional<TQDXPropValue> Another(const TQDXPropValue& aHeld) {
    if (const auto* b = std::get_if<bool>(&aHeld)) return TQDXPropValue{!*b};
    if (const auto* i = std::get_if<int32_t>(&aHeld)) return TQDXPropValue{*i == 0 ? 1 : 0};
    if (const auto* f = std::get_if<float>(&aHeld)) return TQDXPropValue{*f * 1.5f + 0.5f};
    if (const auto* s = std::get_if<QString>(&aHeld))
        return TQDXPropValue{*s + QStringLiteral("7")};
    if (const auto* c = std::get_if<TAlphaColor>(&aHeld))
        return TQDXPropValue{TAlphaColor{*c ^ 0x00A05020u}};
    return std::nullopt;
}

// Every kind's own properties, each set through its setter as a host sets it: the kept views
// against a whole pass of each.
class JournalKinds : public JournalViews {};

TEST_P(JournalKinds, EveryKindsOwnSettersShowInTheKeptViews) {
    const bool undo = GetParam();
    // Beside the kinds, a picture shown from a file of the image folder, its columns apart.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    fLabel.SetImageFolder(folder.path());
    QImage stripes(60, 20, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x)
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixelColor(x, y, QColor(x * 4, 200 - x * 3, (x % 2) * 200));
    const QString file = folder.filePath(QStringLiteral("stripes.png"));
    ASSERT_TRUE(stripes.save(file));
    std::vector<TKindMade> kinds(KindsMade().begin(), KindsMade().end());
    kinds.push_back(TKindMade{"picture from a file", [&](TQDXBaseLabel& l) -> TQDXBaseItem* {
                                  return TQDXFactory::AddBaseImage(&l, 10000, 10000, 31000, 17000,
                                                                   file);
                              }});
    for (const TKindMade& kind : kinds) {
        SCOPED_TRACE(kind.fName);
        fLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleItems, TQDXClearOpt::cleSelection}, false);
        fNoted = AddMarker(fLabel, 2, 3);
        TQDXBaseItem* item = kind.fMake(fLabel);
        if (!fWindow) OpenWindow();
        fLabel.ClearSelection(true);
        SetUndo(undo);
        QApplication::processEvents();
        // What a setter leaves the model is the same whether or not the label keeps its undo:
        // the saved document is compared once, with the undo off.
        ExpectKeptAsWhole("made", undo);
        auto* props = dynamic_cast<IQDXKindProps*>(item);
        if (props == nullptr) continue;
        for (int slot = 0; slot <= static_cast<int>(TQDXKindProp::kpPackBoxColor); ++slot) {
            const auto prop = static_cast<TQDXKindProp>(slot);
            const TQDXPropValue held = props->KindProp(prop, nullptr);
            const std::optional<TQDXPropValue> other = Another(held);
            if (!other) continue;
            SCOPED_TRACE(slot);
            try {
                Step([&] { props->KindProp(prop, &*other); });
            } catch (const std::exception&) {
                // A value the kind refuses changes nothing.
                fLabel.EndUpdate();
            }
            ExpectKeptAsWhole("after the setter", undo);
            NotedStep();
            // Another item's colour: the saved document was compared after the setter.
            ExpectKeptAsWhole("after a noted step", true);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Undo, JournalKinds, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& aInfo) {
                             return std::string(aInfo.param ? "on" : "off");
                         });

// Writes records of field "Name", one a line, to aFile.
void WriteNames(const QString& aFile, const char* aNames) {
    QFile file(aFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("Name\n");
    file.write(aNames);
}

// The data a host changes under the views: the records' cursor, which the views place page by
// page, another file, the file read again, the link to the source.
class JournalData : public JournalViews {};

TEST_F(JournalData, TheDataAHostChangesShowsAsInAViewOpenedAfresh) {
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.csv"));
    const QString other = dir.filePath(QStringLiteral("other.csv"));
    WriteNames(first, "Alpha\nBravo\nCharlie\n");
    WriteNames(other, "Zulu\nYankee\n");
    TQDXData& data = *fLabel.Data();
    ASSERT_TRUE(data.SetCsvData(first, true, TQDXCsvSep::scvSemicolon, TQDXCsvQuote::scqNone));
    data.SetDataSel(QStringLiteral("CsvFile"));
    data.SetLinkData(true);
    fNoted = AddMarker(fLabel, 5, 6);
    TQDXText* text = TQDXFactory::AddBaseText(&fLabel, 5000, 25000);
    text->SetFontHeight(6);
    text->SetData(TQDXFillType::ftField, QStringLiteral("Name"), QString());
    OpenWindow();
    Rest();

    const THostStep steps[] = {
        {"the third record", [&] { data.SetPos(3); }},
        {"the next record", [&] { data.Next(); }},
        {"another file",
         [&] { data.SetCsvData(other, true, TQDXCsvSep::scvSemicolon, TQDXCsvQuote::scqNone); }},
        {"the file rewritten and read again",
         [&] {
             WriteNames(other, "Xray\nYankee\n");
             data.Reset();
         }},
        {"the source unlinked", [&] { data.SetLinkData(false); }},
    };
    for (const THostStep& s : steps) {
        SCOPED_TRACE(s.what);
        Step(s.step);
        ExpectAsOpenedAfresh("after the step");
        NotedStep();
        ExpectAsOpenedAfresh("after a noted step");
    }
}

} // namespace
} // namespace qdx::vcl::test
