// The walk's rows of the setters of the label and of its parts: the sheet, the background, the
// settings, the layers, the dimension styles, the print settings, the counters, the data with its
// questions and value lists. Each makes what the setting shows in (a bound text, a dimension, an
// item on the layer, a picture behind the items) before the walk calls it.

#include "runtime/data/ask_field.h"
#include "runtime/data/data.h"
#include "runtime/data/val_list.h"
#include "runtime/model/back_surf.h"
#include "runtime/model/counter.h"
#include "runtime/model/dim_style.h"
#include "runtime/model/layer.h"
#include "runtime/model/mapping.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "runtime/model/settings.h"
#include "setter_rows.h"
#include "support/visual/kinds_made.h"
#include "visual/component/factory.h"
#include "visual/renderers/arrow_line.h"
#include "visual/renderers/dim.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/text.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace qdx::vcl::test::setters_parts {
namespace {

// A folder the walk's pictures and records live in for the run.
const QTemporaryDir& WalkFolder() {
    // The static makes one folder on the first call and keeps it to the end of the process, when
    // QTemporaryDir removes it with its files. Paths handed out by Picture and Records therefore
    // stay good from one row to the next.
    static const QTemporaryDir folder;
    return folder;
}

// A picture of stripes in the walk's folder, aName there.
QString Picture(const QString& aName) {
    // The file is written on the first call for a name and only looked up afterwards. The stripes
    // do not depend on aName, so two names give two files with the same pixels.
    const QString file = WalkFolder().filePath(aName);
    if (!QFile::exists(file)) {
        QImage stripes(40, 20, QImage::Format_RGB32);
        // The colours are worked out from x and must stay within 0 to 255: the last column, x =
        // 39, gives 234, 44 and 200. Red passes 255 from x = 43 on, so a wider picture needs
        // smaller factors.
        for (int x = 0; x < stripes.width(); ++x)
            for (int y = 0; y < stripes.height(); ++y)
                stripes.setPixelColor(x, y, QColor(x * 6, 200 - x * 4, (x % 2) * 200));
        // QImage takes the file format from the name's suffix, so aName has to end in one Qt can
        // write, such as .png.
        stripes.save(file);
    }
    return file;
}

// Records of the field "Name" in a CSV file of the walk's folder, with aSeparator.
QString Records(const QString& aName, char aSeparator) {
    // Unlike Picture, this writes the file again on each call, so the separator on disk is that of
    // the last call for that name. RecordText therefore puts names.csv back to semicolons after
    // the SetCsvData row has written it with commas.
    const QString file = WalkFolder().filePath(aName);
    QFile out(file);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // With a semicolon the file holds the header "Name;Number" and four records, "Alpha;7" to
        // "Delta;7". The second field is the same throughout, so only the name tells one record
        // from another.
        out.write(QByteArray("Name") + aSeparator + "Number\n");
        for (const char* name : {"Alpha", "Bravo", "Charlie", "Delta"})
            out.write(QByteArray(name) + aSeparator + "7\n");
    }
    return file;
}

// Binds by name alone, so the caller creates and names the counter, question, list or records
// before calling this. The text stands at (8, 20) mm with a font height of 6.
TQDXText* TextBound(TQDXBaseLabel& aLabel, TQDXFillType aFill, const QString& aName) {
    TQDXText* text = TQDXFactory::AddBaseText(&aLabel, 8000, 20000);
    text->SetFontHeight(6);
    text->SetData(aFill, aName, QString());
    return text;
}

// Counters are reached by an index that starts at 1. The reference is good only on a label
// CountedText has prepared, since the pointer is used without a check.
TQDXCounter& Counter(TQDXBaseLabel& aLabel) {
    return *aLabel.GetCounter(1);
}

TQDXBaseItem* CountedText(TQDXBaseLabel& aLabel) {
    // The counter is made with the label as its argument and is not deleted here; the rows find it
    // again through Counter(). It is named before the text is bound, because the binding passes on
    // that name.
    auto* counter = new TQDXCounter(&aLabel);
    counter->SetName(QStringLiteral("Serial"));
    return TextBound(aLabel, TQDXFillType::ftCounter, counter->Name());
}

// A text bound to the field Name of linked CSV records.
TQDXBaseItem* RecordText(TQDXBaseLabel& aLabel) {
    TQDXData& data = *aLabel.Data();
    // The order matters: the records are loaded, then their set "CsvFile" is selected and linked,
    // and last a text is bound to one of its fields. The separator passed must be the one Records
    // has just written.
    data.SetCsvData(Records(QStringLiteral("names.csv"), ';'), true, TQDXCsvSep::scvSemicolon,
                    TQDXCsvQuote::scqNone);
    data.SetDataSel(QStringLiteral("CsvFile"));
    data.SetLinkData(true);
    return TextBound(aLabel, TQDXFillType::ftField, QStringLiteral("Name"));
}

// A document keeps its JSON records when it is told to.
TQDXBaseItem* JsonText(TQDXBaseLabel& aLabel) {
    TQDXData& data = *aLabel.Data();
    data.SetSaveJson(true);
    // This is the same string the SetJson row compares with, so that row starts by replacing two
    // records with the single "Mike". Change the two together, or the row's first call sets the
    // records the label already has.
    data.SetJson(QStringLiteral(R"({"Items":[{"Name":"Kilo"},{"Name":"Lima"}]})"));
    data.SetDataSel(QStringLiteral("Items"));
    data.SetLinkData(true);
    return TextBound(aLabel, TQDXFillType::ftJson, QStringLiteral("Items.Name"));
}

TQDXBaseItem* AskedText(TQDXBaseLabel& aLabel) {
    // The data creates the question, and the rows fetch it again as GetAskField(1). It gets its
    // name before the text is bound by it, and an answer so that the bound text has something to
    // show.
    TQDAskField* question = aLabel.Data()->CreateAskField();
    question->SetName(QStringLiteral("City"));
    question->SetQuestion(QStringLiteral("Which city?"));
    question->SetAnsText(QStringLiteral("Lyon"));
    return TextBound(aLabel, TQDXFillType::ftAsk, question->Name());
}

TQDXBaseItem* ListedText(TQDXBaseLabel& aLabel) {
    TQDValList* list = aLabel.Data()->CreateListVal();
    list->SetName(QStringLiteral("Sizes"));
    // The values are one string with a line for each, and the answer "M" is one of them. The
    // SetAnsText row picks "L" and "S", which are in the list too.
    list->SetValuesText(QStringLiteral("S\nM\nL"));
    list->SetAnsText(QStringLiteral("M"));
    return TextBound(aLabel, TQDXFillType::ftList, list->Name());
}

// Drawings keep their dimension styles in the document; labels do not.
TQDXBaseItem* Dimension(TQDXBaseLabel& aLabel) {
    // The mode is changed before the dimension is added, so the dimension is made in a label that
    // is a drawing already.
    aLabel.SetEditorMode(TQDXEditorMode::emDrawing);
    return TQDXFactory::AddBaseDim(&aLabel, 10000, 40000, 50000, 40000, 30000, 30000);
}

// A radial dimension for the row that changes the radial style, which a dimension measured between
// two points has no use for.
TQDXBaseItem* Radius(TQDXBaseLabel& aLabel) {
    aLabel.SetEditorMode(TQDXEditorMode::emDrawing);
    return TQDXFactory::AddBaseDimRadial1(&aLabel, 40000, 35000, 15000, 0.5f);
}

// The first style, which the dimension of the style rows is drawn in. The rows go through the
// label to change it, and so leave the dimension item itself alone.
TQDXDimStyle& Style(TQDXBaseLabel& aLabel) {
    return *aLabel.GetDimStyle(1);
}

// A box on a second layer, which the layer's rows change.
TQDXBaseItem* OnLayer(TQDXBaseLabel& aLabel) {
    TQDXLayer* layer = aLabel.AddLayer();
    TQDXBaseItem* box = TQDXFactory::AddBaseRectangle(&aLabel, 20000, 15000, 30000, 20000);
    // The box is moved to the new layer explicitly, so the rows do not depend on which layer is
    // active when an item is added.
    box->MoveToLayer(layer);
    return box;
}

// Layers count from 1, and the second exists because OnLayer added it. Rows that use this need
// OnLayer or OnPictureLayer as their maker, as the pointer is not checked.
TQDXLayer& Layer2(TQDXBaseLabel& aLabel) {
    return *aLabel.GetLayer(2);
}

// A box on a second layer that shows a picture behind every item.
TQDXBaseItem* OnPictureLayer(TQDXBaseLabel& aLabel) {
    // The image folder is set before the layer is given its picture, and it is the same folder
    // Picture writes to.
    aLabel.SetImageFolder(WalkFolder().path());
    TQDXBaseItem* box = OnLayer(aLabel);
    TQDXLayer& layer = Layer2(aLabel);
    layer.SetFileImg(Picture(QStringLiteral("layer.png")));
    // The options are taken into a local variable, changed there and handed back. Including
    // lopImage in the local set alone would leave the layer as it was.
    TQDLayerOpts options = layer.Options();
    options.Include(TQDLayerOp::lopImage);
    layer.SetOptions(options);
    return box;
}

// A line that shows its own length in the sheet's number format.
TQDXBaseItem* MeasuredLine(TQDXBaseLabel& aLabel) {
    // The line is level and runs from x = 10 to x = 70 mm, a length of 60 mm. The rows for units,
    // number format and drawing scale change how that length is written.
    TQDXArrowLine* line = TQDXFactory::AddBaseArrowLine(&aLabel, 10000, 30000, 70000, 30000);
    line->SetTextMeasure(true);
    return line;
}

TQDXBaseItem* Box(TQDXBaseLabel& aLabel) {
    return TQDXFactory::AddBaseRectangle(&aLabel, 20000, 15000, 30000, 20000);
}

// A sheet of two rows of two labels, each with a box.
TQDXBaseItem* Grid(TQDXBaseLabel& aLabel) {
    // Each label is 40 by 25 mm, so the box, 20 by 10 mm at (5, 5), lies well inside it. Two each
    // way gives four labels, which the print rows rely on when they pick a first or last label.
    TQDXMeasure& sheet = *aLabel.Measure();
    sheet.SetLabelSizeMM(40, 25);
    sheet.SetNuHor(2);
    sheet.SetNuVer(2);
    sheet.SetDiHor(4);
    sheet.SetDiVer(4);
    return TQDXFactory::AddBaseRectangle(&aLabel, 5000, 5000, 20000, 10000);
}

TQDXBaseItem* Circular(TQDXBaseLabel& aLabel) {
    // The label is made circular before anything is drawn, as the inner circle this maker serves
    // belongs to a round label.
    aLabel.Measure()->SetLabelType(TQDXLabelType::ltCircle);
    return Box(aLabel);
}

TQDXBaseItem* Drawing(TQDXBaseLabel& aLabel) {
    // The measured line is added after the change to a drawing, so that the drawing scale has a
    // written length to act on.
    aLabel.SetEditorMode(TQDXEditorMode::emDrawing);
    return MeasuredLine(aLabel);
}

TQDXBaseItem* Guides(TQDXBaseLabel& aLabel) {
    // The guides are switched on for the rows that change their colour and place, which could not
    // be seen while they are hidden.
    aLabel.BackSurf()->SetShowAlign(true);
    return Box(aLabel);
}

TQDXBaseItem* Gradient(TQDXBaseLabel& aLabel) {
    // A gradient has a second colour, which the SetToColor row changes; on a plain background that
    // colour would not be drawn.
    aLabel.BackSurf()->SetStyle(TQDXBackStyle::biGradHor);
    return Box(aLabel);
}

TQDXBaseItem* Linked(TQDXBaseLabel& aLabel) {
    // Looks the kind up by its name in the shared list instead of building a link here. If the
    // list has no "link", the loop ends and the result is null.
    for (const qdx::test::TKindMade& kind : qdx::test::KindsMade())
        if (QLatin1String(kind.fName) == QLatin1String("link")) return kind.fMake(aLabel);
    return nullptr;
}

TQDXBasePrintInfo& Print(TQDXBaseLabel& aLabel) {
    return *aLabel.PrintInfo();
}

// Flips bits in the lower three bytes and keeps the top one, so the colour always differs from the
// one held: white, 0xFFFFFFFF, becomes 0xFF5FAFDF. Applied twice it gives the first colour back.
TAlphaColor Other(TAlphaColor aHeld) {
    return aHeld ^ 0x00A05020u;
}

// Keeps a length small however often it is called, and never returns what it was given: 0 becomes
// 1.5, then 3, then 2, then 3.5, then 2.5. From 3 upwards it steps down by 1, below that up by
// 1.5.
float Grown(float aHeld) {
    return aHeld < 3 ? aHeld + 1.5f : aHeld - 1;
}

// Adds an x or takes it away, so a name swaps between two forms and does not grow: "Serial"
// becomes "Serialx" and then "Serial" again. An empty string becomes "x", so empty texts change
// too.
QString Renamed(const QString& aHeld) {
    return aHeld.endsWith(QLatin1Char('x')) ? aHeld.chopped(1) : aHeld + QLatin1Char('x');
}

// Each row gives the owner, the setter, a maker and the call. The item parameter is left unnamed
// because these setters are reached through the label. Rows with {} for a maker name no item of
// their own to show the setting in.
const TSetterRows kPartRows{
    // The label's own.
    {"TQDXBaseLabel", "SetMeasure", Box,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The copy is filled from the held sheet first and changed afterwards; the other way
         // round, Assign would overwrite the new size. It lives on the stack and is gone when the
         // row returns, so the label has to take its contents during the call.
         TQDXMeasure other(&aLabel);
         other.Assign(*aLabel.Measure());
         // A width above 85 becomes 80 and any other becomes 90. The two results lie on either
         // side of the limit, so repeated calls swap between them.
         other.SetLabelSizeMM(aLabel.Measure()->GetWidth() > 85 ? 80 : 90, 60);
         aLabel.SetMeasure(&other);
     }},
    {"TQDXBaseLabel", "SetMapping", Box,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         TQDXMapping other;
         // Everything but the zoom is carried over, so the mapping handed in differs in one value:
         // 5 becomes 6, and any other zoom becomes 5.
         other.Assign(*aLabel.Mapping());
         other.SetZoom(aLabel.Mapping()->Zoom() == 5 ? 6 : 5);
         aLabel.SetMapping(&other);
     }},
    {"TQDXBaseLabel", "SetBackSurf", Box,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         TQDXBackSurf other(&aLabel, false);
         other.Assign(*aLabel.BackSurf());
         // The colour is read from the label's own background and not from the copy; after Assign
         // the two should agree. Only the colour then tells the new background from the old.
         other.SetColor(Other(aLabel.BackSurf()->Color()));
         aLabel.SetBackSurf(&other);
     }},
    {"TQDXBaseLabel", "SetSettings", Linked,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         TQDXSettings other(&aLabel);
         other.Assign(*aLabel.Settings());
         // The link gap is the one setting changed, which is why this row is made on a link and
         // not on a box.
         other.SetLinkGap(Grown(aLabel.Settings()->LinkGap()));
         aLabel.SetSettings(&other);
     }},
    {"TQDXBaseLabel", "SetData", RecordText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         TQDXData other(nullptr);
         other.Assign(*aLabel.Data());
         // The maker links its records, so the first call hands over data that is the same but
         // unlinked. The other data object is made with no owner and lasts only for the call.
         other.SetLinkData(!aLabel.Data()->LinkData());
         aLabel.SetData(&other);
     }},
    {"TQDXBaseLabel", "SetEditable", Box,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) { aLabel.SetEditable(!aLabel.Editable()); }},
    {"TQDXBaseLabel",
     "SetShowDispWidthHandle",
     {},
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.SetShowDispWidthHandle(!aLabel.ShowDispWidthHandle());
     }},
    {"TQDXBaseLabel", "SetEditorMode", MeasuredLine,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // Labelling becomes drawing, and any other mode becomes labelling. The measured line
         // gives the row a text whose value is taken from the sheet.
         aLabel.SetEditorMode(aLabel.EditorMode() == TQDXEditorMode::emLabelling
                                  ? TQDXEditorMode::emDrawing
                                  : TQDXEditorMode::emLabelling);
     }},
    {"TQDXBaseLabel", "SetUnits", MeasuredLine,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.SetUnits(aLabel.Units() == TQDXUnits::unMM ? TQDXUnits::unINCH : TQDXUnits::unMM);
     }},
    {"TQDXBaseLabel",
     "SetCurrentLibSym",
     {},
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The walk's symbol kind adds a definition to the label.
         if (aLabel.GetSymbolCount() == 0)
             for (const qdx::test::TKindMade& kind : qdx::test::KindsMade())
                 if (QLatin1String(kind.fName) == QLatin1String("symbol")) kind.fMake(aLabel);
         // Swaps between no current symbol and the first definition. The loop above adds a
         // definition only while the label has none, so calling the row again does not pile up
         // symbols.
         aLabel.SetCurrentLibSym(aLabel.CurrentLibSym() == nullptr ? aLabel.GetSymbol(1) : nullptr);
     }},
    {"TQDXBaseLabel",
     "SetOptions",
     {},
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // Only loUniqueID is swapped, in a local set that is then handed back, so the label's
         // other options are kept.
         TQDXLabelOptions options = aLabel.Options();
         options.Contains(TQDXLabelOption::loUniqueID)
             ? options.Exclude(TQDXLabelOption::loUniqueID)
             : options.Include(TQDXLabelOption::loUniqueID);
         aLabel.SetOptions(options);
     }},
    {"TQDXBaseLabel",
     "SetImageFolder",
     {},
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // Swaps between two folders that both exist, the walk's own and the system's folder for
         // temporary files. Any other held folder is replaced by the walk's.
         aLabel.SetImageFolder(aLabel.ImageFolder() == WalkFolder().path() ? QDir::tempPath()
                                                                           : WalkFolder().path());
     }},
    {"TQDXBaseLabel",
     "SetOpenImgFolder",
     {},
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The changed path is a plain text and need not name a real folder: the row only adds or
         // removes a final x. The library folder's row does the same.
         aLabel.SetOpenImgFolder(Renamed(aLabel.OpenImgFolder()));
     }},
    {"TQDXBaseLabel",
     "SetLibraryFolder",
     {},
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.SetLibraryFolder(Renamed(aLabel.LibraryFolder()));
     }},
    {"TQDXBaseLabel", "SetActiveLayer", OnLayer,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The active layer is read as a pointer and set as an index, so the pointer is compared
         // with layer 1 to tell which number to pass. The second layer comes from OnLayer.
         aLabel.SetActiveLayer(aLabel.GetActiveLayer() == aLabel.GetLayer(1) ? 2 : 1);
     }},
    {"TQDXBaseLabel", "SetLayerZOrder", OnLayer,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) { aLabel.SetLayerZOrder(!aLabel.LayerZOrder()); }},
    {"TQDXBaseLabel", "SetActiveDimStyle",
     [](TQDXBaseLabel& aLabel) {
         // A further style is made before the dimension, so that the label has more than one to
         // choose from. Like the counter it is created with the label as its argument and not
         // deleted here.
         new TQDXDimStyle(&aLabel, QStringLiteral("Second"), 0xFF2060A0, 0xFF2060A0, true, false);
         return Dimension(aLabel);
     },
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The index set here swaps between 0 and 1, whereas GetDimStyle is asked for 1 to get the
         // first style; the two numberings should not be mixed. The cast is needed because the
         // choice between two literals is an int.
         aLabel.SetActiveDimStyle(static_cast<int16_t>(aLabel.ActiveDimStyle() == 0 ? 1 : 0));
     }},

    // The sheet.
    {"TQDXMeasure", "SetWidth", Box,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // Working on the distance from 80 keeps the label near that width: 80 becomes 81.5, then
         // 83, then 82. Grown on the width itself would take off 1 at each call, 80, 79, 78 and so
         // on.
         aLabel.Measure()->SetWidth(Grown(aLabel.Measure()->GetWidth() - 80) + 80);
     }},
    {"TQDXMeasure", "SetHeight", Box,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.Measure()->SetHeight(Grown(aLabel.Measure()->GetHeight() - 50) + 50);
     }},
    {"TQDXMeasure", "SetPaperWidth", Box,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The offsets for the paper, 95 and 65, are each 15 more than the label's 80 and 50, so a
         // paper near its offset stays larger than a label near its own.
         aLabel.Measure()->SetPaperWidth(Grown(aLabel.Measure()->GetPaperWidth() - 95) + 95);
     }},
    {"TQDXMeasure", "SetPaperHeight", Box,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.Measure()->SetPaperHeight(Grown(aLabel.Measure()->GetPaperHeight() - 65) + 65);
     }},
    {"TQDXMeasure", "SetLabelSizeMM", Box,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // Both sizes are set in one call, the width swapping between 82 and 88 around the limit
         // of 85. The height passed is 58 each time.
         aLabel.Measure()->SetLabelSizeMM(aLabel.Measure()->GetWidth() > 85 ? 82 : 88, 58);
     }},
    {"TQDXMeasure", "SetPaperSizeMM", Box,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // Widths of 96 and 100 lie on either side of the limit of 99, so the paper's width
         // changes at every call while its height is set to 70.
         aLabel.Measure()->SetPaperSizeMM(aLabel.Measure()->GetPaperWidth() > 99 ? 96 : 100, 70);
     }},
    {"TQDXMeasure", "SetInnerCircle", Circular,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The two results, 8 and 16, lie on either side of 10, so each call leaves a diameter or
         // radius unlike the one held.
         aLabel.Measure()->SetInnerCircle(aLabel.Measure()->GetInnerCircle() > 10 ? 8 : 16);
     }},
    {"TQDXMeasure", "SetMarLeft", Box,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.Measure()->SetMarLeft(Grown(aLabel.Measure()->GetMarLeft()));
     }},
    {"TQDXMeasure", "SetMarTop", Box,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.Measure()->SetMarTop(Grown(aLabel.Measure()->GetMarTop()));
     }},
    {"TQDXMeasure", "SetDiHor", Grid,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The maker sets this distance to 4, so the first call brings it to 3. A grid is needed
         // because the distance lies between labels, and a sheet of one label has none.
         aLabel.Measure()->SetDiHor(Grown(aLabel.Measure()->GetDiHor()));
     }},
    {"TQDXMeasure", "SetDiVer", Grid,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.Measure()->SetDiVer(Grown(aLabel.Measure()->GetDiVer()));
     }},
    {"TQDXMeasure", "SetNuHor", Grid,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The number set by SetNuHor is read back with Rows(), and SetNuVer's with Columns(). The
         // names do not show the pairing, so take care when changing either row.
         aLabel.Measure()->SetNuHor(aLabel.Measure()->Rows() == 2 ? 1 : 2);
     }},
    {"TQDXMeasure", "SetNuVer", Grid,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.Measure()->SetNuVer(aLabel.Measure()->Columns() == 2 ? 1 : 2);
     }},
    {"TQDXMeasure", "SetLabelType", Box,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.Measure()->SetLabelType(NextOf(aLabel.Measure()->LabelType(), 2));
     }},
    {"TQDXMeasure", "SetContinousPaper", Grid,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.Measure()->SetContinousPaper(!aLabel.Measure()->ContinousPaper());
     }},
    {"TQDXMeasure", "SetDrawScale", Drawing,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // A scale of 2 becomes 1, and any other becomes 2, so the measured line is written at a
         // different scale after each call.
         aLabel.Measure()->SetDrawScale(aLabel.Measure()->DrawScale() == 2 ? 1 : 2);
     }},
    {"TQDXMeasure",
     "SetPaperSize",
     {},
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.Measure()->SetPaperSize(aLabel.Measure()->PaperSize() == 9 ? 11 : 9);
     }},
    {"TQDXMeasure", "SetPaperName", Box,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // "A5" becomes "A6" and any other name becomes "A5", so the row works whatever paper the
         // sheet starts with.
         aLabel.Measure()->SetPaperName(aLabel.Measure()->PaperName() == QLatin1String("A5")
                                            ? QStringLiteral("A6")
                                            : QStringLiteral("A5"));
     }},
    {"TQDXMeasure",
     "SetLabelName",
     {},
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.Measure()->SetLabelName(Renamed(aLabel.Measure()->LabelName()));
     }},
    {"TQDXMeasure",
     "SetPromoter",
     {},
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.Measure()->SetPromoter(Renamed(aLabel.Measure()->Promoter()));
     }},
    {"TQDXMeasure",
     "SetAuthor",
     {},
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.Measure()->SetAuthor(Renamed(aLabel.Measure()->Author()));
     }},
    {"TQDXMeasure",
     "SetProject",
     {},
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.Measure()->SetProject(Renamed(aLabel.Measure()->Project()));
     }},
    {"TQDXMeasure",
     "SetTitle",
     {},
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.Measure()->SetTitle(Renamed(aLabel.Measure()->Title()));
     }},
    {"TQDXMeasure",
     "SetDate",
     {},
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The date is held as a text and is treated like the author or the title: an x is added
         // or removed, so the result need not be a date.
         aLabel.Measure()->SetDate(Renamed(aLabel.Measure()->Date()));
     }},
    {"TQDXMeasure",
     "SetNote",
     {},
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.Measure()->SetNote(Renamed(aLabel.Measure()->Note()));
     }},
    {"TQDXMeasure",
     "SetPlanNumber",
     {},
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // Counts up at each call and does not swap between two values, so the number depends on
         // how often the row has run.
         aLabel.Measure()->SetPlanNumber(aLabel.Measure()->PlanNumber() + 1);
     }},
    {"TQDXMeasure", "SetFormat", MeasuredLine,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // Swaps between one decimal and three. The line's length is a whole 60 mm, so the formats
         // differ in the zeros they write and not in rounding.
         aLabel.Measure()->SetFormat(aLabel.Measure()->Format() == QLatin1String("0.0")
                                         ? QStringLiteral("0.000")
                                         : QStringLiteral("0.0"));
     }},
    {"TQDXMeasure", "SetIncludeUnit", MeasuredLine,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.Measure()->SetIncludeUnit(!aLabel.Measure()->IncludeUnit());
     }},

    // The background.
    {"TQDXBackSurf", "SetColor", Box,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.BackSurf()->SetColor(Other(aLabel.BackSurf()->Color()));
     }},
    {"TQDXBackSurf", "SetToColor", Gradient,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.BackSurf()->SetToColor(Other(aLabel.BackSurf()->ToColor()));
     }},
    {"TQDXBackSurf", "SetAlignColor", Guides,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.BackSurf()->SetAlignColor(Other(aLabel.BackSurf()->AlignColor()));
     }},
    {"TQDXBackSurf", "SetShowAlign", Box,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.BackSurf()->SetShowAlign(!aLabel.BackSurf()->ShowAlign());
     }},
    {"TQDXBackSurf", "SetPrint", Box,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The colour is set first so that there is a visible background for the print flag to act
         // on. It is a fixed colour, so later calls change nothing but the flag.
         aLabel.BackSurf()->SetColor(0xFF80C0E0);
         aLabel.BackSurf()->SetPrint(!aLabel.BackSurf()->Print());
     }},
    {"TQDXBackSurf", "SetStyle", Box,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The second colour is fixed before the style changes, so the gradient has a known end
         // colour. A horizontal gradient becomes vertical, and any other style becomes horizontal.
         aLabel.BackSurf()->SetToColor(0xFF208040);
         aLabel.BackSurf()->SetStyle(aLabel.BackSurf()->Style() == TQDXBackStyle::biGradHor
                                         ? TQDXBackStyle::biGradVer
                                         : TQDXBackStyle::biGradHor);
     }},
    {"TQDXBackSurf", "SetFileName", Box,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The held name is compared with the full path, because Picture returns one. The second
         // picture is written only when the first is already the background.
         const QString one = Picture(QStringLiteral("back1.png"));
         aLabel.BackSurf()->SetFileName(
             aLabel.BackSurf()->FileImage() == one ? Picture(QStringLiteral("back2.png")) : one);
     }},
    {"TQDXBackSurf", "SetAlignLeft", Guides,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.BackSurf()->SetAlignLeft(Grown(aLabel.BackSurf()->GetAlignLeft()));
     }},
    {"TQDXBackSurf", "SetAlignTop", Guides,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.BackSurf()->SetAlignTop(Grown(aLabel.BackSurf()->GetAlignTop()));
     }},

    // The settings.
    {"TQDXSettings", "SetTermSize", Linked,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The size of the links' terminators is changed in the label's settings and not on the
         // link, which is here to show the effect.
         aLabel.Settings()->SetTermSize(Grown(aLabel.Settings()->TermSize()));
     }},
    {"TQDXSettings", "SetLinkGap", Linked,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.Settings()->SetLinkGap(Grown(aLabel.Settings()->LinkGap()));
     }},
    {"TQDXSettings", "SetTermColor", Linked,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.Settings()->SetTermColor(Other(aLabel.Settings()->TermColor()));
     }},
    {"TQDXSettings", "SetFillTermColor", Linked,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.Settings()->SetFillTermColor(Other(aLabel.Settings()->FillTermColor()));
     }},

    // A layer.
    {"TQDXLayer", "SetName", OnLayer,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Layer2(aLabel).SetName(Renamed(Layer2(aLabel).Name()));
     }},
    {"TQDXLayer", "SetColor", OnLayer,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Layer2(aLabel).SetColor(Other(Layer2(aLabel).Color()), true);
     }},
    {"TQDXLayer", "SetBackColor", OnLayer,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Layer2(aLabel).SetBackColor(Other(Layer2(aLabel).BackColor()), true);
     }},
    {"TQDXLayer", "SetFontColor",
     [](TQDXBaseLabel& aLabel) {
         // A box has no text of its own, so a text is added and moved to the same layer for the
         // font colour to show in. The box is still the item returned, and the row does not use
         // it.
         TQDXBaseItem* box = OnLayer(aLabel);
         TQDXText* text = TQDXFactory::AddBaseText(&aLabel, 8000, 40000);
         text->SetText(QStringLiteral("Layer"));
         text->MoveToLayer(&Layer2(aLabel));
         return box;
     },
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Layer2(aLabel).SetFontColor(Other(Layer2(aLabel).FontColor()), true);
     }},
    {"TQDXLayer", "SetValues", OnLayer,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         TQDXLayer& layer = Layer2(aLabel);
         // The width and the colour are changed first so that SetValues has something new to work
         // on. A width above 1 becomes 0.6 and any other 1.4, so it differs at each call.
         layer.SetPenWidth(layer.GetPenWidth() > 1 ? 0.6f : 1.4f);
         layer.SetBackColor(Other(layer.BackColor()));
         layer.SetValues();
     }},
    {"TQDXLayer", "SetFontName", OnLayer,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // "Verdana" becomes "Arial", and any other font becomes "Verdana", so the row does not
         // need to know the layer's first font.
         Layer2(aLabel).SetFontName(Layer2(aLabel).FontName() == QLatin1String("Verdana")
                                        ? QStringLiteral("Arial")
                                        : QStringLiteral("Verdana"));
     }},
    {"TQDXLayer", "SetFontHeight", OnLayer,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Layer2(aLabel).SetFontHeight(Grown(Layer2(aLabel).GetFontHeight()));
     }},
    {"TQDXLayer", "SetPenWidth", OnLayer,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Layer2(aLabel).SetPenWidth(Grown(Layer2(aLabel).GetPenWidth()));
     }},
    {"TQDXLayer", "SetBold", OnLayer,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) { Layer2(aLabel).SetBold(!Layer2(aLabel).Bold()); }},
    {"TQDXLayer", "SetItalic", OnLayer,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Layer2(aLabel).SetItalic(!Layer2(aLabel).Italic());
     }},
    {"TQDXLayer", "SetUnderline", OnLayer,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Layer2(aLabel).SetUnderline(!Layer2(aLabel).Underline());
     }},
    {"TQDXLayer", "SetStrikeout", OnLayer,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Layer2(aLabel).SetStrikeout(!Layer2(aLabel).Strikeout());
     }},
    {"TQDXLayer", "SetFill", OnLayer,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) { Layer2(aLabel).SetFill(!Layer2(aLabel).Fill()); }},
    {"TQDXLayer", "SetLineType", OnLayer,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Layer2(aLabel).SetLineType(NextOf(Layer2(aLabel).LineType(), 12));
     }},
    {"TQDXLayer", "SetZPos", OnLayer,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // Position 0 becomes 1 and any other becomes 0. The choice is an int, hence the cast to
         // the setter's narrower type.
         Layer2(aLabel).SetZPos(static_cast<uint16_t>(Layer2(aLabel).ZPos() == 0 ? 1 : 0));
     }},
    {"TQDXLayer", "SetOptions", OnLayer,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // Swaps lopPrint in a local set and stores the set again, leaving the layer's other
         // options as they are.
         TQDLayerOpts options = Layer2(aLabel).Options();
         options.Contains(TQDLayerOp::lopPrint) ? options.Exclude(TQDLayerOp::lopPrint)
                                                : options.Include(TQDLayerOp::lopPrint);
         Layer2(aLabel).SetOptions(options);
     }},
    {"TQDXLayer", "SetFileImg", OnPictureLayer,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The held name is compared with the bare "other.png", while Picture passes a full path.
         // A held name in any other form, "layer.png" included, leads to other.png.
         Layer2(aLabel).SetFileImg(Picture(Layer2(aLabel).FileImg() == QLatin1String("other.png")
                                               ? QStringLiteral("layer.png")
                                               : QStringLiteral("other.png")));
     }},
    {"TQDXLayer", "SetBaclImage", OnPictureLayer,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // Chooses its picture by FileImg(), as the SetFileImg row does, so this setter's effect
         // is judged by the file name the layer holds.
         Layer2(aLabel).SetBaclImage(Picture(Layer2(aLabel).FileImg() == QLatin1String("other.png")
                                                 ? QStringLiteral("layer.png")
                                                 : QStringLiteral("other.png")));
     }},
    {"TQDXLayer", "SetEmbeded", OnPictureLayer,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Layer2(aLabel).SetEmbeded(!Layer2(aLabel).Embeded());
     }},
    {"TQDXLayer", "SetPrintImg", OnPictureLayer,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Layer2(aLabel).SetPrintImg(!Layer2(aLabel).PrintImg());
     }},
    {"TQDXLayer", "SetImageBytes", OnPictureLayer,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         QFile file(Picture(QStringLiteral("other.png")));
         file.open(QIODevice::ReadOnly);
         // These are the bytes of the file as encoded on disk, not its pixels. If the layer
         // already holds exactly these bytes they are emptied instead, so that the call still
         // changes something.
         const QByteArray other = file.readAll();
         Layer2(aLabel).SetImageBytes(Layer2(aLabel).ImageBytes() == other ? QByteArray() : other);
     }},
    {"TQDXLayer", "SetFileImgSize", OnPictureLayer,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The size passed is one less than the bytes really held, so it cannot match them; with
         // no bytes it is -1. The cast narrows the container's size to the 32 bits used here.
         Layer2(aLabel).SetFileImgSize(static_cast<int32_t>(Layer2(aLabel).ImageBytes().size()) -
                                       1);
     }},
    {"TQDXLayer", "SetImgMarLeft", OnPictureLayer,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The picture's four margins are rows of their own, each stepped by Grown, so a margin of
         // 0 becomes 1.5. They need the maker whose layer shows a picture, since a layer without
         // one has nothing to inset.
         Layer2(aLabel).SetImgMarLeft(Grown(Layer2(aLabel).GetImgMarLeft()));
     }},
    {"TQDXLayer", "SetImgMarTop", OnPictureLayer,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Layer2(aLabel).SetImgMarTop(Grown(Layer2(aLabel).GetImgMarTop()));
     }},
    {"TQDXLayer", "SetImgMarRight", OnPictureLayer,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Layer2(aLabel).SetImgMarRight(Grown(Layer2(aLabel).GetImgMarRight()));
     }},
    {"TQDXLayer", "SetImgMarBottom", OnPictureLayer,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Layer2(aLabel).SetImgMarBottom(Grown(Layer2(aLabel).GetImgMarBottom()));
     }},

    // A dimension style, on a dimension drawn in it.
    {"TQDXDimStyle", "SetName", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Style(aLabel).SetName(Renamed(Style(aLabel).Name()));
     }},
    {"TQDXDimStyle", "SetFormat", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Style(aLabel).SetFormat(Style(aLabel).Format() == QLatin1String("0.0")
                                     ? QStringLiteral("0.000")
                                     : QStringLiteral("0.0"));
     }},
    {"TQDXDimStyle", "SetPrefix", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // An empty prefix becomes "x" and an "x" becomes empty again, so the row works whether or
         // not the style starts with one. The suffix is handled alike.
         Style(aLabel).SetPrefix(Renamed(Style(aLabel).Prefix()));
     }},
    {"TQDXDimStyle", "SetSuffix", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Style(aLabel).SetSuffix(Renamed(Style(aLabel).Suffix()));
     }},
    {"TQDXDimStyle", "SetDimColor", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Style(aLabel).SetDimColor(Other(Style(aLabel).DimColor()));
     }},
    {"TQDXDimStyle", "SetFillColor", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Style(aLabel).SetFillColor(Other(Style(aLabel).FillColor()));
     }},
    {"TQDXDimStyle", "SetExtColor", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Style(aLabel).SetExtColor(Other(Style(aLabel).ExtColor()));
     }},
    {"TQDXDimStyle", "SetHeadColor", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Style(aLabel).SetHeadColor(Other(Style(aLabel).HeadColor()));
     }},
    {"TQDXDimStyle", "SetFontName", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Style(aLabel).SetFontName(Style(aLabel).FontName() == QLatin1String("Verdana")
                                       ? QStringLiteral("Arial")
                                       : QStringLiteral("Verdana"));
     }},
    {"TQDXDimStyle", "SetFontColor", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Style(aLabel).SetFontColor(Other(Style(aLabel).FontColor()));
     }},
    {"TQDXDimStyle", "SetBold", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) { Style(aLabel).SetBold(!Style(aLabel).Bold()); }},
    {"TQDXDimStyle", "SetItalic", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Style(aLabel).SetItalic(!Style(aLabel).Italic());
     }},
    {"TQDXDimStyle", "SetUnderline", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Style(aLabel).SetUnderline(!Style(aLabel).Underline());
     }},
    {"TQDXDimStyle", "SetStrikeout", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Style(aLabel).SetStrikeout(!Style(aLabel).Strikeout());
     }},
    {"TQDXDimStyle", "SetDimLineType", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Style(aLabel).SetDimLineType(NextOf(Style(aLabel).DimLineType(), 12));
     }},
    {"TQDXDimStyle", "SetExtLineType", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Style(aLabel).SetExtLineType(NextOf(Style(aLabel).ExtLineType(), 12));
     }},
    {"TQDXDimStyle", "SetTextPos", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Style(aLabel).SetTextPos(NextOf(Style(aLabel).TextPos(), 6));
     }},
    {"TQDXDimStyle", "SetRadialStyle", Radius,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // Steps through four values on a radial dimension; the other style rows use a dimension
         // between two points, where this setting has nothing to draw.
         Style(aLabel).SetRadialStyle(NextOf(Style(aLabel).RadialStyle(), 4));
     }},
    {"TQDXDimStyle", "SetHeadType", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // Swaps between two filled heads and does not step through the types. A style with any
         // other head gets the filled arrow.
         Style(aLabel).SetHeadType(Style(aLabel).HeadType() == TQDXTermType::ttFillArrow
                                       ? TQDXTermType::ttFillCircle
                                       : TQDXTermType::ttFillArrow);
     }},
    {"TQDXDimStyle", "SetUnits", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // Swaps millimetres and centimetres, a factor of ten in the number the dimension writes.
         // Any other unit becomes millimetres.
         Style(aLabel).SetUnits(Style(aLabel).Units() == TQDXUnits::unMM ? TQDXUnits::unCM
                                                                         : TQDXUnits::unMM);
     }},
    {"TQDXDimStyle", "SetArrowOpen", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // An opening of 8 becomes 14 and any other becomes 8. The cast brings the int back to the
         // setter's 16 bits.
         Style(aLabel).SetArrowOpen(static_cast<int16_t>(Style(aLabel).ArrowOpen() == 8 ? 14 : 8));
     }},
    {"TQDXDimStyle", "SetDimPenWidth", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // A pen is too thin for Grown, which would turn 0.2 into 1.7. The width swaps between 0.2
         // and 0.8 around the limit of 0.5, and the extension lines' pen does the same.
         Style(aLabel).SetDimPenWidth(Style(aLabel).DimPenWidth() > 0.5f ? 0.2f : 0.8f);
     }},
    {"TQDXDimStyle", "SetExtPenWidth", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Style(aLabel).SetExtPenWidth(Style(aLabel).ExtPenWidth() > 0.5f ? 0.2f : 0.8f);
     }},
    {"TQDXDimStyle", "SetFontHeight", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Style(aLabel).SetFontHeight(Grown(Style(aLabel).FontHeight()));
     }},
    {"TQDXDimStyle", "SetHeadSize", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Style(aLabel).SetHeadSize(Grown(Style(aLabel).HeadSize()));
     }},
    {"TQDXDimStyle", "SetDimBreak", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Style(aLabel).SetDimBreak(Grown(Style(aLabel).DimBreak()));
     }},
    {"TQDXDimStyle", "SetDimSpace", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Style(aLabel).SetDimSpace(Grown(Style(aLabel).DimSpace()));
     }},
    {"TQDXDimStyle", "SetExtSize", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Style(aLabel).SetExtSize(Grown(Style(aLabel).ExtSize()));
     }},
    {"TQDXDimStyle", "SetExtGap", Dimension,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The gap swaps between 1.5 and 2.5, which lie on either side of the limit of 2, so each
         // call changes it by a visible amount.
         Style(aLabel).SetExtGap(Style(aLabel).ExtGap() > 2 ? 1.5f : 2.5f);
     }},

    // The print settings, on a sheet of four labels.
    {"TQDXBasePrintInfo", "SetFirstRow", Grid,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The grid has two labels each way, so 1 and 2 are both places that exist on the sheet.
         // The first column's row relies on the same.
         Print(aLabel).SetFirstRow(Print(aLabel).FirstRow() == 1 ? 2 : 1);
     }},
    {"TQDXBasePrintInfo", "SetFirstCol", Grid,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Print(aLabel).SetFirstCol(Print(aLabel).FirstCol() == 1 ? 2 : 1);
     }},
    {"TQDXBasePrintInfo", "SetFirstLab", Grid,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Print(aLabel).SetFirstLab(Print(aLabel).FirstLab() == 1 ? 2 : 1);
     }},
    {"TQDXBasePrintInfo", "SetLastLab", Grid,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The sheet has four labels, so 3 and 4 both name one that is on it. If the grid shrinks,
         // these numbers must too.
         Print(aLabel).SetLastLab(Print(aLabel).LastLab() == 3 ? 4 : 3);
     }},
    {"TQDXBasePrintInfo", "SetLabs", Grid,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // Three labels fit on the sheet of four, while five are more than it holds and need a
         // second one. The count is read back with NumLabs().
         Print(aLabel).SetLabs(Print(aLabel).NumLabs() == 3 ? 5 : 3);
     }},
    {"TQDXBasePrintInfo", "SetRepetition", RecordText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // Made on the linked records and not on the grid, so that there are records for the
         // repetition to apply to. It swaps between once and twice.
         Print(aLabel).SetRepetition(Print(aLabel).Repetition() == 1 ? 2 : 1);
     }},
    {"TQDXBasePrintInfo",
     "SetPrinterIndex",
     {},
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Print(aLabel).SetPrinterIndex(Print(aLabel).PrinterIndex() == 0 ? 1 : 0);
     }},
    {"TQDXBasePrintInfo", "SetColor", Grid,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The colour set by SetColor is read back with MarginColor(), so the pair does not follow
         // the naming of the other rows.
         Print(aLabel).SetColor(Other(Print(aLabel).MarginColor()));
     }},
    {"TQDXBasePrintInfo", "SetMarLeft", Grid,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Print(aLabel).SetMarLeft(Grown(Print(aLabel).GetMarLeft()));
     }},
    {"TQDXBasePrintInfo", "SetMarTop", Grid,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Print(aLabel).SetMarTop(Grown(Print(aLabel).GetMarTop()));
     }},
    {"TQDXBasePrintInfo", "SetMarRight", Grid,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Print(aLabel).SetMarRight(Grown(Print(aLabel).GetMarRight()));
     }},
    {"TQDXBasePrintInfo", "SetMarBottom", Grid,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Print(aLabel).SetMarBottom(Grown(Print(aLabel).GetMarBottom()));
     }},
    {"TQDXBasePrintInfo", "SetWidth", Grid,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Print(aLabel).SetWidth(Grown(Print(aLabel).GetWidth()));
     }},
    {"TQDXBasePrintInfo", "SetHeight", Grid,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Print(aLabel).SetHeight(Grown(Print(aLabel).GetHeight()));
     }},
    {"TQDXBasePrintInfo",
     "SetCopies",
     {},
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Print(aLabel).SetCopies(Print(aLabel).Copies() == 1 ? 2 : 1);
     }},
    {"TQDXBasePrintInfo",
     "SetOrientation",
     {},
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Print(aLabel).SetOrientation(NextOf(Print(aLabel).Orientation(), 2));
     }},
    {"TQDXBasePrintInfo",
     "SetPrinterName",
     {},
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Print(aLabel).SetPrinterName(Renamed(Print(aLabel).PrinterName()));
     }},

    // A counter, shown by a text bound to it.
    {"TQDXCounter", "SetTextBefore", CountedText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Counter(aLabel).SetTextBefore(Renamed(Counter(aLabel).TextBefore()));
     }},
    {"TQDXCounter", "SetTextAfter", CountedText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Counter(aLabel).SetTextAfter(Renamed(Counter(aLabel).TextAfter()));
     }},
    {"TQDXCounter", "SetStep", CountedText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // A step of 1 becomes 5, and any other step becomes 1, so the numbers after the first are
         // what change.
         Counter(aLabel).SetStep(Counter(aLabel).Step() == 1 ? 5 : 1);
     }},
    {"TQDXCounter", "SetRepeat", CountedText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // SetRepeat is read back with Repetition(). The cast is there because the choice between
         // 2 and 1 is an int.
         Counter(aLabel).SetRepeat(static_cast<int16_t>(Counter(aLabel).Repetition() == 1 ? 2 : 1));
     }},
    {"TQDXCounter", "SetNumFrom", CountedText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The start moves up by 7 at each call and never returns, unlike the values that swap.
         // The end has its own row, which adds 11, so neither row touches the other's bound.
         Counter(aLabel).SetNumFrom(Counter(aLabel).NumFrom() + 7);
     }},
    {"TQDXCounter", "SetNumTo", CountedText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         Counter(aLabel).SetNumTo(Counter(aLabel).NumTo() + 11);
     }},
    {"TQDXCounter", "SetFormat", CountedText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // Swaps between three and four places, so a small number shows a different count of
         // leading zeros.
         Counter(aLabel).SetFormat(Counter(aLabel).Format() == QLatin1String("000")
                                       ? QStringLiteral("0000")
                                       : QStringLiteral("000"));
     }},
    {"TQDXCounter", "SetName", CountedText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The text was bound under "Serial" when it was made, and the row does not bind it again
         // after the counter becomes "Serialx".
         Counter(aLabel).SetName(Renamed(Counter(aLabel).Name()));
     }},

    // The data, shown by a text bound to a field of its records.
    {"TQDXData", "SetDatasets", RecordText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // An empty set of datasets replaces the label's, whatever was held, so a second call sets
         // the same again. The local set ends with the call.
         TQDXDatasets none(nullptr);
         aLabel.Data()->SetDatasets(none);
     }},
    {"TQDXData", "SetJson", JsonText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The same text JsonText loads. Holding it, the label gets the single record "Mike";
         // holding anything else, it gets this one back.
         const QString one = QStringLiteral(R"({"Items":[{"Name":"Kilo"},{"Name":"Lima"}]})");
         aLabel.Data()->SetJson(
             aLabel.Data()->Json() == one ? QStringLiteral(R"({"Items":[{"Name":"Mike"}]})") : one);
     }},
    {"TQDXData", "SetLinkData", RecordText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.Data()->SetLinkData(!aLabel.Data()->LinkData());
     }},
    {"TQDXData", "SetSaveJson", RecordText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.Data()->SetSaveJson(!aLabel.Data()->SaveJson());
     }},
    {"TQDXData", "SetDataSel", RecordText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The maker has selected "CsvFile", so the first call clears the selection and the next
         // one restores it. The linked flag is left as it is.
         aLabel.Data()->SetDataSel(aLabel.Data()->DataSel() == QLatin1String("CsvFile")
                                       ? QString()
                                       : QStringLiteral("CsvFile"));
     }},
    {"TQDXData", "SetFieldRepeat", RecordText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // "Number" is the second field of the file Records writes, and it holds 7 in each record.
         // An empty name takes the repeat field away again.
         aLabel.Data()->SetFieldRepeat(
             aLabel.Data()->FieldRepeat().isEmpty() ? QStringLiteral("Number") : QString());
     }},
    {"TQDXData", "SetCsvFileName", RecordText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // Calling Records here writes names.csv afresh with semicolons before its path is
         // compared. The other file gets the same records, so the change is in the name and not in
         // the data.
         const QString one = Records(QStringLiteral("names.csv"), ';');
         aLabel.Data()->SetCsvFileName(
             aLabel.Data()->CsvFileName() == one ? Records(QStringLiteral("other.csv"), ';') : one);
     }},
    {"TQDXData", "SetCsvSep", RecordText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // Only the setting changes; the file keeps its semicolons. Read with a comma, a line such
         // as "Alpha;7" is one field and not two, and the header no longer gives a field called
         // "Name" alone.
         aLabel.Data()->SetCsvSep(aLabel.Data()->CsvSep() == TQDXCsvSep::scvSemicolon
                                      ? TQDXCsvSep::scvComma
                                      : TQDXCsvSep::scvSemicolon);
     }},
    {"TQDXData", "SetCsvHeader", RecordText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.Data()->SetCsvHeader(!aLabel.Data()->CsvHeader());
     }},
    {"TQDXData", "SetCsvQuote", RecordText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         aLabel.Data()->SetCsvQuote(NextOf(aLabel.Data()->CsvQuote(), 3));
     }},
    {"TQDXData", "SetCsvData", RecordText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The file is written again with the separator about to be passed, so file and setting
         // stay in step. With a semicolon held, comma is false: names.csv is written with commas
         // and scvComma is passed.
         const bool comma = aLabel.Data()->CsvSep() == TQDXCsvSep::scvComma;
         aLabel.Data()->SetCsvData(Records(QStringLiteral("names.csv"), comma ? ';' : ','), true,
                                   comma ? TQDXCsvSep::scvSemicolon : TQDXCsvSep::scvComma,
                                   TQDXCsvQuote::scqNone);
     }},
    {"TQDXData", "SetCsvField", RecordText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The last type set is remembered here instead of being read from the data. The flag
         // lasts for the whole process and not for one label: the first call gives ftInt, the next
         // ftString, even if the label is a new one.
         static bool number = false;
         number = !number;
         aLabel.Data()->SetCsvField(1, number ? TQDXFieldType::ftInt : TQDXFieldType::ftString);
     }},

    // A question and a value list, each shown by a text bound to it.
    {"TQDAskField", "SetName", AskedText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The question made by the maker is fetched by its index, which does not change with its
         // name. The text stays bound under "City" while the question becomes "Cityx".
         TQDAskField& question = *aLabel.Data()->GetAskField(1);
         question.SetName(Renamed(question.Name()));
     }},
    {"TQDAskField", "SetQuestion", AskedText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         TQDAskField& question = *aLabel.Data()->GetAskField(1);
         question.SetQuestion(Renamed(question.Question()));
     }},
    {"TQDAskField", "SetAnsText", AskedText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         TQDAskField& question = *aLabel.Data()->GetAskField(1);
         question.SetAnsText(Renamed(question.AnsText()));
     }},
    {"TQDAskField", "SetAnsInt", AskedText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         TQDAskField& question = *aLabel.Data()->GetAskField(1);
         // The maker's question is answered with a text, so its type is changed before a whole
         // number is given. The number grows by 3 at each call.
         question.SetAskType(TQDXAskType::atInteger);
         question.SetAnsInt(question.AnsInt() + 3);
     }},
    {"TQDAskField", "SetAnsDateTime", AskedText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         TQDAskField& question = *aLabel.Data()->GetAskField(1);
         // The type comes first here as well, so that the answer given next is of the kind the
         // question asks for. The date is moved on by 1 from the one held.
         question.SetAskType(TQDXAskType::atDateTime);
         question.SetAnsDateTime(question.AnsDateTime() + 1);
     }},
    {"TQDAskField", "SetAnsNumber", AskedText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         TQDAskField& question = *aLabel.Data()->GetAskField(1);
         // The type is set to a number before the answer. Adding 1.5 to a whole number gives a
         // fraction, which an integer answer could not hold.
         question.SetAskType(TQDXAskType::atNumber);
         question.SetAnsNumber(question.AnsNumber() + 1.5);
     }},
    {"TQDAskField", "SetAskType", AskedText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         TQDAskField& question = *aLabel.Data()->GetAskField(1);
         // Only the type changes; the answer "Lyon" given by the maker is not touched. The 4 is
         // the count of question types and has to follow the enumeration.
         question.SetAskType(NextOf(question.AskType(), 4));
     }},
    {"TQDValList", "SetName", ListedText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         TQDValList& list = *aLabel.Data()->GetListVal(1);
         list.SetName(Renamed(list.Name()));
     }},
    {"TQDValList", "SetAnsText", ListedText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         // The maker's answer "M" becomes "L", then "S", then "L" again. Each of them is a value
         // of the list, so the answer stays one that could be chosen.
         TQDValList& list = *aLabel.Data()->GetListVal(1);
         list.SetAnsText(list.AnsText() == QLatin1String("L") ? QStringLiteral("S")
                                                              : QStringLiteral("L"));
     }},
    {"TQDValList", "SetValuesText", ListedText,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem*) {
         TQDValList& list = *aLabel.Data()->GetListVal(1);
         // A line is added at the end and none is removed, so the answer "M" is still in the list.
         // Each call adds another "XL", giving S, M, L, XL, XL after two.
         list.SetValuesText(list.ValuesText() + QStringLiteral("\nXL"));
     }},
};

// Setters that have no row, each with its reason: state of the editor, of a print run or of the
// host, or a value other code works out. One that starts to change what the document holds belongs
// in the rows above instead.
const TSetterExempts kPartExempts{
    {"TQDXBaseLabel", "SetSelection", "the selection's state, not a property of the document"},
    {"TQDXBaseLabel", "SetSelectionStep", "tells the editor a host's selection step"},
    {"TQDXBaseLabel", "SetComponentState", "the host's loading state"},
    {"TQDXBaseLabel", "SetNeedReadImg", "a flag the visual library keeps for its picture"},
    {"TQDXBaseLabel", "SetAction", "the editor's drawing tool"},
    {"TQDXBaseLabel", "SetVal", "a conversion of a length to base units"},
    {"TQDXBaseLabel", "SetValMM", "a conversion of a length to base units"},
    {"TQDXBaseLabel", "SetLngFileName",
     "names the language file the process-wide catalogue reads; on the path, draws nothing, and a "
     "row would change every later test's texts"},
    {"TQDXBackSurf", "SetChangingAlign", "the editor's state while a guide is dragged"},
    {"TQDXBackSurf", "SetDrawAlign", "the editor's state while a guide is dragged"},
    {"TQDXBackSurf", "SetNeedPaint", "a flag the visual library keeps for its picture"},
    {"TQDXMeasure", "SetDrawScaleField",
     "the raw store the editor mode's change makes on its path"},
    {"TQDXDimStyle", "SetChanged", "the mark the style's own setters set and the layout clears"},
    {"TQDXDimStyle", "SetAscent", "the font's measure the dimension's layout takes"},
    {"TQDXDimStyle", "SetDescent", "the font's measure the dimension's layout takes"},
    {"TQDXBasePrintInfo", "SetPagesToPrint", "the run's paging state, which the views read"},
    {"TQDXBasePrintInfo", "SetLabelsToPrint", "the run's paging state, which the views read"},
    {"TQDXBasePrintInfo", "SetLastPageFill", "the run's paging state, which the views read"},
    {"TQDXBasePrintInfo", "SetFindDetail", "the run's paging state, which the views read"},
    {"TQDXBasePrintInfo", "SetCurrentPage", "the run's paging state, which the views read"},
    {"TQDXBasePrintInfo", "SetCurrentLabel", "the run's paging state, which the views read"},
    {"TQDXBasePrintInfo", "SetFillType", "the run's paging state, which the views read"},
    {"TQDXCounter", "SetValue", "renews the run's value from its count"},
    {"TQDXCounter", "SetCounter", "the run's count"},
    {"TQDXCounter", "SetActive", "set by the run's check for the counters printed items use"},
    {"TQDXData", "SetHasList", "whether the document keeps its lists: follows the editor mode"},
    {"TQDXData", "SetHasQuest", "whether the document keeps its questions: follows the mode"},
    {"TQDXData", "SetPos", "the records' cursor, which the views place page by page"},
    {"TQDXData", "SetPosRepeat", "the records' cursor, which the views place page by page"},
    {"TQDAskField", "SetActive", "set by the run's check for the questions printed items use"},
    {"TQDValList", "SetActive", "set by the run's check for the lists printed items use"},
    {"TQDXMapping", "SetLatitude", "a setting of the map composition, not of the document"},
    {"TQDXMapping", "SetLongitude", "a setting of the map composition, not of the document"},
    {"TQDXMapping", "SetZoom", "a setting of the map composition, not of the document"},
    {"TQDXMapping", "SetProvider", "a setting of the map composition, not of the document"},
    {"TQDXMapping", "SetMapProviders", "a setting of the map composition, not of the document"},
    {"TQDXMapping", "SetMapApi", "the host's service key, kept in memory only"},
    {"TQDXMapping", "SetShowCenter", "a setting of the map composition, not of the document"},
    {"TQDXMapping", "SetLoading", "the map composition's state"},
    {"TQDXMapping", "SetFileName", "the picture the map composition writes"},
    {"TQDXMapping", "SetServerChooser", "the host's choice of tile server"},
    {"TQDXLabelVCL", "SetDPI", "the device resolution of the host's screen"},
    {"TQDXLabelVCL", "SetPdfFileName", "where Qt's PDF printer writes a run"},
    {"TQDXLabelVCL", "SetPrompts", "the host's prompts for a run's questions"},
};

} // namespace
} // namespace qdx::vcl::test::setters_parts
