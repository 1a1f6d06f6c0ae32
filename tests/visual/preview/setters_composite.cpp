// The walk's rows of the composite kinds: the flowchart shape (with a link that follows it), the
// link, the picture, the table with its title, columns and cells, the level gauge, the rating
// marks, the Nutri-Score panel and the packaging outline.

#include "setter_rows.h"
#include "visual/component/factory.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/image.h"
#include "visual/renderers/level.h"
#include "visual/renderers/link.h"
#include "visual/renderers/nutri.h"
#include "visual/renderers/package.h"
#include "visual/renderers/rank.h"
#include "visual/renderers/table.h"

#include <QImage>
#include <QTemporaryDir>

namespace qdx::vcl::test::setters_composite {
namespace {

// --- flowchart shapes and links

// A process shape joined by a link to a decision shape to its lower right, and a third shape a
// link end may move to; the first shape.
TQDXBaseFlow* LinkedShape(TQDXBaseLabel& aLabel) {
    // The first box starts at 10000, 10000 and is 24000 by 12000, so it ends at 34000, 22000. The
    // second starts at 52000, 38000, clear of it both ways, which leaves room for the link to
    // bend.
    TQDXFlow* from =
        TQDXFactory::AddBaseFlow(&aLabel, 10000, 10000, 24000, 12000, TQDXFlowType::ftProcess);
    TQDXFlow* to =
        TQDXFactory::AddBaseFlow(&aLabel, 52000, 38000, 20000, 12000, TQDXFlowType::ftDecision);
    // The pointer is dropped on purpose: the third shape is found again by Shape, which walks the
    // label's items. It must stay the third one made, because OtherEnd asks for index 2.
    TQDXFactory::AddBaseFlow(&aLabel, 60000, 6000, 16000, 10000, TQDXFlowType::ftTerminator);
    from->SetText(QStringLiteral("Start here"));
    // Comes after the shapes because a link names its ends by their internal numbers. The
    // connection indices 7 and 3 are the values the SetFromIndex and SetToIndex rows compare with,
    // so a change here has to be made there too.
    TQDXFactory::AddBaseLink(&aLabel, from->InID(), to->InID(), 7, 3,
                             TQDLinkType::ltLeftRightTopBottom);
    return from;
}

// Throws std::bad_cast for an item that is not a flowchart shape. The other reference helpers in
// this file behave the same way for their own kinds.
TQDXBaseFlow& Flow(TQDXBaseItem* aItem) {
    return dynamic_cast<TQDXBaseFlow&>(*aItem);
}

TQDXBaseItem* FilledShape(TQDXBaseLabel& aLabel) {
    // Builds on the linked shape, so a change of the fill is also walked with a link attached.
    TQDXBaseFlow* shape = LinkedShape(aLabel);
    shape->SetBackColor(0xFF80C0F0);
    // The gradient rows need the fill switched on and two different colours: the background is the
    // first and the gradient colour below is the second.
    shape->SetFilled(true);
    shape->SetGradColor(0xFFF0C080);
    shape->SetGradient(TQDXGradient::grHorz);
    return shape;
}

TQDXBaseItem* ShadowedShape(TQDXBaseLabel& aLabel) {
    TQDXBaseFlow* shape = LinkedShape(aLabel);
    // Both offsets are set, so the shadow shows on two sides and a change of one offset can be
    // told from a change of the other.
    shape->SetShadowDX(1.5f);
    shape->SetShadowDY(1.5f);
    shape->SetShadowColor(0xFF606060);
    return shape;
}

// The link between the first two shapes.
TQDXBaseLink* LinkOf(TQDXBaseLabel& aLabel) {
    // Items are counted from 1, so the loop includes ItemsCount itself. The first link found wins,
    // which keeps RoutedLink simple: it reads the ends from the original link before adding its
    // own.
    for (int32_t i = 1; i <= aLabel.ItemsCount(); ++i)
        if (auto* link = dynamic_cast<TQDXBaseLink*>(aLabel.GetItem(i))) return link;
    // Reached on a label without a link. Link and RoutedLink use the result without a test, which
    // holds because they call LinkedShape first.
    return nullptr;
}

TQDXBaseItem* Link(TQDXBaseLabel& aLabel) {
    LinkedShape(aLabel);
    TQDXBaseLink* link = LinkOf(aLabel);
    // The two ends get different marks, so a setter that changed the wrong end would give another
    // picture.
    link->SetFromType(TQDXTermType::ttFillArrow);
    link->SetToType(TQDXTermType::ttFillSquare);
    return link;
}

// A polyline link through two route points, and an arc link through its middle point.
TQDXBaseItem* RoutedLink(TQDXBaseLabel& aLabel, TQDLinkType aType) {
    // The label ends up with two links between the same shapes, the one LinkedShape made and the
    // one returned. Rows change the returned one, which is attached at 11 and 15 instead of 7 and
    // 3.
    LinkedShape(aLabel);
    TQDXBaseLink* link = LinkOf(aLabel);
    // The numbers go in pairs, x before y: the route passes 22000, 40000 and then 40000, 30000.
    // The second pair is the point the SetLinkPoint row moves.
    if (aType == TQDLinkType::ltPolyline)
        return TQDXFactory::AddBasePolyLink(&aLabel, link->FromID(), link->ToID(), 11, 15, aType,
                                            {22000, 40000, 40000, 30000});
    // An arc gets no route points from here; the SetBasePoint row reads point 1 from the link and
    // moves that.
    return TQDXFactory::AddBaseLink(&aLabel, link->FromID(), link->ToID(), 11, 15, aType);
}

TQDXBaseLink& AsLink(TQDXBaseItem* aItem) {
    return dynamic_cast<TQDXBaseLink&>(*aItem);
}

// The internal number of the label's shape aIndex (from 0, in the order LinkedShape makes them).
int32_t Shape(TQDXBaseLabel& aLabel, int aIndex) {
    // The order of the two tests matters: aIndex is lowered only when the item is a shape, so
    // links are passed over without being counted. For aIndex 2 the first two shapes bring it to 0
    // and the third one matches.
    for (int32_t i = 1; i <= aLabel.ItemsCount(); ++i)
        if (dynamic_cast<TQDXBaseFlow*>(aLabel.GetItem(i)) != nullptr && aIndex-- == 0)
            return aLabel.GetItem(i)->InID();
    // No shape has that index, as with an aIndex beyond the last shape or below zero.
    return 0;
}

// An end's item, moved to the third shape and back.
int32_t OtherEnd(TQDXBaseLabel& aLabel, int32_t aHeld, int aOwn) {
    // aOwn is the index of the shape the end had at first, 0 for the start and 1 for the finish.
    // The third shape serves as the other place for both, so moving one end never joins a shape to
    // itself.
    const int32_t third = Shape(aLabel, 2);
    return aHeld == third ? Shape(aLabel, aOwn) : third;
}

// --- pictures

// Two pictures of other proportions than the box in one image folder, which the document
// reopened shares.
struct TPictureFiles {
    // Writes both files while the object is being built. The folder member is constructed before
    // this body runs, so its path is ready for the saves.
    TPictureFiles() {
        for (const auto& [name, color] :
             {std::pair{"wide.png", Qt::darkCyan}, {"tall.png", Qt::red}}) {
            // The first letter of the name picks the size: 48 by 12 for the wide picture (4 to 1)
            // and 12 by 40 for the tall one (3 to 10). The item's box is 40000 by 24000 (5 to 3),
            // so neither fills it without stretching or leaving space.
            QImage image(name[0] == 'w' ? QSize(48, 12) : QSize(12, 40), QImage::Format_RGB32);
            image.fill(color);
            // One pixel near the top left corner breaks the even colour, so the picture has a
            // recognisable corner when it is turned or filtered.
            image.setPixelColor(1, 1, Qt::yellow);
            image.save(folder.filePath(QString::fromLatin1(name)));
        }
    }
    // Returns the full path, while the SetFileName row compares the item's name with the bare
    // "wide.png".
    QString File(bool aWide) const {
        return folder.filePath(aWide ? QStringLiteral("wide.png") : QStringLiteral("tall.png"));
    }
    // Owns the directory and removes it with its files when the object is destroyed. It also makes
    // the struct impossible to copy.
    QTemporaryDir folder;
};

const TPictureFiles& PictureFiles() {
    // Built at the first call and kept until the program ends, so the files are written once and
    // outlive every item that refers to them. The rows name this function only inside code that
    // runs during the walk.
    static const TPictureFiles files;
    return files;
}

TQDXBaseImage& Picture(TQDXBaseItem* aItem) {
    return dynamic_cast<TQDXBaseImage&>(*aItem);
}

TQDXBaseItem* FramedPicture(TQDXBaseLabel& aLabel) {
    // The folder is given to the label before the picture is added, so it is already known when
    // the full path arrives.
    aLabel.SetImageFolder(PictureFiles().folder.path());
    TQDXImage* picture =
        TQDXFactory::AddBaseImage(&aLabel, 10000, 10000, 40000, 24000, PictureFiles().File(true));
    // A rectangle with a pen of 0.6 gives the frame, padding and radius rows an outline to work
    // on. The derived pointer allows these calls before the item is returned as its base.
    picture->SetFrame(TQDXFrame::pfRectangle);
    picture->SetPenWidth(0.6f);
    return picture;
}

// --- tables

// A table of two columns with a footer, a title and a header text that wraps.
TQDXBaseItem* Table(TQDXBaseLabel& aLabel) {
    // The derived table is needed for AddColumn. The columns are added before anything is asked of
    // them, because GetColumn(1) below and the Column helper expect the first one to exist.
    TQDXTable* table = TQDXFactory::AddBaseTable(&aLabel, 8000, 8000, 70000, 44000);
    table->AddColumn(QStringLiteral("Part number"), QStringLiteral("Part"));
    table->AddColumn(QStringLiteral("Qty"), QStringLiteral("Qty"));
    // Without a footer kind on the first column the footer rows would have little to change; Foot
    // returns this same footer.
    table->GetColumn(1)->ColumnFoot()->SetFooter(TQDXFooter::foCount);
    TQDXBaseTitle* title = table->Title();
    // The title is made visible and given a text, so the font, colour and alignment rows of the
    // title have something to draw.
    title->SetVisible(true);
    // Equals the limit in the SetHeight row of the title, which tests for more than 8: the first
    // call goes to 11 and the next one back to 8.
    title->SetHeight(8);
    title->SetText(QStringLiteral("Parts of the box"));
    return table;
}

TQDXBaseTable& AsTable(TQDXBaseItem* aItem) {
    return dynamic_cast<TQDXBaseTable&>(*aItem);
}

TQDXBaseTitle& Title(TQDXBaseItem* aItem) {
    // Goes through AsTable, so an item of another kind throws before the title is reached. The
    // title belongs to the table and lives as long as it does.
    return *AsTable(aItem).Title();
}

// Counts from 1, and the default is the column with the footer and the long header text. The
// pointer is not tested, so aIndex must name an existing column.
TQDXColumn& Column(TQDXBaseItem* aItem, int32_t aIndex = 1) {
    return *AsTable(aItem).GetColumn(aIndex);
}

// The TQDXTableCell rows are walked on this header, which also receives the rows TQDXColumnHeader
// declares for itself.
TQDXColumnHeader& Head(TQDXBaseItem* aItem) {
    return *Column(aItem).ColumnHead();
}

TQDXColumnFooter& Foot(TQDXBaseItem* aItem) {
    return *Column(aItem).ColumnFoot();
}

// --- level gauges, rating marks, Nutri-Score panels, packages

TQDXBaseItem* Level(TQDXBaseLabel& aLabel) {
    TQDXLevel* level = TQDXFactory::AddBaseLevel(&aLabel, 40000, 34000, 22000);
    // The caption gives the font rows a text to draw; the SetMaximum row takes it away again.
    level->SetText(QStringLiteral("Tank"));
    return level;
}

TQDXBaseItem* RadialLevel(TQDXBaseLabel& aLabel) {
    // Level returns the base pointer, so a cast is needed to reach the gauge's own setters. It
    // cannot give null, since Level makes a gauge.
    auto* level = dynamic_cast<TQDXBaseLevel*>(Level(aLabel));
    level->SetLevelType(TQDXLevelType::ltRadialHorz);
    // The gap is set with the radial type because it is an angle of that form of the gauge; the
    // row then adds 25 at a time, giving 65, 90 and so on.
    level->SetAngleGap(40);
    return level;
}

TQDXBaseLevel& AsLevel(TQDXBaseItem* aItem) {
    return dynamic_cast<TQDXBaseLevel&>(*aItem);
}

TQDXBaseItem* Rank(TQDXBaseLabel& aLabel) {
    return TQDXFactory::AddBaseRank(&aLabel, 10000, 10000, 50000, 9000);
}

TQDXBaseRank& AsRank(TQDXBaseItem* aItem) {
    return dynamic_cast<TQDXBaseRank&>(*aItem);
}

TQDXBaseItem* Nutri(TQDXBaseLabel& aLabel) {
    return TQDXFactory::AddBaseNutriScore(&aLabel, 10000, 10000, 50000, 26000);
}

TQDXBaseNutri& AsNutri(TQDXBaseItem* aItem) {
    return dynamic_cast<TQDXBaseNutri&>(*aItem);
}

// A solid box with its size legend, from a notation, and one without a notation, whose sizes
// are its own.
TQDXBaseItem* Package(TQDXBaseLabel& aLabel) {
    // The notation set next gives width 300, length 200 and height 100. The SetDat row tests the
    // width against 250, so its first call is sure to choose the other notation.
    TQDXPackage* package = TQDXFactory::AddBasePackage(&aLabel, 8000, 8000, 70000, 46000);
    package->SetDat(QStringLiteral("w: 300\nl: 200\nh: 100"));
    return package;
}

TQDXBaseItem* PlainPackage(TQDXBaseLabel& aLabel) {
    // No notation is set, so the three size rows change sizes that no notation determines.
    return TQDXFactory::AddBasePackage(&aLabel, 8000, 8000, 70000, 46000);
}

TQDXBasePackage& AsPackage(TQDXBaseItem* aItem) {
    return dynamic_cast<TQDXBasePackage&>(*aItem);
}

TAlphaColor Other(TAlphaColor aColor) {
    // The zero top byte keeps the alpha, and a second call restores the colour: 0xFF606060 becomes
    // 0xFFC03050 and then 0xFF606060 again. No colour maps to itself, because the mask is not
    // zero.
    return aColor ^ 0x00A05030u;
}

// A name, changed at every call.
QString Renamed(const QString& aName) {
    // "Part" becomes "Partx" and then "Part" again, so names do not grow during a long walk. An
    // empty name becomes "x", and a name that already ends in x loses it at the first call.
    return aName.endsWith(QLatin1Char('x')) ? aName.chopped(1) : aName + QLatin1Char('x');
}

QString OtherFont(const QString& aName) {
    // Any font but Arial becomes Arial, and Arial becomes Courier New. The font names differ from
    // those in the rows of the codes; the separate namespaces keep the two functions of this name
    // apart.
    return aName == QLatin1String("Arial") ? QStringLiteral("Courier New")
                                           : QStringLiteral("Arial");
}

// Registers at start-up through the constructor, as the other row files do. Within a row the make
// function comes before the setter call; swapping them would not match the types of TSetterRow.
const TSetterRows kCompositeRows{
    // Flowchart shapes.
    {"TQDXBaseFlow", "SetFlowType",
     [](TQDXBaseLabel& l) -> TQDXBaseItem* { return LinkedShape(l); },
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Names two shapes instead of stepping through the enumeration: a process becomes data,
         // and anything else becomes a process.
         Flow(i).SetFlowType(Flow(i).FlowType() == TQDXFlowType::ftProcess
                                 ? TQDXFlowType::ftData
                                 : TQDXFlowType::ftProcess);
     }},
    {"TQDXBaseFlow", "SetLineType",
     [](TQDXBaseLabel& l) -> TQDXBaseItem* { return LinkedShape(l); },
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Twelve calls pass through all the line types and end at the first one. The same count
         // of twelve is used for the links and the packages.
         Flow(i).SetLineType(NextOf(Flow(i).GetLineType(), 12));
     }},
    {"TQDXBaseFlow", "SetGradient", FilledShape,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Flow(i).SetGradient(NextOf(Flow(i).Gradient(), 3)); }},
    {"TQDXBaseFlow", "SetGradColor", FilledShape,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // The getter has another name than the setter. From FilledShape's 0xFFF0C080 the first
         // call gives 0xFF5090B0.
         Flow(i).SetGradColor(Other(Flow(i).GradientToColor()));
     }},
    {"TQDXBaseFlow", "SetShadowColor", ShadowedShape,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Flow(i).SetShadowColor(Other(Flow(i).ShadowColor())); }},
    {"TQDXBaseFlow", "SetShadowDX", ShadowedShape,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Flow(i).SetShadowDX(Flow(i).GetShadowDX() + 0.8f); }},
    {"TQDXBaseFlow", "SetShadowDY", ShadowedShape,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Flow(i).SetShadowDY(Flow(i).GetShadowDY() + 0.8f); }},
    {"TQDXBaseFlow", "SetHorzAlign",
     [](TQDXBaseLabel& l) -> TQDXBaseItem* { return LinkedShape(l); },
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Flow(i).SetHorzAlign(NextOf(Flow(i).HorzAlign(), 3)); }},
    {"TQDXBaseFlow", "SetVertAlign",
     [](TQDXBaseLabel& l) -> TQDXBaseItem* { return LinkedShape(l); },
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Flow(i).SetVertAlign(NextOf(Flow(i).VertAlign(), 3)); }},
    {"TQDXBaseFlow", "SetText", [](TQDXBaseLabel& l) -> TQDXBaseItem* { return LinkedShape(l); },
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // The text gets longer by two characters at each call, starting with "Start here x", so
         // it can come to wrap differently as the walk goes on.
         Flow(i).SetText(Flow(i).Text() + QStringLiteral(" x"));
     }},
    {"TQDXBaseFlow", "SetPaddingX",
     [](TQDXBaseLabel& l) -> TQDXBaseItem* { return LinkedShape(l); },
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Flow(i).SetPaddingX(Flow(i).GetPaddingX() + 1.2f); }},
    {"TQDXBaseFlow", "SetPaddingY",
     [](TQDXBaseLabel& l) -> TQDXBaseItem* { return LinkedShape(l); },
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Flow(i).SetPaddingY(Flow(i).GetPaddingY() + 0.8f); }},
    {"TQDXBaseFlow", "SetFontName",
     [](TQDXBaseLabel& l) -> TQDXBaseItem* { return LinkedShape(l); },
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         Flow(i).SetFontName(OtherFont(Flow(i).GetFontName()));
     }},
    {"TQDXBaseFlow", "SetFontColor",
     [](TQDXBaseLabel& l) -> TQDXBaseItem* { return LinkedShape(l); },
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Flow(i).SetFontColor(Other(Flow(i).GetFontColor())); }},
    {"TQDXBaseFlow", "SetFontHeight",
     [](TQDXBaseLabel& l) -> TQDXBaseItem* { return LinkedShape(l); },
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // 5.5 and 3.5 lie on either side of the limit 4, so each call crosses it and changes the
         // size by 2.
         Flow(i).SetFontHeight(Flow(i).GetFontHeight() > 4 ? 3.5f : 5.5f);
     }},
    {"TQDXBaseFlow", "SetScaleX", [](TQDXBaseLabel& l) -> TQDXBaseItem* { return LinkedShape(l); },
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // A scale of exactly 1 is not above the limit, so the unscaled text goes to 1.6 first and
         // back to 1 afterwards.
         Flow(i).SetScaleX(Flow(i).GetScaleX() > 1 ? 1.0f : 1.6f);
     }},
    {"TQDXBaseFlow", "SetBold", [](TQDXBaseLabel& l) -> TQDXBaseItem* { return LinkedShape(l); },
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Flow(i).SetBold(!Flow(i).GetBold()); }},
    {"TQDXBaseFlow", "SetItalic", [](TQDXBaseLabel& l) -> TQDXBaseItem* { return LinkedShape(l); },
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Flow(i).SetItalic(!Flow(i).GetItalic()); }},
    {"TQDXBaseFlow", "SetUnderline",
     [](TQDXBaseLabel& l) -> TQDXBaseItem* { return LinkedShape(l); },
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Flow(i).SetUnderline(!Flow(i).GetUnderline()); }},
    {"TQDXBaseFlow", "SetStrikeout",
     [](TQDXBaseLabel& l) -> TQDXBaseItem* { return LinkedShape(l); },
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Flow(i).SetStrikeout(!Flow(i).Strikeout()); }},
    {"TQDXBaseFlow", "SetWidth", [](TQDXBaseLabel& l) -> TQDXBaseItem* { return LinkedShape(l); },
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Flow(i).SetWidth(Flow(i).GetWidth() + 3); }},
    {"TQDXBaseFlow", "SetHeight", [](TQDXBaseLabel& l) -> TQDXBaseItem* { return LinkedShape(l); },
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Flow(i).SetHeight(Flow(i).GetHeight() + 2); }},

    // Links.
    {"TQDXBaseLink", "SetLinkType", Link,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // The same link passes through all six types, while its ends stay on the same shapes.
         AsLink(i).SetLinkType(NextOf(AsLink(i).LinkType(), 6));
     }},
    {"TQDXBaseLink", "SetFromType", Link,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // The start mark begins as the filled arrow set in Link and moves on one value at a time,
         // wrapping after the twelfth.
         AsLink(i).SetFromType(NextOf(AsLink(i).FromType(), 12));
     }},
    {"TQDXBaseLink", "SetToType", Link,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { AsLink(i).SetToType(NextOf(AsLink(i).ToType(), 12)); }},
    {"TQDXBaseLink", "SetLinkFromType", Link,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // The class declares this setter beside SetFromType, with a getter of its own, so it
         // needs its own row even though both concern the start mark.
         AsLink(i).SetLinkFromType(NextOf(AsLink(i).GetLinkFromType(), 12));
     }},
    {"TQDXBaseLink", "SetLinkToType", Link,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsLink(i).SetLinkToType(NextOf(AsLink(i).GetLinkToType(), 12));
     }},
    {"TQDXBaseLink", "SetFromColor", Link,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { AsLink(i).SetFromColor(Other(AsLink(i).FromColor())); }},
    {"TQDXBaseLink", "SetToColor", Link,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { AsLink(i).SetToColor(Other(AsLink(i).ToColor())); }},
    {"TQDXBaseLink", "SetLinkFromColor", Link,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsLink(i).SetLinkFromColor(Other(AsLink(i).GetLinkFromColor()));
     }},
    {"TQDXBaseLink", "SetLinkToColor", Link,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsLink(i).SetLinkToColor(Other(AsLink(i).GetLinkToColor()));
     }},
    {"TQDXBaseLink", "SetLineType", Link,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsLink(i).SetLineType(NextOf(AsLink(i).GetLineType(), 12));
     }},
    {"TQDXBaseLink", "SetFromIndex", Link,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // 7 is where LinkedShape attaches the start and 11 is where RoutedLink does. A value
         // other than 7 becomes 7.
         AsLink(i).SetFromIndex(AsLink(i).FromIndex() == 7 ? 11 : 7);
     }},
    {"TQDXBaseLink", "SetToIndex", Link,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // The end switches between 3 and 15 in the same manner, again the values of LinkedShape
         // and RoutedLink.
         AsLink(i).SetToIndex(AsLink(i).ToIndex() == 3 ? 15 : 3);
     }},
    {"TQDXBaseLink", "SetFromID", Link,
     [](TQDXBaseLabel& l, TQDXBaseItem* i) {
         // The start belongs to shape 0, so it goes to the third shape and back: 0, 2, 0. The
         // label is needed here to look up the internal numbers.
         AsLink(i).SetFromID(OtherEnd(l, AsLink(i).FromID(), 0));
     }},
    {"TQDXBaseLink", "SetToID", Link,
     [](TQDXBaseLabel& l, TQDXBaseItem* i) {
         // The end belongs to shape 1, hence the last argument; with 0 it would return to the
         // shape where the link starts.
         AsLink(i).SetToID(OtherEnd(l, AsLink(i).ToID(), 1));
     }},
    {"TQDXBaseLink", "SetLinkPoint",
     [](TQDXBaseLabel& l) { return RoutedLink(l, TQDLinkType::ltPolyline); },
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Reads and writes point 2 in the unit of the MM getters, so the steps are 3 and -2 and
         // not thousands as in the next row. The shift adds up from call to call.
         AsLink(i).SetLinkPoint(2, AsLink(i).GetLinkPointMMX(2) + 3,
                                AsLink(i).GetLinkPointMMY(2) - 2);
     }},
    {"TQDXBaseLink", "SetBasePoint",
     [](TQDXBaseLabel& l) { return RoutedLink(l, TQDLinkType::ltArc); },
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Taken as a copy before the setter runs, so both new coordinates are worked out from the
         // same old point.
         const TQDXBase mid = AsLink(i).GetLinkPoint(1);
         AsLink(i).SetBasePoint(1, mid.X + 2500, mid.Y + 3000, true);
     }},

    // Pictures.
    {"TQDXBaseImage", "SetFileName", FramedPicture,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // A held "wide.png" makes the argument false and picks the tall file; any other name
         // picks the wide one. The proportions change together with the name, so the layout of the
         // picture is walked too.
         Picture(i).SetFileName(
             PictureFiles().File(Picture(i).FileName() != QLatin1String("wide.png")));
     }},
    {"TQDXBaseImage", "SetFilter", FramedPicture,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Picture(i).SetFilter(NextOf(Picture(i).Filter(), 3)); }},
    {"TQDXBaseImage", "SetFilterOrd", FramedPicture,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // The number form of the filter, kept in step with the row above: the remainder by 3
         // matches NextOf's count of 3.
         Picture(i).SetFilterOrd((Picture(i).GetFilterOrd() + 1) % 3);
     }},
    {"TQDXBaseImage", "SetFrame", FramedPicture,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Picture(i).SetFrame(NextOf(Picture(i).Frame(), 4)); }},
    {"TQDXBaseImage", "SetFrameOrd", FramedPicture,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // The remainder must stay equal to the count of four used for SetFrame, because both
         // setters concern the same frame.
         Picture(i).SetFrameOrd((Picture(i).GetFrameOrd() + 1) % 4);
     }},
    {"TQDXBaseImage", "SetAspectRatio", FramedPicture,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Picture(i).SetAspectRatio(!Picture(i).AspectRatio()); }},
    {"TQDXBaseImage", "SetEmbeded", FramedPicture,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Picture(i).SetEmbeded(!Picture(i).Embeded()); }},
    {"TQDXBaseImage", "SetImageAlign", FramedPicture,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         Picture(i).SetImageAlign(NextOf(Picture(i).ImageAlign(), 3));
     }},
    {"TQDXBaseImage", "SetPadding", FramedPicture,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Grows by 1 until it passes 2, then starts again: 0.5, 1.5, 2.5, 0.5. The fall back
         // keeps the padding from using up the box.
         Picture(i).SetPadding(Picture(i).GetPadding() > 2 ? 0.5f : Picture(i).GetPadding() + 1);
     }},
    {"TQDXBaseImage", "SetRadio", FramedPicture,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Picture(i).SetRadio(Picture(i).GetRadio() + 1.5f); }},
    {"TQDXBaseImage", "SetAngle", FramedPicture,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         Picture(i).SetAngle(NextOf(Picture(i).GetAngle(), 4));
     }},
    {"TQDXBaseImage", "SetWidth", FramedPicture,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Picture(i).SetWidth(Picture(i).GetWidth() + 3); }},
    {"TQDXBaseImage", "SetHeight", FramedPicture,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Picture(i).SetHeight(Picture(i).GetHeight() + 2); }},

    // Tables.
    {"TQDXBaseTable", "SetGridType", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsTable(i).SetGridType(NextOf(AsTable(i).GetGridType(), 4));
     }},
    {"TQDXBaseTable", "SetGridColor", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsTable(i).SetGridColor(Other(AsTable(i).GetGridColor()));
     }},
    {"TQDXBaseTable", "SetGridWidth", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // A thin and a heavy grid line, 0.1 and 0.9, far enough apart for the difference to show;
         // the limit 0.5 lies between them.
         AsTable(i).SetGridWidth(AsTable(i).GetGridWidth() > 0.5f ? 0.1f : 0.9f);
     }},
    {"TQDXBaseTable", "SetPaddingX", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Has no upper limit, unlike the picture's padding: every call adds 1.5 to what is held.
         AsTable(i).SetPaddingX(AsTable(i).GetPaddingX() + 1.5f);
     }},
    {"TQDXBaseTable", "SetPaddingY", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsTable(i).SetPaddingY(AsTable(i).GetPaddingY() + 0.5f);
     }},
    {"TQDXBaseTable", "SetFixedSize", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { AsTable(i).SetFixedSize(!AsTable(i).GetFixedSize()); }},
    {"TQDXBaseTable", "SetBottomFoot", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsTable(i).SetBottomFoot(!AsTable(i).GetBottomFoot());
     }},
    {"TQDXBaseTable", "SetDetail", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Renamed only adds or takes away a final x, so the stored name differs after each call
         // and is the first one again after two.
         AsTable(i).SetDetail(Renamed(AsTable(i).GetDetail()));
     }},
    {"TQDXBaseTable", "SetHorzAlign", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsTable(i).SetHorzAlign(NextOf(AsTable(i).GetHorzAlign(), 3));
     }},
    {"TQDXBaseTable", "SetVertAlign", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsTable(i).SetVertAlign(NextOf(AsTable(i).GetVertAlign(), 3));
     }},
    {"TQDXBaseTable", "SetWidth", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { AsTable(i).SetWidth(AsTable(i).GetWidth() - 4); }},
    {"TQDXBaseTable", "SetHeight", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { AsTable(i).SetHeight(AsTable(i).GetHeight() - 3); }},
    {"TQDXBaseTitle", "SetVisible", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Title(i).SetVisible(!Title(i).GetVisible()); }},
    {"TQDXBaseTitle", "SetFillBack", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Gives the title a colour of its own before the fill is switched, so that filled and
         // unfilled differ in the drawing.
         Title(i).SetBackColor(0xFFE0F0A0);
         Title(i).SetFillBack(!Title(i).GetFillBack());
     }},
    {"TQDXBaseTitle", "SetBackColor", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Needed because the title may be unfilled, in which case the new colour would be stored
         // without showing.
         Title(i).SetFillBack(true);
         Title(i).SetBackColor(Other(Title(i).GetBackColor()));
     }},
    {"TQDXBaseTitle", "SetFontColor", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         Title(i).SetFontColor(Other(Title(i).GetFontColor()));
     }},
    {"TQDXBaseTitle", "SetFontName", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         Title(i).SetFontName(OtherFont(Title(i).GetFontName()));
     }},
    {"TQDXBaseTitle", "SetFontHeight", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Switches between 3 and 5 around 4, both less than the title height of 8 that Table
         // sets.
         Title(i).SetFontHeight(Title(i).GetFontHeight() > 4 ? 3 : 5);
     }},
    {"TQDXBaseTitle", "SetBold", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Title(i).SetBold(!Title(i).GetBold()); }},
    {"TQDXBaseTitle", "SetItalic", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Title(i).SetItalic(!Title(i).GetItalic()); }},
    {"TQDXBaseTitle", "SetUnderline", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Title(i).SetUnderline(!Title(i).GetUnderline()); }},
    {"TQDXBaseTitle", "SetStrikeout", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Title(i).SetStrikeout(!Title(i).GetStrikeout()); }},
    {"TQDXBaseTitle", "SetText", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         Title(i).SetText(Title(i).GetText() + QStringLiteral(" x"));
     }},
    {"TQDXBaseTitle", "SetHeight", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         Title(i).SetHeight(Title(i).GetHeight() > 8 ? 8 : 11);
     }},
    {"TQDXBaseTitle", "SetHorzAlign", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         Title(i).SetHorzAlign(NextOf(Title(i).GetHorzAlign(), 3));
     }},
    {"TQDXBaseTitle", "SetVertAlign", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         Title(i).SetVertAlign(NextOf(Title(i).GetVertAlign(), 3));
     }},
    {"TQDXBaseTitle", "SetInterline", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Line spacing shows only between lines, so the short title is replaced by one long
         // enough to wrap, and the height set next makes room for the lines.
         Title(i).SetText(QStringLiteral("Parts of the box, in the order they are packed"));
         Title(i).SetHeight(14);
         // Text and height are the same at every call, so after the first one the spacing alone
         // changes: up to 1 becomes 1.5, and above 1 becomes 1.
         Title(i).SetInterline(Title(i).GetInterline() > 1 ? 1.0f : 1.5f);
     }},
    {"TQDXColumn", "SetPercent", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Both results differ from an even split of the two columns: 50 or less becomes 65, and
         // more than 50 becomes 40.
         Column(i).SetPercent(Column(i).GetPercent() > 50 ? 40 : 65);
     }},
    {"TQDXColumn", "SetFixedWidth", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Column(i).SetFixedWidth(!Column(i).GetFixedWidth()); }},
    {"TQDXColumn", "SetField", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Column(i).SetField(Renamed(Column(i).GetField())); }},
    {"TQDXColumn", "SetFormat", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Column(i).SetFormat(Renamed(Column(i).GetFormat())); }},
    {"TQDXTableCell", "SetHeight", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Head(i).SetHeight(Head(i).GetHeight() > 8 ? 8 : 12); }},
    {"TQDXTableCell", "SetFontHeight", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Walked on the header cell, where 6 and 4 are larger than the title's pair of 5 and 3.
         Head(i).SetFontHeight(Head(i).GetFontHeight() > 5 ? 4 : 6);
     }},
    {"TQDXTableCell", "SetBold", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Head(i).SetBold(!Head(i).GetBold()); }},
    {"TQDXTableCell", "SetItalic", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Head(i).SetItalic(!Head(i).GetItalic()); }},
    {"TQDXTableCell", "SetFontName", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         Head(i).SetFontName(OtherFont(Head(i).GetFontName()));
     }},
    {"TQDXTableCell", "SetHorzAlign", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         Head(i).SetHorzAlign(NextOf(Head(i).GetHorzAlign(), 3));
     }},
    {"TQDXTableCell", "SetVertAlign", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         Head(i).SetVertAlign(NextOf(Head(i).GetVertAlign(), 3));
     }},
    {"TQDXTableCell", "SetInterline", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Makes the header tall enough for its wrapped text "Part number", so that the spacing
         // changed next has two lines to part.
         Head(i).SetHeight(14);
         Head(i).SetInterline(Head(i).GetInterline() > 1 ? 1.0f : 1.4f);
     }},
    {"TQDXTableCell", "SetText", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         Head(i).SetText(Head(i).GetText() + QStringLiteral(" x"));
     }},
    {"TQDXTableCell", "SetFillBack", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // As with the title, the colour comes first, so that the switch of the fill has something
         // to show.
         Head(i).SetBackColor(0xFFB0D0F0);
         Head(i).SetFillBack(!Head(i).GetFillBack());
     }},
    {"TQDXTableCell", "SetFontColor", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Head(i).SetFontColor(Other(Head(i).GetFontColor())); }},
    {"TQDXTableCell", "SetBackColor", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // The cell's colour row sets the fill itself and does not rely on the SetFillBack row
         // having run before it.
         Head(i).SetFillBack(true);
         Head(i).SetBackColor(Other(Head(i).GetBackColor()));
     }},
    {"TQDXTableCell", "SetUnderline", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Head(i).SetUnderline(!Head(i).GetUnderline()); }},
    {"TQDXTableCell", "SetStrikeout", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Head(i).SetStrikeout(!Head(i).GetStrikeout()); }},
    {"TQDXTableCell", "SetGradient", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Steps through the same three gradient values as the flowchart shape's row.
         Head(i).SetGradient(NextOf(Head(i).GetGradient(), 3));
     }},
    {"TQDXTableCell", "SetGradColor", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Head(i).SetGradColor(Other(Head(i).GetGradColor())); }},
    {"TQDXColumnHeader", "SetVisible", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Head(i).SetVisible(!Head(i).GetVisible()); }},
    {"TQDXColumnHeader", "SetPenWidth", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Head(i).SetPenWidth(Head(i).GetPenWidth() + 0.2f); }},
    {"TQDXColumnHeader", "SetBorderColor", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         Head(i).SetBorderColor(Other(Head(i).GetBorderColor()));
     }},
    {"TQDXColumnFooter", "SetFooter", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Foot(i).SetFooter(NextOf(Foot(i).GetFooter(), 9)); }},
    {"TQDXColumnFooter", "SetPenWidth", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Foot(i).SetPenWidth(Foot(i).GetPenWidth() + 0.2f); }},
    {"TQDXColumnFooter", "SetBorderColor", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         Foot(i).SetBorderColor(Other(Foot(i).GetBorderColor()));
     }},
    {"TQDXColumnFooter", "SetFormat", Table,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { Foot(i).SetFormat(Renamed(Foot(i).GetFormat())); }},

    // Level gauges.
    {"TQDXBaseLevel", "SetLevelType", Level,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsLevel(i).SetLevelType(NextOf(AsLevel(i).LevelType(), 4));
     }},
    {"TQDXBaseLevel", "SetValue", Level,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Climbs by 20 until it passes 60 and then drops to 30: 30, 50, 70, 30. The level
         // therefore moves both up and down.
         AsLevel(i).SetValue(AsLevel(i).Value() > 60 ? 30 : AsLevel(i).Value() + 20);
     }},
    {"TQDXBaseLevel", "SetMaximum", Level,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Takes away the caption "Tank" before the maximum changes, so the gauge is compared
         // without its own text. This is done at every call but has an effect at the first alone.
         AsLevel(i).SetText(QString());
         // A maximum of 100 becomes 140, which is above 120 and goes back to 100. The value is
         // left as it is, so the share it makes up changes.
         AsLevel(i).SetMaximum(AsLevel(i).Maximum() > 120 ? 100 : AsLevel(i).Maximum() + 40);
     }},
    {"TQDXBaseLevel", "SetAngleGap", RadialLevel,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { AsLevel(i).SetAngleGap(AsLevel(i).AngleGap() + 25); }},
    {"TQDXBaseLevel", "SetText", Level,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsLevel(i).SetText(AsLevel(i).GetText() + QStringLiteral("x"));
     }},
    {"TQDXBaseLevel", "SetAngle", Level,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsLevel(i).SetAngle(NextOf(AsLevel(i).GetAngle(), 4));
     }},
    {"TQDXBaseLevel", "SetValueColor", Level,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsLevel(i).SetValueColor(Other(AsLevel(i).GetValueColor()));
     }},
    {"TQDXBaseLevel", "SetFontColor", Level,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsLevel(i).SetFontColor(Other(AsLevel(i).GetFontColor()));
     }},
    {"TQDXBaseLevel", "SetFontName", Level,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsLevel(i).SetFontName(OtherFont(AsLevel(i).GetFontName()));
     }},
    {"TQDXBaseLevel", "SetFontHeight", Level,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Switches between 4 and 7 around 5; both calls change the size of the caption by 3 once
         // the first has run.
         AsLevel(i).SetFontHeight(AsLevel(i).GetFontHeight() > 5 ? 4 : 7);
     }},
    {"TQDXBaseLevel", "SetBold", Level,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { AsLevel(i).SetBold(!AsLevel(i).GetBold()); }},
    {"TQDXBaseLevel", "SetItalic", Level,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { AsLevel(i).SetItalic(!AsLevel(i).GetItalic()); }},
    {"TQDXBaseLevel", "SetUnderline", Level,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { AsLevel(i).SetUnderline(!AsLevel(i).GetUnderline()); }},
    {"TQDXBaseLevel", "SetStrikeout", Level,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { AsLevel(i).SetStrikeout(!AsLevel(i).Strikeout()); }},
    {"TQDXBaseLevel", "SetRadio", Level,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Runs 16, 19, 22 and then back to 16, so the gauge does not outgrow the label during a
         // long walk.
         AsLevel(i).SetRadio(AsLevel(i).GetRadio() > 20 ? 16 : AsLevel(i).GetRadio() + 3);
     }},
    {"TQDXBaseLevel", "SetBaseRadio", Level,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // The base-unit form of the radius: above 20000 becomes 16000, anything else becomes
         // 24000.
         AsLevel(i).SetBaseRadio(AsLevel(i).GetBaseRadio() > 20000 ? 16000 : 24000);
     }},
    {"TQDXBaseLevel", "SetCenterX", Level,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsLevel(i).SetCenterX(AsLevel(i).GetCenterX() + 2.5f);
     }},
    {"TQDXBaseLevel", "SetCenterY", Level,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Takes 2.5 away where the row for the other coordinate adds it, so the centre drifts in
         // opposite senses along the two axes.
         AsLevel(i).SetCenterY(AsLevel(i).GetCenterY() - 2.5f);
     }},

    // Rating marks.
    {"TQDXBaseRank", "SetGap", Rank,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Runs 0.5, 1.5, 2.5 and back to 0.5, which keeps the marks from being squeezed by an
         // ever wider gap.
         AsRank(i).SetGap(AsRank(i).Gap() > 2 ? 0.5f : AsRank(i).Gap() + 1);
     }},
    {"TQDXBaseRank", "SetRankType", Rank,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsRank(i).SetRankType(NextOf(AsRank(i).RankType(), 4));
     }},
    {"TQDXBaseRank", "SetEmptyColor", Rank,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsRank(i).SetEmptyColor(Other(AsRank(i).EmptyColor()));
     }},
    {"TQDXBaseRank", "SetPosition", Rank,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Keeps the position between 0 and 4, below the smaller maximum of 5 used in the next
         // row. The sum is an int in C++, so it is cast back to the setter's 16-bit type.
         AsRank(i).SetPosition(static_cast<uint16_t>((AsRank(i).Position() + 1) % 5));
     }},
    {"TQDXBaseRank", "SetMaximum", Rank,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // 6 or less becomes 8, and more becomes 5, so the number of marks in the same box goes up
         // and down.
         AsRank(i).SetMaximum(static_cast<uint16_t>(AsRank(i).Maximum() > 6 ? 5 : 8));
     }},
    {"TQDXBaseRank", "SetDrawEmpty", Rank,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { AsRank(i).SetDrawEmpty(!AsRank(i).DrawEmpty()); }},
    {"TQDXBaseRank", "SetRankPos", Rank,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { AsRank(i).SetRankPos(NextOf(AsRank(i).RankPos(), 4)); }},
    {"TQDXBaseRank", "SetAngle", Rank,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { AsRank(i).SetAngle(NextOf(AsRank(i).GetAngle(), 4)); }},
    {"TQDXBaseRank", "SetWidth", Rank,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { AsRank(i).SetWidth(AsRank(i).GetWidth() - 6); }},
    {"TQDXBaseRank", "SetHeight", Rank,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { AsRank(i).SetHeight(AsRank(i).GetHeight() + 2); }},

    // Nutri-Score panels.
    {"TQDXBaseNutri", "SetNutriType", Nutri,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsNutri(i).SetNutriType(NextOf(AsNutri(i).NutriType(), 2));
     }},
    {"TQDXBaseNutri", "SetGap", Nutri,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Runs 0, 0.6, 1.2 and back to 0, so panels without a gap are walked as well.
         AsNutri(i).SetGap(AsNutri(i).Gap() > 1 ? 0 : AsNutri(i).Gap() + 0.6f);
     }},
    {"TQDXBaseNutri", "SetGapValue", Nutri,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsNutri(i).SetGapValue(AsNutri(i).GapValue() > 2 ? 1 : AsNutri(i).GapValue() + 0.7f);
     }},
    {"TQDXBaseNutri", "SetMargin", Nutri,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Runs 2, 2.8, 3.6 and back to 2; the margin never reaches 0 this way.
         AsNutri(i).SetMargin(AsNutri(i).Margin() > 3 ? 2 : AsNutri(i).Margin() + 0.8f);
     }},
    {"TQDXBaseNutri", "SetRadio", Nutri,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Runs 3, 5, 7 and back to 3. The base-unit row that follows jumps between 2500 and 7000
         // instead.
         AsNutri(i).SetRadio(AsNutri(i).GetRadio() > 6 ? 3 : AsNutri(i).GetRadio() + 2);
     }},
    {"TQDXBaseNutri", "SetBaseRadio", Nutri,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsNutri(i).SetBaseRadio(AsNutri(i).GetBaseRadio() > 4000 ? 2500 : 7000);
     }},
    {"TQDXBaseNutri", "SetInnerRadio", Nutri,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // 1 becomes 2.2, which is above 2 and returns to 1.
         AsNutri(i).SetInnerRadio(AsNutri(i).InnerRadio() > 2 ? 1 : AsNutri(i).InnerRadio() + 1.2f);
     }},
    {"TQDXBaseNutri", "SetValue", Nutri,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Turns the letter into 0 to 4, adds 2 and wraps at 5: A, C, E, B, D, A. Because 2 and 5
         // share no factor, all five letters are reached. The held value must be a capital from A
         // to E.
         AsNutri(i).SetValue(QChar(u'A' + (AsNutri(i).Value().unicode() - u'A' + 2) % 5));
     }},
    {"TQDXBaseNutri", "SetValChar", Nutri,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Switches between 3 and 1; whatever else is held becomes 3.
         AsNutri(i).SetValChar(AsNutri(i).ValChar() == 3 ? 1 : 3);
     }},
    {"TQDXBaseNutri", "SetTitle", Nutri,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsNutri(i).SetTitle(AsNutri(i).Title() + QStringLiteral("X"));
     }},
    {"TQDXBaseNutri", "SetTitleAlign", Nutri,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsNutri(i).SetTitleAlign(NextOf(AsNutri(i).GetTitleAlign(), 3));
     }},
    {"TQDXBaseNutri", "SetShowTitle", Nutri,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { AsNutri(i).SetShowTitle(!AsNutri(i).ShowTitle()); }},
    {"TQDXBaseNutri", "SetBlackWhite", Nutri,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { AsNutri(i).SetBlackWhite(!AsNutri(i).BlackWhite()); }},
    {"TQDXBaseNutri", "SetColor", Nutri,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // The setter that takes an index is walked on one colour, C. The five setters named after
         // a letter have rows of their own below.
         AsNutri(i).SetColor(TQDXBaseNutri::crC, Other(AsNutri(i).Color(TQDXBaseNutri::crC)));
     }},
    {"TQDXBaseNutri", "SetAColor", Nutri,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { AsNutri(i).SetAColor(Other(AsNutri(i).AColor())); }},
    {"TQDXBaseNutri", "SetBColor", Nutri,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { AsNutri(i).SetBColor(Other(AsNutri(i).BColor())); }},
    {"TQDXBaseNutri", "SetCColor", Nutri,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { AsNutri(i).SetCColor(Other(AsNutri(i).CColor())); }},
    {"TQDXBaseNutri", "SetDColor", Nutri,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { AsNutri(i).SetDColor(Other(AsNutri(i).DColor())); }},
    {"TQDXBaseNutri", "SetEColor", Nutri,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { AsNutri(i).SetEColor(Other(AsNutri(i).EColor())); }},
    {"TQDXBaseNutri", "SetTitleColor", Nutri,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsNutri(i).SetTitleColor(Other(AsNutri(i).TitleColor()));
     }},
    {"TQDXBaseNutri", "SetCharColor", Nutri,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsNutri(i).SetCharColor(Other(AsNutri(i).CharColor()));
     }},
    {"TQDXBaseNutri", "SetValueColor", Nutri,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsNutri(i).SetValueColor(Other(AsNutri(i).ValueColor()));
     }},
    {"TQDXBaseNutri", "SetAngle", Nutri,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // A quarter of the way round at each call, with the panel's box starting at 50000 by
         // 26000, so a turn also swaps a long side for a short one.
         AsNutri(i).SetAngle(NextOf(AsNutri(i).GetAngle(), 4));
     }},
    {"TQDXBaseNutri", "SetWidth", Nutri,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { AsNutri(i).SetWidth(AsNutri(i).GetWidth() - 5); }},
    {"TQDXBaseNutri", "SetHeight", Nutri,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { AsNutri(i).SetHeight(AsNutri(i).GetHeight() + 3); }},

    // Packaging outlines.
    {"TQDXBasePackage", "SetDat", Package,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // 300 is above 250 and gives the second notation, whose 200 leads back to the first.
         // Width and height change together while the length stays at 200, so the outline gets
         // other proportions.
         AsPackage(i).SetDat(AsPackage(i).SizeWidth() > 250
                                 ? QStringLiteral("w: 200\nl: 200\nh: 150")
                                 : QStringLiteral("w: 300\nl: 200\nh: 100"));
     }},
    {"TQDXBasePackage", "SetStyle", Package,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Any style other than poSolidDim becomes poSolidDim, so the walk alternates a solid box
         // and a wire frame whatever it starts from.
         AsPackage(i).SetStyle(AsPackage(i).Style() == TQDXPackageStyle::poSolidDim
                                   ? TQDXPackageStyle::psWireFrameDim
                                   : TQDXPackageStyle::poSolidDim);
     }},
    {"TQDXBasePackage", "SetSizeWidth", PlainPackage,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // Adds 15 to the size the plain package holds; the same step is used for length and
         // height, each in its own row on a fresh package.
         AsPackage(i).SetSizeWidth(AsPackage(i).SizeWidth() + 15);
     }},
    {"TQDXBasePackage", "SetSizeLength", PlainPackage,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsPackage(i).SetSizeLength(AsPackage(i).SizeLength() + 15);
     }},
    {"TQDXBasePackage", "SetSizeHeight", PlainPackage,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsPackage(i).SetSizeHeight(AsPackage(i).SizeHeight() + 15);
     }},
    {"TQDXBasePackage", "SetFormat", Package,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // The two patterns differ in unit and in decimals, so the size legend changes even where
         // the sizes do not.
         AsPackage(i).SetFormat(AsPackage(i).GetFormat() == QLatin1String("0 mm")
                                    ? QStringLiteral("0.0 cm")
                                    : QStringLiteral("0 mm"));
     }},
    {"TQDXBasePackage", "SetNameWidth", Package,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // The three name rows add and remove a final x in the legend's wording and leave the
         // sizes untouched.
         AsPackage(i).SetNameWidth(Renamed(AsPackage(i).NameWidth()));
     }},
    {"TQDXBasePackage", "SetNameLength", Package,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsPackage(i).SetNameLength(Renamed(AsPackage(i).NameLength()));
     }},
    {"TQDXBasePackage", "SetNameHeight", Package,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsPackage(i).SetNameHeight(Renamed(AsPackage(i).NameHeight()));
     }},
    {"TQDXBasePackage", "SetBoxColor", Package,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsPackage(i).SetBoxColor(Other(AsPackage(i).BoxColor()));
     }},
    {"TQDXBasePackage", "SetFontColor", Package,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsPackage(i).SetFontColor(Other(AsPackage(i).FontColor()));
     }},
    {"TQDXBasePackage", "SetFontHeightSize", Package,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // This size and the one in the next row are separate settings: here the values are 5 and
         // 3 around 4, there 4 and 2 around 3.
         AsPackage(i).SetFontHeightSize(AsPackage(i).FontHeightSize() > 4 ? 3 : 5);
     }},
    {"TQDXBasePackage", "SetFontHeightBox", Package,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsPackage(i).SetFontHeightBox(AsPackage(i).FontHeightBox() > 3 ? 2 : 4);
     }},
    {"TQDXBasePackage", "SetLineType", Package,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         AsPackage(i).SetLineType(NextOf(AsPackage(i).GetLineType(), 12));
     }},
    {"TQDXBasePackage", "SetRadio", Package,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // 2 becomes 6, which is above 5 and returns to 2.
         AsPackage(i).SetRadio(AsPackage(i).GetRadio() > 5 ? 2 : AsPackage(i).GetRadio() + 4);
     }},
    {"TQDXBasePackage", "SetBaseRadio", Package,
     [](TQDXBaseLabel&, TQDXBaseItem* i) {
         // The base-unit form uses the same two sizes, 2000 and 6000, but with the limit at 4000.
         AsPackage(i).SetBaseRadio(AsPackage(i).GetBaseRadio() > 4000 ? 2000 : 6000);
     }},
    {"TQDXBasePackage", "SetWidth", Package,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { AsPackage(i).SetWidth(AsPackage(i).GetWidth() - 5); }},
    {"TQDXBasePackage", "SetHeight", Package,
     [](TQDXBaseLabel&, TQDXBaseItem* i) { AsPackage(i).SetHeight(AsPackage(i).GetHeight() - 4); }},
};

// An entry belongs here only if the setter holds working state of the layout or the renderer, or
// keeps nothing in the document. A setter whose value is saved needs a row above instead, as its
// change would otherwise go unwalked.
const TSetterExempts kCompositeExempts{
    {"TQDXBaseFlow", "SetTxtPoints", "the wrapped lines the renderer lays out"},
    {"TQDXBaseFlow", "SetFontMetrics", "the font's measures the renderer takes"},
    {"TQDXBaseImage", "SetImgSize",
     "the pixel size of the source, which the picture takes from its header itself"},
    {"TQDXBaseImage", "SetNeedRead", "whether the renderer decodes the picture again"},
    {"TQDXBaseTable", "SetUpdate", "which columns the next layout takes"},
    {"TQDXBaseTable", "SetDrawState", "the kind of pass the table is drawn in"},
    {"TQDXBaseTable", "SetLinePos", "the lines the layout places"},
    {"TQDXBaseTitle", "SetLines", "the wrapped lines the renderer lays out"},
    {"TQDXBaseTitle", "SetBaseSize", "the font's measures the renderer takes"},
    {"TQDXColumn", "SetData", "a text slot the layout fills"},
    {"TQDXTableCell", "SetWrapText",
     "kept by no record: a cell read wraps, so the document reopened differs by design"},
    {"TQDXBaseLevel", "SetScaleX", "the caption has no horizontal scale: it stores nothing"},
};

} // namespace
} // namespace qdx::vcl::test::setters_composite
