// A session of random steps over every kind the tool bar makes, as a user who tries things might
// work it: clicks on items and on nothing, bands in both directions, drags of the selection and
// from nothing, key moves and resizes, pens up to 40 mm typed, corners typed, line types picked,
// shadows, the arrange commands, the copy buffer, Delete, quarter turns, zooms from 25 to 400 %,
// loads of binary and JSON documents cut short that fail, an item of the selection deleted
// inside an item edit, tools worked again and texts typed in place. Every step is checked as the
// scripted walk checks it (session_host.h): the editor shows what a fresh pass shows, also on the
// screen, and what a host on the saved document shows with the same items picked afresh, grips,
// links and guide lines alike. QDX_SESSION_SEED and QDX_SESSION_STEPS
// replay a session of another seed or length.

#include "session_host.h"

#include "runtime/core/errors.h"
#include "support/visual/surface_grabs.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/rich_text.h"

#include <QFile>
#include <cstring>
#include <random>

namespace qdx::vcl::test {
namespace {

struct TRandomSetup {
    const char* fName;
    TWalkSetup fWalk;
    uint32_t fSeed;
};

void PrintTo(const TRandomSetup& aSetup, std::ostream* aOut) {
    *aOut << aSetup.fName;
}

class RandomSession : public ::testing::TestWithParam<TRandomSetup>, protected TSessionHost {
protected:
    void SetUp() override {
        OpenSession(GetParam().fWalk);
        const uint32_t seed = qEnvironmentVariableIsSet("QDX_SESSION_SEED")
                                  ? qEnvironmentVariableIntValue("QDX_SESSION_SEED")
                                  : GetParam().fSeed;
        fRandom.seed(seed);
        RecordProperty("seed", static_cast<int>(seed));
        // Every kind, drawn with its tool as the scripted walk draws it.
        for (const TTool& tool : SessionTools())
            Draw(tool);
        fLabel.LinkAction(TQDLinkType::ltDirLine);
        for (const TSpot spot : {Slot(0, 2, 1, 0.5), Slot(1, 2, 0, 0.5)}) {
            Hover(At(spot));
            Click(At(spot));
        }
        fLabel.SetAction(TQDXEdAction::eaSelection);
        // The flowchart shapes cast shadows, as a document made elsewhere may give them.
        for (int32_t i = 1; i <= fLabel.ItemsCount(); ++i)
            if (auto* flow = dynamic_cast<TQDXFlow*>(fLabel.GetItem(i))) {
                flow->SetShadowDX(1.5f);
                flow->SetShadowDY(1);
            }
        fLabel.ClearSelection(true);
        fLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    }
    void TearDown() override { CloseSession(); }

    int Below(int aCount) { return std::uniform_int_distribution<int>(0, aCount - 1)(fRandom); }
    double Fraction(double aLow, double aHigh) {
        return std::uniform_real_distribution<double>(aLow, aHigh)(fRandom);
    }
    template <class T> const T& OneOf(std::initializer_list<T> aChoices) {
        return *(aChoices.begin() + Below(static_cast<int>(aChoices.size())));
    }
    template <class T> static T OneOf(std::initializer_list<T> aChoices, int aIndex) {
        return *(aChoices.begin() + aIndex);
    }
    TQDXBaseItem* AnyItem() {
        return fLabel.ItemsCount() == 0 ? nullptr : fLabel.GetItem(1 + Below(fLabel.ItemsCount()));
    }
    // A spot of the label as the view shows it, kept inside the view.
    QPoint Within(QPoint aAt) {
        const QRect view = Surface().rect().adjusted(30, 30, -30, -30);
        return {std::clamp(aAt.x(), view.left(), view.right()),
                std::clamp(aAt.y(), view.top(), view.bottom())};
    }
    QPoint AnySpot() { return Within(At(TSpot{Fraction(0.02, 0.98), Fraction(0.02, 0.98)})); }
    QPoint Centre(const TQDXBaseItem& aItem) {
        const TQDXRect b = aItem.BoundsRect();
        return At((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
    }
    // A spot no item's bounds come near, when one is found.
    std::optional<QPoint> NothingThere() {
        for (int attempt = 0; attempt < 60; ++attempt) {
            const QPoint at = AnySpot();
            bool free = true;
            for (int32_t i = 1; free && i <= fLabel.ItemsCount(); ++i)
                free = !Surface().ItemArea(*fLabel.GetItem(i)).adjusted(-4, -4, 4, 4).contains(at);
            if (free) return at;
        }
        return std::nullopt;
    }
    void TypeIfShown(std::pair<int, int> aCell, const QString& aTyped) {
        if (aCell.first >= 0) TypeInto(aCell, aTyped);
    }
    std::pair<int, int> PenCell() {
        return {RowIn(*fInspector, kKindBase, static_cast<int>(TQDXInsTypeBase::iyBorder)), 1};
    }
    // The document saved as aJson or binary, cut after aFraction of its bytes, and loaded.
    void FailedLoad(bool aJson, double aFraction) {
        const QByteArray saved = aJson ? fLabel.GetJsonUtf8(false) : SavedDocument(fLabel);
        const QString cut =
            fDir.filePath(aJson ? QStringLiteral("cut.json") : QStringLiteral("cut.eti"));
        QFile file(cut);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            saved.left(static_cast<qsizetype>(aFraction * static_cast<double>(saved.size()))));
        file.close();
        QApplication::processEvents();
        const TSelectionLook look = LookOf(fLabel);
        const std::string rows = fInspector->Rows().dump(1);
        const QImage shown = PaintedSurface(Surface());
        EXPECT_THROW(fLabel.LoadFromFile(cut), EQDXError);
        QApplication::processEvents();
        EXPECT_EQ(LookOf(fLabel), look) << "the selection shows as before the load";
        EXPECT_EQ(fInspector->Rows().dump(1), rows);
        const QImage after = PaintedSurface(Surface());
        EXPECT_EQ(after, shown) << DifferingPixels(after, shown) << " pixels differ";
    }

    // One random step: its name and what it does.
    std::pair<std::string, std::function<void()>> NextStep();

    std::mt19937 fRandom;
};

std::pair<std::string, std::function<void()>> RandomSession::NextStep() {
    TQDXBaseItem* item = AnyItem();
    const bool selected = fLabel.GetSelectionCount() > 0;
    switch (Below(20)) {
    case 0:
        if (item == nullptr) break;
        return {"a click on " + item->GetID().toStdString(), [this, item] {
                    const TQDXPto first = item->GetPoint(1);
                    Click(Within(At(first.bX(), first.bY())));
                }};
    case 1:
        if (const std::optional<QPoint> at = NothingThere())
            return {"a click on nothing", [this, at] { Click(*at); }};
        break;
    case 2: {
        const QPoint from = AnySpot(), to = AnySpot();
        return {"a band", [this, from, to] { Drag(from, to); }};
    }
    case 3:
        if (const std::optional<QPoint> at = NothingThere()) {
            const QPoint to = Within(*at + QPoint(Below(120) - 60, Below(120) - 60));
            return {"a band over nothing", [this, at, to] { Drag(*at, to); }};
        }
        break;
    case 4:
        if (item == nullptr) break;
        return {"a drag of " + item->GetID().toStdString(), [this, item] {
                    Pick({item});
                    const QPoint from = Within(Centre(*item));
                    Drag(from, Within(from + QPoint(Below(80) - 40, Below(80) - 40)));
                }};
    case 5:
        if (!selected) break;
        return {"key moves",
                [this, key = OneOf({Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}),
                 count = 1 + Below(3)] {
                    for (int i = 0; i < count; ++i)
                        Key(key, Qt::ControlModifier);
                }};
    case 6:
        if (!selected) break;
        return {"key resizes",
                [this, key = OneOf({Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}),
                 count = 1 + Below(3)] {
                    for (int i = 0; i < count; ++i)
                        Key(key, Qt::ShiftModifier);
                }};
    case 7:
    case 8:
        if (!selected) break;
        return {"the pen width typed",
                [this, width = OneOf({"0.1", "0.5", "2", "6", "9", "20", "40"})] {
                    TypeIfShown(PenCell(), QString::fromLatin1(width));
                }};
    case 9:
        if (!selected) break;
        return {"a corner's coordinate typed", [this, axis = Below(2), at = Fraction(0.05, 0.9)] {
                    const std::pair<int, int> x1 = CornerCell();
                    TypeIfShown({x1.first, x1.second + axis},
                                QString::number(Base(at, axis) / 1000.0, 'f', 2));
                }};
    case 10:
        if (!selected || CellOfList(TQDListProp::lpLine).first < 0) break;
        return {"the line type picked", [this] { PickEntry(CellOfList(TQDListProp::lpLine)); }};
    case 11:
        if (!selected) break;
        return OneOf<std::pair<std::string, std::function<void()>>>(
            {{"to the front", [this] { fLabel.BringToFront(); }},
             {"to the back", [this] { fLabel.SendToBack(); }},
             {"copy and paste", [this] {
                  Key(Qt::Key_C, Qt::ControlModifier);
                  Key(Qt::Key_V, Qt::ControlModifier);
              }}});
    case 12:
        if (!selected || fLabel.ItemsCount() < 20) break;
        return {"Delete", [this] { Key(Qt::Key_Delete); }};
    case 13:
        return {"a quarter turn", [this, left = Below(2) == 0] {
                    if (left)
                        fLabel.RotateLeft();
                    else
                        fLabel.RotateRight();
                }};
    case 14:
        return {"a zoom",
                [this, zoom = OneOf({TQDXZoom::zm25, TQDXZoom::zm50, TQDXZoom::zm100,
                                     TQDXZoom::zm250, TQDXZoom::zm400, TQDXZoom::zmWidth})] {
                    fEditor->SetZoom(zoom);
                    if (TQDXBaseItem* shown = AnyItem()) Surface().EnsureItemVisible(shown);
                }};
    case 15: {
        const bool json = Below(2) == 0;
        const double cut = Fraction(0, 0.999);
        return {std::string("a load that fails, ") + (json ? "JSON" : "binary") + " cut after " +
                    std::to_string(static_cast<int>(cut * 100)) + " %",
                [this, json, cut] { FailedLoad(json, cut); }};
    }
    case 16:
        // The tools' spots are on the label as the session opened it, not turned.
        if (fLabel.ItemsCount() > 60 || fLabel.Measure()->BaseWidth() != Base(1, 0)) break;
        return {"a tool worked", [this, tool = Below(static_cast<int>(SessionTools().size()))] {
                    // The tool's spots are on the view the session started with.
                    fEditor->SetZoom(TQDXZoom::zm100);
                    fEditor->HorzScroll()->setValue(0);
                    fEditor->VertScroll()->setValue(0);
                    Draw(SessionTools()[tool]);
                }};
    case 17: {
        std::vector<TQDXBaseItem*> texts;
        for (int32_t i = 1; i <= fLabel.ItemsCount(); ++i)
            if (dynamic_cast<IQDXText*>(fLabel.GetItem(i)) != nullptr)
                texts.push_back(fLabel.GetItem(i));
        if (texts.empty()) break;
        TQDXBaseItem* text = texts[Below(static_cast<int>(texts.size()))];
        // Each key into a rich text is a step of its own, Enter a new line among them: one key
        // at most there, and Esc or a click ends the editing.
        const bool rich = dynamic_cast<TQDXBaseRichText*>(text) != nullptr;
        const char* typed = rich ? OneOf({"", "x"}) : OneOf({"", "x", "7 y"});
        int backs = rich && *typed != 0 ? 0 : Below(rich ? 2 : 3);
        // Keys that take back what they type leave an undo step that restores nothing.
        const QString now = dynamic_cast<IQDXText*>(text)->GetText();
        if (backs == static_cast<int>(strlen(typed)) && now.endsWith(QLatin1String(typed)))
            backs = 0;
        const int ending = rich ? 1 + Below(2) : Below(3);
        return {"typed in place into " + text->GetID().toStdString() + ": " +
                    std::to_string(backs) + " back, \"" + typed + "\", " +
                    OneOf({"Enter", "Esc", "a click"}, ending),
                [this, text, typed, backs, ending, at = NothingThere()] {
                    Pick({text});
                    fLabel.EditSelText();
                    for (int i = 0; i < backs; ++i)
                        Key(Qt::Key_Backspace);
                    QTest::keyClicks(&Surface(), QString::fromLatin1(typed));
                    if (ending == 0)
                        Key(Qt::Key_Return);
                    else if (ending == 1)
                        Key(Qt::Key_Escape);
                    else {
                        // A click on the rich text's tool bar is a command, not an ending.
                        const QPoint spot = at.value_or(At(TSpot{0.99, 0.99}));
                        const auto& bar = Surface().ToolbarRects();
                        if (std::any_of(bar.begin(), bar.end(), [spot](const auto& aButton) {
                                return aButton.adjusted(-4, -4, 4, 4).contains(spot);
                            }))
                            Key(Qt::Key_Escape);
                        else
                            Click(spot);
                    }
                }};
    }
    case 18:
        // A dialog that lets an item go within its edit: one of the selection goes, the others
        // stay selected.
        if (fLabel.GetSelectionCount() < 2 || fLabel.ItemsCount() < 20) break;
        return {"a deletion inside an item edit",
                [this, gone = Below(fLabel.GetSelectionCount()), width = OneOf({"0.5", "2", "6"})] {
                    fLabel.BeginItemEdit();
                    TypeIfShown(PenCell(), QString::fromLatin1(width));
                    fLabel.DeleteItem(fLabel.GetSelection(1 + gone), true);
                    fLabel.EndItemEdit();
                }};
    default:
        if (item == nullptr) break;
        return {"select " + item->GetID().toStdString(), [this, item] { Pick({item}); }};
    }
    return {"a click on the selection's first item", [this] {
                if (fLabel.GetSelectionCount() > 0) Click(Within(Centre(*fLabel.GetSelection(1))));
            }};
}

TEST_P(RandomSession, EveryStepShowsWhatAFreshPassAndTheSavedDocumentShow) {
    const int steps = qEnvironmentVariableIsSet("QDX_SESSION_STEPS")
                          ? qEnvironmentVariableIntValue("QDX_SESSION_STEPS")
                          : 60;
    for (int i = 0; i < steps && !HasFatalFailure(); ++i) {
        auto [name, step] = NextStep();
        Step(name, step);
        if (fDebug)
            std::cerr << "  view " << fEditor->HorzScroll()->value() << ","
                      << fEditor->VertScroll()->value() << " zoom "
                      << static_cast<int>(fEditor->Zoom()) << "\n";
        // The paints the step's checks asked for (a window opened over the editor takes its
        // focus) are on the screen once the event loop has run them.
        QApplication::processEvents();
        const QImage screen = ScreenSurface(Surface()), fresh = FreshSurface(Surface());
        EXPECT_EQ(screen, fresh) << DifferingPixels(screen, fresh)
                                 << " pixels on the screen differ from a fresh pass after step "
                                 << fSteps << ", " << name;
        if (!fShots.isEmpty() && screen != fresh) {
            const QString shot = QDir(fShots).filePath(
                QStringLiteral("%1_%2_screen").arg(fSetup.fName).arg(fSteps, 3, 10, QChar('0')));
            screen.save(shot + QStringLiteral(".png"));
            fresh.save(shot + QStringLiteral("_fresh.png"));
        }
        fMessages.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, RandomSession,
    ::testing::Values(
        TRandomSetup{
            "FiveByTwo", {"FiveByTwo", {210, 297, 100, 50, 5, 2, 5, 10, 0, 0}, false, 0}, 20261217},
        TRandomSetup{
            "OneLabel", {"OneLabel", {210, 297, 150, 100, 1, 1, 5, 10, 0, 0}, false, 0}, 7},
        // Drags a rich text under its toolbar over strokes that leave the view.
        TRandomSetup{
            "OneLabelSeed4", {"OneLabel", {210, 297, 150, 100, 1, 1, 5, 10, 0, 0}, false, 0}, 4}),
    [](const ::testing::TestParamInfo<TRandomSetup>& aInfo) {
        return std::string(aInfo.param.fName);
    });

} // namespace
} // namespace qdx::vcl::test
