// libFuzzer target: a rich text edited in place through the editor's surface. The first byte
// gives the length of the starting markup; every byte after it is one step: a typed character,
// an editing or caret key, a click, a selection, a format, a repaint, an undo or a redo. While
// the text is being edited, its caret positions count its plain text after every step, a format
// changes the selected characters as commanded and no other, undoing everything then gives back
// the starting markup, and redoing everything the edited one.

#include "runtime/model/label_state.h"
#include "runtime/model/measure.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/editor.h"
#include "visual/render/draw.h"
#include "visual/renderers/rich_text.h"

#include "fuzz_widgets.h"
#include "support/rich_text_commanded.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

using namespace qdx;
using namespace qdx::vcl;

struct TBench {
    TBench() {
        fEditor.resize(400, 300);
        fLabel.Measure()->SetLabelSizeMM(100, 80);
        fEditor.SetKestro(&fLabel);
        fEditor.show();
    }
    TQDXBackEditor& Surface() { return *fEditor.BackEditor(); }

    TQDXLabelVCL fLabel;
    TQDXEditor fEditor;
};

void Key(QWidget& aWidget, int aKey, Qt::KeyboardModifiers aMods, const QString& aText = {}) {
    QKeyEvent press(QEvent::KeyPress, aKey, aMods, aText);
    QApplication::sendEvent(&aWidget, &press);
    QKeyEvent release(QEvent::KeyRelease, aKey, aMods, aText);
    QApplication::sendEvent(&aWidget, &release);
}

void Click(QWidget& aWidget, int x, int y) {
    const QPointF at(x, y);
    QMouseEvent press(QEvent::MouseButtonPress, at, aWidget.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&aWidget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, aWidget.mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&aWidget, &release);
}

constexpr int kKeys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,
                         Qt::Key_Down,      Qt::Key_Home,   Qt::Key_End,  Qt::Key_Return};
// The formatting commands: the on/off styles, fonts, a size and a colour (given as its tag).
const char* const kTags[] = {"<B>",       "<I>",        "<U>",       "<S>",
                             "<FN:Mono>", "<FN:Serif>", "<FS:7000>", "<FC:00FF00>"};
constexpr size_t kMaxSteps = 256;
// What typing chooses from: letters, blanks and the markup's own characters.
constexpr char kTyped[] = "ab <>/BIx=#1\"";

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qdx::fuzz::StartOffscreenApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    if (aSize == 0) return 0;
    static TBench* bench = new TBench;
    TQDXLabelVCL& label = bench->fLabel;
    TQDXBackEditor& surface = bench->Surface();
    const size_t markupSize = std::min<size_t>(aData[0], aSize - 1);
    const QString markup =
        QString::fromUtf8(reinterpret_cast<const char*>(aData + 1), qsizetype(markupSize));

    label.SetOptions({TQDXLabelOption::loUniqueID});
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleAll, TQDXClearOpt::cleUndoRedo,
                              TQDXClearOpt::cleItems, TQDXClearOpt::cleSelection},
                false);
    TQDXRichText* rich = TQDXFactory::AddBaseRichText(&label, 10000, 10000, 60000, 40000);
    rich->SetRichTextValue(markup);
    label.SetSelection(rich, TQDXItemState::isSelected);
    label.SetOptions({TQDXLabelOption::loUniqueID, TQDXLabelOption::loUndoRedo});
    label.EditSelText();
    const QString start = rich->GetRichText();

    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    // Each step goes through the widget's event handling: a long input is cut, so that one run
    // stays short.
    const size_t end = std::min(aSize, 1 + markupSize + kMaxSteps);
    for (size_t i = 1 + markupSize; i < end; ++i) {
        const uint8_t step = aData[i];
        const uint8_t arg = i + 1 < end ? aData[i + 1] : 0;
        const Qt::KeyboardModifiers mods = (step & 0x40 ? Qt::ShiftModifier : Qt::NoModifier) |
                                           (step & 0x80 ? Qt::ControlModifier : Qt::NoModifier);
        TQDXDraw& drw = surface.Drw();
        switch (step & 0x0F) {
        case 0:
        case 1: {
            const char c = kTyped[arg % (sizeof(kTyped) - 1)];
            Key(surface, 0, Qt::NoModifier, QString(QChar::fromLatin1(c)));
            ++i;
            break;
        }
        case 2:
        case 3:
        case 4:
            Key(surface, kKeys[arg % std::size(kKeys)], mods);
            ++i;
            break;
        case 5:
            if (!label.IsUndoEmpty()) label.Undo();
            break;
        case 6:
            if (!label.IsRedoEmpty()) label.Redo();
            break;
        case 7:
            rich->CalcValues(1);
            break;
        case 8: {
            QPainter painter(&image);
            surface.Draw(painter, surface.rect());
            break;
        }
        case 9:
            Click(surface, arg % 400, (arg * 7) % 300);
            ++i;
            break;
        case 10:
            drw.aSelStart = arg % 16;
            drw.aSelEnd = (arg / 16) % 16;
            ++i;
            break;
        case 11: {
            // Only the selected characters change, each to the commanded format, and the
            // command reports done exactly when a character's format changed.
            const QString tag = QString::fromLatin1(kTags[arg % std::size(kTags)]);
            int32_t from = drw.aSelStart, to = drw.aSelEnd;
            if (from != to) TQDXBackEditor::NormalizeRichTextSelectionPositions(rich, from, to);
            const auto before = test::ShownChars(rich->GetRichText(), rich->BaseFormat());
            const bool done =
                tag.startsWith(QLatin1String("<FC:"))
                    ? surface.ApplyRichTextColorFormat(rich, drw.aSelStart, drw.aSelEnd,
                                                       QStringLiteral("FC"), 0xFF00FF00)
                    : surface.ApplyRichTextFormat(rich, drw.aSelStart, drw.aSelEnd, tag, {});
            const auto after = test::ShownChars(rich->GetRichText(), rich->BaseFormat());
            if (done != (before != after)) std::abort();
            if (!test::CommandedChars(before, after, size_t(std::max(0, std::min(from, to))),
                                      size_t(std::max(0, std::max(from, to))), tag))
                std::abort();
            ++i;
            break;
        }
        case 12:
            surface.CalcRichTextCursorPosFromClick(arg % 400, (arg * 3) % 300);
            ++i;
            break;
        case 13:
            drw.aPos = arg % 24;
            ++i;
            break;
        default:
            surface.InsertIntoText(QStringLiteral("<B>x</B>\n"));
            break;
        }
        // Once editing has ended a key may delete or add items: nothing is left to check.
        if (label.GetItemsCount() != 1 || label.GetItem(1) != rich) return 0;
        // The caret positions count the plain text the parse gives.
        const auto plain = static_cast<int32_t>(rich->GetPlainText().size());
        if (rich->RichPosToPlainPos(static_cast<int32_t>(rich->GetRichText().size())) != plain)
            std::abort();
    }

    while (!label.IsRedoEmpty())
        label.Redo();
    const QString edited = rich->GetRichText();
    while (!label.IsUndoEmpty())
        label.Undo();
    if (rich->GetRichText() != start) std::abort();
    while (!label.IsRedoEmpty())
        label.Redo();
    if (rich->GetRichText() != edited) std::abort();
    return 0;
}
