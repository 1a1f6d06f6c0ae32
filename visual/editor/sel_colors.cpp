/*
 * Gives the colour set its defaults, copies one set into another and tells the owner's back editor
 * about a new link point colour. That colour alone has a setter with a side effect, which Assign
 * therefore uses as well; the others are plain stored values.
 */
#include "visual/editor/sel_colors.h"

#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"
#include "visual/editor/editor_types.h"

namespace qdx::vcl {

TQDXSelColors::TQDXSelColors(TQDXBaseEditor* aOwner)
    : QObject(aOwner), fOwner(aOwner), fCenter(BgrColor(0xFF0000)), fRadio(BgrColor(0x00FF00)),
      fSizeColor(BgrColor(0x0000FF)), fFixColor(BgrColor(0x808080)), fSelRect(BgrColor(0xFF0000)),
      fSelItem(BgrColor(0xC0C0C0)), fDraw(BgrColor(0x808000)), fPoint(BgrColor(0x0000FF)),
      fLink(BgrColor(0x00A5FF)), fAlign(BgrColor(0xFFFFF0)), fAlignText(BgrColor(0)),
      fBezier(BgrColor(0x3C14DC)), fLinkPoint(BgrColor(0xCDFAFF)), fRefLine(BgrColor(0xFAE6E6)),
      fRefPoint(BgrColor(0x3C14DC)) {}

void TQDXSelColors::Assign(const QObject* aSource) {
    const auto* source = qobject_cast<const TQDXSelColors*>(aSource);
    if (source == nullptr || source == this) return;
    fCenter = source->fCenter;
    fRadio = source->fRadio;
    fSizeColor = source->fSizeColor;
    fFixColor = source->fFixColor;
    fSelRect = source->fSelRect;
    fSelItem = source->fSelItem;
    fDraw = source->fDraw;
    fPoint = source->fPoint;
    fLink = source->fLink;
    fAlign = source->fAlign;
    fAlignText = source->fAlignText;
    fBezier = source->fBezier;
    // Goes through the setter, as writing the field directly would skip the back editor's
    // DrawLinkPointColor call.
    SetLinkPoint(source->fLinkPoint);
    fRefLine = source->fRefLine;
    fRefPoint = source->fRefPoint;
}

void TQDXSelColors::SetLinkPoint(const QColor& aValue) {
    if (fLinkPoint == aValue) return;
    fLinkPoint = aValue;
    // Without an owner or a back editor the colour is just stored.
    if (fOwner != nullptr && fOwner->BackEditor() != nullptr)
        fOwner->BackEditor()->DrawLinkPointColor();
}

} // namespace qdx::vcl
