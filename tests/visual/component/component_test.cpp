/*
 * Tests the label component from outside: which renderer class each creation call makes, which
 * properties it publishes, and whether a stated resolution affects its output. The creation calls
 * are rows of a table, each run on a new label. Render supplies the drawing context for the
 * resolution test, with a pixel density of its own that is independent of the label's.
 */
#include "runtime/core/errors.h"
#include "support/visual/gui.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/render/draw.h"
#include "visual/renderers/arc.h"
#include "visual/renderers/arrow_line.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/bezier.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/datamatrix.h"
#include "visual/renderers/dim.h"
#include "visual/renderers/ellipse.h"
#include "visual/renderers/flow.h"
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

#include <QImage>
#include <QMetaProperty>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

using TSlot = std::function<TQDXBaseItem*(TQDXBaseLabel&)>;

// A null item gives false and a class derived from TRenderer gives true. Each instance is a plain
// function, so it can be stored in the table as it is.
template <class TRenderer> bool IsA(TQDXBaseItem* aItem) {
    return dynamic_cast<TRenderer*>(aItem) != nullptr;
}

// Guards the link between the model's creation calls and the visual classes. A call that is wired
// to the wrong renderer, or that puts the item on another label, fails under its own row name.
TEST(ComponentTest, SlotsWithARendererMakeItOnTheirOwnLabel) {
    // Three points as x, y pairs: (0,0), (10,0) and (10,10). The lambdas that use them capture by
    // reference, which holds because the list outlives the table.
    const std::vector<int64_t> six{0, 0, 10, 0, 10, 10};
    struct TCase {
        const char* name;
        // Takes the base label, so each call goes through the interface of the model and not
        // through the component's own type.
        TSlot slot;
        std::function<bool(TQDXBaseItem*)> isRenderer;
    };
    // Where an item can be made both by its own call and by type number, as with the point, the
    // line, the arrow line and the dimension, both routes have a row, because they are separate
    // calls that must end at the same class.
    const TCase cases[] = {
        {"AddBasePoint", [](TQDXBaseLabel& l) { return l.AddBasePoint(1, 2); },
         [](TQDXBaseItem* i) { return dynamic_cast<TQDXPoint*>(i) != nullptr; }},
        {"AddBaseLine", [](TQDXBaseLabel& l) { return l.AddBaseLine(1, 2, 3, 4); },
         [](TQDXBaseItem* i) { return dynamic_cast<TQDXLine*>(i) != nullptr; }},
        {"point by type",
         [](TQDXBaseLabel& l) { return l.CreateItemOfType(TQDXItemType::itPoint, false); },
         [](TQDXBaseItem* i) { return dynamic_cast<TQDXPoint*>(i) != nullptr; }},
        {"line by type",
         [](TQDXBaseLabel& l) { return l.CreateItemOfType(TQDXItemType::itLine, false); },
         [](TQDXBaseItem* i) { return dynamic_cast<TQDXLine*>(i) != nullptr; }},
        {"AddBasePolyLine", [&](TQDXBaseLabel& l) { return l.AddBasePolyLine(six); },
         IsA<TQDXPolyLine>},
        {"AddBaseBezier", [&](TQDXBaseLabel& l) { return l.AddBaseBezier(six); }, IsA<TQDXBezier>},
        {"AddBasePolygon", [&](TQDXBaseLabel& l) { return l.AddBasePolygon(six); },
         IsA<TQDXPolygon>},
        {"AddBaseArc", [](TQDXBaseLabel& l) { return l.AddBaseArc(0, 0, 5, 0, 1); }, IsA<TQDXArc>},
        {"AddBaseArc through three points",
         [](TQDXBaseLabel& l) { return l.AddBaseArc(0, 0, 5, 5, 10, 0); }, IsA<TQDXArc>},
        {"AddBaseRectangle", [](TQDXBaseLabel& l) { return l.AddBaseRectangle(0, 0, 10, 5); },
         IsA<TQDXRectangle>},
        {"AddBaseCircle", [](TQDXBaseLabel& l) { return l.AddBaseCircle(0, 0, 5); },
         IsA<TQDXCircle>},
        {"AddBaseCircle2P", [](TQDXBaseLabel& l) { return l.AddBaseCircle2P(0, 0, 10, 0); },
         IsA<TQDXCircle>},
        {"AddBaseCircle3P", [](TQDXBaseLabel& l) { return l.AddBaseCircle3P(0, 0, 5, 5, 10, 0); },
         IsA<TQDXCircle>},
        {"AddBaseSector", [](TQDXBaseLabel& l) { return l.AddBaseSector(0, 0, 5, 0, 90); },
         IsA<TQDXSector>},
        {"AddBaseSector2P", [](TQDXBaseLabel& l) { return l.AddBaseSector2P(0, 0, 10, 0, 0, 90); },
         IsA<TQDXSector>},
        {"AddBaseSector3P",
         [](TQDXBaseLabel& l) { return l.AddBaseSector3P(0, 0, 5, 5, 10, 0, 0, 90); },
         IsA<TQDXSector>},
        {"AddBaseEllipse", [](TQDXBaseLabel& l) { return l.AddBaseEllipse(0, 0, 5, 3); },
         IsA<TQDXEllipse>},
        {"AddBaseBarcode",
         [](TQDXBaseLabel& l) { return l.AddBaseBarcode(0, 0, "123456", TQDXBarType::btCODE39); },
         IsA<TQDXBarcode>},
        {"AddBasePDF417", [](TQDXBaseLabel& l) { return l.AddBasePDF417(0, 0, "PDF417"); },
         IsA<TQDXPDF417>},
        {"AddBaseDataMatrix",
         [](TQDXBaseLabel& l) { return l.AddBaseDataMatrix(0, 0, "DataMatrix"); },
         IsA<TQDXDataMatrix>},
        {"AddBaseQRCode",
         [](TQDXBaseLabel& l) { return l.AddBaseQRCode(0, 0, QStringLiteral("QRCode")); },
         IsA<TQDXQRCode>},
        {"AddBaseText", [](TQDXBaseLabel& l) { return l.AddBaseText(0, 0); }, IsA<TQDXText>},
        {"AddBaseParagraph", [](TQDXBaseLabel& l) { return l.AddBaseParagraph(0, 0, 10, 5); },
         IsA<TQDXParagraph>},
        {"AddBaseRichText", [](TQDXBaseLabel& l) { return l.AddBaseRichText(0, 0, 10, 5); },
         IsA<TQDXRichText>},
        {"AddBaseLevel", [](TQDXBaseLabel& l) { return l.AddBaseLevel(0, 0, 5); }, IsA<TQDXLevel>},
        {"AddBaseRank", [](TQDXBaseLabel& l) { return l.AddBaseRank(0, 0, 10, 5); }, IsA<TQDXRank>},
        {"AddBaseNutriScore", [](TQDXBaseLabel& l) { return l.AddBaseNutriScore(0, 0, 10, 5); },
         IsA<TQDXNutriScore>},
        {"AddBasePackage", [](TQDXBaseLabel& l) { return l.AddBasePackage(0, 0, 60000, 40000); },
         IsA<TQDXPackage>},
        {"AddBaseArrowLine", [](TQDXBaseLabel& l) { return l.AddBaseArrowLine(0, 0, 10, 5); },
         IsA<TQDXArrowLine>},
        {"arrow line by type",
         [](TQDXBaseLabel& l) { return l.CreateItemOfType(TQDXItemType::itArrowLine, false); },
         IsA<TQDXArrowLine>},
        {"AddBaseDim", [](TQDXBaseLabel& l) { return l.AddBaseDim(0, 0, 10000, 0, 5000, 5000); },
         IsA<TQDXDim>},
        {"AddBaseDimAngle",
         [](TQDXBaseLabel& l) {
             // The two lines run along the x and the y axis and meet at the origin, with the
             // placement between them. They must not be parallel, since parallel lines make no
             // dimension and the call would return null.
             return l.AddBaseDimAngle(0, 0, 10000, 0, 0, 0, 0, 10000, 5000, 5000);
         },
         IsA<TQDXDim>},
        {"AddBaseDimRadial1", [](TQDXBaseLabel& l) { return l.AddBaseDimRadial1(0, 0, 5000, 1); },
         IsA<TQDXDim>},
        {"AddBaseDimRadial2", [](TQDXBaseLabel& l) { return l.AddBaseDimRadial2(0, 0, 5000, 1); },
         IsA<TQDXDim>},
        {"AddBaseDimDiameter1",
         [](TQDXBaseLabel& l) { return l.AddBaseDimDiameter1(0, 0, 5000, 1); }, IsA<TQDXDim>},
        {"AddBaseDimDiameter2",
         [](TQDXBaseLabel& l) { return l.AddBaseDimDiameter2(0, 0, 5000, 1); }, IsA<TQDXDim>},
        {"AddBasePolyText", [](TQDXBaseLabel& l) { return l.AddBasePolyText(0, 0); },
         IsA<TQDXPolyText>},
        {"dimension by type",
         [](TQDXBaseLabel& l) { return l.CreateItemOfType(TQDXItemType::itDim, false); },
         IsA<TQDXDim>},
        {"AddBaseFlow",
         [](TQDXBaseLabel& l) { return l.AddBaseFlow(0, 0, 10, 5, TQDXFlowType::ftDecision); },
         IsA<TQDXFlow>},
        {"AddBaseLink",
         [](TQDXBaseLabel& l) { return l.AddBaseLink(1, 2, 7, 15, TQDLinkType::ltDirLine); },
         IsA<TQDXLink>},
        {"AddBasePolyLink",
         [](TQDXBaseLabel& l) {
             return l.AddBasePolyLink(1, 2, 7, 15, TQDLinkType::ltPolyline, {0, 0});
         },
         IsA<TQDXLink>},
        {"AddBaseTable", [](TQDXBaseLabel& l) { return l.AddBaseTable(0, 0, 10, 5); },
         IsA<TQDXTable>},
        {"AddBaseSymbol", [](TQDXBaseLabel& l) { return l.AddBaseSymbol(0, 0); }, IsA<TQDXSymbol>},
    };
    for (const TCase& c : cases) {
        // New labels for each row, so that the made item is the first one and nothing carries over
        // from the row before. The second label is never passed to the call and shows that nothing
        // was registered elsewhere.
        TQDXLabelVCL label, other;
        TQDXBaseItem* item = c.slot(label);
        EXPECT_TRUE(c.isRenderer(item)) << c.name;
        EXPECT_EQ(item->QDXLab(), &label) << c.name;
        // Items are numbered from 1. This also holds for the rows that create by type number, so
        // CreateItemOfType adds the item to the label as well as making it.
        EXPECT_EQ(label.GetItem(1), item) << c.name;
        EXPECT_EQ(other.GetItemsCount(), 0) << c.name;
    }
}

TEST(ComponentTest, AnUndefinedKindMakesNothing) {
    TQDXLabelVCL label;
    // An undefined type is answered with null and not with an exception, so a caller that passes
    // on a type it has read has to check the result.
    EXPECT_EQ(label.CreateItemOfType(TQDXItemType::itUndefined, false), nullptr);
}

TEST(ComponentTest, PublishesItsPropertiesInOrder) {
    const QMetaObject& meta = TQDXLabelVCL::staticMetaObject;
    QStringList names;
    // Qt numbers inherited properties first, and propertyCount includes them. Starting at the base
    // class's count therefore skips what TQDXSharedVCL already publishes and lists only what the
    // label class adds, in the order of declaration. Adding or moving a property changes this
    // list.
    for (int i = TQDXSharedVCL::staticMetaObject.propertyCount(); i < meta.propertyCount(); ++i)
        names.append(QString::fromLatin1(meta.property(i).name()));
    EXPECT_EQ(names, (QStringList{"Measure", "Mapping", "BackSurf", "Settings", "Options", "Data",
                                  "Units", "LayerZOrder", "LanguageFileName", "Editable",
                                  "ImageFolder", "OpenImgFolder", "LibraryFolder", "EditorMode"}));

    TQDXLabelVCL label;
    EXPECT_TRUE(label.property("Editable").toBool());
    // setProperty returns true only for a declared property; for an unknown name Qt would add a
    // dynamic one and return false. Reading back through the getter then shows that the value
    // reached the label itself.
    EXPECT_TRUE(label.setProperty("ImageFolder", QStringLiteral("img")));
    EXPECT_EQ(label.ImageFolder(), QStringLiteral("img"));
}

// Draws one item on a white square through a context built here from nothing but constants. At 254
// dpi a millimetre is 10 pixels, so the 300 pixels cover 30 mm, enough for the line used below,
// which ends at (25, 20) mm.
QImage Render(TQDXBaseItem& aItem, TQDXDrawState aState) {
    QImage image(300, 300, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TQDXDraw drw;
    // The resolution and the scale go in before the dash lengths and the matrix, because those two
    // calls are given no resolution of their own.
    drw.SetDpix(254);
    drw.SetDpiy(254);
    drw.SetDrawScale(1);
    drw.SetDashLengths();
    drw.ResetMatrix(aState);
    // Printing and drawing take their painter from different fields, so the one that belongs to
    // the state has to be set before the item is called.
    if (aState == TQDXDrawState::dsPrint) {
        drw.aG = &painter;
        aItem.Print(drw);
    } else {
        drw.kC = &painter;
        aItem.Draw(drw);
    }
    return image;
}

TEST(ComponentTest, ResolutionChangesNothingDrawnOrPrinted) {
    test::UseGui();
    TQDXLabelVCL label;
    TQDXBaseItem* line = label.AddBaseLine(1000, 1000, 25000, 20000);
    line->SetPenWidth(0.5f);
    // Both references are rendered before any resolution is changed; the later images must equal
    // them pixel by pixel.
    const QImage drawn = Render(*line, TQDXDrawState::dsPreview);
    const QImage printed = Render(*line, TQDXDrawState::dsPrint);
    // Compared with an empty page first, since two blank images would also be equal and the test
    // would then pass without anything having been drawn.
    QImage blank(drawn.size(), drawn.format());
    blank.fill(Qt::white);
    ASSERT_NE(drawn, blank);
    ASSERT_NE(printed, blank);
    // The label and the factory each take a resolution, so both are changed. The context in Render
    // keeps its 254 dpi, so a difference could only come from an item that uses one of these two
    // values.
    label.SetDPI(600, 300);
    TQDXFactory::SetDPI(600, 300);
    EXPECT_EQ(Render(*line, TQDXDrawState::dsPreview), drawn);
    EXPECT_EQ(Render(*line, TQDXDrawState::dsPrint), printed);
    // The factory's resolution is static and would carry over into later tests of the same
    // program. The checks above do not stop the test when they fail, so this line is still
    // reached.
    TQDXFactory::SetDPI(96, 96);
}

} // namespace
} // namespace qdx::vcl
