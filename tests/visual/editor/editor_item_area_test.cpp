// What an item draws on the editor's sheet lies within the area the editor redraws for it: a
// partial redraw of the kept sheet draws it again wherever it may have drawn, and draws it
// wherever it may reach into a part drawn again for another item.

#include "editor_fixture.h"

#include "runtime/symbols/lib_symbol.h"
#include "visual/component/factory.h"
#include "visual/editor/grid.h"
#include "visual/renderers/arc.h"
#include "visual/renderers/arrow_line.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/bezier.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/datamatrix.h"
#include "visual/renderers/dim.h"
#include "visual/renderers/ellipse.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/image.h"
#include "visual/renderers/level.h"
#include "visual/renderers/line.h"
#include "visual/renderers/link.h"
#include "visual/renderers/nutri.h"
#include "visual/renderers/package.h"
#include "visual/renderers/paragraph.h"
#include "visual/renderers/pdf417.h"
#include "visual/renderers/point.h"
#include "visual/renderers/poly_text.h"
#include "visual/renderers/polygon.h"
#include "visual/renderers/polyline.h"
#include "visual/renderers/qrcode.h"
#include "visual/renderers/rank.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/rich_text.h"
#include "visual/renderers/sector.h"
#include "visual/renderers/symbol.h"
#include "visual/renderers/table.h"
#include "visual/renderers/text.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <set>
#include <string>

namespace qdx::vcl::test {
namespace {

// Finds an item's ink by drawing the sheet twice, with the item shown and with it hidden, and
// comparing the pixels. A test makes an item through a TCase, sets its shape and the view, and
// passes InkOutside the rectangle that ItemArea reports. An empty answer means that no changed
// pixel lay outside that rectangle.
class EditorItemAreaTest : public EditorTest {
protected:
    void SetUp() override {
        // The base class shows the editor and checks its 96 dpi first; the resize below then
        // replaces its 800 × 600 size.
        EditorTest::SetUp();
        // Small enough to draw often, large enough for an item at 250 %.
        fEditor.resize(560, 420);
        fLabel.Measure()->SetLabelSizeMM(240, 160);
        fEditor.SetKestro(&fLabel);
        fEditor.Grid()->SetStyle(TQDXGridDraw::gdNone);
        // Events queued by the resize and the binding are handled here, so that they do not move
        // the view in the middle of a test.
        QCoreApplication::processEvents();
    }
    // The sheet below the grips and marks, drawn afresh.
    QImage Sheet() {
        // A new QImage has undefined pixels, so DrawSheet must cover the whole rectangle. Anything
        // it left unpainted could differ between two calls and be counted as ink.
        QImage image(Surface().size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        Surface().DrawSheet(painter, Surface().rect());
        return image;
    }
    // The pixels aItem colours outside aArea: the sheet drawn with it and with it hidden.
    std::string InkOutside(TQDXBaseItem& aItem, const QRect& aArea) {
        const QImage with = Sheet();
        const TQDLayerOpts options = aItem.Options();
        // Only the visible flag changes in the copy. The item stays on the label, so the rest of
        // the sheet is drawn alike in both images and drops out of the comparison.
        TQDLayerOpts hidden = options;
        hidden.Exclude(TQDLayerOp::lopVisible);
        aItem.SetOptions(hidden);
        const QImage without = Sheet();
        // The options go back before the pixels are compared, so the item is visible again on
        // every way out and the next view can use it.
        aItem.SetOptions(options);
        int count = 0;
        QRect box;
        const size_t row = static_cast<size_t>(with.bytesPerLine());
        for (int y = 0; y < with.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(with.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(without.constScanLine(y));
            // Rows that are equal byte for byte are skipped whole. The item covers few rows at a
            // low zoom, and this runs for every case, pen and zoom.
            if (std::memcmp(a, b, row) == 0) continue;
            for (int x = 0; x < with.width(); ++x)
                if (a[x] != b[x] && !aArea.contains(x, y)) {
                    ++count;
                    // The box starts as a null rectangle, which a union ignores, so it grows from
                    // the first stray pixel to the bounds of all of them.
                    box |= QRect(x, y, 1, 1);
                }
        }
        // The result is text and not a flag, so that a failed comparison with "" prints how far
        // the ink went and on which side.
        if (count == 0) return {};
        return QStringLiteral(
                   "%1 pixels outside the area (%2, %3 to %4, %5), within (%6, %7 to %8, %9)")
            .arg(count)
            .arg(aArea.left())
            .arg(aArea.top())
            .arg(aArea.right())
            .arg(aArea.bottom())
            .arg(box.left())
            .arg(box.top())
            .arg(box.right())
            .arg(box.bottom())
            .toStdString();
    }
    // A named recipe for one item. The item is made when the function is called, not when the list
    // is built, because the tests clear the label between cases and an item made earlier would be
    // gone.
    struct TCase {
        const char* what;
        std::function<TQDXBaseItem*()> make;
    };
    // A case of every kind, with thick pens, arrow heads, frames and captions where it has them;
    // aPicture is the picture the picture kind shows.
    std::vector<TCase> Cases(const QString& aPicture) {
        // The lambdas below capture by copy, and copying through a reference copies the string
        // itself. The picture case therefore stays valid after the temporary path a test passed in
        // has been destroyed.
        const QString& file = aPicture;
        // A symbol with a thick pen and a text far wider than its drawing, at the text's anchor.
        auto symbol = TQDXLibSymbol::AddSymbol(QStringLiteral("S"), {}, {}, TQDXUnits::unMM, 0, 0);
        symbol->LineWidth(4).Rectangle(-5, -5, 5, 5, 0).Line(-5, 0, 5, 0);
        symbol->FontHeight(6).FontScale(2).Text(5, 5, QStringLiteral("Valve with a long name"),
                                                TQDXHorzAlign::haLeft, TQDXVertAlign::vaTop, 30);
        // The symbol is handed to the label here, once, before a case runs. Between cases the
        // tests clear with cleItems, and the symbol case needs the symbol to be there still when
        // its item is made.
        fLabel.AddSymbol(symbol.release(), true);

        // A local pointer lets the lambdas capture the label itself; naming fLabel in them would
        // capture the fixture's this.
        TQDXLabelVCL* const label = &fLabel;
        // Works in two steps: pen(8) gives a function that sets an 8 mm pen and returns the item,
        // so a case can wrap the factory call in one expression. The result is a plain
        // TQDXBaseItem pointer, so setters of the derived type must be called before it.
        const auto pen = [](float aPen) {
            return [aPen](TQDXBaseItem* aItem) {
                aItem->SetPenWidth(aPen);
                return aItem;
            };
        };
        // Generic because the terminator setters belong to the separate kinds and not to
        // TQDXBaseItem. The two sizes differ, so the ends of an item do not reach equally far.
        const auto ends = [](auto* aItem, TQDXTermType aFrom, TQDXTermType aTo) {
            aItem->SetFromType(aFrom);
            aItem->SetToType(aTo);
            aItem->SetSizeFrom(12);
            aItem->SetSizeTo(15);
            return aItem;
        };
        // Three points as x, y pairs: (100, 60), (130, 64) and (104, 90) mm. The polyline leaves
        // them open and the polygon case closes them to a triangle.
        const std::vector<int64_t> chain = {100000, 60000, 130000, 64000, 104000, 90000};
        return {
            {"point", [=] { return pen(6)(TQDXFactory::AddBasePoint(label, 110000, 70000)); }},
            {"line",
             [=] { return pen(8)(TQDXFactory::AddBaseLine(label, 100000, 60000, 130000, 70000)); }},
            {"arrow line with a caption",
             [=] {
                 // From (100, 60) to (104, 62) mm the line is only about 4.5 mm long, so its
                 // caption and heads, not its end points, decide how far the ink reaches.
                 auto* a = TQDXFactory::AddBaseArrowLine(label, 100000, 60000, 104000, 62000);
                 a->SetFontHeight(8);
                 a->SetText(QStringLiteral("A caption far longer than the line"));
                 a->SetPenWidth(4);
                 return ends(a, TQDXTermType::ttFillArrow, TQDXTermType::ttRhombus);
             }},
            {"polyline", [=] { return pen(8)(TQDXFactory::AddBasePolyLine(label, chain)); }},
            {"polyline with arrow heads",
             [=] {
                 // The segments are about 3.2 and 2.2 mm long, short beside the terminators put on
                 // their ends.
                 auto* p = TQDXFactory::AddBasePolyLine(
                     label, {100000, 60000, 103000, 61000, 104000, 63000});
                 return ends(p, TQDXTermType::ttFillArrow, TQDXTermType::ttCircle);
             }},
            {"arc with arrow heads",
             [=] {
                 auto* a =
                     TQDXFactory::AddBaseArc(label, 100000, 80000, 120000, 60000, 140000, 80000);
                 a->SetPenWidth(6);
                 return ends(a, TQDXTermType::ttFillArrow, TQDXTermType::ttCross);
             }},
            {"rectangle",
             [=] {
                 return pen(8)(TQDXFactory::AddBaseRectangle(label, 100000, 60000, 30000, 20000));
             }},
            {"triangle", [=] { return pen(10)(TQDXFactory::AddBasePolygon(label, chain)); }},
            {"circle",
             [=] { return pen(8)(TQDXFactory::AddBaseCircle(label, 110000, 70000, 10000)); }},
            {"ellipse",
             [=] {
                 return pen(8)(TQDXFactory::AddBaseEllipse(label, 110000, 70000, 20000, 10000));
             }},
            {"italic text",
             [=] {
                 auto* t = TQDXFactory::AddBaseText(label, 110000, 70000);
                 t->SetFontHeight(14);
                 t->SetItalic(true);
                 t->SetPenWidth(8);
                 t->SetText(QStringLiteral("fff jjj WWW"));
                 return t;
             }},
            {"paragraph with a long word",
             [=] {
                 // The box is 10 mm wide and 5 mm high. The first word cannot be broken at a
                 // space, so it tests ink that goes past the box.
                 auto* t = TQDXFactory::AddBaseParagraph(label, 100000, 60000, 10000, 5000);
                 t->SetFontHeight(8);
                 t->SetPenWidth(8);
                 t->SetText(QStringLiteral("Supercalifragilistic words everywhere and more"));
                 return t;
             }},
            {"EAN-13 with its text",
             [=] {
                 // EAN-13 has twelve data digits and a check digit; the twelve data digits are
                 // given here.
                 auto* b = TQDXFactory::AddBaseBarcode(label, 100000, 60000, "590123412345",
                                                       TQDXBarType::btEAN13);
                 b->SetFontHeight(9);
                 return pen(8)(b);
             }},
            {"PDF417",
             [=] { return pen(8)(TQDXFactory::AddBasePDF417(label, 100000, 60000, "Ship 42")); }},
            {"Data Matrix",
             [=] {
                 return pen(8)(TQDXFactory::AddBaseDataMatrix(label, 100000, 60000, "Ship 42"));
             }},
            {"QR Code",
             [=] {
                 return pen(8)(
                     TQDXFactory::AddBaseQRCode(label, 100000, 60000, QStringLiteral("Ship 42")));
             }},
            {"picture in a round frame",
             [=] {
                 auto* i = TQDXFactory::AddBaseImage(label, 100000, 60000, 30000, 20000, file);
                 i->SetFrame(TQDXFrame::pfCircle);
                 return pen(8)(i);
             }},
            {"flow shape with a long word",
             [=] {
                 auto* f = TQDXFactory::AddBaseFlow(label, 100000, 60000, 30000, 20000,
                                                    TQDXFlowType::ftDecision);
                 f->SetFontHeight(8);
                 f->SetText(QStringLiteral("Supercalifragilistic"));
                 return pen(8)(f);
             }},
            {"link with arrow heads",
             [=] {
                 // A link joins two items by their InID, so both shapes have to exist before it.
                 // Only the link is returned: the shapes stay visible in both of InkOutside's
                 // images and are not counted as its ink.
                 auto* a = TQDXFactory::AddBaseFlow(label, 60000, 40000, 20000, 10000,
                                                    TQDXFlowType::ftProcess);
                 auto* b = TQDXFactory::AddBaseFlow(label, 150000, 100000, 20000, 10000,
                                                    TQDXFlowType::ftProcess);
                 auto* k = TQDXFactory::AddBaseLink(label, a->InID(), b->InID(), 2, 4,
                                                    TQDLinkType::ltLeftRightTopBottom);
                 k->SetFromType(TQDXTermType::ttFillArrow);
                 k->SetToType(TQDXTermType::ttFillArrow);
                 return pen(8)(k);
             }},
            {"table with a long title",
             [=] {
                 // The table is made at 10 by 10 mm, so that the title, not the cells, reaches
                 // furthest to the side.
                 auto* t = TQDXFactory::AddBaseTable(label, 100000, 60000, 10000, 10000);
                 t->Title()->SetVisible(true);
                 t->Title()->SetHeight(8);
                 t->Title()->SetText(QStringLiteral("A title far longer than the table"));
                 return pen(8)(t);
             }},
            {"poly text",
             [=] {
                 auto* p = TQDXFactory::AddBasePolyText(label, 100000, 60000);
                 for (const char* text : {"Lot ", "42"})
                     p->AddElement(QString::fromLatin1(text), QString())->SetFontHeight(6);
                 // Called after the loop, so that both elements are there when the values are
                 // worked out.
                 p->CalcValues(2);
                 return pen(8)(p);
             }},
            {"rank",
             [=] { return pen(8)(TQDXFactory::AddBaseRank(label, 100000, 60000, 50000, 10000)); }},
            {"Nutri-Score with its title",
             [=] {
                 auto* n = TQDXFactory::AddBaseNutriScore(label, 100000, 60000, 40000, 20000);
                 n->SetShowTitle(true);
                 return pen(8)(n);
             }},
            {"level with a long caption",
             [=] {
                 auto* v = TQDXFactory::AddBaseLevel(label, 110000, 70000, 5000);
                 v->SetFontHeight(12);
                 v->SetText(QStringLiteral("Tank with a long name"));
                 return pen(8)(v);
             }},
            {"symbol", [=] { return TQDXFactory::AddBaseSymbol(label, 110000, 70000); }},
            {"Bezier curve with arrow heads",
             [=] {
                 // Four points as x, y pairs. The second and third lie well above and below the
                 // ends, so the curve bends both ways between its terminators.
                 auto* b = TQDXFactory::AddBaseBezier(
                     label, {100000, 60000, 110000, 40000, 130000, 90000, 120000, 80000});
                 b->SetPenWidth(6);
                 return ends(b, TQDXTermType::ttFillSquare, TQDXTermType::ttFillCircle);
             }},
            {"dimension",
             [=] {
                 // The measured points are 1 mm apart, less than the 3 mm pen, so what is drawn
                 // reaches well past them.
                 return pen(3)(
                     TQDXFactory::AddBaseDim(label, 100000, 60000, 101000, 60000, 100500, 62000));
             }},
            {"sector",
             [=] {
                 return pen(8)(TQDXFactory::AddBaseSector(label, 110000, 70000, 10000, 0.5f, 2));
             }},
            {"package",
             [=] {
                 return pen(8)(TQDXFactory::AddBasePackage(label, 100000, 60000, 40000, 30000));
             }},
            {"rich text with a long word",
             [=] {
                 auto* t = TQDXFactory::AddBaseRichText(label, 100000, 60000, 10000, 5000);
                 t->SetText(
                     QStringLiteral("<B>Supercalifragilistic</B> words everywhere and more"));
                 return pen(8)(t);
             }},
        };
    }
};

// Every kind, with thick pens, arrow heads, frames and captions where it has them, at 100 %, 250 %
// and fitted, as made and turned a quarter, selected or not.
TEST_F(EditorItemAreaTest, EveryKindDrawsWithinItsArea) {
    // The folder is deleted with this object. It is declared before the cases and so outlives
    // them, and the picture file stays readable through every redraw.
    const QTemporaryDir pictures;
    const std::vector<TCase> cases = Cases(GreenPicture(pictures, {61, 43}));
    struct TView {
        TQDXZoom zoom;
        TQDXAngle angle;
        bool selected;
    };
    // One item goes through these views in order, and each sets angle, zoom and selection anew, so
    // nothing carries over from the view before. Zoom 250 % comes twice, once upright and
    // selected, once turned and not selected.
    const TView views[] = {
        {TQDXZoom::zm100, TQDXAngle::ag0, false},
        {TQDXZoom::zm250, TQDXAngle::ag0, true},
        {TQDXZoom::zmFitAll, TQDXAngle::ag90, true},
        {TQDXZoom::zm250, TQDXAngle::ag90, false},
    };
    std::set<TQDXItemType> kinds;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The selection is emptied before the items are cleared, so that it does not still hold
        // the last case's item.
        fLabel.ClearSelection(true);
        fLabel.Clear(TQDXClearOpt::cleItems, true);
        TQDXBaseItem* item = c.make();
        kinds.insert(item->ItemType());
        for (const TView& view : views) {
            SCOPED_TRACE(testing::Message()
                         << "zoom " << int(Ord(view.zoom)) << ", turned " << int(Ord(view.angle))
                         << (view.selected ? ", selected" : ""));
            item->SetAngle(view.angle);
            // The values are worked out again after the turn and before the view moves, since the
            // scrolling and the area below depend on the item's new shape.
            item->CalcValues(2);
            fEditor.SetZoom(view.zoom);
            // InkOutside sees only pixels on the surface. An item scrolled out of view would leave
            // no ink there and pass without being tested.
            Surface().EnsureItemVisible(item);
            if (view.selected)
                fLabel.SetSelection(item, TQDXItemState::isSelected);
            else
                fLabel.ClearSelection(true);
            QCoreApplication::processEvents();
            // Sheet() leaves out the grips and marks, so for a selected item too only its own ink
            // is held against the area.
            EXPECT_EQ(InkOutside(*item, Surface().ItemArea(*item)), "");
        }
    }
    // The set counts a type once, so the two polyline cases add one. The total must equal the
    // ordinal of itRichText, and a kind dropped from Cases makes it fall short.
    EXPECT_EQ(kinds.size(), static_cast<size_t>(Ord(TQDXItemType::itRichText)));
}

// Pens a user can type, up to 40 mm, on every kind and on the frames, shadows and mitred corners
// that reach furthest, at 25 % to 400 %: every pixel the item inks lies in its area.
TEST_F(EditorItemAreaTest, EveryPenAtEveryZoomDrawsWithinItsArea) {
    const QTemporaryDir pictures;
    const QString file = GreenPicture(pictures, {61, 43});
    std::vector<TCase> cases = Cases(file);
    TQDXLabelVCL* const label = &fLabel;
    // The shadow is shifted by 6 one way and by -4 the other, so the area must allow for offsets
    // of either sign.
    cases.push_back({"flow shape with a shadow", [=] {
                         auto* f = TQDXFactory::AddBaseFlow(label, 100000, 60000, 30000, 20000,
                                                            TQDXFlowType::ftManualInput);
                         f->SetShadowDX(6);
                         f->SetShadowDY(-4);
                         return f;
                     }});
    cases.push_back({"picture in a rounded frame", [=] {
                         auto* i =
                             TQDXFactory::AddBaseImage(label, 100000, 60000, 30000, 20000, file);
                         i->SetFrame(TQDXFrame::pfRectangle);
                         i->SetRadio(6);
                         return i;
                     }});
    // At (140, 64) mm the edges meet at about 11 degrees, as each runs 4 mm sideways over 40 mm.
    // The sharper the corner, the further its mitre reaches beyond the point, and a wide pen
    // multiplies that.
    cases.push_back({"polygon with sharp corners", [=] {
                         return TQDXFactory::AddBasePolygon(
                             label, {100000, 60000, 140000, 64000, 100000, 68000, 104000, 64000});
                     }});
    const float pens[] = {0.1f, 2, 9, 20, 40};
    const TQDXZoom zooms[] = {TQDXZoom::zm25, TQDXZoom::zm100, TQDXZoom::zm250, TQDXZoom::zm400};
    // The counter runs on from case to case. A case takes 20 steps, five pens by four zooms, and
    // 20 divided by 3 leaves 2, so a pen and zoom selected in one case is not selected in the
    // next.
    int step = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        fLabel.ClearSelection(true);
        fLabel.Clear(TQDXClearOpt::cleItems, true);
        // The item is made once and keeps its shape; each pen width set below replaces the one its
        // recipe gave it.
        TQDXBaseItem* item = c.make();
        for (const float pen : pens) {
            item->SetPenWidth(pen);
            for (const TQDXZoom zoom : zooms) {
                // Turned and selected in turn, so that each pen and zoom meets both.
                const bool turned = step % 2 == 1, selected = step % 3 == 0;
                ++step;
                SCOPED_TRACE(testing::Message()
                             << "pen " << pen << " mm, zoom " << int(Ord(zoom))
                             << (turned ? ", turned" : "") << (selected ? ", selected" : ""));
                item->SetAngle(turned ? TQDXAngle::ag90 : TQDXAngle::ag0);
                // Pen and angle are both set by now, so the values worked out here match what is
                // drawn at this step.
                item->CalcValues(2);
                fEditor.SetZoom(zoom);
                Surface().EnsureItemVisible(item);
                if (selected)
                    fLabel.SetSelection(item, TQDXItemState::isSelected);
                else
                    fLabel.ClearSelection(true);
                QCoreApplication::processEvents();
                EXPECT_EQ(InkOutside(*item, Surface().ItemArea(*item)), "");
            }
        }
    }
}

// Every terminator at both ends of every kind that takes them, with a thin and a wide pen.
TEST_F(EditorItemAreaTest, EveryTerminatorDrawsWithinItsArea) {
    const QTemporaryDir pictures;
    const std::vector<TCase> cases = Cases(GreenPicture(pictures, {61, 43}));
    int kinds = 0;
    for (const TCase& c : cases) {
        fLabel.ClearSelection(true);
        fLabel.Clear(TQDXClearOpt::cleItems, true);
        TQDXBaseItem* item = c.make();
        // Kinds without terminators do not have this interface: the cast gives null and the case
        // is skipped. The pointer refers to the item itself, so it is valid only until the next
        // case clears the label.
        auto* ends = dynamic_cast<IQDXSTerm*>(item);
        if (ends == nullptr) continue;
        ++kinds;
        SCOPED_TRACE(c.what);
        // Goes through the ordinals from ttCircle to ttCross, both included. A terminator whose
        // ordinal lies outside these two is not drawn here.
        for (int16_t type = Ord(TQDXTermType::ttCircle); type <= Ord(TQDXTermType::ttCross);
             ++type) {
            ends->SetFromType(static_cast<TQDXTermType>(type));
            ends->SetToType(static_cast<TQDXTermType>(type));
            for (const float pen : {0.5f, 20.0f}) {
                item->SetPenWidth(pen);
                // Once for each pen is enough, after both terminators and the pen are set: the
                // loop below changes only the view.
                item->CalcValues(2);
                for (const TQDXZoom zoom : {TQDXZoom::zm25, TQDXZoom::zm400}) {
                    SCOPED_TRACE(testing::Message() << "terminator " << type << ", pen " << pen
                                                    << " mm, zoom " << int(Ord(zoom)));
                    fEditor.SetZoom(zoom);
                    Surface().EnsureItemVisible(item);
                    QCoreApplication::processEvents();
                    EXPECT_EQ(InkOutside(*item, Surface().ItemArea(*item)), "");
                }
            }
        }
    }
    // Keeps the test from passing with nothing drawn if the cast stopped matching. It counts
    // cases, not item types, so two cases of one kind count twice.
    EXPECT_GE(kinds, 5);
}

} // namespace
} // namespace qdx::vcl::test
