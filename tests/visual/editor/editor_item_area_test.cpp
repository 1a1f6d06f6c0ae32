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

class EditorItemAreaTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Small enough to draw often, large enough for an item at 250 %.
        fEditor.resize(560, 420);
        fLabel.Measure()->SetLabelSizeMM(240, 160);
        fEditor.SetKestro(&fLabel);
        fEditor.Grid()->SetStyle(TQDXGridDraw::gdNone);
        QCoreApplication::processEvents();
    }
    // The sheet below the grips and marks, drawn afresh.
    QImage Sheet() {
        QImage image(Surface().size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        Surface().DrawSheet(painter, Surface().rect());
        return image;
    }
    // The pixels aItem colours outside aArea: the sheet drawn with it and with it hidden.
    std::string InkOutside(TQDXBaseItem& aItem, const QRect& aArea) {
        const QImage with = Sheet();
        const TQDLayerOpts options = aItem.Options();
        TQDLayerOpts hidden = options;
        hidden.Exclude(TQDLayerOp::lopVisible);
        aItem.SetOptions(hidden);
        const QImage without = Sheet();
        aItem.SetOptions(options);
        int count = 0;
        QRect box;
        const size_t row = static_cast<size_t>(with.bytesPerLine());
        for (int y = 0; y < with.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(with.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(without.constScanLine(y));
            if (std::memcmp(a, b, row) == 0) continue;
            for (int x = 0; x < with.width(); ++x)
                if (a[x] != b[x] && !aArea.contains(x, y)) {
                    ++count;
                    box |= QRect(x, y, 1, 1);
                }
        }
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
};

// Every kind, with thick pens, arrow heads, frames and captions where it has them, at 100 %, 250 %
// and fitted, as made and turned a quarter, selected or not.
TEST_F(EditorItemAreaTest, EveryKindDrawsWithinItsArea) {
    const QTemporaryDir pictures;
    const QString file = GreenPicture(pictures, {61, 43});
    // A symbol with a thick pen and a text far wider than its drawing, at the text's anchor.
    auto symbol = TQDXLibSymbol::AddSymbol(QStringLiteral("S"), {}, {}, TQDXUnits::unMM, 0, 0);
    symbol->LineWidth(4).Rectangle(-5, -5, 5, 5, 0).Line(-5, 0, 5, 0);
    symbol->FontHeight(6).FontScale(2).Text(5, 5, QStringLiteral("Valve with a long name"),
                                            TQDXHorzAlign::haLeft, TQDXVertAlign::vaTop, 30);
    fLabel.AddSymbol(symbol.release(), true);

    TQDXLabelVCL& l = fLabel;
    const auto pen = [](float aPen) {
        return [aPen](TQDXBaseItem* aItem) {
            aItem->SetPenWidth(aPen);
            return aItem;
        };
    };
    const auto ends = [](auto* aItem, TQDXTermType aFrom, TQDXTermType aTo) {
        aItem->SetFromType(aFrom);
        aItem->SetToType(aTo);
        aItem->SetSizeFrom(12);
        aItem->SetSizeTo(15);
        return aItem;
    };
    const std::vector<int64_t> chain = {100000, 60000, 130000, 64000, 104000, 90000};
    struct TCase {
        const char* what;
        std::function<TQDXBaseItem*()> make;
    };
    const TCase cases[] = {
        {"point", [&] { return pen(6)(TQDXFactory::AddBasePoint(&l, 110000, 70000)); }},
        {"line",
         [&] { return pen(8)(TQDXFactory::AddBaseLine(&l, 100000, 60000, 130000, 70000)); }},
        {"arrow line with a caption",
         [&] {
             auto* a = TQDXFactory::AddBaseArrowLine(&l, 100000, 60000, 104000, 62000);
             a->SetFontHeight(8);
             a->SetText(QStringLiteral("A caption far longer than the line"));
             a->SetPenWidth(4);
             return ends(a, TQDXTermType::ttFillArrow, TQDXTermType::ttRhombus);
         }},
        {"polyline", [&] { return pen(8)(TQDXFactory::AddBasePolyLine(&l, chain)); }},
        {"polyline with arrow heads",
         [&] {
             auto* p =
                 TQDXFactory::AddBasePolyLine(&l, {100000, 60000, 103000, 61000, 104000, 63000});
             return ends(p, TQDXTermType::ttFillArrow, TQDXTermType::ttCircle);
         }},
        {"arc with arrow heads",
         [&] {
             auto* a = TQDXFactory::AddBaseArc(&l, 100000, 80000, 120000, 60000, 140000, 80000);
             a->SetPenWidth(6);
             return ends(a, TQDXTermType::ttFillArrow, TQDXTermType::ttCross);
         }},
        {"rectangle",
         [&] { return pen(8)(TQDXFactory::AddBaseRectangle(&l, 100000, 60000, 30000, 20000)); }},
        {"triangle", [&] { return pen(10)(TQDXFactory::AddBasePolygon(&l, chain)); }},
        {"circle", [&] { return pen(8)(TQDXFactory::AddBaseCircle(&l, 110000, 70000, 10000)); }},
        {"ellipse",
         [&] { return pen(8)(TQDXFactory::AddBaseEllipse(&l, 110000, 70000, 20000, 10000)); }},
        {"italic text",
         [&] {
             auto* t = TQDXFactory::AddBaseText(&l, 110000, 70000);
             t->SetFontHeight(14);
             t->SetItalic(true);
             t->SetPenWidth(8);
             t->SetText(QStringLiteral("fff jjj WWW"));
             return t;
         }},
        {"paragraph with a long word",
         [&] {
             auto* t = TQDXFactory::AddBaseParagraph(&l, 100000, 60000, 10000, 5000);
             t->SetFontHeight(8);
             t->SetPenWidth(8);
             t->SetText(QStringLiteral("Supercalifragilistic words everywhere and more"));
             return t;
         }},
        {"EAN-13 with its text",
         [&] {
             auto* b = TQDXFactory::AddBaseBarcode(&l, 100000, 60000, "590123412345",
                                                   TQDXBarType::btEAN13);
             b->SetFontHeight(9);
             return pen(8)(b);
         }},
        {"PDF417",
         [&] { return pen(8)(TQDXFactory::AddBasePDF417(&l, 100000, 60000, "Ship 42")); }},
        {"Data Matrix",
         [&] { return pen(8)(TQDXFactory::AddBaseDataMatrix(&l, 100000, 60000, "Ship 42")); }},
        {"QR Code",
         [&] {
             return pen(8)(
                 TQDXFactory::AddBaseQRCode(&l, 100000, 60000, QStringLiteral("Ship 42")));
         }},
        {"picture in a round frame",
         [&] {
             auto* i = TQDXFactory::AddBaseImage(&l, 100000, 60000, 30000, 20000, file);
             i->SetFrame(TQDXFrame::pfCircle);
             return pen(8)(i);
         }},
        {"flow shape with a long word",
         [&] {
             auto* f = TQDXFactory::AddBaseFlow(&l, 100000, 60000, 30000, 20000,
                                                TQDXFlowType::ftDecision);
             f->SetFontHeight(8);
             f->SetText(QStringLiteral("Supercalifragilistic"));
             return pen(8)(f);
         }},
        {"link with arrow heads",
         [&] {
             auto* a =
                 TQDXFactory::AddBaseFlow(&l, 60000, 40000, 20000, 10000, TQDXFlowType::ftProcess);
             auto* b = TQDXFactory::AddBaseFlow(&l, 150000, 100000, 20000, 10000,
                                                TQDXFlowType::ftProcess);
             auto* k = TQDXFactory::AddBaseLink(&l, a->InID(), b->InID(), 2, 4,
                                                TQDLinkType::ltLeftRightTopBottom);
             k->SetFromType(TQDXTermType::ttFillArrow);
             k->SetToType(TQDXTermType::ttFillArrow);
             return pen(8)(k);
         }},
        {"table with a long title",
         [&] {
             auto* t = TQDXFactory::AddBaseTable(&l, 100000, 60000, 10000, 10000);
             t->Title()->SetVisible(true);
             t->Title()->SetHeight(8);
             t->Title()->SetText(QStringLiteral("A title far longer than the table"));
             return pen(8)(t);
         }},
        {"poly text",
         [&] {
             auto* p = TQDXFactory::AddBasePolyText(&l, 100000, 60000);
             for (const char* text : {"Lot ", "42"})
                 p->AddElement(QString::fromLatin1(text), QString())->SetFontHeight(6);
             p->CalcValues(2);
             return pen(8)(p);
         }},
        {"rank", [&] { return pen(8)(TQDXFactory::AddBaseRank(&l, 100000, 60000, 50000, 10000)); }},
        {"Nutri-Score with its title",
         [&] {
             auto* n = TQDXFactory::AddBaseNutriScore(&l, 100000, 60000, 40000, 20000);
             n->SetShowTitle(true);
             return pen(8)(n);
         }},
        {"level with a long caption",
         [&] {
             auto* v = TQDXFactory::AddBaseLevel(&l, 110000, 70000, 5000);
             v->SetFontHeight(12);
             v->SetText(QStringLiteral("Tank with a long name"));
             return pen(8)(v);
         }},
        {"symbol", [&] { return TQDXFactory::AddBaseSymbol(&l, 110000, 70000); }},
        {"Bezier curve with arrow heads",
         [&] {
             auto* b = TQDXFactory::AddBaseBezier(
                 &l, {100000, 60000, 110000, 40000, 130000, 90000, 120000, 80000});
             b->SetPenWidth(6);
             return ends(b, TQDXTermType::ttFillSquare, TQDXTermType::ttFillCircle);
         }},
        {"dimension",
         [&] {
             return pen(3)(
                 TQDXFactory::AddBaseDim(&l, 100000, 60000, 101000, 60000, 100500, 62000));
         }},
        {"sector",
         [&] { return pen(8)(TQDXFactory::AddBaseSector(&l, 110000, 70000, 10000, 0.5f, 2)); }},
        {"package",
         [&] { return pen(8)(TQDXFactory::AddBasePackage(&l, 100000, 60000, 40000, 30000)); }},
        {"rich text with a long word",
         [&] {
             auto* t = TQDXFactory::AddBaseRichText(&l, 100000, 60000, 10000, 5000);
             t->SetText(QStringLiteral("<B>Supercalifragilistic</B> words everywhere and more"));
             return pen(8)(t);
         }},
    };
    struct TView {
        TQDXZoom zoom;
        TQDXAngle angle;
        bool selected;
    };
    const TView views[] = {
        {TQDXZoom::zm100, TQDXAngle::ag0, false},
        {TQDXZoom::zm250, TQDXAngle::ag0, true},
        {TQDXZoom::zmFitAll, TQDXAngle::ag90, true},
        {TQDXZoom::zm250, TQDXAngle::ag90, false},
    };
    std::set<TQDXItemType> kinds;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        fLabel.ClearSelection(true);
        fLabel.Clear(TQDXClearOpt::cleItems, true);
        TQDXBaseItem* item = c.make();
        kinds.insert(item->ItemType());
        for (const TView& view : views) {
            SCOPED_TRACE(testing::Message()
                         << "zoom " << int(Ord(view.zoom)) << ", turned " << int(Ord(view.angle))
                         << (view.selected ? ", selected" : ""));
            item->SetAngle(view.angle);
            item->CalcValues(2);
            fEditor.SetZoom(view.zoom);
            Surface().EnsureItemVisible(item);
            if (view.selected)
                fLabel.SetSelection(item, TQDXItemState::isSelected);
            else
                fLabel.ClearSelection(true);
            QCoreApplication::processEvents();
            EXPECT_EQ(InkOutside(*item, Surface().ItemArea(*item)), "");
        }
    }
    EXPECT_EQ(kinds.size(), static_cast<size_t>(Ord(TQDXItemType::itRichText)));
}

} // namespace
} // namespace qdx::vcl::test
