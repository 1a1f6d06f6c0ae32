/*
 * Stores the ruler settings and tells the owning editor when one of them changes. A setter
 * compares, stores and then calls Repaint or Relayout, which differ in the flag they pass to
 * UpdateRulers; an unchanged value mostly ends the call before that. Assign copies the fields
 * directly and reports once at the end.
 */
#include "visual/editor/rulers.h"

#include "visual/editor/base_editor.h"

#include <algorithm>

namespace qdx::vcl {

TQDXRulers::TQDXRulers(TQDXBaseEditor* aOwner)
    : QObject(aOwner), fOwner(aOwner), fColor(BgrColor(0xC0C0C0)), fToColor(BgrColor(0xFFFFFF)),
      fSizeColor(BgrColor(0x800000)), fMarkColor(BgrColor(0x0000FF)), fTickColor(BgrColor(0)) {
    fFont.setFamily(QStringLiteral("Tahoma"));
    fFont.setPixelSize(9);
}

void TQDXRulers::Repaint() {
    // Without an owner the settings can still be changed; nothing is told about it.
    if (fOwner != nullptr) fOwner->UpdateRulers(false);
}

void TQDXRulers::Relayout() {
    if (fOwner != nullptr) fOwner->UpdateRulers(true);
}

void TQDXRulers::SetColor(const QColor& aValue) {
    if (fColor == aValue) return;
    fColor = aValue;
    Repaint();
}

void TQDXRulers::SetTickColor(const QColor& aValue) {
    if (fTickColor == aValue) return;
    fTickColor = aValue;
    Repaint();
}

void TQDXRulers::SetToColor(const QColor& aValue) {
    if (fToColor == aValue) return;
    fToColor = aValue;
    Repaint();
}

void TQDXRulers::SetSizeColor(const QColor& aValue) {
    if (fSizeColor == aValue) return;
    fSizeColor = aValue;
    Repaint();
}

void TQDXRulers::SetVisible(TQDXShowRulers aValue) {
    if (fVisible == aValue) return;
    fVisible = aValue;
    Relayout();
}

void TQDXRulers::SetFont(const QFont& aValue) {
    // Stored and repainted without a comparison, even when the font is the same.
    fFont = aValue;
    Repaint();
}

void TQDXRulers::SetFontColor(const QColor& aValue) {
    if (fFontColor == aValue) return;
    fFontColor = aValue;
    Repaint();
}

void TQDXRulers::SetSize(int aValue) {
    if (aValue == fSize) return;
    // Clamped as an int before it is narrowed to 16 bits: 40 is stored as 30, and a negative value
    // as 18 instead of wrapping round.
    fSize = static_cast<uint16_t>(std::clamp(aValue, 18, 30));
    Relayout();
}

void TQDXRulers::SetShowSize(bool aValue) {
    if (fShowSize == aValue) return;
    fShowSize = aValue;
    Repaint();
}

void TQDXRulers::SetShowAlign(bool aValue) {
    if (fShowAlign == aValue) return;
    fShowAlign = aValue;
    Repaint();
}

void TQDXRulers::SetStyle(TQDXRulerStyle aValue) {
    if (fStyle == aValue) return;
    fStyle = aValue;
    Repaint();
}

void TQDXRulers::Assign(const QObject* aSource) {
    const auto* source = qobject_cast<const TQDXRulers*>(aSource);
    // The cast gives null for a null source or another type.
    if (source == nullptr || source == this) return;
    // Bypasses the setters, so the editor doesn't lay itself out or repaint between half-copied
    // settings.
    fFont = source->fFont;
    fFontColor = source->fFontColor;
    fStyle = source->fStyle;
    fToColor = source->fToColor;
    fSizeColor = source->fSizeColor;
    fShowSize = source->fShowSize;
    fShowAlign = source->fShowAlign;
    AlignLeft = source->AlignLeft;
    AlignTop = source->AlignTop;
    fSize = source->fSize;
    fColor = source->fColor;
    fTickColor = source->fTickColor;
    fMarkColor = source->fMarkColor;
    fVisible = source->fVisible;
    Relayout();
}

} // namespace qdx::vcl
