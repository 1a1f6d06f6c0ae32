// Every kind the tool bar makes prints and exports the same pixels whatever was drawn before it
// on the same target: each kind in turn before it, as made and with a wide dashed pen, a fill and
// a quarter turn. The print and export passes are set up as their threads set them up.

#include "support/visual/gui.h"
#include "support/visual/item_predecessors.h"
#include "support/visual/kinds_made.h"

#include "runtime/model/base_item.h"
#include "runtime/symbols/lib_symbol.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/export/export_page.h"
#include "visual/print/print_pages.h"
#include "visual/render/draw.h"
#include "visual/renderers/image.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// Unity batches share anonymous namespaces: this file's names stay in one of its own.
namespace qdx::vcl::item_order {
namespace {

using qdx::test::KindParamName;
using qdx::test::KindsMade;
using qdx::test::TKindMade;

int DifferingPixels(const QImage& aOne, const QImage& aOther) {
    int count = 0;
    for (int y = 0; y < aOne.height(); ++y)
        for (int x = 0; x < aOne.width(); ++x)
            count += aOne.pixel(x, y) != aOther.pixel(x, y) ? 1 : 0;
    return count;
}

constexpr int32_t kDpi = 100;
// The item's square; what came before it is drawn two squares to its right.
constexpr int kSide = 320;
constexpr int kApart = 2 * kSide;

enum class TTarget { tPrint, tExport };

const char* Named(TTarget aTarget) {
    return aTarget == TTarget::tPrint ? "printed" : "exported";
}

struct TBefore {
    std::string fName;
    std::unique_ptr<TQDXLabelVCL> fLabel;
};

class ItemOrderTest : public testing::TestWithParam<size_t> {
protected:
    static void SetUpTestSuite() {
        qdx::test::UseGui();
        for (const qdx::test::TPredecessor& before : qdx::test::Predecessors())
            for (const bool restyled : {false, true}) {
                auto label = std::make_unique<TQDXLabelVCL>();
                before.fMake(*label);
                if (restyled) qdx::test::Restyle(*label, 1);
                label->CalcPending();
                fBefore.push_back({before.fName + (restyled ? " restyled" : ""), std::move(label)});
            }
    }
    static void TearDownTestSuite() { fBefore.clear(); }

    // One pass of aTarget: the items of aBefore, when given, kApart pixels to the right, then
    // those of aLabel; the item's square of the page, or with aItemSquare false the square of
    // what came before.
    static QImage Pass(TTarget aTarget, TQDXLabelVCL& aLabel, TQDXLabelVCL* aBefore,
                       bool aItemSquare = true) {
        QImage page(kApart + kSide, kSide, QImage::Format_ARGB32_Premultiplied);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            TQDXDraw draw;
            const bool print = aTarget == TTarget::tPrint;
            if (print) {
                SetupPrintDraw(draw, painter, {kDpi, kDpi, page.width(), page.height()}, aLabel);
            } else {
                TQDXExportPage sheet;
                sheet.dpi = kDpi;
                sheet.size = page.size();
                SetupExportDraw(draw, painter, sheet, aLabel, 0.0f);
            }
            const auto drawAll = [&](TQDXLabelVCL& aItems) {
                for (int32_t i = 1; i <= aItems.GetItemsCount(); ++i) {
                    TQDXBaseItem* item = aItems.GetItem(i);
                    if (print)
                        item->PrintElement(draw);
                    else
                        item->DrawElement(draw);
                }
            };
            if (aBefore != nullptr) {
                draw.SetDX(print ? kApart : 0);
                draw.SetDSX(print ? 0.0f : float(kApart));
                drawAll(*aBefore);
                draw.SetDX(0);
                draw.SetDSX(0);
            }
            drawAll(aLabel);
        }
        return page.copy(aItemSquare ? 0 : kApart, 0, kSide, kSide);
    }

    static std::vector<TBefore> fBefore;
};

std::vector<TBefore> ItemOrderTest::fBefore;

TEST_P(ItemOrderTest, DrawsTheSamePixelsWhateverCameBeforeIt) {
    const TKindMade& kind = KindsMade()[GetParam()];
    TQDXLabelVCL label;
    kind.fMake(label);
    label.CalcPending();
    for (const TTarget target : {TTarget::tPrint, TTarget::tExport}) {
        const QImage alone = Pass(target, label, nullptr);
        for (const TBefore& before : fBefore) {
            const QImage after = Pass(target, label, before.fLabel.get());
            EXPECT_EQ(after, alone)
                << kind.fName << " " << Named(target) << " after " << before.fName << ": "
                << DifferingPixels(after, alone) << " pixels differ";
        }
    }
}

// A picture with pixels, cropped to a circle under a clip of its own and turned, after every
// predecessor: the kinds made give a picture without a file, which draws nothing.
TEST_F(ItemOrderTest, APictureDrawsTheSamePixelsWhateverCameBeforeIt) {
    QImage pixels(40, 30, QImage::Format_RGB32);
    pixels.fill(QColor(40, 160, 90));
    QPainter(&pixels).fillRect(0, 0, 20, 15, QColor(200, 40, 40));
    QBuffer png;
    png.open(QIODevice::ReadWrite);
    ASSERT_TRUE(pixels.save(&png, "PNG"));
    TQDXLabelVCL label;
    TQDXImage* picture = TQDXFactory::AddBaseImage(&label, 10000, 10000, 40000, 30000, QString());
    picture->LoadStream(png);
    picture->SetFrame(TQDXFrame::pfCropCircle);
    picture->SetAngle(TQDXAngle::ag90);
    label.CalcPending();
    for (const TTarget target : {TTarget::tPrint, TTarget::tExport}) {
        const QImage alone = Pass(target, label, nullptr);
        QImage white(alone.size(), alone.format());
        white.fill(Qt::white);
        ASSERT_NE(alone, white) << Named(target);
        for (const TBefore& before : fBefore) {
            const QImage after = Pass(target, label, before.fLabel.get());
            EXPECT_EQ(after, alone) << Named(target) << " after " << before.fName << ": "
                                    << DifferingPixels(after, alone) << " pixels differ";
        }
    }
}

// What a painter holds besides its pen, brush and anti-aliasing, which the paint sets for each
// drawing.
struct TPainterHeld {
    QTransform fTransform;
    bool fClipping = false;
    QRectF fClip;
    QFont fFont;
    QPainter::RenderHints fHints;
    QPainter::CompositionMode fMode = QPainter::CompositionMode_SourceOver;
    qreal fOpacity = 1;
    QPoint fBrushOrigin;
    Qt::BGMode fBackgroundMode = Qt::TransparentMode;

    explicit TPainterHeld(const QPainter& aPainter)
        : fTransform(aPainter.worldTransform()), fClipping(aPainter.hasClipping()),
          fClip(aPainter.clipBoundingRect()), fFont(aPainter.font()),
          fHints(aPainter.renderHints() & ~QPainter::Antialiasing),
          fMode(aPainter.compositionMode()), fOpacity(aPainter.opacity()),
          fBrushOrigin(aPainter.brushOrigin()), fBackgroundMode(aPainter.backgroundMode()) {}
    bool operator==(const TPainterHeld&) const = default;
};

// Each kind, restyled, leaves the painter's transform, clip, font, hints and modes as it found
// them on both targets: the next item draws under what the pass set up.
TEST_F(ItemOrderTest, EveryKindPutsBackThePainterStateItChanges) {
    for (const TBefore& before : fBefore) {
        for (const TTarget target : {TTarget::tPrint, TTarget::tExport}) {
            QImage page(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&page);
            painter.setClipRect(QRect(0, 0, kSide, kSide));
            TQDXDraw draw;
            TQDXLabelVCL& items = *before.fLabel;
            if (target == TTarget::tPrint) {
                SetupPrintDraw(draw, painter, {kDpi, kDpi, kSide, kSide}, items);
            } else {
                TQDXExportPage sheet;
                sheet.dpi = kDpi;
                sheet.size = page.size();
                SetupExportDraw(draw, painter, sheet, items, 0.0f);
            }
            const TPainterHeld start(painter);
            for (int32_t i = 1; i <= items.GetItemsCount(); ++i) {
                TQDXBaseItem* item = items.GetItem(i);
                if (target == TTarget::tPrint)
                    item->PrintElement(draw);
                else
                    item->DrawElement(draw);
                EXPECT_TRUE(TPainterHeld(painter) == start)
                    << before.fName << " " << Named(target) << ", item " << i;
            }
        }
    }
}

// The predecessors reach the page: each but the picture without a file leaves ink in its square
// when printed or exported.
TEST_F(ItemOrderTest, EachPredecessorButAnEmptyPictureDrawsSomething) {
    TQDXLabelVCL empty;
    std::vector<std::string> blank;
    for (const TBefore& before : fBefore) {
        bool inked = false;
        for (const TTarget target : {TTarget::tPrint, TTarget::tExport}) {
            const QImage page = Pass(target, empty, before.fLabel.get(), false);
            QImage white(page.size(), page.format());
            white.fill(Qt::white);
            inked = inked || page != white;
        }
        if (!inked) blank.push_back(before.fName);
    }
    EXPECT_EQ(blank, (std::vector<std::string>{"picture", "picture restyled"}));
}

// A placed symbol's elements print and export as they would first: a dashed ellipse drawn after a
// short line that ends flat, apart from it, comes out as the one drawn before the line.
TEST_F(ItemOrderTest, ASymbolsElementsDrawAlikeInEitherOrder) {
    const auto placed = [](TQDXLabelVCL& aLabel, bool aLineFirst) {
        auto symbol = TQDXLibSymbol::AddSymbol(QStringLiteral("Order"), QStringLiteral("Tests"),
                                               QString(), TQDXUnits::unMM, 0, 0);
        symbol->LineWidth(1);
        const auto line = [&] { symbol->Line(-10, -5, -8.5f, -5); };
        if (aLineFirst) line();
        symbol->LineType(TQDLineType::ii21).Ellipse(0, 0, 10, 5).LineType(TQDLineType::iiSolid);
        if (!aLineFirst) line();
        aLabel.AddSymbol(symbol.release(), true);
        TQDXFactory::AddBaseSymbol(&aLabel, 30000, 30000);
        aLabel.CalcPending();
    };
    TQDXLabelVCL ellipseFirst, lineFirst;
    placed(ellipseFirst, false);
    placed(lineFirst, true);
    for (const TTarget target : {TTarget::tPrint, TTarget::tExport}) {
        const QImage first = Pass(target, ellipseFirst, nullptr);
        const QImage after = Pass(target, lineFirst, nullptr);
        QImage white(first.size(), first.format());
        white.fill(Qt::white);
        ASSERT_NE(first, white) << Named(target);
        EXPECT_EQ(after, first) << Named(target) << ": " << DifferingPixels(after, first)
                                << " pixels differ";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ItemOrderTest, testing::Range(size_t{0}, KindsMade().size()),
                         [](const testing::TestParamInfo<size_t>& aInfo) {
                             return KindParamName(aInfo.param);
                         });

} // namespace
} // namespace qdx::vcl::item_order
