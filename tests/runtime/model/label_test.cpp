/*
 * Tests the label as the holder of layers, dimension styles, items, library symbols, a selection
 * and an undo record. Each test builds its own TTestLabel, drives it through its public calls and
 * checks the counts, names and links that result; recorders attached as editor or preview show
 * which change messages go out. Layers, styles and items made with the label's address join it on
 * construction, while symbols are handed over with AddSymbol. Reading has a fixed order:
 * BeginRead, the items, then EndRead, which resolves the references between them. The last group
 * follows the modified flag, which edits set and New or a finished load clears.
 */
#include "label_fixture.h"

#include "runtime/core/errors.h"
#include "runtime/data/data.h"
#include "runtime/model/dim_style.h"
#include "runtime/model/layer.h"
#include "runtime/symbols/lib_symbol.h"
#include "support/kind_doubles.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <type_traits>

namespace qdx::test {
namespace {

// Only a descendant that can create items is a label; the check is the compiler's, so building
// a label never throws.
static_assert(std::is_abstract_v<TQDXBaseLabel>);

// A new label already has one layer and one dimension style, both active, so an item can be placed
// without any setup.
TEST(LabelCore, FreshLabelDefaults) {
    TTestLabel label;
    ASSERT_EQ(label.GetLayersCount(), 1);
    EXPECT_EQ(label.GetLayer(1)->Name(), "Default");
    ASSERT_EQ(label.GetDimStylesCount(), 1);
    EXPECT_EQ(label.GetDimStyle(1)->Name(), "Default");
    EXPECT_EQ(label.GetDimStyle(1)->ID(), 1);
    EXPECT_EQ(label.GetActiveLayer(), label.GetLayer(1));
    EXPECT_EQ(label.GetActiveDimStyle(), label.GetDimStyle(1));
    EXPECT_EQ(label.Options(),
              (TQDXLabelOptions{TQDXLabelOption::loUniqueID, TQDXLabelOption::loUndoRedo}));
    EXPECT_EQ(label.Units(), TQDXUnits::unMM);
    EXPECT_EQ(label.EditorMode(), TQDXEditorMode::emLabelling);
    EXPECT_TRUE(label.GetEditable());
    EXPECT_FALSE(label.Modified());
    EXPECT_FALSE(label.Update());
    EXPECT_TRUE(label.States().IsEmpty());

    // The untouched state has to be checked before this line, because adding an item marks the
    // label modified and records an undo step. The name is a word for the type plus a three-digit
    // number, and the item lands on the active layer.
    TTestItem* first = label.AddItem(TQDXItemType::itLine);
    EXPECT_EQ(first->InID(), 1);
    EXPECT_EQ(first->GetID(), "Line001");
    EXPECT_EQ(first->Layer(), label.GetLayer(1));
    EXPECT_TRUE(label.Modified());
    EXPECT_FALSE(label.IsUndoEmpty());
}

// Indexes count from 1, so with two items the nearest bad ones are 0 and 3. Items and symbols
// answer null there, whereas a selection index out of range throws, so a caller has to handle the
// two differently.
TEST(LabelCore, ItemIndexesOutsideTheListGiveNothing) {
    TTestLabel label;
    TTestItem* a = label.AddItem();
    label.AddItem();
    EXPECT_EQ(label.GetItem(1), a);
    EXPECT_EQ(label.GetItem(0), nullptr);
    EXPECT_EQ(label.GetItem(label.ItemsCount() + 1), nullptr);
    EXPECT_EQ(label.GetSymbol(1), nullptr);
    EXPECT_THROW(label.GetSelection(1), EQDXError);
}

// One row holds the options passed to Clear and what must be left of a label that starts with
// three layers, two dimension styles, two items and one symbol.
struct ClearCase {
    const char* name;
    TQDXClearOpts opts;
    int layers, dimStyles, items, symbols;
    bool undoEmpty;
    // One past the highest item number in use: 3 while items 1 and 2 remain, 1 once the items are
    // gone.
    int maxID;
};

class LabelClear : public ::testing::TestWithParam<ClearCase> {};

TEST_P(LabelClear, FreesWhatTheSetNames) {
    const ClearCase& c = GetParam();
    TTestLabel label;
    // The constructor itself adds the layer behind the Default one, so the pointer is not kept;
    // three layers and two styles result.
    new TQDXLayer(&label, "L2", 0xFF000000, 0xFFFFFFFF);
    new TQDXLayer(&label, "L3", 0xFF000000, 0xFFFFFFFF);
    new TQDXDimStyle(&label, "D2", 0xFF808080, 0xFF808080, true, false);
    label.AddItem();
    label.AddItem();
    auto* symbol = new TQDXLibSymbol;
    symbol->SetGuid("{A}");
    label.AddSymbol(symbol, true);
    bool undoReported = false;
    // Set after the label is filled, so that only calls made during Clear reach it. Both flags
    // have to be true in exactly those rows that empty the undo record, and the last call decides
    // the result.
    label.OnUndoRedoEvent = [&](TQDXBaseLabel*, bool aUndo, bool aRedo) {
        undoReported = aUndo && aRedo;
    };

    label.Clear(c.opts, false);

    EXPECT_EQ(label.GetLayersCount(), c.layers);
    EXPECT_EQ(label.GetDimStylesCount(), c.dimStyles);
    EXPECT_EQ(label.ItemsCount(), c.items);
    EXPECT_EQ(label.SymbolCount(), c.symbols);
    EXPECT_EQ(label.IsUndoEmpty(), c.undoEmpty);
    EXPECT_EQ(undoReported, c.undoEmpty);
    EXPECT_EQ(label.MaxID(), c.maxID);
    // The destructor row leaves no layer to ask for. In the other rows the first layer must still
    // be the Default one, even when L2 and L3 were freed.
    if (c.layers > 0) {
        EXPECT_EQ(label.GetLayer(1)->Name(), "Default");
    }
}

using enum TQDXClearOpt;
// A row departs from the starting counts 3, 2, 2 and 1 only where its options free something; the
// preview row changes none of them. cleLayers, cleDimStyles and cleAll spare the Default layer and
// style, which go only when cleBaseLayer and cleBaseStyle are added, as in the last row.
INSTANTIATE_TEST_SUITE_P(
    Sets, LabelClear,
    ::testing::Values(ClearCase{"layers", cleLayers, 1, 2, 2, 1, false, 3},
                      ClearCase{"dimStyles", cleDimStyles, 3, 1, 2, 1, false, 3},
                      ClearCase{"items", cleItems, 3, 2, 0, 1, false, 1},
                      ClearCase{"symbols", cleSymbols, 3, 2, 2, 0, false, 3},
                      ClearCase{"undo", cleUndoRedo, 3, 2, 2, 1, true, 3},
                      ClearCase{"preview", clePreview, 3, 2, 2, 1, false, 3},
                      ClearCase{"all", cleAll, 1, 1, 0, 0, true, 1},
                      ClearCase{
                          "destructor", {cleAll, cleBaseLayer, cleBaseStyle}, 0, 0, 0, 0, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// chSelect depends on whether the cleared part held anything, while chClearSelect goes out once in
// every case.
TEST(LabelCore, ClearPaintsSelectOnlyWhenSomethingWasThere) {
    struct Case {
        int items;
        bool select;
        TQDXClearOpts opts;
        int chSelect;
    };
    // Clearing items counts as a change with one item and not with none; clearing the selection
    // counts only if the item was selected first. An item that exists but is not selected
    // therefore gives 0 in the last row.
    for (const Case& c : {Case{0, false, cleItems, 0}, Case{1, false, cleItems, 1},
                          Case{1, true, cleSelection, 1}, Case{1, false, cleSelection, 0}}) {
        TTestLabel label;
        TRecorder editor(TQDDestUpdate::duEditor);
        for (int i = 0; i < c.items; ++i)
            label.AddItem();
        if (c.select) label.AddToSelection(label.GetItem(1), false);
        // Attached only now, so that messages from adding and selecting the item are not counted.
        label.Attach(&editor);
        label.Clear(c.opts, true);
        EXPECT_EQ(editor.Count(TQDChange::chSelect), c.chSelect);
        EXPECT_EQ(editor.Count(TQDChange::chClearSelect), 1);
    }
}

// Two items take the numbers 1 and 2, so 3 is next. Clearing the items starts the numbering over
// instead of going on from there.
TEST(LabelCore, InternalNumbersStartAtOneAgainAfterClearingItems) {
    TTestLabel label;
    label.AddItem();
    label.AddItem();
    EXPECT_EQ(label.NextID(), 3);
    label.Clear(cleItems, false);
    EXPECT_EQ(label.AddItem()->InID(), 1);
}

// Two items may not have names that differ only in case, but an item may be given the name it
// already has.
TEST(LabelCore, RepeatIDIgnoresCaseAndTheItemItself) {
    TTestLabel label;
    TTestItem* a = label.AddItem(TQDXItemType::itLine);
    TTestItem* b = label.AddItem(TQDXItemType::itLine);
    struct Case {
        QString id;
        TQDXBaseItem* item;
        bool repeated;
    };
    // Item a is Line001 and b is Line002. "Line001" is a's own name and so no repeat for a,
    // "line001" clashes with a when asked for b, and Line003 belongs to neither.
    for (const Case& c : {Case{"Line001", a, false}, Case{"line001", b, true},
                          Case{"LINE002", a, true}, Case{"Line003", a, false}})
        EXPECT_EQ(label.RepeatID(c.id, c.item), c.repeated) << c.id.toStdString();

    try {
        // The spaces around the name are dropped before the comparison, so this clashes with
        // Line001 in spite of both the padding and the capitals.
        b->SetID("  LINE001 ");
        FAIL() << "a name another item has was taken";
    } catch (const EQDXError& e) {
        EXPECT_EQ(e.Text(), "The ID must be unique");
    }
    // The refused name must leave the old one in place: the check comes before the change.
    EXPECT_EQ(b->GetID(), "Line002");
    b->SetID("  Gate ");
    EXPECT_EQ(b->GetID(), "Gate");
}

// GUIDs are compared without regard to case, both when a symbol is added and when one is looked
// up. A refused symbol changes neither the count nor the current symbol.
TEST(LabelCore, SymbolWhoseGuidDiffersOnlyInCaseIsNotAdded) {
    TTestLabel label;
    auto* first = new TQDXLibSymbol;
    first->SetGuid("{ab12-cd}");
    label.AddSymbol(first, true);
    EXPECT_EQ(label.CurrentLibSym(), first);

    // The caller keeps a refused symbol when it does not ask to have it deleted.
    auto* kept = new TQDXLibSymbol;
    kept->SetGuid("{AB12-CD}");
    label.AddSymbol(kept, false);
    EXPECT_EQ(label.SymbolCount(), 1);
    EXPECT_EQ(label.CurrentLibSym(), first);
    delete kept;

    auto* freed = new TQDXLibSymbol;
    freed->SetGuid("{Ab12-Cd}");
    // With true the label disposes of a symbol it refuses, so the pointer must not be used or
    // deleted after this call.
    label.AddSymbol(freed, true);
    EXPECT_EQ(label.SymbolCount(), 1);

    EXPECT_TRUE(label.FindSymbolByGuid("{AB12-cd}"));
    EXPECT_FALSE(label.SymbolByGuid("{other}"));
}

// Symbols 1 and 2 are both unused, yet only 2 goes: the first stays whether or not an item uses
// it.
TEST(LabelCore, CleanLibrayDropsUnusedSymbolsButNeverTheFirst) {
    TTestLabel label;
    for (const char* guid : {"{1}", "{2}", "{3}"}) {
        auto* symbol = new TQDXLibSymbol;
        symbol->SetGuid(guid);
        label.AddSymbol(symbol, true);
    }
    auto* placed = new TKind<TSymbolKind>(&label, false);
    // This makes the third symbol the one in use. It moves to index 2 after the cleaning, so
    // symbol indexes held from before are no longer valid.
    placed->SetSymbol(label.GetSymbol(3));

    label.CleanLibray();

    ASSERT_EQ(label.SymbolCount(), 2);
    EXPECT_EQ(label.GetSymbol(1)->Guid(), "{1}");
    EXPECT_EQ(label.GetSymbol(2)->Guid(), "{3}");
}

// A placed symbol and a dimension as their readers leave them: a GUID and a style number.
class TReadSymbol : public TKind<TSymbolKind> {
public:
    TReadSymbol(TQDXBaseLabel* aOwner, const QString& aGuid) : TKind<TSymbolKind>(aOwner, false) {
        // Set directly instead of through SetSymbol, so the item only names its symbol and EndRead
        // has to find it.
        fGuid = aGuid;
    }
};

class TReadDim : public TKind<TDimKind> {
public:
    TReadDim(TQDXBaseLabel* aOwner, int16_t aStyle) : TKind<TDimKind>(aOwner, false) {
        // Only the number is stored; the style object is looked up at the end of the read.
        fIdDim = aStyle;
    }
};

// References may point at things that come later in the stream, so they are kept as numbers or
// GUIDs while reading and turned into pointers by EndRead.
TEST(LabelCore, ReadEndRebindsLinksSymbolsAndDimensionStyles) {
    // Records of a link stored before the two shapes it joins.
    QByteArray records;
    {
        TTestLabel source;
        TTestItem* a = source.AddItem();
        TTestItem* b = source.AddItem();
        TTestLink* link = source.AddLink(a, b);
        TBinaryWriter writer(records);
        for (const TQDXBaseItem* item :
             {static_cast<TQDXBaseItem*>(link), static_cast<TQDXBaseItem*>(a),
              static_cast<TQDXBaseItem*>(b)})
            item->WriteData(writer);
    }

    TTestLabel label;
    label.BeginRead(false);
    TBinaryReader reader(records);
    // The cast relies on the writing order above, where the link is the first record.
    auto* link = static_cast<TTestLink*>(label.ReadItem(reader, 3100, TQDXReadType::rdNormal));
    TQDXBaseItem* a = label.ReadItem(reader, 3100, TQDXReadType::rdNormal);
    TQDXBaseItem* b = label.ReadItem(reader, 3100, TQDXReadType::rdNormal);
    auto* symbol = new TQDXLibSymbol;
    symbol->SetGuid("{5EED}");
    label.AddSymbol(symbol, true);
    // Lower case here against "{5EED}" in the library: the lookup at the end of the read ignores
    // case too. The next item names a GUID the library does not have and must end up with no
    // symbol.
    auto* placed = new TReadSymbol(&label, "{5eed}");
    auto* lost = new TReadSymbol(&label, "{none}");
    auto* second = new TQDXDimStyle(&label, "Second", 0xFF808080, 0xFF808080, true, false);
    auto* styled = new TReadDim(&label, second->ID());
    auto* orphan = new TReadDim(&label, 99);
    // Both shapes are already read at this point, yet the link still has no ends, which shows that
    // the joining is left to EndRead.
    EXPECT_EQ(link->FromItem(), nullptr);
    label.EndRead(false);

    // An item and its link interface can have different addresses, so the item pointer is
    // converted before it is compared.
    EXPECT_EQ(link->FromItem(), dynamic_cast<IQDXLink*>(a));
    EXPECT_EQ(link->ToItem(), dynamic_cast<IQDXLink*>(b));
    EXPECT_EQ(placed->Symbol(), symbol);
    EXPECT_EQ(lost->Symbol(), nullptr);
    EXPECT_EQ(styled->DimStyle(), second);
    // A style number no style has leaves the dimension on the first style, never on none.
    EXPECT_EQ(orphan->DimStyle(), label.GetDimStyle(1));
    // Numbers handed out after the read exceed every number read.
    EXPECT_GT(label.NextID(), 3);
}

// CheckFit widens the limits it is given and does not start afresh, so limits already wider than
// the items stay as they are.
TEST(LabelCore, CheckFitTakesVisibleExportedItemsAndStopsAtZero) {
    TTestLabel label;
    TTestItem* shown = label.AddItem(TQDXItemType::itLine);
    shown->SetBase(1, -5000, 1000);
    shown->SetBase(2, 20000, 30000);
    TTestItem* hidden = label.AddItem(TQDXItemType::itLine);
    hidden->SetBase(2, 90000, 90000);
    // The set holds only lopVisible, so the item is shown but not exported and its 90000 must not
    // reach the limits.
    hidden->SetOptions({TQDLayerOp::lopVisible});
    int64_t minX = 500, maxX = 600, minY = 700, maxY = 800;
    label.CheckFit(minX, maxX, minY, maxY);
    // The item reaches down to -5000, but the lower limit stops at 0. The upper limits end 50
    // beyond its far point, at 20050 and 30050, and minY keeps 700 because the item starts higher,
    // at 1000.
    EXPECT_EQ(minX, 0);
    EXPECT_EQ(maxX, 20050);
    EXPECT_EQ(minY, 700);
    EXPECT_EQ(maxY, 30050);
}

// An absolute folder is returned unchanged; a relative one is taken from the folder of the running
// program, not from the current directory.
TEST(LabelCore, ImagePathIsTheFolderOrItUnderTheProgramsFolder) {
    TTestLabel label;
    label.SetImageFolder("/srv/images");
    EXPECT_EQ(label.GetAbsoluteImagePath(), "/srv/images");
    label.SetImageFolder("images");
    EXPECT_EQ(label.GetAbsoluteImagePath(),
              QDir(QCoreApplication::applicationDirPath()).filePath("images"));
}

// Options, folders and the data text are copied, while the source's item stays behind.
TEST(LabelCore, AssignCopiesSettingsButNotContent) {
    TTestLabel source;
    source.SetOptions({TQDXLabelOption::loBackImageMap});
    source.SetLibraryFolder("lib");
    source.Data()->SetJson(" {\"a\":1} ");
    source.AddItem();
    TTestLabel target;
    target.Assign(&source);
    EXPECT_EQ(target.Options(), TQDXLabelOptions{TQDXLabelOption::loBackImageMap});
    EXPECT_EQ(target.LibraryFolder(), "lib");
    // The spaces around the JSON text are gone, so the stored text is not always the one passed
    // in.
    EXPECT_EQ(target.Data()->Json(), "{\"a\":1}");
    EXPECT_EQ(target.ItemsCount(), 0);
}

TEST(LabelCore, SelectingOneTextAsksForTextEditingAndOthersForSelect) {
    struct Case {
        TQDXItemType type;
        TQDChange expected;
    };
    for (const Case& c : {Case{TQDXItemType::itText, TQDChange::chChText},
                          Case{TQDXItemType::itRichText, TQDChange::chChText},
                          Case{TQDXItemType::itRectangle, TQDChange::chSelect}}) {
        TTestLabel label;
        TRecorder editor(TQDDestUpdate::duEditor);
        TRecorder preview(TQDDestUpdate::duPreview);
        TTestItem* item = label.AddItem(c.type);
        label.Attach(&editor);
        label.Attach(&preview);
        label.PreviewDrawn();
        // Drops what attaching sent, so the comparison below sees the selection's messages alone.
        // The preview's list is not cleared: it has to have stayed empty since it was attached.
        editor.fGot.clear();
        TQDXBaseItem* selected = nullptr;
        label.OnSelectItem = [&](TQDXBaseLabel*, TQDXBaseItem* aItem) { selected = aItem; };

        label.SetSelection(item, TQDXItemState::isSelected);

        // The whole list is compared, so a text must give chChText instead of chSelect, not in
        // addition to it.
        EXPECT_EQ(editor.Codes(), std::vector<TQDChange>{c.expected});
        EXPECT_TRUE(preview.fGot.empty());
        EXPECT_EQ(selected, item);
        EXPECT_EQ(item->State(), TQDXItemState::isSelected);
        EXPECT_TRUE(label.IsInSelection(item->InID()));
    }
}

// Only the first selected item counts: a text followed by a box gives the text, a box alone gives
// null.
TEST(LabelCore, TheTextObjectIsTheFirstSelectedItemWhenItIsAText) {
    TTestLabel label;
    auto* text = new TTestText(&label);
    TTestItem* box = label.AddItem(TQDXItemType::itRectangle);
    EXPECT_EQ(label.GetTextObject(), nullptr);
    label.AddToSelection(text, false);
    label.AddToSelection(box, false);
    EXPECT_EQ(label.GetTextObject(), static_cast<IQDXText*>(text));
    // SetSelection replaces the selection, whereas AddToSelection extends it, so the text also
    // falls back to its normal state.
    label.SetSelection(box, TQDXItemState::isSelected);
    EXPECT_EQ(label.GetTextObject(), nullptr);
    EXPECT_EQ(text->State(), TQDXItemState::isNormal);
}

// Only New, a load and a save say the document is saved: previews, prints, pastes and
// selection changes must not hide unsaved edits.
TEST(LabelModified, OnlyNewAndALoadResetIt) {
    // Each action runs on a label that is modified and has one selected item, so a wrong reset
    // shows up as a lost flag.
    struct Case {
        const char* name;
        void (*action)(TTestLabel&);
        bool modifiedAfter;
    };
    const Case cases[] = {
        {"clear preview", [](TTestLabel& l) { l.Clear(clePreview, true); }, true},
        {"clear selection", [](TTestLabel& l) { l.Clear(cleSelection, false); }, true},
        {"end of a selection change", [](TTestLabel& l) { l.EndUpdateSelection(); }, true},
        {"paste",
         [](TTestLabel& l) {
             // The true passed here marks the read as a paste, and ending it must leave the flag
             // alone.
             l.BeginRead(true);
             l.EndRead(false);
         },
         true},
        {"new", [](TTestLabel& l) { l.New(); }, false},
        {"load",
         [](TTestLabel& l) {
             l.BeginRead(false);
             // Adding the item would by itself mark the label, so the flag has to be reset when
             // the read ends, not when it begins.
             l.AddItem();
             l.EndRead(true);
         },
         false},
    };
    for (const Case& c : cases) {
        TTestLabel label;
        TTestItem* item = label.AddItem();
        label.AddToSelection(item, false);
        ASSERT_TRUE(label.Modified());
        c.action(label);
        EXPECT_EQ(label.Modified(), c.modifiedAfter) << c.name;
        // The flag can be read in two ways, through Modified and through the state set, and they
        // must agree.
        EXPECT_EQ(label.States().Contains(TQDXLabelState::lsModified), label.Modified()) << c.name;
    }
}

TEST(LabelModified, AnItemEditMarksTheDocument) {
    struct Case {
        const char* name;
        void (*edit)(TQDXBaseItem&);
    };
    const Case cases[] = {
        {"colour", [](TQDXBaseItem& i) { i.SetColor(0xFF00FF00); }},
        {"identifier", [](TQDXBaseItem& i) { i.SetID("Renamed"); }},
        {"recalculation", [](TQDXBaseItem& i) { i.StateCalc(); }},
    };
    for (const Case& c : cases) {
        TTestLabel label;
        TTestItem* item = label.AddItem();
        // What a save does.
        label.RemoveState(TQDXLabelState::lsModified);
        // AddItem has already marked the label; if that mark stayed, the check after the edit
        // would pass for an edit that marks nothing.
        ASSERT_FALSE(label.Modified());
        // StateCalc counts as an edit although no property is set here.
        c.edit(*item);
        EXPECT_TRUE(label.Modified()) << c.name;
    }
}

} // namespace
} // namespace qdx::test
