// Coordinates and lengths typed into the editor's value box while a drawing action waits for a
// point: "x,y" absolute, "@dx,dy" relative to the last point, "@" the last point again, or one
// number as a length. They reach the engine as picks at those positions.

#include "runtime/core/coord_range.h"
#include "runtime/core/units.h"
#include "runtime/editing/act.h"
#include "runtime/editing/action_table.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace qdx::vcl {
namespace {

// A typed number with '.' as the decimal separator, whatever the locale.
std::optional<float> TypedNumber(const QString& aText) {
    bool ok = false;
    const float value = aText.toFloat(&ok);
    if (!ok) return std::nullopt;
    return value;
}

// A typed coordinate in base units, from aOrigin when it is relative: refused (the range
// message, which the surface shows, the text staying as typed) beyond the coordinate range.
int64_t TypedCoord(float aValue, TQDXUnits aUnit, std::optional<int64_t> aOrigin, QChar aAxis) {
    const int64_t perUnit = UnitFactor(aUnit);
    const int64_t from = aOrigin.value_or(0);
    const int64_t low = -kMaxCoord - from, high = kMaxCoord - from;
    const double base = std::nearbyint(static_cast<double>(aValue) * static_cast<double>(perUnit));
    if (!(base >= static_cast<double>(low) && base <= static_cast<double>(high)))
        RefuseLength(QString(aAxis), low, high, perUnit);
    return from + static_cast<int64_t>(base);
}

bool TypedLineAction(TQDXEdAction aAction) {
    return aAction == TQDXEdAction::eaLine || aAction == TQDXEdAction::eaArrowLine ||
           IsChainAction(aAction);
}

int32_t TypedInt32(int64_t aValue) {
    return static_cast<int32_t>(std::clamp<int64_t>(aValue, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace

bool TQDXBaseEditor::AcceptInputKey(QChar aKey) const {
    if (aKey.isDigit() && aKey.unicode() < 128) return true;
    switch (aKey.unicode()) {
    case u'.':
        return true;
    case u',':
    case u'<':
    case u'@':
        return !feText.contains(aKey);
    case u'-':
        return ValidInputKey(feText, aKey, fPosInput);
    default:
        return false;
    }
}

void TQDXBaseEditor::ApplyInputText() {
    // Polar entries ("10<45") are not taken.
    if (feText.isEmpty() || feText.contains(QLatin1Char('<'))) return;
    TQDXBackEditor& surface = *fBackEdit;
    const qsizetype comma = feText.indexOf(QLatin1Char(','));
    const bool relative = feText.startsWith(QLatin1Char('@'));
    if (relative && feText.size() == 1) {
        if (fInput.OBX < 0 || fInput.OBY < 0) return;
        fInput.BX = fInput.OBX;
        fInput.BY = fInput.OBY;
    } else if (comma >= 0) {
        fPosInput = static_cast<int32_t>(comma);
        const qsizetype from = relative ? 1 : 0;
        const std::optional<float> x = TypedNumber(feText.mid(from, comma - from));
        const std::optional<float> y = TypedNumber(feText.mid(comma + 1));
        if (!x || !y) return;
        const bool fromLast = relative && fInput.OBX >= 0 && fInput.OBY >= 0;
        const int64_t bx =
            TypedCoord(*x, Units(), fromLast ? std::optional(fInput.OBX) : std::nullopt, u'X');
        const int64_t by =
            TypedCoord(*y, Units(), fromLast ? std::optional(fInput.OBY) : std::nullopt, u'Y');
        fInput.X = *x;
        fInput.Y = *y;
        fInput.BX = bx;
        fInput.BY = by;
        fInput.OBX = fInput.BX;
        fInput.OBY = fInput.BY;
    } else if (relative) {
        return;
    } else {
        const std::optional<float> v = TypedNumber(feText);
        if (!v) return;
        const int64_t length = surface.BaseMM(*v);
        fInput.V = *v;
        fInput.BV = length;
        fInput.OSV = surface.ScreenMMX(fInput.BV);
        surface.InputValue();
        return;
    }
    fInput.Relative = relative;
    fInput.OSX = surface.ScreenMMX(fInput.BX);
    fInput.OSY = surface.ScreenMMY(fInput.BY);
    surface.InputText();
}

void TQDXBaseEditor::ValidateImputText(bool aFinish) {
    if (aFinish && fBaseLab != nullptr) {
        fBaseLab->Clear({TQDXClearOpt::cleSelection}, true);
        fBackEdit->SetCursorId(0);
        TAct::Reset();
    }
    fBackEdit->DrawEditor();
}

void TQDXBackEditor::InputText() {
    TQDXLabelVCL* label = fEditor->Kestro();
    const TQDXEdAction action = TAct::fCurAction;
    if (fInserting && label != nullptr) {
        const TQDXInputI& input = fEditor->fInput;
        fBaseX = input.OBX;
        fBaseY = input.OBY;
        LP = QPoint(input.OSX, input.OSY);
        const bool first = TAct::fCurState == TQDXEdState::edPickFirst;
        // The rubber band starts at the typed point.
        if ((TypedLineAction(action) && first) || TAct::fCurEditor != TQDXStEditor::seDraw ||
            (IsChainAction(action) && !first))
            PO = LP;
        label->PickEditor(fBaseX, fBaseY, TypedInt32(Scale() * fGap), {}, false);
        SetBasePoint(LP);
        DrawShape();
    }
    fEditor->fBitText = false;
    // A chain goes on at once; its next repaint comes with the next point.
    fEditor->ResetInputText(!IsChainAction(action));
}

void TQDXBackEditor::InputValue() {
    TQDXLabelVCL* label = fEditor->Kestro();
    if (fInserting && label != nullptr) {
        const int64_t length = fEditor->fInput.BV;
        if (TAct::fCurAction == TQDXEdAction::eaEquidist &&
            TAct::fCurState == TQDXEdState::edPick1Distance) {
            // Two picks that far apart give the offset distance.
            label->PickEditor(0, 0, 0, {}, false);
            label->PickEditor(length, 0, 0, {}, false);
        } else {
            label->PickEditor(TypedInt32(length), {}, false);
        }
    }
    fEditor->ResetInputText(true);
}

} // namespace qdx::vcl
