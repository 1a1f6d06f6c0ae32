// Editing in the inspector: clicks, the in-place box, dialogs and the exchange with the label's
// property update.

#include "visual/inspector/inspector.h"

#include "runtime/core/msg.h"
#include "runtime/core/units.h"
#include "runtime/describe/json_rows.h"
#include "runtime/model/base_item.h"
#include "runtime/model/mapping.h"
#include "visual/component/label_vcl.h"
#include "visual/dialogs/dialog_messages.h"
#include "visual/dialogs/mem_dialog.h"
#include "visual/dialogs/poly_text_dialog.h"
#include "visual/dialogs/sel_map.h"
#include "visual/dialogs/table_dialog.h"
#include "visual/inspector/inspector_rows.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <cmath>

namespace qdx::vcl {

namespace {

std::string Num(int aProp) {
    return std::to_string(aProp);
}

TQDXInsProp KindOf(const TJsonObject& aRow, int aProp) {
    return static_cast<TQDXInsProp>(aRow.value(rows::Key("Prop", aProp), 0) & 0x7F);
}

// The kinds edited in the in-place box.
bool IsBoxKind(TQDXInsProp aKind) {
    return aKind == TQDXInsProp::ipText || aKind == TQDXInsProp::ipFloat ||
           aKind == TQDXInsProp::ipInt || aKind == TQDXInsProp::ipAlpha ||
           aKind == TQDXInsProp::ipCode;
}

} // namespace

TJsonObject* TQDXBaseInspector::RowAt(int32_t aRow) {
    if (aRow < 0 || aRow >= static_cast<int32_t>(fJsonA.size())) return nullptr;
    return &fJsonA[aRow];
}

void TQDXBaseInspector::ResetEdit() {
    if (fEdit.fEditing && fBaseLab) fBaseLab->EndCellEdit();
    fEdit.Reset();
    fTypedRefusal.reset();
}

QString TQDXBaseInspector::FormatEdit(double aValue) const {
    const TJsonObject* row = const_cast<TQDXBaseInspector*>(this)->RowAt(fEdit.fApos);
    if (row == nullptr) return QString::number(aValue);
    return FormatRowFloat(*row, rows::Key("FE", fEdit.fAnum), aValue);
}

// A bound is kept as a 32-bit number and a typed value as a 64-bit one, and either may be
// written in fewer places than it has: the bound the refusal names is taken as the user reads it.
bool TQDXBaseInspector::InRowRange(double aValue) const {
    const auto shown = [this](float aBound) {
        bool ok = false;
        const double written = QLocale().toDouble(FormatEdit(aBound), &ok);
        return ok ? written : static_cast<double>(aBound);
    };
    const auto value = static_cast<float>(aValue);
    const auto low = static_cast<float>(std::min<double>(fEdit.fMin, shown(fEdit.fMin)));
    const auto high = static_cast<float>(std::max<double>(fEdit.fMax, shown(fEdit.fMax)));
    return value >= low && value <= high;
}

std::optional<TJsonObject> TQDXBaseInspector::Send(int32_t aRow, int32_t aProp, const char* aMember,
                                                   const TJsonObject::value_type& aValue,
                                                   int32_t aPos) {
    const TJsonObject* row = RowAt(aRow);
    if (row == nullptr || !fBaseLab) return std::nullopt;
    fJsonV[aMember] = aValue;
    // The row is rebuilt inside the call: everything needed is read before it.
    const TQDXInsProp kind = KindOf(*row, aProp);
    const int32_t rowKind = row->value("Kind", 0);
    const int32_t rowType = row->value("Type", 0);
    const int32_t pos = aPos >= 0 ? aPos : row->value(rows::Key("P", aProp), 0);
    // An item may refuse the value (an identifier already taken, a size out of range): the
    // refusal is shown and nothing is applied.
    std::optional<TJsonObject> answer;
    const uint64_t reads = fRowReads;
    const auto update = [&] { answer = fBaseLab->UpdateProp(kind, rowKind, rowType, pos, fJsonV); };
    if (fTypingNumber) {
        // "3" on the way to "33" may put a circle's centre where its radius leaves the label:
        // nothing is applied and the box stays open for the next digit.
        try {
            update();
            fTypedRefusal.reset();
        } catch (const EQDXError& e) {
            fTypedRefusal = e.Text();
            return std::nullopt;
        } catch (const std::exception& e) {
            fTypedRefusal = QString::fromUtf8(e.what());
            return std::nullopt;
        }
    } else {
        // A cell applies what is typed as it goes: a refusal takes back all of it, not only the
        // last key, and the cell closes on the items as it found them. Taken back before the
        // refusal shows, since the message takes the focus, which leaves the cell.
        const bool open = fEdit.fEditing;
        CatchAtEdge(this, [&] {
            try {
                update();
            } catch (...) {
                if (open) TakeBackCell();
                throw;
            }
        });
    }
    if (!answer) {
        // Nothing was applied: the box closes and the rows show the items' values again.
        ResetEdit();
        UpdateCtrl(TQDChange::chPropItem, {});
    }
    fAnswerRead = fRowReads != reads;
    return answer;
}

void TQDXBaseInspector::StoreAnswer(int32_t aRow, int32_t aProp, const char* aValueKey,
                                    const std::optional<TJsonObject>& aAnswer,
                                    const char* aMember) {
    TJsonObject* row = RowAt(aRow);
    // Rows read anew inside the update show what the items hold, also where a row answers the
    // value sent and an item bounded it (a picture's padding by its height).
    if (row == nullptr || !aAnswer || fAnswerRead) return;
    const auto it = aAnswer->find(aMember);
    if (it != aAnswer->end())
        (*row)[aValueKey != nullptr ? std::string(aValueKey) : rows::Key("Value", aProp)] = *it;
}

bool TQDXBaseInspector::LocatePos(int32_t aKind, int32_t aPos, int32_t aType) {
    for (int32_t r = fTopIndex; r < static_cast<int32_t>(fJsonA.size()); ++r) {
        const TJsonObject& row = fJsonA[r];
        if (row.value("Kind", -1) != aKind || row.value("Type", -1) != aType) continue;
        const int n = row.value("N", 0);
        for (int i = 1; i <= n; ++i)
            if (row.value(rows::Key("P", i), -1) == aPos) {
                aSPos = r;
                aSNum = i;
                return true;
            }
    }
    return false;
}

void TQDXBaseInspector::UpdateLinkedProp(const std::optional<TJsonObject>& aAnswer) {
    if (!aAnswer) return;
    const auto links = aAnswer->find("Link");
    if (links == aAnswer->end() || !links->is_array()) return;
    for (const TJsonObject& link : *links) {
        if (!LocatePos(link.value("Kind", -1), link.value("Pos", -1), link.value("Type", -1)))
            continue;
        if (link.value("Prop", -1) == static_cast<int>(TQDXInsProp::ipFloat) &&
            link.contains("ext"))
            fJsonA[aSPos][rows::Key("Value", aSNum)] = link["ext"];
        Draw(aSPos, aSNum);
    }
}

// --- clicks

void TQDXBaseInspector::mousePressEvent(QMouseEvent* aEvent) {
    fTimer.stop();
    if (fJsonA.empty() || !fBaseLab || !fBaseLab->Editable()) return;
    HideList();
    setFocus(Qt::MouseFocusReason);
    const QPoint at = aEvent->position().toPoint();
    // A press beside the open box leaves it, wherever it lands.
    if (fEdit.fEditing && !QRect(fEdit.fX, fEdit.fY, fEdit.fW + 1, fEdit.fH + 1).contains(at))
        CloseEdit();
    PressAt(at, false);
}

bool TQDXBaseInspector::PressAt(QPoint aAt, bool aBoxesOnly) {
    const int x = aAt.x(), y = aAt.y();
    float posy = 0;
    for (int32_t r = fTopIndex; r < static_cast<int32_t>(fJsonA.size()); ++r) {
        const int h = fJsonA[r].value("H", 0);
        if (posy + h > fBackSurf.height()) return false;
        if (posy <= y && y <= posy + h) {
            const int n = fJsonA[r].value("N", 0);
            for (int i = 1; i <= n; ++i) {
                const TJsonObject& row = fJsonA[r];
                const std::string k = Num(i);
                const TQDXInsProp kind = KindOf(row, i);
                const auto col = static_cast<TQDXInsCol>(row.value("C" + k, 0));
                const float top = posy + row.value("TV" + k, 0);
                if (y < top || y > top + HeightCtrl(kind, fDPIY)) continue;
                if (!CheckXPos(x, col, kind, fOptions.Contains(TQDInspectorOption::ioSelMapImage),
                               fSize24, false))
                    continue;
                if (aBoxesOnly && !IsBoxKind(kind)) return false;
                if (PressProp(r, i, kind, x, y)) return true;
            }
        }
        posy += h;
    }
    return false;
}

// A press on property aProp of row aRow, of kind aKind, at (aX, aY): false when that part of
// the property takes no press.
bool TQDXBaseInspector::PressProp(int32_t aRow, int32_t aProp, TQDXInsProp aKind, int aX, int aY) {
    const int w = fBackSurf.width();
    switch (aKind) {
    case TQDXInsProp::ipText:
    case TQDXInsProp::ipFloat:
    case TQDXInsProp::ipInt:
    case TQDXInsProp::ipAlpha:
    case TQDXInsProp::ipCode:
        if (fEdit.fEditing && aX >= fEdit.fX && aX <= fEdit.fX + fEdit.fW && aY >= fEdit.fY &&
            aY <= fEdit.fY + fEdit.fH) {
            const bool number = fEdit.fType != TQDXInputType::intText;
            if (number && aX >= fEdit.fX + fEdit.fW - 12) {
                const bool up = aY < fEdit.fY + fEdit.fH / 2;
                up ? IncValue() : DecValue();
                IniTimer(up ? TTimerType::ttNumUp : TTimerType::ttNumDown);
            }
            return true;
        }
        Edit(aRow, aProp);
        return true;
    case TQDXInsProp::ipColor:
    case TQDXInsProp::ipBool:
    case TQDXInsProp::ipList:
    case TQDXInsProp::ipMemo:
    case TQDXInsProp::ipTable:
    case TQDXInsProp::ipPolyText:
        ResetEdit();
        PropEditor(aRow, aProp);
        return true;
    case TQDXInsProp::ipImage: {
        const bool map = fOptions.Contains(TQDInspectorOption::ioSelMapImage);
        const int picture = w - ScalePos(24, fDPIX);
        if (map && aX > w - ScalePos(48, fDPIX)) {
            fImgMap = aX <= picture;
        } else if (aX > picture) {
            fImgMap = false;
        } else {
            return false;
        }
        ResetEdit();
        PropEditor(aRow, aProp);
        return true;
    }
    case TQDXInsProp::ipAlignHorz:
    case TQDXInsProp::ipAlignHorzVert: {
        const int count = aKind == TQDXInsProp::ipAlignHorz ? 3 : 6;
        const int bw = ScalePos(22, fDPIX);
        int hit = -1;
        for (int b = 0; b < count; ++b) {
            const int left = AlignButtonX(aKind, b, fRightGap, fDPIX);
            if (aX > left && aX < left + bw) hit = b;
        }
        if (hit < 0) return false;
        ClickAlign(aRow, hit, aKind == TQDXInsProp::ipAlignHorz ? 0 : 1);
        return true;
    }
    default:
        return false;
    }
}

void TQDXBaseInspector::ClickAlign(int32_t aRow, int32_t aButton, int aVertKind) {
    const bool vertical = aButton >= 3;
    const int value = aButton % 3;
    const char* key = vertical ? "Value2" : "Value1";
    const TJsonObject* row = RowAt(aRow);
    if (row != nullptr && row->value(key, -1) != value) {
        std::optional<TJsonObject> answer;
        if (aVertKind == 0) {
            answer = Send(aRow, 1, "int", value, 1);
        } else {
            fJsonV["int"] = value;
            answer = fBaseLab->UpdateProp(TQDXInsProp::ipAlignHorzVert, kKindBase,
                                          static_cast<int>(TQDXInsTypeBase::iyAlignHorzVert),
                                          vertical ? 2 : 1, fJsonV);
        }
        StoreAnswer(aRow, 1, key, answer, "int");
        UpdateLinkedProp(answer);
        Draw(aRow, 1);
    }
    ResetEdit();
}

void TQDXBaseInspector::mouseMoveEvent(QMouseEvent* aEvent) {
    if (fJsonA.empty()) {
        viewport()->unsetCursor();
        return;
    }
    const QPoint at = aEvent->position().toPoint();
    float posy = 0;
    for (int32_t r = fTopIndex; r < static_cast<int32_t>(fJsonA.size()); ++r) {
        const TJsonObject& row = fJsonA[r];
        const int h = row.value("H", 0);
        if (posy + h > fBackSurf.height()) break;
        if (posy <= at.y() && at.y() <= posy + h) {
            for (int i = 1; i <= row.value("N", 0); ++i) {
                const TQDXInsProp kind = KindOf(row, i);
                const float top = posy + row.value(rows::Key("TV", i), 0);
                if (at.y() < top || at.y() > top + HeightCtrl(kind, fDPIY)) continue;
                if (!CheckXPos(at.x(), static_cast<TQDXInsCol>(row.value(rows::Key("C", i), 0)),
                               kind, fOptions.Contains(TQDInspectorOption::ioSelMapImage), fSize24,
                               true))
                    continue;
                switch (kind) {
                case TQDXInsProp::ipList:
                case TQDXInsProp::ipAlpha:
                    continue;
                case TQDXInsProp::ipText:
                case TQDXInsProp::ipFloat:
                case TQDXInsProp::ipInt:
                case TQDXInsProp::ipCode:
                    return;
                default:
                    viewport()->setCursor(Qt::PointingHandCursor);
                    return;
                }
            }
        }
        posy += h;
    }
    viewport()->unsetCursor();
}

void TQDXBaseInspector::mouseReleaseEvent(QMouseEvent* aEvent) {
    (void)aEvent;
    fTimer.stop();
}

// A double click selects the whole text of the box it opens or lands in. Only its first press
// may come as a press (the second comes as the double click), so a text or number cell it lands
// on opens here as a press opens it; other cells act on their press alone.
void TQDXBaseInspector::mouseDoubleClickEvent(QMouseEvent* aEvent) {
    fTimer.stop();
    if (fJsonA.empty() || !fBaseLab || !fBaseLab->Editable()) return;
    const QPoint at = aEvent->position().toPoint();
    if (!fEdit.fEditing || !QRect(fEdit.fX, fEdit.fY, fEdit.fW + 1, fEdit.fH + 1).contains(at)) {
        HideList();
        setFocus(Qt::MouseFocusReason);
        CloseEdit();
        PressAt(at, true);
    }
    if (!fEdit.fEditing) return;
    fEdit.fSel = true;
    DrawEdit();
}

// --- the in-place box

void TQDXBaseInspector::Edit(int32_t aRow, int32_t aProp) {
    fBackEdit = QImage();
    LeaveEdit();
    // Another cell closes an open list, and the keys the list had come back to the inspector.
    if (fComboList->hasFocus()) setFocus(Qt::OtherFocusReason);
    HideList();
    TJsonObject* row = RowAt(aRow);
    if (row == nullptr) return;
    fEditFont = QFont(QStringLiteral("Verdana"), 9);
    float top = 0;
    for (int32_t r = fTopIndex; r < aRow; ++r)
        top += fJsonA[r].value("H", 0);
    const std::string k = Num(aProp);
    const TQDXInsProp kind = KindOf(*row, aProp);
    const auto col = static_cast<TQDXInsCol>(row->value("C" + k, 0));
    const auto value = row->find("Value" + k);
    switch (kind) {
    case TQDXInsProp::ipText:
    case TQDXInsProp::ipCode:
        fEdit.fVal = 0;
        fEdit.sVal = RowText(*row, "Value" + k);
        fEdit.fType = TQDXInputType::intText;
        break;
    case TQDXInsProp::ipFloat:
        fEdit.fVal = value != row->end() && value->is_number() ? value->get<float>() : 0;
        fEdit.fInc = row->value("I" + k, 0.0f);
        fEdit.fMin = row->value("M" + k, 0.0f);
        fEdit.fMax = row->value("X" + k, 0.0f);
        fEdit.sVal = FormatRowFloat(*row, "FE" + k, fEdit.fVal);
        fEdit.fType = TQDXInputType::intFloat;
        break;
    case TQDXInsProp::ipInt:
    case TQDXInsProp::ipAlpha:
        fEdit.fVal =
            value != row->end() && value->is_number() ? std::round(value->get<float>()) : 0;
        fEdit.fInc = 1;
        fEdit.fMin = row->value("M" + k, 0.0f);
        fEdit.fMax = row->value("X" + k, 0.0f);
        fEdit.sVal = kind == TQDXInsProp::ipInt ? QString::number(static_cast<int>(fEdit.fVal))
                                                : FormatRowFloat(*row, "FE" + k, fEdit.fVal);
        fEdit.fType = TQDXInputType::intInt;
        break;
    case TQDXInsProp::ipList:
        ShowList(aRow, aProp, top + row->value("TV" + k, 0));
        return;
    default:
        return;
    }
    fEditOpenedWith = fEdit.fVal;
    fEditOpenedText = fEdit.sVal;
    fEdit.fPos = static_cast<int32_t>(fEdit.sVal.size());
    // A number is opened selected: what is typed replaces it, as in any number field.
    fEdit.fSel = fEdit.fType != TQDXInputType::intText;
    fEdit.fApos = aRow;
    fEdit.fAnum = aProp;
    fEdit.fX = static_cast<int32_t>(std::lround(XPosCtrl(col, kind, fSize24)));
    fEdit.fY = static_cast<int32_t>(std::lround(top + row->value("TV" + k, 0)));
    fEdit.fW = static_cast<int32_t>(std::lround(WidthCtrl(col, kind, fSize24)));
    fEdit.fH = HeightCtrl(kind, fDPIY);
    fBackEdit =
        QImage(std::max(fEdit.fW, 1), std::max(fEdit.fH, 1), QImage::Format_ARGB32_Premultiplied);
    fEdit.fEditing = true;
    // What the cell applies as it is typed, Enter, or a restore by Escape are one undo step.
    if (fBaseLab) fBaseLab->BeginCellEdit();
    DrawEdit();
}

void TQDXBaseInspector::PropEditor(int32_t aRow, int32_t aProp) {
    TJsonObject* row = RowAt(aRow);
    if (row == nullptr || !fBaseLab) return;
    const std::string k = Num(aProp);
    const std::string valueKey = "Value" + k;
    const auto redraw = [&](const std::optional<TJsonObject>& aAnswer) {
        UpdateLinkedProp(aAnswer);
        Draw(aRow, aProp);
    };
    switch (KindOf(*row, aProp)) {
    case TQDXInsProp::ipColor: {
        const auto kept = static_cast<QRgb>(row->value(valueKey, int64_t{0}));
        fColorDialog->setCurrentColor(QColor(qRed(kept), qGreen(kept), qBlue(kept)));
        if (fColorDialog->exec() != QDialog::Accepted) return;
        const QColor chosen = fColorDialog->currentColor();
        const auto argb = static_cast<int64_t>((kept & 0xFF000000u) |
                                               (static_cast<QRgb>(chosen.rgb()) & 0x00FFFFFFu));
        (*row)[valueKey] = argb;
        Draw(aRow, aProp);
        UpdateLinkedProp(Send(aRow, aProp, "i64", argb));
        return;
    }
    case TQDXInsProp::ipBool: {
        const bool now = row->value(valueKey, false);
        const auto answer = Send(aRow, aProp, "bol", !now);
        StoreAnswer(aRow, aProp, nullptr, answer, "bol");
        redraw(answer);
        return;
    }
    case TQDXInsProp::ipImage: {
        const std::optional<QString> file = ChooseImage();
        if (!file) return;
        const auto answer = Send(aRow, aProp, "txt", file->toStdString());
        StoreAnswer(aRow, aProp, nullptr, answer, "txt");
        redraw(answer);
        return;
    }
    case TQDXInsProp::ipList:
        Edit(aRow, aProp);
        return;
    case TQDXInsProp::ipMemo: {
        const QString text = RowText(*row, valueKey);
        const std::optional<QString> edited = EditMemo(text);
        if (!edited || *edited == text) return;
        const auto answer = Send(aRow, aProp, "txt", edited->toStdString());
        StoreAnswer(aRow, aProp, nullptr, answer, "txt");
        redraw(answer);
        return;
    }
    case TQDXInsProp::ipTable:
        // The dialog changes the table itself.
        EditInDialog<TfEdTable>();
        return;
    case TQDXInsProp::ipPolyText:
        EditInDialog<TfEdPoly>();
        return;
    case TQDXInsProp::ipText:
    case TQDXInsProp::ipFloat:
    case TQDXInsProp::ipInt:
    case TQDXInsProp::ipAlpha:
    case TQDXInsProp::ipCode:
        Edit(aRow, aProp);
        return;
    default:
        return;
    }
}

// The dialog TDialog edits the selected item from opening to closing: what it changes is one
// undo step, and an item it leaves with nothing to show goes with that step.
template <class TDialog> void TQDXBaseInspector::EditInDialog() {
    const QPointer<TQDXLabelVCL> label = fBaseLab;
    label->BeginItemEdit();
    // Closed however the dialog ends: an edit left open would swallow every later step. Its
    // closing tells the views what it changed.
    const auto close = qScopeGuard([&label] {
        if (label) label->EndItemEdit();
    });
    TDialog dialog(this);
    dialog.Ini(label);
    dialog.exec();
}

// The picture the user picks: from the image map when the map button was pressed, else from a
// file; nullopt when cancelled.
std::optional<QString> TQDXBaseInspector::ChooseImage() {
    if (fImgMap) {
        TfSelMap dialog(this);
        dialog.Ini(fBaseLab, false, 0, 0);
        if (dialog.exec() != QDialog::Accepted || fBaseLab == nullptr) return std::nullopt;
        return fBaseLab->Mapping()->FileName();
    }
    fOpenPicture->setDirectory(fBaseLab->OpenImgFolder());
    if (fOpenPicture->exec() != QDialog::Accepted || fOpenPicture->selectedFiles().isEmpty())
        return std::nullopt;
    return fOpenPicture->selectedFiles().constFirst();
}

// aText edited in the multi-line editor, as rich text when a rich text is selected; nullopt when
// cancelled.
std::optional<QString> TQDXBaseInspector::EditMemo(const QString& aText) {
    const bool rich = fBaseLab->SelectionCount() > 0 &&
                      fBaseLab->GetSelection(1)->ItemType() == TQDXItemType::itRichText;
    TfMem dialog(this);
    dialog.Ini(aText, rich);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.MemText()->toPlainText();
}

// --- numbers

void TQDXBaseInspector::UpdateNumberProp() {
    const int32_t row = fEdit.fApos, prop = fEdit.fAnum;
    std::optional<TJsonObject> answer;
    if (fEdit.fType == TQDXInputType::intFloat) {
        answer = Send(row, prop, "ext", static_cast<double>(fEdit.fVal));
        if (!answer) return;
        if (answer->contains("ext")) fEdit.fVal = (*answer)["ext"].get<float>();
        StoreAnswer(row, prop, nullptr, answer, "ext");
    } else {
        answer = Send(row, prop, "int", static_cast<int64_t>(std::lround(fEdit.fVal)));
        if (!answer) return;
        if (answer->contains("int")) fEdit.fVal = (*answer)["int"].get<float>();
        StoreAnswer(row, prop, nullptr, answer, "int");
    }
    fEdit.sVal = FormatEdit(fEdit.fVal);
    UpdateLinkedProp(answer);
    DrawEdit();
}

namespace {

double HeldValue(const TJsonObject& aRow, int32_t aProp) {
    const auto held = aRow.find(rows::Key("Value", aProp));
    return held != aRow.end() && held->is_number() ? held->get<double>() : 0;
}

} // namespace

QString TQDXBaseInspector::NumberRefusal(const TJsonObject& aRow, double aShown,
                                         double& aValue) const {
    // A box closed as it opened, the item holding what it held, stands for the value it opened
    // with, which its text may show rounded: the item keeps that value. A text typed anew
    // applies what it says, as the same value sent while it was typed does.
    if (fEdit.sVal == fEditOpenedText && static_cast<float>(aShown) == fEditOpenedWith) {
        aValue = fEditOpenedWith;
        return {};
    }
    const std::optional<double> typed = TypedNumber();
    if (typed && InRowRange(*typed)) {
        aValue = *typed;
        return {};
    }
    return TQDXMsg::GetErrorValue(QStringLiteral("ValueRange"))
        .arg(RowText(aRow, rows::Key("Name", fEdit.fAnum)), FormatEdit(fEdit.fMin),
             FormatEdit(fEdit.fMax));
}

void TQDXBaseInspector::CommitNumber() {
    const int32_t row = fEdit.fApos, prop = fEdit.fAnum;
    const TJsonObject* cells = RowAt(row);
    if (cells == nullptr) return;
    const double shown = HeldValue(*cells, prop);
    double value = 0;
    const QString refusal = NumberRefusal(*cells, shown, value);
    if (!refusal.isEmpty()) {
        // The items hold again what they held as the cell opened, each its own.
        fEdit.fVal = fEditOpenedWith;
        TakeBackCell();
    } else if (static_cast<float>(value) != static_cast<float>(shown)) {
        fEdit.fVal = static_cast<float>(value);
        UpdateNumberProp();
    }
    ResetEdit();
    Draw(row, prop);
    if (!refusal.isEmpty()) ShowWarning(this, refusal);
}

void TQDXBaseInspector::CloseEdit() {
    if (!fEdit.fEditing) return;
    if (fEdit.fType != TQDXInputType::intText) {
        CommitNumber();
        return;
    }
    const int32_t row = fEdit.fApos, prop = fEdit.fAnum;
    ResetEdit();
    Draw(row, prop);
}

void TQDXBaseInspector::TakeBackCell() {
    if (!fBaseLab) return;
    const QScopedValueRollback taking(fTakingBack, true);
    fBaseLab->TakeBackCellEdit();
}

void TQDXBaseInspector::LeaveEdit(bool aTell) {
    if (!fEdit.fEditing || fTakingBack) return;
    // Left amid the label's own edit (rows read anew as a value is applied, the bar shown or
    // hidden with them): the value on its way is in range, and the edit's end tells the views.
    if (fBaseLab && fBaseLab->ItemEditOpen()) {
        ResetEdit();
        return;
    }
    QString refusal;
    if (const TJsonObject* cells = RowAt(fEdit.fApos);
        cells != nullptr && fEdit.fType != TQDXInputType::intText) {
        double value = 0;
        refusal = NumberRefusal(*cells, HeldValue(*cells, fEdit.fAnum), value);
        // In range, the items took the value as it was typed; one that refused it refuses it on
        // Enter too.
        if (refusal.isEmpty() && fTypedRefusal) refusal = *fTypedRefusal;
    }
    if (!refusal.isEmpty()) TakeBackCell();
    ResetEdit();
    fFullRedraw = true;
    viewport()->update();
    if (!refusal.isEmpty() && aTell) ReportFailure(this, refusal, TReportWhen::rwLater);
}

void TQDXBaseInspector::CancelEdit() {
    if (!fEdit.fEditing) return;
    const int32_t row = fEdit.fApos, prop = fEdit.fAnum;
    const TJsonObject* cells = RowAt(row);
    if (cells == nullptr) return;
    const auto held = cells->find(rows::Key("Value", prop));
    if (fEdit.fType == TQDXInputType::intText) {
        if (RowText(*cells, rows::Key("Value", prop)) != fEditOpenedText) {
            fEdit.sVal = fEditOpenedText;
            SendText();
        }
    } else {
        const double shown = held != cells->end() && held->is_number() ? held->get<double>() : 0;
        if (static_cast<float>(shown) != fEditOpenedWith) {
            fEdit.fVal = fEditOpenedWith;
            UpdateNumberProp();
        }
    }
    ResetEdit();
    Draw(row, prop);
}

void TQDXBaseInspector::IncValue() {
    if (!InRowRange(static_cast<double>(fEdit.fVal) + fEdit.fInc)) return;
    fEdit.fVal += fEdit.fInc;
    UpdateNumberProp();
}

void TQDXBaseInspector::DecValue() {
    if (!InRowRange(static_cast<double>(fEdit.fVal) - fEdit.fInc)) return;
    fEdit.fVal -= fEdit.fInc;
    UpdateNumberProp();
}

void TQDXBaseInspector::IniTimer(TTimerType aType) {
    fTimer.stop();
    fTypeTimer = aType;
    fTimer.start(100);
}

void TQDXBaseInspector::OnTimer() {
    // A failure is shown once: the steps stop with it.
    if (!CatchAtEdge(this, [this] { fTypeTimer == TTimerType::ttNumUp ? IncValue() : DecValue(); }))
        fTimer.stop();
}

void TQDXBaseInspector::ExitControl() {
    HideList();
    CloseEdit();
    ResetEdit();
    viewport()->update();
}

} // namespace qdx::vcl
