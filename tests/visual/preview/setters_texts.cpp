// The walk's rows of the texts (single-line text, paragraph, rich text), the placed symbol and the
// binding every bound kind shares; and of a layer's print option, which decides whether a text
// bound to a counter is filled, and so marked in the editor.

#include "runtime/data/data.h"
#include "runtime/model/counter.h"
#include "runtime/model/layer.h"
#include "runtime/symbols/lib_symbol.h"
#include "setter_rows.h"
#include "support/visual/kinds_made.h"
#include "visual/component/factory.h"
#include "visual/renderers/paragraph.h"
#include "visual/renderers/rich_text.h"
#include "visual/renderers/symbol.h"
#include "visual/renderers/text.h"

#include <string>

namespace qdx::vcl::test::setters_texts {
namespace {

// A frame, a padding and a fill, so that the box's corners, colours and paddings draw.
template <class K> K* Framed(K* aItem) {
    // The paddings start at 1, the value kPaddingX and kPaddingY test for. Read back as 1, they go
    // to 2.5 at the first call and to 1 at the next. Start them elsewhere and the first call sets
    // 1 instead.
    aItem->SetPenWidth(0.4f);
    aItem->SetBackColor(0xFFE0F0FF);
    aItem->SetFilled(true);
    aItem->SetPaddingX(1);
    aItem->SetPaddingY(1);
    // Hands back the pointer it was given with its own type, so a maker can end in one return and
    // still give its caller the concrete kind.
    return aItem;
}

TQDXText* MakeText(TQDXBaseLabel& aLabel) {
    TQDXText* text = TQDXFactory::AddBaseText(&aLabel, 15000, 20000);
    // A height of 6 is neither of the two kFontHeight uses, so the four calls of the walk take it
    // 6, 5, 7.5, 5, 7.5. The paragraph and the rich text start at 5 and go to 7.5 first.
    text->SetFontHeight(6);
    text->SetText(QStringLiteral("Layout probe"));
    return Framed(text);
}

TQDXParagraph* MakeParagraph(TQDXBaseLabel& aLabel) {
    TQDXParagraph* paragraph = TQDXFactory::AddBaseParagraph(&aLabel, 15000, 10000, 45000, 30000);
    paragraph->SetFontHeight(5);
    paragraph->SetText(QStringLiteral("Two words and three more"));
    return Framed(paragraph);
}

TQDXRichText* MakeRichText(TQDXBaseLabel& aLabel) {
    TQDXRichText* rich = TQDXFactory::AddBaseRichText(&aLabel, 15000, 10000, 45000, 30000);
    rich->SetFontHeight(5);
    // Tagged and untagged words stand side by side: the untagged ones carry the base format, so a
    // change of that format has text to show on next to the tagged runs.
    rich->SetText(QStringLiteral("Hello <B>bold</B> and <U>lined</U> world"));
    return Framed(rich);
}

TQDXBaseItem* MakeSymbol(TQDXBaseLabel& aLabel) {
    // The symbol is made by the shared list of kinds, found there by name. The list must hold a
    // kind named "symbol": the rows use the result without testing it, and nullptr is what a
    // missing name gives.
    for (const qdx::test::TKindMade& kind : qdx::test::KindsMade())
        if (std::string(kind.fName) == "symbol") return kind.fMake(aLabel);
    return nullptr;
}

// The records of JSON data with a field "Name", linked and saved with the document: a bound text
// marks its reference point.
void LinkJsonData(TQDXBaseLabel& aLabel) {
    TQDXData& data = *aLabel.Data();
    // The records have to travel with the document, because the walk also reads the saved label
    // back and compares its views with the live ones. A reopened text needs the same records to be
    // filled alike.
    data.SetSaveJson(true);
    // Each record has the one field Name. The other bindings the rows swap to, "{Code" and "{Full
    // name of the article", match no field here.
    data.SetJson(QStringLiteral(R"({"r":[{"Name":"Ada"},{"Name":"Bob"}]})"));
    data.SetDataSel(QStringLiteral("r"));
    data.SetLinkData(true);
    // Comes last, once the source, the selected array "r" and the link are all set. The walk makes
    // the same call on the reopened label when its data has records.
    data.Reset();
}

TQDXText* BoundText(TQDXBaseLabel& aLabel, const QString& aBinding) {
    // The plain text is set first and the binding after it. The first character of the binding
    // tells its source, as the rows use it: "{" for a field of the records, "?" for a question,
    // "@" for a counter.
    TQDXText* text = MakeText(aLabel);
    text->SetData(TQDXFillType::ftNone, aBinding, {});
    return text;
}

TQDXBaseSymbol& Symbol(TQDXBaseItem* aItem) {
    // A cast to a reference: an item of another kind throws std::bad_cast here and does not pass
    // on as a null pointer.
    return dynamic_cast<TQDXBaseSymbol&>(*aItem);
}

using TMake = std::function<TQDXBaseItem*(TQDXBaseLabel&)>;

// A row whose setter is called on the item as kind K.
template <class K, class F>
TSetterRow Row(const char* aOwner, const char* aSetter, TMake aMake, F aSet) {
    // The owner and setter strings only name the row, in the trace and in the test case; what is
    // called is decided by K and aSet. Nothing ties the two together, so a copied row needs both
    // changed. An item that is no K throws std::bad_cast.
    return {aOwner, aSetter, std::move(aMake),
            [aSet](TQDXBaseLabel&, TQDXBaseItem* aItem) { aSet(dynamic_cast<K&>(*aItem)); }};
}

float OtherOf(float aHeld, float aOne, float aOther) {
    // Only aOne is compared, and exactly, so it must read back as it was set. With 5 and 7.5, a
    // held 5 gives 7.5, and 7.5 or a foreign 6 gives 5. Were 5 read back slightly off, the next
    // call would set 5 again and the walk would see no stored change.
    return aHeld == aOne ? aOther : aOne;
}

// What the text kinds share: each call sets another value than the one held.
const auto kFontName = [](auto& aItem) {
    // A font that is neither of the two goes to DejaVu Serif first; from then on the calls
    // alternate. This needs the getter to return the name that was set.
    aItem.SetFontName(aItem.GetFontName() == QLatin1String("DejaVu Serif")
                          ? QStringLiteral("Liberation Sans")
                          : QStringLiteral("DejaVu Serif"));
};
// The mask is not zero, so the colour differs after each call, and a second call restores it:
// 0xFF000000 gives 0xFFC03010, then 0xFF000000 again. The mask's top byte is 0, which leaves the
// top byte of the colour as it was.
const auto kFontColor = [](auto& aItem) { aItem.SetFontColor(aItem.GetFontColor() ^ 0x00C03010u); };
const auto kFontHeight = [](auto& aItem) {
    aItem.SetFontHeight(OtherOf(aItem.GetFontHeight(), 5, 7.5f));
};
const auto kBold = [](auto& aItem) { aItem.SetBold(!aItem.GetBold()); };
const auto kItalic = [](auto& aItem) { aItem.SetItalic(!aItem.GetItalic()); };
const auto kUnderline = [](auto& aItem) { aItem.SetUnderline(!aItem.GetUnderline()); };
const auto kStrikeout = [](auto& aItem) { aItem.SetStrikeout(!aItem.IsStrikeOut()); };
const auto kScaleX = [](auto& aItem) { aItem.SetScaleX(OtherOf(aItem.GetScaleX(), 1, 1.5f)); };
const auto kPaddingX = [](auto& aItem) {
    aItem.SetPaddingX(OtherOf(aItem.GetPaddingX(), 1, 2.5f));
};
const auto kPaddingY = [](auto& aItem) {
    aItem.SetPaddingY(OtherOf(aItem.GetPaddingY(), 1, 2.5f));
};
const auto kHorzAlign = [](auto& aItem) { aItem.SetHorzAlign(NextOf(aItem.GetHorzAlign(), 3)); };
const auto kVertAlign = [](auto& aItem) { aItem.SetVertAlign(NextOf(aItem.GetVertAlign(), 3)); };
const auto kAngle = [](auto& aItem) { aItem.SetAngle(NextOf(aItem.GetAngle(), 4)); };
// The setter takes a value a thousand times smaller than the one GetBaseRadio returns: 1.5 is read
// back as 1500, so the next call sets 0.5, and the one after it 1.5 again.
const auto kRadio = [](auto& aItem) { aItem.SetRadio(aItem.GetBaseRadio() == 1500 ? 0.5f : 1.5f); };
const auto kBaseRadio = [](auto& aItem) {
    // Here setter and getter share one unit: a held 2000 goes to 700, and all else goes to 2000.
    aItem.SetBaseRadio(aItem.GetBaseRadio() == 2000 ? 700 : 2000);
};
// The same tag twice in a row is stored once.
const auto kMarkup = [](const QString& aHeld) {
    return aHeld + QStringLiteral(" <I><I>more</I></I>");
};

// Another entry of the linked records, then the first again.
void SwapBinding(TQDXBaseItem* aItem, const QString& aOther) {
    // The item is known here only as a base item, so the cast goes across to its data interface;
    // text and paragraph can then share this helper.
    auto& data = dynamic_cast<IQDXData&>(*aItem);
    // FillName gives the binding without its leading mark, hence "Name" in the test and "{Name" in
    // the call. From "{Name" with "{Code" as the other, the calls go to "{Code", then back to
    // "{Name". aOther must not be "{Name" itself, or the binding would never change.
    data.SetData(TQDXFillType::ftNone,
                 data.FillName() == QLatin1String("Name") ? aOther : QStringLiteral("{Name"), {});
}

// The walk calls each setter four times on the same item, with undo on and off, in a batch and
// bare, and expects a stored change each time. A setter given here must therefore work from the
// value held. Rows with the same owner and setter get numbered case names in their order, so the
// second SetText row of TQDXBaseText is TQDXBaseText_SetText_2.
const TSetterRows kTextsRows{
    Row<TQDXBaseText>("TQDXBaseText", "SetFontName", MakeText, kFontName),
    Row<TQDXBaseText>("TQDXBaseText", "SetFontColor", MakeText, kFontColor),
    Row<TQDXBaseText>("TQDXBaseText", "SetFontHeight", MakeText, kFontHeight),
    Row<TQDXBaseText>("TQDXBaseText", "SetBold", MakeText, kBold),
    Row<TQDXBaseText>("TQDXBaseText", "SetItalic", MakeText, kItalic),
    Row<TQDXBaseText>("TQDXBaseText", "SetUnderline", MakeText, kUnderline),
    Row<TQDXBaseText>("TQDXBaseText", "SetStrikeout", MakeText, kStrikeout),
    Row<TQDXBaseText>("TQDXBaseText", "SetScaleX", MakeText, kScaleX),
    Row<TQDXBaseText>("TQDXBaseText", "SetPaddingX", MakeText, kPaddingX),
    Row<TQDXBaseText>("TQDXBaseText", "SetPaddingY", MakeText, kPaddingY),
    Row<TQDXBaseText>("TQDXBaseText", "SetHorzAlign", MakeText, kHorzAlign),
    Row<TQDXBaseText>("TQDXBaseText", "SetVertAlign", MakeText, kVertAlign),
    Row<TQDXBaseText>("TQDXBaseText", "SetAngle", MakeText, kAngle),
    Row<TQDXBaseText>("TQDXBaseText", "SetRadio", MakeText, kRadio),
    Row<TQDXBaseText>("TQDXBaseText", "SetBaseRadio", MakeText, kBaseRadio),
    Row<TQDXBaseText>(
        "TQDXBaseText", "SetBackColor", MakeText,
        [](TQDXBaseText& aText) { aText.SetBackColor(aText.GetBackColor() ^ 0x00508030u); }),
    Row<TQDXBaseText>("TQDXBaseText", "SetFilled", MakeText,
                      [](TQDXBaseText& aText) { aText.SetFilled(!aText.GetFilled()); }),
    Row<TQDXBaseText>(
        "TQDXBaseText", "SetText", MakeText,
        [](TQDXBaseText& aText) { aText.SetText(aText.GetText() + QStringLiteral(" x")); }),
    // Set empty, and to another text, on a text that stays bound to a question (the data not
    // linked): it shows the question's name, as the document read back does.
    Row<TQDXBaseText>(
        "TQDXBaseText", "SetText",
        [](TQDXBaseLabel& aLabel) -> TQDXBaseItem* {
            // The question has to be in the label's list under the name the binding uses after its
            // "?". The walk empties that list before each row, so the row adds its own.
            aLabel.Data()->AddAskVal(QStringLiteral("Town"));
            return BoundText(aLabel, QStringLiteral("?Town"));
        },
        [](TQDXBaseText& aText) {
            // Chosen by what the text reports as held: an empty text goes to "Elsewhere", another
            // one to empty. The binding is left alone, so both values are set on a bound text.
            aText.SetText(aText.GetText().isEmpty() ? QStringLiteral("Elsewhere") : QString());
        }),
    Row<TQDXBaseText>("TQDXBaseText", "SetDispWidth", MakeText,
                      [](TQDXBaseText& aText) {
                          // A width other than 15000 goes to 15000 first; then 15000 and 25000
                          // alternate.
                          aText.SetDispWidth(aText.DispWidth() == 15000 ? 25000 : 15000);
                      }),
    Row<TQDXBaseText>("TQDXBaseText", "SetDispWidthFromMouse", MakeText,
                      [](TQDXBaseText& aText) {
                          // This setter takes a mouse position, not a width, so the target is
                          // added to the left edge of the box. The alternation relies on a
                          // position of Left + 1000 + 20000 reading back as a width of 20000;
                          // otherwise the same position would be set again and nothing would
                          // change.
                          const int64_t at = aText.DispWidth() == 20000 ? 13000 : 20000;
                          aText.SetDispWidthFromMouse(aText.BoundsRect().Left + 1000 + at,
                                                      aText.BoundsRect().Top);
                      }),

    Row<TQDXBasePara>("TQDXBasePara", "SetFontName", MakeParagraph, kFontName),
    Row<TQDXBasePara>("TQDXBasePara", "SetFontColor", MakeParagraph, kFontColor),
    Row<TQDXBasePara>("TQDXBasePara", "SetFontHeight", MakeParagraph, kFontHeight),
    Row<TQDXBasePara>("TQDXBasePara", "SetBold", MakeParagraph, kBold),
    Row<TQDXBasePara>("TQDXBasePara", "SetItalic", MakeParagraph, kItalic),
    Row<TQDXBasePara>("TQDXBasePara", "SetUnderline", MakeParagraph, kUnderline),
    Row<TQDXBasePara>("TQDXBasePara", "SetStrikeout", MakeParagraph, kStrikeout),
    Row<TQDXBasePara>("TQDXBasePara", "SetScaleX", MakeParagraph, kScaleX),
    Row<TQDXBasePara>("TQDXBasePara", "SetPaddingX", MakeParagraph, kPaddingX),
    Row<TQDXBasePara>("TQDXBasePara", "SetPaddingY", MakeParagraph, kPaddingY),
    Row<TQDXBasePara>("TQDXBasePara", "SetHorzAlign", MakeParagraph, kHorzAlign),
    Row<TQDXBasePara>("TQDXBasePara", "SetVertAlign", MakeParagraph, kVertAlign),
    Row<TQDXBasePara>("TQDXBasePara", "SetAngle", MakeParagraph, kAngle),
    Row<TQDXBasePara>("TQDXBasePara", "SetRadio", MakeParagraph, kRadio),
    Row<TQDXBasePara>("TQDXBasePara", "SetBaseRadio", MakeParagraph, kBaseRadio),
    Row<TQDXBasePara>(
        "TQDXBasePara", "SetText", MakeParagraph,
        [](TQDXBasePara& aPara) { aPara.SetText(aPara.GetText() + QStringLiteral(" word")); }),
    Row<TQDXBasePara>(
        "TQDXBasePara", "SetTextValue", MakeParagraph,
        [](TQDXBasePara& aPara) { aPara.SetTextValue(aPara.GetText() + QStringLiteral(" more")); }),
    Row<TQDXBasePara>(
        "TQDXBasePara", "SetWidth", MakeParagraph,
        [](TQDXBasePara& aPara) { aPara.SetWidth(aPara.GetWidth() == 30 ? 22 : 30); }),
    Row<TQDXBasePara>(
        "TQDXBasePara", "SetHeight", MakeParagraph,
        [](TQDXBasePara& aPara) { aPara.SetHeight(aPara.GetHeight() == 20 ? 12 : 20); }),
    // How a print sizes a bound paragraph's box: stored, drawn by no view.
    Row<TQDXBasePara>("TQDXBasePara", "SetIncHeight", MakeParagraph,
                      [](TQDXBasePara& aPara) { aPara.SetIncHeight(!aPara.IncHeight()); }),
    Row<TQDXBasePara>("TQDXBasePara", "SetDecHeight", MakeParagraph,
                      [](TQDXBasePara& aPara) { aPara.SetDecHeight(!aPara.DecHeight()); }),

    // The font capability reaches the base format of the markup.
    Row<TQDXBaseRichText>("TQDXBaseRichText", "SetFontName", MakeRichText, kFontName),
    Row<TQDXBaseRichText>("TQDXBaseRichText", "SetFontColor", MakeRichText, kFontColor),
    Row<TQDXBaseRichText>("TQDXBaseRichText", "SetFontHeight", MakeRichText, kFontHeight),
    Row<TQDXBaseRichText>("TQDXBaseRichText", "SetBold", MakeRichText, kBold),
    Row<TQDXBaseRichText>("TQDXBaseRichText", "SetItalic", MakeRichText, kItalic),
    Row<TQDXBaseRichText>("TQDXBaseRichText", "SetUnderline", MakeRichText, kUnderline),
    Row<TQDXBaseRichText>("TQDXBaseRichText", "SetStrikeout", MakeRichText, kStrikeout),
    Row<TQDXBaseRichText>("TQDXBaseRichText", "SetRichFontName", MakeRichText,
                          [](TQDXBaseRichText& aRich) {
                              // Sets through the rich setter but reads through the font getter
                              // shared with the other text kinds, so both must reach the same base
                              // format. If they did not, this would set Liberation Serif at each
                              // call.
                              aRich.SetRichFontName(aRich.GetFontName() ==
                                                            QLatin1String("Liberation Serif")
                                                        ? QStringLiteral("Liberation Sans")
                                                        : QStringLiteral("Liberation Serif"));
                          }),
    Row<TQDXBaseRichText>("TQDXBaseRichText", "SetRichFontColor", MakeRichText,
                          [](TQDXBaseRichText& aRich) {
                              aRich.SetRichFontColor(aRich.GetFontColor() ^ 0x0030A050u);
                          }),
    Row<TQDXBaseRichText>("TQDXBaseRichText", "SetRichBold", MakeRichText,
                          [](TQDXBaseRichText& aRich) { aRich.SetRichBold(!aRich.GetBold()); }),
    Row<TQDXBaseRichText>("TQDXBaseRichText", "SetRichItalic", MakeRichText,
                          [](TQDXBaseRichText& aRich) { aRich.SetRichItalic(!aRich.GetItalic()); }),
    Row<TQDXBaseRichText>(
        "TQDXBaseRichText", "SetRichUnderline", MakeRichText,
        [](TQDXBaseRichText& aRich) { aRich.SetRichUnderline(!aRich.GetUnderline()); }),
    Row<TQDXBaseRichText>(
        "TQDXBaseRichText", "SetRichStrikeout", MakeRichText,
        [](TQDXBaseRichText& aRich) { aRich.SetRichStrikeout(!aRich.IsStrikeOut()); }),
    Row<TQDXBaseRichText>(
        "TQDXBaseRichText", "SetText", MakeRichText,
        [](TQDXBaseRichText& aRich) { aRich.SetText(kMarkup(aRich.GetRichText())); }),
    Row<TQDXBaseRichText>(
        "TQDXBaseRichText", "SetRichText", MakeRichText,
        [](TQDXBaseRichText& aRich) { aRich.SetRichText(kMarkup(aRich.GetRichText())); }),
    Row<TQDXBaseRichText>(
        "TQDXBaseRichText", "SetRichTextValue", MakeRichText,
        [](TQDXBaseRichText& aRich) { aRich.SetRichTextValue(kMarkup(aRich.GetRichText())); }),

    Row<TQDXBaseSymbol>(
        "TQDXBaseSymbol", "SetAngleRad", MakeSymbol,
        [](TQDXBaseSymbol& aSymbol) { aSymbol.SetAngleRad(aSymbol.Angle() < 10 ? 30 : 0); }),
    Row<TQDXBaseSymbol>(
        "TQDXBaseSymbol", "SetScale", MakeSymbol,
        [](TQDXBaseSymbol& aSymbol) { aSymbol.SetScale(aSymbol.Scale() == 1 ? 1.6f : 1); }),
    // Another definition of the document, then the first again.
    {"TQDXBaseSymbol", "SetSymbol",
     [](TQDXBaseLabel& aLabel) -> TQDXBaseItem* {
         // The placed symbol is made before the second definition is added, so that its own
         // definition is number 1 and "Ring" number 2. The setter of this row looks them up by
         // these numbers.
         TQDXBaseItem* placed = MakeSymbol(aLabel);
         auto other = TQDXLibSymbol::AddSymbol(QStringLiteral("Ring"), QStringLiteral("Tests"),
                                               QString(), TQDXUnits::unMM, 0, 0);
         other->Circle(0, 0, 6);
         // release() gives the definition up to the label and leaves other empty, so the shape has
         // to be drawn before this call.
         aLabel.AddSymbol(other.release(), true);
         return placed;
     },
     [](TQDXBaseLabel& aLabel, TQDXBaseItem* aItem) {
         // Numbers count from 1. The walk's four calls go from definition 1 to 2, 1, 2 and 1; both
         // are fetched from the label at each call and no pointer is kept between them.
         TQDXBaseLibSymbol* first = aLabel.GetSymbol(1);
         Symbol(aItem).SetSymbol(Symbol(aItem).Symbol() == first ? aLabel.GetSymbol(2) : first);
     }},

    // A bound text and paragraph mark their reference point while their binding is filled.
    {"TQDXBound", "SetData",
     [](TQDXBaseLabel& aLabel) -> TQDXBaseItem* {
         LinkJsonData(aLabel);
         return BoundText(aLabel, QStringLiteral("{Name"));
     },
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) { SwapBinding(aItem, QStringLiteral("{Code")); }},
    {"TQDXBound", "SetData",
     [](TQDXBaseLabel& aLabel) -> TQDXBaseItem* {
         LinkJsonData(aLabel);
         TQDXParagraph* paragraph = MakeParagraph(aLabel);
         // BoundText makes only the single-line text, so the paragraph is bound here, to the same
         // "{Name" that SwapBinding tests for and returns to.
         paragraph->SetData(TQDXFillType::ftNone, QStringLiteral("{Name"), {});
         return paragraph;
     },
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         SwapBinding(aItem, QStringLiteral("{Full name of the article"));
     }},
    // A counter numbers the labels only for the items that print: the print option of the layer
    // of the text bound to it decides whether the text is filled.
    {"TQDXLayer", "SetOptions",
     [](TQDXBaseLabel& aLabel) -> TQDXBaseItem* {
         auto* counter = new TQDXCounter(&aLabel);
         // The name has to match the "@No" of the binding below, which finds the counter by it.
         counter->SetName(QStringLiteral("No"));
         counter->SetNumTo(50);
         aLabel.Data()->SetLinkData(true);
         return BoundText(aLabel, QStringLiteral("@No"));
     },
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         // The row's setter belongs to the layer, but the item made and selected is the text: the
         // layer is reached through it.
         TQDXLayer& layer = *aItem->Layer();
         // A copy of the options is changed and then stored whole, so the change reaches the layer
         // through SetOptions alone. Toggling the one option leaves the layer's others as they
         // were.
         TQDLayerOpts options = layer.Options();
         options.Contains(TQDLayerOp::lopPrint) ? options.Exclude(TQDLayerOp::lopPrint)
                                                : options.Include(TQDLayerOp::lopPrint);
         layer.SetOptions(options);
     }},
};

// Setters of these classes that have no row above, each with the reason. The first three receive
// what the renderer's layout works out, not something a host sets; the two of the symbol have
// nothing of their own to draw. A setter that gains a row should leave this list.
const TSetterExempts kTextsExempts{
    {"TQDXBasePara", "SetFontMetrics", "the font's measures the renderer's layout takes"},
    {"TQDXBasePara", "SetTxtPoints", "the line table the renderer's layout wraps the text into"},
    {"TQDXBaseRichText", "SetDrawSegments", "the pieces the renderer's layout places"},
    {"TQDXBaseSymbol", "SetColor",
     "a placed symbol draws with its layer's and its definition's colours: none is its own"},
    {"TQDXBaseSymbol", "SetPenWidth",
     "a placed symbol draws with its layer's and its definition's pens: none is its own"},
};

} // namespace
} // namespace qdx::vcl::test::setters_texts
