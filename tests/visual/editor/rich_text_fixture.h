#pragma once

// An editor over a label holding one selected rich text in Liberation Sans, 60 × 40 mm at
// (10, 10) mm, created without undo entries.

#include "editor_paint_fixture.h"

#include "runtime/model/observer.h"
#include "visual/component/factory.h"
#include "visual/render/draw.h"
#include "visual/render/text_metrics.h"
#include "visual/renderers/rich_text.h"

namespace qdx::vcl::test {

// Counts the label's notifications to the inspector.
class TInspectorCalls : public IQDObserver {
public:
    TQDDestUpdate TypeDest() const override { return TQDDestUpdate::duInspector; }
    void UpdateCtrl(TQDChange aChange, const TQDChangeValue&) override { fGot.push_back(aChange); }
    int Count(TQDChange aChange) const {
        return static_cast<int>(std::count(fGot.begin(), fGot.end(), aChange));
    }
    std::vector<TQDChange> fGot;
};

class RichTextEditTest : public EditorPaintTest {
protected:
    void SetUp() override {
        EditorPaintTest::SetUp();
        Bind(100, 80);
        fLabel.SetOptions({TQDXLabelOption::loUniqueID});
        fRich = TQDXFactory::AddBaseRichText(&fLabel, 10000, 10000, 60000, 40000);
        fRich->SetFontName(QStringLiteral("Liberation Sans"));
        fRich->SetFontHeight(5);
        fRich->SetPenWidth(0);
        fRich->SetFilled(false);
        fLabel.SetSelection(fRich, TQDXItemState::isSelected);
        fLabel.SetOptions({TQDXLabelOption::loUniqueID, TQDXLabelOption::loUndoRedo});
    }
    void Markup(const QString& aMarkup) {
        fRich->SetRichTextValue(aMarkup);
        fRich->CalcValues(1);
    }
    TQDXDraw& Drw() { return Surface().Drw(); }
    void Select(int32_t aStart, int32_t aEnd, int32_t aPos) {
        Drw().aSelStart = aStart;
        Drw().aSelEnd = aEnd;
        Drw().aPos = aPos;
    }
    // Drawing pixels of a base-unit length at the surface's 96 dpi.
    double Pixels(int64_t aBase) const { return fLabel.GetDrawValue(aBase, 96); }
    double Zoom() { return fEditor.ZScale(); }
    // Client pixels of a point in the text area (pixels at zoom 1 from its top-left corner).
    double ClientX(double x) {
        return Surface().TranslateX() + Zoom() * (Pixels(10000 + fRich->GetBasePadX()) + x);
    }
    double ClientY(double y) {
        return Surface().TranslateY() + Zoom() * (Pixels(10000 + fRich->GetBasePadY()) + y);
    }
    // The width in drawing pixels of aText in the layout's measure of format aFormat.
    double Measured(const QString& aText, int32_t aFormat = 0) {
        const TRichTextFormat& f = fRich->Formats()[static_cast<size_t>(aFormat)];
        int32_t a = 0, d = 0, u = 0, l = 0;
        double r = 1;
        TQDXCalc::FontSettings(f.FontName, f.FontSize, f.Bold, f.Italic, a, d, u, l, r);
        return Pixels(TQDXCalc::CalcTxtSize(aText));
    }
    // The top of draw segment aIndex's line in text-area pixels.
    double LineTop(size_t aIndex) { return Pixels(fRich->DrawSegments()[aIndex].bY); }

    TQDXRichText* fRich = nullptr;
};

} // namespace qdx::vcl::test
