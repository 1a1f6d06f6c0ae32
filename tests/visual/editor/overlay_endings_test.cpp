// Every ending of a band, a drag or the rubber band of a drawing tool erases what it drew. After
// each, what the screen shows of the editor (its window's backing store, which keeps whatever a
// repaint missed) is a fresh pass over the view, and that pass is what a host that opens the saved
// document shows with the same items selected: nothing of the gesture is left drawn, nor left set
// to be drawn again. A band over nothing leaves the screen as it was.

#include "pointer_fixture.h"

#include "modal_watch.h"
#include "runtime/model/base_item.h"
#include "runtime/model/item_2d.h"
#include "support/visual/surface_grabs.h"
#include "visual/component/factory.h"
#include "visual/preview/preview_fixture.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/text.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace qdx::vcl::test {
namespace {

// The sheets the gestures run on, each at one zoom.
enum class TSheetKind : uint8_t { skLabel, skLabelSheet, skDrawing };

struct TView {
    const char* fName;
    TSheetKind fSheet;
    TQDXZoom fZoom;
};

void PrintTo(const TView& aView, std::ostream* aOut) {
    *aOut << aView.fName;
}

// A point of the label as fractions of its width and height.
struct TSpot {
    double fx, fy;
};

// The items, laid out over the label in two rows and leaving its lower right part empty.
constexpr int kFilledBox = 1, kCircle = 3, kArc = 4, kPolygon = 5, kEllipse = 6, kLine = 7,
              kBox = 8, kSector = 9;
// Where the empty part lies, and two spots outside every item's drawing.
constexpr TSpot kEmptyFrom{0.72, 0.54}, kEmptyTo{0.95, 0.93};

class OverlayEndingsTest : public PointerTest, public ::testing::WithParamInterface<TView> {
public:
    using PointerTest::Act;
    using PointerTest::Hover;
    using PointerTest::Release;
    using PointerTest::Surface;
    void Flow(TQDXFlowType aType) { fLabel.FlowAction(aType); }
    // --- What a gesture does, as a user does it.
    QPoint At(TSpot aSpot) {
        return PointerTest::At(static_cast<int64_t>(aSpot.fx * View().bSWLab),
                               static_cast<int64_t>(aSpot.fy * View().bSHLab));
    }
    // Each input is followed by the paints it asked for, as the event loop runs them before the
    // user's next one: what is drawn on the way is on the screen when the gesture ends.
    void PressAt(TSpot aSpot) {
        Press(At(aSpot));
        QApplication::processEvents();
    }
    void MoveTo(TSpot aSpot) {
        DragTo(At(aSpot));
        QApplication::processEvents();
    }
    void ReleaseAt(TSpot aSpot) { Release(At(aSpot)); }
    void HoverAt(TSpot aSpot) {
        Hover(At(aSpot));
        QApplication::processEvents();
    }
    void ClickAt(TSpot aSpot) {
        HoverAt(aSpot);
        Click(At(aSpot));
        QApplication::processEvents();
    }
    // A left drag from aFrom to aTo through their middle, still held.
    void HoldFrom(TSpot aFrom, TSpot aTo) {
        PressAt(aFrom);
        MoveTo({(aFrom.fx + aTo.fx) / 2, (aFrom.fy + aTo.fy) / 2});
        MoveTo(aTo);
    }
    void Key(Qt::Key aKey) {
        QTest::keyClick(&Surface(), aKey);
        QApplication::processEvents();
    }
    void Type(const char* aText) {
        QTest::keyClicks(&Surface(), QString::fromLatin1(aText));
        QApplication::processEvents();
    }
    void RightClickAt(TSpot aSpot) {
        QTest::mouseClick(&Surface(), Qt::RightButton, {}, At(aSpot));
        QApplication::processEvents();
    }
    // The keyboard focus taken by another window, where the button is let go.
    void FocusElsewhere() {
        fElsewhere.activateWindow();
        fElsewhere.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fElsewhere));
        ASSERT_FALSE(Surface().hasFocus());
        QTest::mouseRelease(&fElsewhere, Qt::LeftButton);
    }
    // The editor's window the active one, the one whose widget has the keyboard focus. Shown
    // again after it was hidden, the offscreen platform takes it for active before the
    // application does: another window's turn sets both.
    void ActivateEditor() {
        if (QApplication::activeWindow() != &fEditor) {
            fElsewhere.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&fElsewhere));
        }
        fEditor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fEditor));
        ASSERT_EQ(QApplication::activeWindow(), &fEditor);
    }
    // The editor's window hidden, the button let go elsewhere, and the window shown again.
    void HideAndShow() {
        fEditor.hide();
        QApplication::processEvents();
        QTest::mouseRelease(&fElsewhere, Qt::LeftButton);
        fEditor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fEditor));
    }
    void SelectItems(const std::vector<int>& aPlaces) {
        fLabel.ClearSelection(true);
        for (const int place : aPlaces)
            fLabel.AddToSelection(fLabel.GetItem(place), true);
        fLabel.FillSelPoints();
        QApplication::processEvents();
    }
    // Spots in the hole of the item at aPlace, off its centre (where an arc's grip lies).
    TSpot Hole(int aPlace, double aDx, double aDy) {
        const TQDXRect b = fLabel.GetItem(aPlace)->BoundsRect();
        const double cx = (b.Left + b.Right) / 2.0 / View().bSWLab;
        const double cy = (b.Top + b.Bottom) / 2.0 / View().bSHLab;
        return {cx + aDx, cy + aDy};
    }
    TSpot EndOf(int aPlace, int32_t aPoint) {
        const TQDXPto p = fLabel.GetItem(aPlace)->GetPoint(aPoint);
        return {static_cast<double>(p.bX()) / View().bSWLab,
                static_cast<double>(p.bY()) / View().bSHLab};
    }
    void Snap(TQDXSnapOptions aSnap) { fEditor.SetSnap(aSnap); }

protected:
    void SetUp() override {
        PointerTest::SetUp();
        fEditor.resize(900, 700);
        ShowSheet(fEditor, fLabel);
        MakeItems();
        fEditor.SetZoom(GetParam().fZoom);
        fLabel.SaveToStream(fDocument);
        fHost.resize(fEditor.size());
        ShowSheet(fHost, fHostLabel);
        fHost.show();
        fElsewhere.resize(200, 40);
        fElsewhere.show();
        fEditor.show();
        fEditor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fEditor));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fHost));
    }

    // The editor's own settings of the sheet (rulers, grid) and the label's for aEditor.
    void ShowSheet(TQDXEditor& aEditor, TQDXLabelVCL& aLabel) {
        aEditor.SetSnap({});
        aEditor.SetOrtoLines(false);
        switch (GetParam().fSheet) {
        case TSheetKind::skLabel:
            aLabel.Measure()->SetLabelSizeMM(80, 56);
            aEditor.Rulers()->SetVisible({});
            break;
        case TSheetKind::skLabelSheet:
            UseSheet(aLabel, {210, 297, 80, 56, 4, 2, 15, 12, 6, 4});
            aEditor.Rulers()->SetVisible({TQDXShowRuler::rvLeft, TQDXShowRuler::rvTop});
            aEditor.Grid()->SetStyle(TQDXGridDraw::gdLines);
            break;
        case TSheetKind::skDrawing:
            aLabel.SetEditorMode(TQDXEditorMode::emDrawing);
            aLabel.Measure()->SetDrawScale(20);
            aLabel.Measure()->SetLabelSizeMM(80, 56);
            aEditor.Rulers()->SetVisible({TQDXShowRuler::rvLeft, TQDXShowRuler::rvTop});
            aEditor.Grid()->SetStyle(TQDXGridDraw::gdLines);
            break;
        }
        aEditor.SetKestro(&aLabel);
    }

    // A length or position of the label in base units, as a fraction of its width or height.
    int64_t X(double f) { return static_cast<int64_t>(f * View().bSWLab); }
    int64_t Y(double f) { return static_cast<int64_t>(f * View().bSHLab); }

    void MakeItems() {
        auto* filled = TQDXFactory::AddBaseRectangle(&fLabel, X(0.03), Y(0.06), X(0.12), Y(0.30));
        filled->SetFilled(true);
        filled->SetBackColor(0xFF3080C0);
        filled->UpdateBounds();
        TQDXFactory::AddBaseText(&fLabel, X(0.03), Y(0.48))->SetText(QStringLiteral("Overlay"));
        TQDXFactory::AddBaseCircle(&fLabel, X(0.28), Y(0.22), Y(0.17));
        TQDXFactory::AddBaseArc(&fLabel, X(0.49), Y(0.24), Y(0.17), 0.3f, 2.9f);
        TQDXFactory::AddBasePolygon(
            &fLabel, {X(0.62), Y(0.05), X(0.75), Y(0.05), X(0.75), Y(0.38), X(0.62), Y(0.38)});
        TQDXFactory::AddBaseEllipse(&fLabel, X(0.88), Y(0.22), X(0.08), Y(0.17));
        TQDXFactory::AddBaseLine(&fLabel, X(0.03), Y(0.66), X(0.18), Y(0.94));
        TQDXFactory::AddBaseRectangle(&fLabel, X(0.24), Y(0.56), X(0.18), Y(0.38));
        TQDXFactory::AddBaseSector(&fLabel, X(0.56), Y(0.74), Y(0.19), 20, 300);
        // Without a fill, the shapes are picked on their outline only: their inside is a hole.
        for (const int place : {kCircle, kPolygon, kEllipse, kBox, kSector})
            dynamic_cast<TQDX2DItem&>(*fLabel.GetItem(place)).SetFilled(false);
        fLabel.ClearSelection(true);
        ASSERT_EQ(fLabel.GetItemsCount(), kSector);
    }

    std::vector<int> SelectedPlaces() {
        std::vector<int> places;
        for (int32_t i = 1; i <= fLabel.GetItemsCount(); ++i)
            if (fLabel.GetItem(i)->State() == TQDXItemState::isSelected) places.push_back(i);
        return places;
    }

    // The screen after the gesture: a fresh pass over the view, which a host on the saved
    // document shows too.
    void ExpectNothingLeft(const std::string& aGesture, const QImage& aBefore, bool aLeavesNothing,
                           bool aHostToo) {
        QApplication::processEvents();
        const QImage screen = ScreenSurface(Surface());
        const QImage fresh = FreshSurface(Surface());
        SaveShots(aGesture, {{"before", aBefore}, {"screen", screen}, {"fresh", fresh}});
        EXPECT_EQ(screen, fresh) << DifferingPixels(screen, fresh)
                                 << " pixels of the screen differ from a fresh pass";
        if (aLeavesNothing) {
            EXPECT_EQ(screen, aBefore)
                << DifferingPixels(screen, aBefore) << " pixels differ from before the gesture";
        }
        if (!aHostToo) return;
        QByteArray saved;
        fLabel.SaveToStream(saved);
        const std::vector<int> selected = SelectedPlaces();
        fHostLabel.LoadFromStream(saved);
        fHostLabel.ClearSelection(true);
        for (const int place : selected)
            fHostLabel.AddToSelection(fHostLabel.GetItem(place), true);
        fHostLabel.FillSelPoints();
        fHost.SetZoom(fEditor.Zoom());
        fHost.HorzScroll()->setValue(fEditor.HorzScroll()->value());
        fHost.VertScroll()->setValue(fEditor.VertScroll()->value());
        QApplication::processEvents();
        const QImage host = FreshSurface(*fHost.BackEditor());
        SaveShots(aGesture, {{"host", host}});
        EXPECT_EQ(fresh, host) << DifferingPixels(fresh, host)
                               << " pixels differ from a host on the saved document";
    }
    void SaveShots(const std::string& aGesture,
                   std::initializer_list<std::pair<const char*, QImage>> aShots) {
        const QString folder = qEnvironmentVariable("QDX_OVERLAY_SHOTS");
        if (folder.isEmpty()) return;
        QDir().mkpath(folder);
        for (const auto& [what, image] : aShots)
            image.save(QDir(folder).filePath(QStringLiteral("%1_%2_%3.png")
                                                 .arg(QString::fromLatin1(GetParam().fName),
                                                      QString::fromStdString(aGesture),
                                                      QString::fromLatin1(what))
                                                 .replace(' ', '_')));
    }

    QByteArray fDocument;
    TQDXLabelVCL fHostLabel;
    TQDXEditor fHost;
    QLineEdit fElsewhere;
};

// One gesture and its ending, from the document as made, the items at fSelected selected and
// the selection tool on.
struct TGesture {
    std::string fName;
    std::vector<int> fSelected;
    std::function<void(OverlayEndingsTest&)> fRun;
    // Over nothing and with nothing selected: the screen is as before.
    bool fLeavesNothing = false;
    // False where the host shows the document otherwise for a reason of its own: a drawing tool
    // still picks.
    bool fHostToo = true;
};

using TEnding = OverlayEndingsTest;

const TSpot kToolFrom{0.75, 0.58}, kToolTo{0.92, 0.88}, kToolThird{0.80, 0.90},
    kToolCentre{0.84, 0.73}, kToolAcross{0.93, 0.73}, kToolDown{0.84, 0.90};

// A drawing tool worked up to its rubber band: chosen, its points clicked, the pointer moved on.
struct TToolWork {
    const char* fName;
    TQDXEdAction fAction;
    std::vector<TSpot> fClicks;
    TSpot fPointer;
    // A click where the pointer is makes the item. A chain is ended by the right button instead,
    // and a tool whose item opens its editor is not finished here.
    bool fClickEnds;
    bool fChain = false;
};

const std::vector<TToolWork> kToolWorks = {
    {"rectangle", TQDXEdAction::eaRectangle, {kToolFrom}, kToolTo, true},
    {"line", TQDXEdAction::eaLine, {kToolFrom}, kToolTo, true},
    {"arrow line", TQDXEdAction::eaArrowLine, {kToolFrom}, kToolTo, true},
    {"circle about its centre", TQDXEdAction::eaCirclePR, {kToolCentre}, kToolAcross, true},
    {"circle on a diameter", TQDXEdAction::eaCircle2P, {kToolFrom}, kToolTo, true},
    {"circle through three points",
     TQDXEdAction::eaCircle3P,
     {kToolFrom, kToolTo},
     kToolThird,
     true},
    {"arc", TQDXEdAction::eaArc, {kToolFrom, kToolTo}, kToolThird, true},
    {"ellipse", TQDXEdAction::eaEllipse, {kToolCentre, kToolAcross}, kToolDown, true},
    {"sector on a diameter", TQDXEdAction::eaSector2P, {kToolFrom}, kToolTo, true},
    {"sector through three points",
     TQDXEdAction::eaSector3P,
     {kToolFrom, kToolTo},
     kToolThird,
     true},
    {"dimension", TQDXEdAction::eaDim, {kToolFrom}, kToolTo, false},
    {"paragraph", TQDXEdAction::eaParagraph, {kToolFrom}, kToolTo, false},
    {"flowchart decision", TQDXEdAction::eaFlow, {kToolFrom}, kToolTo, false},
    {"polyline", TQDXEdAction::eaPolyline, {kToolFrom, kToolTo}, kToolThird, false, true},
    {"polygon",
     TQDXEdAction::eaPolygon,
     {kToolFrom, kToolTo, kToolThird},
     kToolCentre,
     false,
     true},
};

std::function<void(TEnding&)> ToolTo(const TToolWork& aTool,
                                     const std::function<void(TEnding&)>& aEnding) {
    return [=](TEnding& t) {
        if (aTool.fAction == TQDXEdAction::eaFlow)
            t.Flow(TQDXFlowType::ftDecision);
        else
            t.Act(aTool.fAction);
        for (const TSpot& spot : aTool.fClicks)
            t.ClickAt(spot);
        t.HoverAt(aTool.fPointer);
        aEnding(t);
    };
}

// Each tool's rubber band ended by the click that makes its item, by Escape and by the right
// button, which ends a chain and gives up any other tool.
void AddToolEndings(std::vector<TGesture>& aGestures) {
    for (const TToolWork& tool : kToolWorks) {
        const std::string band = std::string(tool.fName) + "'s band ";
        const TSpot at = tool.fPointer;
        if (tool.fClickEnds)
            aGestures.push_back({band + "closed by its last click",
                                 {},
                                 ToolTo(tool, [at](TEnding& t) { t.ClickAt(at); })});
        aGestures.push_back({band + "given up with Escape", {}, ToolTo(tool, [](TEnding& t) {
                                 t.Key(Qt::Key_Escape);
                             })});
        aGestures.push_back(
            {band + (tool.fChain ? "closed" : "given up") + " with the right button",
             {},
             ToolTo(tool, [at](TEnding& t) { t.RightClickAt(at); })});
    }
}

std::vector<TGesture> OverlayGestures() {
    std::vector<TGesture> gestures = {
        {"band rightwards over nothing",
         {},
         [](TEnding& t) {
             t.HoldFrom(kEmptyFrom, kEmptyTo);
             t.ReleaseAt(kEmptyTo);
         },
         true},
        {"band leftwards over nothing",
         {},
         [](TEnding& t) {
             t.HoldFrom(kEmptyTo, kEmptyFrom);
             t.ReleaseAt(kEmptyFrom);
         },
         true},
        {"band rightwards around items",
         {},
         [](TEnding& t) {
             t.HoldFrom({0.01, 0.02}, {0.45, 0.45});
             t.ReleaseAt({0.45, 0.45});
         }},
        {"band leftwards across items",
         {kFilledBox},
         [](TEnding& t) {
             t.HoldFrom({0.7, 0.98}, {0.3, 0.5});
             t.ReleaseAt({0.3, 0.5});
         }},
        {"band released off the sheet",
         {},
         [](TEnding& t) {
             t.HoldFrom({0.6, 0.5}, {0.99, 0.99});
             t.Release(t.At({1.2, 1.3}));
         }},
        {"band released outside the view",
         {},
         [](TEnding& t) {
             t.HoldFrom(kEmptyFrom, kEmptyTo);
             t.Release(QPoint(t.Surface().width() + 40, t.Surface().height() + 30));
         }},
        {"band given up with Escape",
         {},
         [](TEnding& t) {
             t.HoldFrom(kEmptyFrom, kEmptyTo);
             t.Key(Qt::Key_Escape);
             t.ReleaseAt(kEmptyTo);
         }},
        {"band with the right button clicked on the way",
         {},
         [](TEnding& t) {
             t.HoldFrom(kEmptyFrom, kEmptyTo);
             t.RightClickAt(kEmptyTo);
             t.ReleaseAt(kEmptyTo);
         }},
        {"band while the focus goes to another window",
         {},
         [](TEnding& t) {
             t.HoldFrom({0.5, 0.5}, kEmptyTo);
             t.FocusElsewhere();
         }},
        {"band while the window is hidden",
         {},
         [](TEnding& t) {
             t.HoldFrom(kEmptyFrom, kEmptyTo);
             t.HideAndShow();
             t.HoverAt({0.6, 0.8});
         }},
        {"drag of a selected item",
         {kFilledBox},
         [](TEnding& t) {
             t.HoldFrom({0.08, 0.2}, {0.12, 0.3});
             t.ReleaseAt({0.12, 0.3});
         }},
        {"drag of a selected item given up with Escape",
         {kFilledBox},
         [](TEnding& t) {
             t.HoldFrom({0.08, 0.2}, {0.12, 0.3});
             t.Key(Qt::Key_Escape);
             t.ReleaseAt({0.12, 0.3});
         }},
        {"drag of a selected item released off the sheet",
         {kFilledBox},
         [](TEnding& t) {
             t.HoldFrom({0.08, 0.2}, {0.02, 0.4});
             t.Release(t.At({-0.2, 0.4}));
         }},
        {"drag of two selected items while the window is hidden",
         {kFilledBox, kLine},
         [](TEnding& t) {
             t.HoldFrom({0.08, 0.2}, {0.12, 0.3});
             t.HideAndShow();
             t.HoverAt(kEmptyTo);
         }},
        {"drag of two selected items",
         {kFilledBox, kLine},
         [](TEnding& t) {
             t.HoldFrom({0.08, 0.2}, {0.14, 0.1});
             t.ReleaseAt({0.14, 0.1});
         }},
        {"drag of two selected items given up with Escape",
         {kFilledBox, kLine},
         [](TEnding& t) {
             t.HoldFrom({0.08, 0.2}, {0.14, 0.1});
             t.Key(Qt::Key_Escape);
             t.ReleaseAt({0.14, 0.1});
         }},
        {"drag of two selected items while the focus goes to another window",
         {kFilledBox, kLine},
         [](TEnding& t) {
             t.HoldFrom({0.08, 0.2}, {0.14, 0.1});
             t.FocusElsewhere();
         }},
        {"drag of a line's end snapped to a corner",
         {kLine},
         [](TEnding& t) {
             t.Snap({TQDXSnap::snEnd});
             const TSpot end = t.EndOf(kLine, 2);
             const TSpot corner = t.EndOf(kBox, 1);
             t.HoldFrom(end, {corner.fx - 0.004, corner.fy + 0.004});
             t.ReleaseAt({corner.fx - 0.004, corner.fy + 0.004});
         }},
        {"rectangle's band given up with the right button over a snap point",
         {},
         [](TEnding& t) {
             t.Snap({TQDXSnap::snEnd});
             t.Act(TQDXEdAction::eaRectangle);
             t.ClickAt(kToolFrom);
             t.HoverAt(t.EndOf(kLine, 2));
             t.RightClickAt(t.EndOf(kLine, 2));
         }},
        {"typed point's box closed with Escape",
         {},
         ToolTo(kToolWorks[0],
                [](TEnding& t) {
                    t.Type("@5,5");
                    t.Key(Qt::Key_Escape);
                })},
        {"typed point's box closed by the point it places",
         {},
         ToolTo(kToolWorks[0],
                [](TEnding& t) {
                    t.Type("@5,5");
                    t.Key(Qt::Key_Return);
                })},
        {"typed point's box of a chain closed by the point it places",
         {},
         ToolTo({"polyline", TQDXEdAction::eaPolyline, {kToolFrom}, kToolTo, false, true},
                [](TEnding& t) {
                    t.Type("@5,0");
                    t.Key(Qt::Key_Return);
                }),
         false,
         false},
    };
    AddToolEndings(gestures);
    // The kinds that are picked on their outline only: a drag from the hole of one selected.
    for (const auto& [name, place] :
         {std::pair{"circle", kCircle}, std::pair{"arc", kArc}, std::pair{"polygon", kPolygon},
          std::pair{"ellipse", kEllipse}, std::pair{"rectangle", kBox},
          std::pair{"sector", kSector}})
        gestures.push_back({name, {place}, [place = place](TEnding& t) {
                                const TSpot from = t.Hole(place, -0.02, 0.03);
                                const TSpot to = t.Hole(place, 0.01, 0.05);
                                t.HoldFrom(from, to);
                                t.ReleaseAt(to);
                            }});
    return gestures;
}

TEST_P(OverlayEndingsTest, EveryEndingLeavesWhatAFreshPassShows) {
    // A refusal would wait for its message box to be closed.
    const auto refusals = qdx::test::TModalWatch::CloseMessageBoxes();
    for (const TGesture& gesture : OverlayGestures()) {
        SCOPED_TRACE(gesture.fName);
        fLabel.LoadFromStream(fDocument);
        ResetEngine();
        Snap({});
        fLabel.SetAction(TQDXEdAction::eaSelection);
        fEditor.SetZoom(GetParam().fZoom);
        ActivateEditor();
        SelectItems(gesture.fSelected);
        Surface().setFocus();
        Hover(At({0.5, 0.5}));
        QApplication::processEvents();
        const QImage before = ScreenSurface(Surface());
        gesture.fRun(*this);
        ExpectNothingLeft(gesture.fName, before, gesture.fLeavesNothing, gesture.fHostToo);
        EXPECT_TRUE(refusals->Texts.isEmpty()) << refusals->Texts.join(u'|').toStdString();
        refusals->Texts.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, OverlayEndingsTest,
    ::testing::Values(TView{"label_100", TSheetKind::skLabel, TQDXZoom::zm100},
                      TView{"label_25", TSheetKind::skLabel, TQDXZoom::zm25},
                      TView{"label_250", TSheetKind::skLabel, TQDXZoom::zm250},
                      TView{"label_sheet_100", TSheetKind::skLabelSheet, TQDXZoom::zm100},
                      TView{"label_sheet_250", TSheetKind::skLabelSheet, TQDXZoom::zm250},
                      TView{"drawing_100", TSheetKind::skDrawing, TQDXZoom::zm100},
                      TView{"drawing_25", TSheetKind::skDrawing, TQDXZoom::zm25}),
    [](const ::testing::TestParamInfo<TView>& aInfo) { return std::string(aInfo.param.fName); });

} // namespace
} // namespace qdx::vcl::test
