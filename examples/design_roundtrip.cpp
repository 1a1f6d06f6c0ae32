// A host program: builds a design in code, saves it as ".eti" and ".json", reads both files
// back into new labels, checks that they hold the same document, and writes the items' SVG
// elements into one SVG file.
//
//   design_roundtrip [output folder]     (default: example-output)

#include "runtime/core/errors.h"
#include "runtime/data/data.h"
#include "runtime/items/flow.h"
#include "runtime/items/headless_items.h"
#include "runtime/items/line.h"
#include "runtime/items/link.h"
#include "runtime/items/rectangle.h"
#include "runtime/model/counter.h"
#include "runtime/model/label.h"
#include "runtime/model/layer.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>

using namespace qdx;

namespace {

// The renderer classes of a host draw on a screen or a printer; this program only stores and
// exports, so its kinds draw nothing.
using TLine = THeadless<TQDXBaseLine>;
using TRectangle = THeadless<TQDXBaseRectangle>;
using TFlow = THeadless<TQDXBaseFlow>;
using TLink = THeadless<TQDXBaseLink>;

// Declared to return an item although it always throws, so the item methods can return its call
// and the void ones can just make it. The text starts with aWhat: "Polygon is not available in
// this program". main catches EQDXError and ends with 1.
[[noreturn]] TQDXBaseItem* NotHere(const char* aWhat) {
    throw EQDXError(QStringLiteral("%1 is not available in this program").arg(aWhat));
}

// The label a host supplies: it creates the kinds it has and reads and writes files.
class TExampleLabel : public TQDXBaseLabel {
public:
    TQDXBaseItem* CreateItemOfType(TQDXItemType aType, bool aPreview) override {
        return CreateHeadlessItem(this, aType, aPreview);
    }

    TQDXBaseItem* AddBaseLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override {
        // Both ends are set before UpdateBounds, which has to work from the final points. The item
        // goes on the active layer; a caller that wants another layer moves it afterwards, as
        // BuildDesign does with its rule.
        auto* line = new TLine(this, GetActiveLayer(), false);
        line->SetBase(1, x1, y1);
        line->SetBase(2, x2, y2);
        line->UpdateBounds();
        return line;
    }
    TQDXBaseItem* AddBaseRectangle(int64_t x, int64_t y, int64_t w, int64_t h) override {
        auto* rectangle = new TRectangle(this, GetActiveLayer(), false);
        rectangle->SetBase(1, x, y);
        // Point 2 is the opposite corner, not the size: x 1000 with w 88000 gives 89000.
        rectangle->SetBase(2, x + w, y + h);
        rectangle->UpdateBounds();
        return rectangle;
    }
    void CreateElementFromStream(const QByteArray&) override { NotHere("Undo of deletions"); }
    void LoadFromFile(const QString& aFileName) override { LoadDocumentFile(aFileName); }
    void SaveToFile(const QString& aFileName, TQDXExt aFormat) override {
        SaveDocumentFile(aFileName, aFormat);
    }
    void ResetPrinter() override {}

    // Everything else needs the visual library.
    using P = std::vector<int64_t>;
    // A refusal is an exception and not a null item, so a caller cannot go on with an item that
    // was never created.
    TQDXBaseItem* AddBaseText(int64_t, int64_t) override { return NotHere("Text"); }
    TQDXBaseItem* AddBaseParagraph(int64_t, int64_t, int64_t, int64_t) override {
        return NotHere("Paragraph");
    }
    TQDXBaseItem* AddBaseRichText(int64_t, int64_t, int64_t, int64_t) override {
        return NotHere("Rich text");
    }
    TQDXBaseItem* AddBasePoint(int64_t, int64_t) override { return NotHere("Point"); }
    TQDXBaseItem* AddBaseArrowLine(int64_t, int64_t, int64_t, int64_t) override {
        return NotHere("Arrow line");
    }
    TQDXBaseItem* AddBasePolyLine(const P&) override { return NotHere("Polyline"); }
    TQDXBaseItem* AddBaseBezier(const P&) override { return NotHere("Bezier"); }
    TQDXBaseItem* AddBaseArc(int64_t, int64_t, int64_t, float, float) override {
        return NotHere("Arc");
    }
    TQDXBaseItem* AddBaseArc(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t) override {
        return NotHere("Arc");
    }
    TQDXBaseItem* AddBasePackage(int64_t, int64_t, int64_t, int64_t) override {
        return NotHere("Package");
    }
    TQDXBaseItem* AddBasePolygon(const P&) override { return NotHere("Polygon"); }
    TQDXBaseItem* AddBaseCircle(int64_t, int64_t, int64_t) override { return NotHere("Circle"); }
    TQDXBaseItem* AddBaseCircle2P(int64_t, int64_t, int64_t, int64_t) override {
        return NotHere("Circle");
    }
    TQDXBaseItem* AddBaseCircle3P(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t) override {
        return NotHere("Circle");
    }
    TQDXBaseItem* AddBaseSector(int64_t, int64_t, int64_t, float, float) override {
        return NotHere("Sector");
    }
    TQDXBaseItem* AddBaseSector2P(int64_t, int64_t, int64_t, int64_t, float, float) override {
        return NotHere("Sector");
    }
    TQDXBaseItem* AddBaseSector3P(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t, float,
                                  float) override {
        return NotHere("Sector");
    }
    TQDXBaseItem* AddBaseLevel(int64_t, int64_t, int64_t) override { return NotHere("Level"); }
    TQDXBaseItem* AddBaseEllipse(int64_t, int64_t, int64_t, int64_t) override {
        return NotHere("Ellipse");
    }
    TQDXBaseItem* AddBaseBarcode(int64_t, int64_t, const QByteArray&, TQDXBarType) override {
        return NotHere("Barcode");
    }
    TQDXBaseItem* AddBasePDF417(int64_t, int64_t, const QByteArray&) override {
        return NotHere("PDF417");
    }
    TQDXBaseItem* AddBaseDataMatrix(int64_t, int64_t, const QByteArray&) override {
        return NotHere("Data Matrix");
    }
    TQDXBaseItem* AddBaseQRCode(int64_t, int64_t, const QString&) override {
        return NotHere("QR Code");
    }
    TQDXBaseItem* AddBaseImage(int64_t, int64_t, int64_t, int64_t, bool, const QString&) override {
        return NotHere("Image");
    }
    TQDXBaseItem* AddBaseFlow(int64_t x, int64_t y, int64_t w, int64_t h,
                              TQDXFlowType aShape) override {
        auto* shape = new TFlow(this, GetActiveLayer(), false);
        shape->SetBase(1, x, y);
        shape->SetBase(2, x + w, y + h);
        // The shape is set before the bounds are updated, so they are worked out for this shape
        // and not for the one a new item starts with.
        shape->SetFlowType(aShape);
        shape->UpdateBounds();
        return shape;
    }
    // Ends are internal numbers; the route follows from them once both are set.
    TQDXBaseItem* AddBaseLink(int32_t aFrom, int32_t aTo, int16_t aFromPos, int16_t aToPos,
                              TQDLinkType aType) override {
        auto* link = new TLink(this, GetActiveLayer(), false);
        link->SetLinkType(aType);
        link->SetFromID(aFrom);
        link->SetToID(aTo);
        link->SetFromIndex(aFromPos);
        link->SetToIndex(aToPos);
        // Last, because the route depends on the type, both ends and their positions; called
        // earlier, it would work from values not yet set.
        link->CalcLinkPoints(true);
        return link;
    }
    TQDXBaseItem* AddBasePolyLink(int32_t, int32_t, int16_t, int16_t, TQDLinkType,
                                  const P&) override {
        return NotHere("Link");
    }
    TQDXBaseItem* AddBaseTable(int64_t, int64_t, int64_t, int64_t) override {
        return NotHere("Table");
    }
    TQDXBaseItem* AddBasePolyText(int64_t, int64_t) override { return NotHere("Poly text"); }
    TQDXBaseItem* AddBaseRank(int64_t, int64_t, int64_t, int64_t) override {
        return NotHere("Rating");
    }
    TQDXBaseItem* AddBaseNutriScore(int64_t, int64_t, int64_t, int64_t) override {
        return NotHere("Nutri-Score");
    }
    TQDXBaseItem* AddBaseSymbol(int64_t, int64_t) override { return NotHere("Symbol"); }
    TQDXBaseItem* AddBaseDim(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t) override {
        return NotHere("Dimension");
    }
    TQDXBaseItem* AddBaseDimAngle(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t, int64_t,
                                  int64_t, int64_t, int64_t) override {
        return NotHere("Dimension");
    }
    TQDXBaseItem* AddBaseDimRadial1(int64_t, int64_t, int64_t, float) override {
        return NotHere("Dimension");
    }
    TQDXBaseItem* AddBaseDimRadial2(int64_t, int64_t, int64_t, float) override {
        return NotHere("Dimension");
    }
    TQDXBaseItem* AddBaseDimDiameter1(int64_t, int64_t, int64_t, float) override {
        return NotHere("Dimension");
    }
    TQDXBaseItem* AddBaseDimDiameter2(int64_t, int64_t, int64_t, float) override {
        return NotHere("Dimension");
    }
    void GetListValues() override { NotHere("Value list prompts"); }
    void GetAskValues() override { NotHere("Questions"); }
    void PasteSelection() override { PasteCopyBuffer(); }
    void Print() override { NotHere("Printing"); }
    void ExportDoc(TQDXExport, const QString&, int32_t, float, uint16_t, bool, bool,
                   bool) override {
        NotHere("Export");
    }
};

// A shelf label: an A4 sheet of 2 x 7 labels, a frame and a cut mark on their own layers, a
// serial counter and the article list as a CSV source.
void BuildDesign(TExampleLabel& aLabel, const QString& aCsvFile) {
    // The sheet is set in millimetres, the items further down in micrometres. A new label is
    // expected, since layer 1 is renamed and the rest is added to what is there.
    TQDXMeasure& sheet = *aLabel.Measure();
    sheet.SetLabelName(QStringLiteral("Shelf label"));
    sheet.SetPaperSizeMM(210, 297);
    sheet.SetLabelSizeMM(90, 38);
    // NuHor counts the rows and NuVer the columns: 7 rows of 38 mm take 266 of the 297 mm, 2
    // columns of 90 mm take 180 of the 210 mm.
    sheet.SetNuHor(7);
    sheet.SetNuVer(2);
    sheet.SetMarLeft(10);
    sheet.SetMarTop(12);
    sheet.SetDiVer(10);
    sheet.SetDiHor(3);
    aLabel.PrintInfo()->SetCopies(2);

    // Layers count from 1, and a new label already has the first, so it is only renamed; the
    // second has to be added.
    aLabel.GetLayer(1)->SetName(QStringLiteral("Frame"));
    TQDXLayer* marks = aLabel.AddLayer();
    marks->SetName(QStringLiteral("Marks"));
    marks->SetColor(0xFFC00000);

    // The range set below ends at 9999, the highest number with four digits, to match the format.
    // main prints how many counters each file gives back.
    auto* serial = new TQDXCounter(&aLabel);
    serial->SetName(QStringLiteral("Serial"));
    serial->SetNumFrom(1);
    serial->SetNumTo(9999);
    serial->SetFormat(QStringLiteral("0000"));
    serial->SetTextBefore(QStringLiteral("No. "));

    // The arguments must fit the file that main writes: fields parted by semicolons, and true
    // because the first line, Article;Name;Price, holds the field names.
    aLabel.Data()->SetCsvData(aCsvFile, true, TQDXCsvSep::scvSemicolon,
                              TQDXCsvQuote::scqDoubleQuotes);

    // Base units are micrometres.
    auto* frame =
        dynamic_cast<TQDXBaseRectangle*>(aLabel.AddBaseRectangle(1000, 1000, 88000, 36000));
    // The cast gives access to the rectangle's own setters. It cannot give null while
    // TExampleLabel creates a TRectangle; an override that returned another kind would break this
    // line. The frame runs from 1000 to 89000 across and from 1000 to 37000 down, which leaves 1
    // mm on each side of the 90 x 38 mm label.
    frame->SetBaseRadio(3000);
    frame->SetPenWidth(0.5f);
    frame->SetFilled(false);
    auto* band = dynamic_cast<TQDXBaseRectangle*>(aLabel.AddBaseRectangle(1000, 1000, 88000, 9000));
    band->SetFilled(true);
    // Fill and outline get the same colour, so the band has no visible border. It shares the
    // frame's top left corner and width and ends at 10000.
    band->SetBackColor(0xFFFFD54F);
    band->SetColor(0xFFFFD54F);
    auto* rule = dynamic_cast<TQDXBaseLine*>(aLabel.AddBaseLine(5000, 28000, 85000, 28000));
    rule->SetLineType(TQDLineType::ii11);
    // A new item lies on the active layer, so the rule is moved to marks explicitly. Its colour is
    // read from the layer, which keeps the value in one place.
    rule->SetLayer(marks);
    rule->SetColor(marks->Color());

    // Where the article goes next: two shapes joined by a stepped link from the right middle of
    // the first to the left middle of the second.
    TQDXBaseItem* store = aLabel.AddBaseFlow(8000, 13000, 20000, 10000, TQDXFlowType::ftDatabase);
    // The right middle of the first shape is at (28000, 18000) and the left middle of this one at
    // (60000, 21000); the link has to step over the 3000 between the two heights.
    TQDXBaseItem* shelf = aLabel.AddBaseFlow(60000, 16000, 20000, 10000, TQDXFlowType::ftProcess);
    auto* route = dynamic_cast<TQDXBaseLink*>(
        aLabel.AddBaseLink(store->InID(), shelf->InID(), 7, 15, TQDLinkType::ltStepLineTwoPto));
    route->SetToType(TQDXTermType::ttFillArrow);
    route->SetToColor(0xFF000000);
}

bool WriteFile(const QString& aPath, const QByteArray& aBytes) {
    // QSaveFile writes to a temporary file and replaces aPath only in commit. A failed open, a
    // short write or a failed commit gives false, and an older file of that name stays as it was.
    // Empty bytes count as success: 0 written equals size 0.
    QSaveFile file(aPath);
    return file.open(QIODevice::WriteOnly) && file.write(aBytes) == aBytes.size() && file.commit();
}

// One SVG document of the label's size in millimetres, holding every item's element.
QByteArray SvgDocument(TQDXBaseLabel& aLabel) {
    QStringList elements;
    QStringList defs;
    // Items count from 1, so the last index is ItemsCount itself. With no items the loop does not
    // run and the document has no elements.
    for (int32_t i = 1; i <= aLabel.ItemsCount(); ++i)
        aLabel.GetItem(i)->WriteSVG(elements, defs, TQDXExportSVG::svCurUnitNoMed, 1, true);
    // Micrometres to millimetres: 90000 becomes 90. The viewBox takes the same two numbers, which
    // makes one SVG unit one millimetre. QString::number writes a decimal point in any locale, as
    // SVG requires.
    const QString width = QString::number(aLabel.Measure()->BaseWidth() / 1000.0);
    const QString height = QString::number(aLabel.Measure()->BaseHeight() / 1000.0);
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1mm\" "
                                 "height=\"%2mm\" viewBox=\"0 0 %1 %2\">\n")
                      .arg(width, height);
    if (!defs.isEmpty())
        svg += QStringLiteral("<defs>\n") + defs.join('\n') + QStringLiteral("\n</defs>\n");
    svg += elements.join('\n') + QStringLiteral("\n</svg>\n");
    return svg.toUtf8();
}

} // namespace

// Ends with 0 when both files give back the design, with 1 when the output folder cannot be made
// or an EQDXError is caught, and with 2 when a file gives back something else.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("example-output"));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    const QString csv = out.filePath(QStringLiteral("articles.csv"));
    const QString eti = out.filePath(QStringLiteral("shelf.eti"));
    const QString json = out.filePath(QStringLiteral("shelf.json"));
    const QString svg = out.filePath(QStringLiteral("shelf.svg"));
    try {
        if (!WriteFile(csv, "Article;Name;Price\n1001;Bolt M6;0.25\n1002;Nut M6;0.10\n"))
            throw EWriteError(QStringLiteral("cannot write ") + csv);

        TExampleLabel design;
        BuildDesign(design, csv);
        design.SaveToFile(eti, TQDXExt::lfBin);
        design.SaveToFile(json, TQDXExt::lfJSON);

        // Each format holds the whole design as that format stores it: the file read back
        // writes the same bytes, or the same JSON document, again.
        QByteArray expected;
        // The expected values come from the design in memory, not from the files, so a loss while
        // saving shows up as well as one while loading.
        design.SaveToStream(expected);
        const std::string expectedJson = design.GetJson().dump();
        int failures = 0;
        for (const QString& file : {eti, json}) {
            // A new label for each file, so nothing loaded from the first can hide a gap in the
            // second.
            TExampleLabel copy;
            copy.LoadFromFile(file);
            QByteArray bytes;
            copy.SaveToStream(bytes);
            // The file's path picks the test: the ".eti" copy is compared by its stream bytes, the
            // ".json" copy by the dumped text of its JSON.
            const bool same =
                file == eti ? bytes == expected : copy.GetJson().dump() == expectedJson;
            std::printf("%s: %d layers, %d counters, %d items, %s\n", qPrintable(file),
                        copy.LayersCount(), copy.CounterCount(), copy.ItemsCount(),
                        same ? "same document" : "DIFFERENT DOCUMENT");
            // A difference is counted and does not stop the run: the second file is still checked
            // and the SVG still written before main returns 2.
            failures += same ? 0 : 1;
        }

        if (!WriteFile(svg, SvgDocument(design)))
            throw EWriteError(QStringLiteral("cannot write ") + svg);
        std::printf("%s: %d items\n", qPrintable(svg), design.ItemsCount());
        return failures == 0 ? 0 : 2;
    } catch (const EQDXError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Text()));
        return 1;
    }
}
