// Mended: a setter that changed nothing marked the document modified or left an undo step: a
// point of a barcode or a QR Code that its code places put where it is placed anyway. On a
// freshly loaded document, every setter of every kind called with the value its getter answers,
// and a point put where its kind keeps it anyway, leave the document unmodified with its undo and
// redo stacks as they were; a point its kind takes still marks the document and is one step.

#include "runtime/core/kind_props.h"
#include "runtime/model/base_item.h"
#include "support/undo_stacks.h"
#include "support/visual/gui.h"
#include "support/visual/kinds_made.h"
#include "visual/component/label_vcl.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qdx::vcl::test {
namespace {

using qdx::test::KindsMade;
using qdx::test::TKindMade;
using qdx::test::TUndoStacks;
using qdx::test::UndoStacks;

// Runs aSet only when the item's class implements TIntf. For any other kind the cast gives null
// and the call does nothing, so one list of setters serves every kind, and a setter a kind lacks
// passes without a change. TIntf cannot be deduced from a lambda passed as a std::function, so
// each caller has to name it.
template <class TIntf> void With(TQDXBaseItem& aItem, const std::function<void(TIntf&)>& aSet) {
    if (auto* face = dynamic_cast<TIntf*>(&aItem)) aSet(*face);
}

// A setter by name, given the value its getter answers.
struct TSetter {
    const char* name;
    // Takes the item at call time and holds nothing of it, so the same entry can go on being used
    // after a kind is loaded again.
    std::function<void(TQDXBaseItem&)> set;
};

// Builds the list in a fixed order, which the test's trace relies on: 43 named entries take
// indices 0 to 42, the point entries 43 to 66 and the kind properties follow from 67. A failure
// traced as "KindProp (70)" is therefore slot 3, and "SetPointY (46)" is point 2. An entry added
// in the middle shifts the indices after it.
std::vector<TSetter> Setters() {
    std::vector<TSetter> setters = {
        {"SetColor", [](TQDXBaseItem& i) { i.SetColor(i.GetColor()); }},
        {"SetPenWidth", [](TQDXBaseItem& i) { i.SetPenWidth(i.GetPenWidth()); }},
        {"SetAngle", [](TQDXBaseItem& i) { i.SetAngle(i.GetAngle()); }},
        {"SetID", [](TQDXBaseItem& i) { i.SetID(i.GetID()); }},
        {"MoveToLayer", [](TQDXBaseItem& i) { i.MoveToLayer(i.Layer()); }},
        {"SetText",
         [](TQDXBaseItem& i) { With<IQDXText>(i, [](IQDXText& t) { t.SetText(t.GetText()); }); }},
        {"SetText (short)",
         [](TQDXBaseItem& i) { With<IQDXSText>(i, [](IQDXSText& t) { t.SetText(t.GetText()); }); }},
        {"SetFontName",
         [](TQDXBaseItem& i) {
             With<IQDXFont>(i, [](IQDXFont& f) { f.SetFontName(f.GetFontName()); });
         }},
        {"SetFontColor",
         [](TQDXBaseItem& i) {
             With<IQDXFont>(i, [](IQDXFont& f) { f.SetFontColor(f.GetFontColor()); });
         }},
        {"SetFontHeight",
         [](TQDXBaseItem& i) {
             With<IQDXFont>(i, [](IQDXFont& f) { f.SetFontHeight(f.GetFontHeight()); });
         }},
        {"SetScaleX",
         [](TQDXBaseItem& i) {
             With<IQDXFont>(i, [](IQDXFont& f) { f.SetScaleX(f.GetScaleX()); });
         }},
        {"SetBold",
         [](TQDXBaseItem& i) { With<IQDXFont>(i, [](IQDXFont& f) { f.SetBold(f.GetBold()); }); }},
        {"SetItalic",
         [](TQDXBaseItem& i) {
             With<IQDXFont>(i, [](IQDXFont& f) { f.SetItalic(f.GetItalic()); });
         }},
        {"SetUnderline",
         [](TQDXBaseItem& i) {
             With<IQDXFont>(i, [](IQDXFont& f) { f.SetUnderline(f.GetUnderline()); });
         }},
        {"SetStrikeout",
         [](TQDXBaseItem& i) {
             // The value is read through IQDXText but set through IQDXFont, so an item needs both
             // interfaces to be tried here. Both pointers lead to the same item, which outlives
             // the call, so capturing text by value is enough.
             if (auto* text = dynamic_cast<IQDXText*>(&i))
                 With<IQDXFont>(i, [text](IQDXFont& f) { f.SetStrikeout(text->IsStrikeOut()); });
         }},
        {"SetPaddingX",
         [](TQDXBaseItem& i) {
             With<IQDXPadding>(i, [](IQDXPadding& p) { p.SetPaddingX(p.GetPaddingX()); });
         }},
        {"SetPaddingY",
         [](TQDXBaseItem& i) {
             With<IQDXPadding>(i, [](IQDXPadding& p) { p.SetPaddingY(p.GetPaddingY()); });
         }},
        {"SetHorzAlign",
         [](TQDXBaseItem& i) {
             With<IQDXAlign>(i, [](IQDXAlign& a) { a.SetHorzAlign(a.GetHorzAlign()); });
         }},
        {"SetVertAlign",
         [](TQDXBaseItem& i) {
             With<IQDXAlign>(i, [](IQDXAlign& a) { a.SetVertAlign(a.GetVertAlign()); });
         }},
        {"SetRadio",
         [](TQDXBaseItem& i) {
             With<IQDXRadio>(i, [](IQDXRadio& r) { r.SetRadio(r.GetRadio()); });
         }},
        {"SetBaseRadio",
         [](TQDXBaseItem& i) {
             With<IQDXRadio>(i, [](IQDXRadio& r) { r.SetBaseRadio(r.GetBaseRadio()); });
         }},
        {"SetCenterX",
         [](TQDXBaseItem& i) {
             With<IQDXCenter>(i, [](IQDXCenter& c) { c.SetCenterX(c.GetCenterX()); });
         }},
        {"SetCenterY",
         [](TQDXBaseItem& i) {
             With<IQDXCenter>(i, [](IQDXCenter& c) { c.SetCenterY(c.GetCenterY()); });
         }},
        {"SetFilled",
         [](TQDXBaseItem& i) {
             With<IQDXBack>(i, [](IQDXBack& b) { b.SetFilled(b.GetFilled()); });
         }},
        {"SetBackColor",
         [](TQDXBaseItem& i) {
             With<IQDXBack>(i, [](IQDXBack& b) { b.SetBackColor(b.GetBackColor()); });
         }},
        {"SetWidth",
         [](TQDXBaseItem& i) {
             // IQDXWidthHeight and IQDXSize each have a SetWidth and a SetHeight of their own, so
             // both pairs are tried. The "(size)" in a name tells which interface a failure came
             // through.
             With<IQDXWidthHeight>(i, [](IQDXWidthHeight& s) { s.SetWidth(s.GetWidth()); });
         }},
        {"SetHeight",
         [](TQDXBaseItem& i) {
             With<IQDXWidthHeight>(i, [](IQDXWidthHeight& s) { s.SetHeight(s.GetHeight()); });
         }},
        {"SetWidth (size)",
         [](TQDXBaseItem& i) { With<IQDXSize>(i, [](IQDXSize& s) { s.SetWidth(s.GetWidth()); }); }},
        {"SetHeight (size)",
         [](TQDXBaseItem& i) {
             With<IQDXSize>(i, [](IQDXSize& s) { s.SetHeight(s.GetHeight()); });
         }},
        {"SetBaseWidth",
         [](TQDXBaseItem& i) {
             With<IQDXSize>(i, [](IQDXSize& s) { s.SetBaseWidth(s.BaseWidth()); });
         }},
        {"SetBaseHeight",
         [](TQDXBaseItem& i) {
             With<IQDXSize>(i, [](IQDXSize& s) { s.SetBaseHeight(s.BaseHeight()); });
         }},
        {"SetLineType",
         [](TQDXBaseItem& i) {
             With<IQDXStyle>(i, [](IQDXStyle& s) { s.SetLineType(s.GetLineType()); });
         }},
        {"SetFromType",
         [](TQDXBaseItem& i) {
             With<IQDXSTerm>(i, [](IQDXSTerm& t) { t.SetFromType(t.GetFromType()); });
         }},
        {"SetToType",
         [](TQDXBaseItem& i) {
             With<IQDXSTerm>(i, [](IQDXSTerm& t) { t.SetToType(t.GetToType()); });
         }},
        {"SetFromColor",
         [](TQDXBaseItem& i) {
             With<IQDXSTerm>(i, [](IQDXSTerm& t) { t.SetFromColor(t.GetFromColor()); });
         }},
        {"SetToColor",
         [](TQDXBaseItem& i) {
             With<IQDXSTerm>(i, [](IQDXSTerm& t) { t.SetToColor(t.GetToColor()); });
         }},
        {"SetSizeFrom",
         [](TQDXBaseItem& i) {
             With<IQDXSTerm>(i, [](IQDXSTerm& t) { t.SetSizeFrom(t.GetSizeFrom()); });
         }},
        {"SetSizeTo",
         [](TQDXBaseItem& i) {
             With<IQDXSTerm>(i, [](IQDXSTerm& t) { t.SetSizeTo(t.GetSizeTo()); });
         }},
        {"SetBaseSizeFrom",
         [](TQDXBaseItem& i) {
             With<IQDXSTerm>(i, [](IQDXSTerm& t) { t.SetBaseSizeFrom(t.BaseSizeFrom()); });
         }},
        {"SetBaseSizeTo",
         [](TQDXBaseItem& i) {
             With<IQDXSTerm>(i, [](IQDXSTerm& t) { t.SetBaseSizeTo(t.BaseSizeTo()); });
         }},
        {"SetBarWidth",
         [](TQDXBaseItem& i) {
             With<IQDXBar1D2D>(i, [](IQDXBar1D2D& b) { b.SetBarWidth(b.GetBarWidth()); });
         }},
        {"SetBarHeight",
         [](TQDXBaseItem& i) {
             With<IQDXBar1D2D>(i, [](IQDXBar1D2D& b) { b.SetBarHeight(b.GetBarHeight()); });
         }},
        {"SetFactor",
         [](TQDXBaseItem& i) {
             With<IQDXBar1D2D>(i, [](IQDXBar1D2D& b) { b.SetFactor(b.GetFactor()); });
         }},
    };
    // Every point, each coordinate on its own.
    for (int32_t point = 1; point <= 12; ++point) {
        // Points count from 1. The list is built before any item is known, so the range is fixed
        // and the check against NumPoints passes over the points an item does not have. The number
        // is captured by value because the lambda runs long after the loop has ended.
        setters.push_back({"SetPointX", [point](TQDXBaseItem& i) {
                               if (point <= i.NumPoints()) i.SetPointX(point, i.GetPointX(point));
                           }});
        setters.push_back({"SetPointY", [point](TQDXBaseItem& i) {
                               if (point <= i.NumPoints()) i.SetPointY(point, i.GetPointY(point));
                           }});
    }
    // Every slot of the kind's own properties.
    for (int slot = 0; slot <= static_cast<int>(TQDXKindProp::kpPackBoxColor); ++slot)
        setters.push_back({"KindProp", [slot](TQDXBaseItem& i) {
                               auto* props = dynamic_cast<IQDXKindProps*>(&i);
                               if (props == nullptr) return;
                               // The cast relies on the enumerators running without gaps from 0 to
                               // kpPackBoxColor. One added after it is reached only if the loop's
                               // bound moves too.
                               const auto prop = static_cast<TQDXKindProp>(slot);
                               // The same call reads and writes: a null second argument asks for
                               // the value, a pointer to a value sets it. An empty answer
                               // (monostate) is not written back, so such a slot is left alone.
                               const TQDXPropValue held = props->KindProp(prop, nullptr);
                               if (!std::holds_alternative<std::monostate>(held))
                                   props->KindProp(prop, &held);
                           }});
    return setters;
}

// One label serves all the kinds of a test, and Load empties and refills it. An item pointer taken
// before a Load must be replaced by the one it answers.
class UnchangedSettersTest : public ::testing::Test {
protected:
    void SetUp() override { qdx::test::UseGui(); }
    // The whole document as bytes, which the tests compare to see whether anything stored has
    // changed, on the item or elsewhere. They also ask Modified after calling this, so they depend
    // on saving leaving that flag as it was.
    QByteArray Saved() {
        QByteArray stream;
        fLabel.SaveToStream(stream);
        return stream;
    }
    // A document holding the kind's items as a load leaves it; answers the kind's item.
    TQDXBaseItem* Load(const TKindMade& aKind) {
        fLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleItems, TQDXClearOpt::cleSelection}, false);
        // Making a kind may put more than one item in the label, so the wanted one is looked up by
        // its pointer. Its position, counted from 1, is what still identifies it once the load has
        // replaced the items.
        TQDXBaseItem* made = aKind.fMake(fLabel);
        int32_t place = 0;
        for (int32_t i = 1; i <= fLabel.GetItemsCount(); ++i)
            if (fLabel.GetItem(i) == made) place = i;
        // The bytes are complete before the load starts, so the label can be read back from its
        // own save. Without this the document would still count as edited by the making of its
        // items.
        fLabel.LoadFromStream(Saved());
        return fLabel.GetItem(place);
    }

    TQDXLabelVCL fLabel;
};

TEST_F(UnchangedSettersTest, EverySetterGivenItsOwnValueChangesNothing) {
    const std::vector<TSetter> setters = Setters();
    for (const TKindMade& kind : KindsMade()) {
        SCOPED_TRACE(kind.fName);
        TQDXBaseItem* item = Load(kind);
        // The baseline is saved after the load rather than before it, so whatever a load itself
        // adjusts is not blamed on a setter.
        const QByteArray loaded = Saved();
        const TUndoStacks stacks = UndoStacks(fLabel);
        for (size_t i = 0; i < setters.size(); ++i) {
            // The index is needed beside the name, since "SetPointX", "SetPointY" and "KindProp"
            // each stand for many entries.
            SCOPED_TRACE(std::string(setters[i].name) + " (" + std::to_string(i) + ")");
            setters[i].set(*item);
            // Compared inside EXPECT_TRUE so that a failure does not print two whole documents, as
            // EXPECT_EQ would.
            EXPECT_TRUE(Saved() == loaded);
            EXPECT_FALSE(fLabel.Modified());
            EXPECT_EQ(UndoStacks(fLabel), stacks);
            // After a setter that did change the document, a fresh load keeps the setters after it
            // from being reported for the same change. The baseline stays valid because the same
            // kind loads to the same bytes.
            if (fLabel.Modified() || Saved() != loaded) item = Load(kind);
        }
    }
}

// Each point moved by a millimetre on either axis: a point its kind places itself (the far
// corner of a code, the end of a radius) may stay where it was. A point that moves is one step,
// and set back it leaves none.
TEST_F(UnchangedSettersTest, APointItsKindKeepsChangesNothingAndOneItTakesIsOneStep) {
    // Gathers entries such as "barcode 2", the kind's name and the point's number. The axis is not
    // part of it, so a point held on one axis only is listed as well, and one held on both is
    // listed twice.
    QStringList kept;
    for (const TKindMade& kind : KindsMade()) {
        SCOPED_TRACE(kind.fName);
        // This load serves only to count the points; each point and axis below starts from a load
        // of its own.
        const int32_t points = Load(kind)->NumPoints();
        for (int32_t point = 1; point <= points; ++point)
            for (const bool vertical : {false, true}) {
                SCOPED_TRACE("point " + std::to_string(point) + (vertical ? " y" : " x"));
                TQDXBaseItem* item = Load(kind);
                QByteArray loaded = Saved();
                const TUndoStacks stacks = UndoStacks(fLabel);
                // Captures item by reference, so after the reload below it moves the new item. It
                // shifts from where the point stands now: from 10, set(1) gives 11 and set(-1)
                // gives 10 again.
                const auto set = [&](float aShift) {
                    const float was = vertical ? item->GetPointY(point) : item->GetPointX(point);
                    if (vertical)
                        item->SetPointY(point, was + aShift);
                    else
                        item->SetPointX(point, was + aShift);
                };
                set(1);
                if (Saved() != loaded) {
                    set(-1);
                    // The way back may miss the start, by float rounding or because the kind took
                    // only part of the shift. The document then really differs, so the flag and
                    // the stacks are checked only when the bytes match.
                    if (Saved() == loaded) {
                        EXPECT_FALSE(fLabel.Modified()) << "set back";
                        EXPECT_EQ(UndoStacks(fLabel), stacks) << "set back";
                    }
                    // The trial there and back may have left steps and a raised flag, so the
                    // single move is made again on a fresh load, where its one step can be
                    // counted.
                    item = Load(kind);
                    loaded = Saved();
                    set(1);
                }
                // Equal bytes mean the kind kept the point in place, and then neither the flag nor
                // the stacks may show that a setter was called.
                if (Saved() == loaded) {
                    kept << QStringLiteral("%1 %2").arg(QString::fromLatin1(kind.fName)).arg(point);
                    EXPECT_FALSE(fLabel.Modified());
                    EXPECT_EQ(UndoStacks(fLabel), stacks);
                    continue;
                }
                // Asked before Undo runs, so the answer tells of the move alone.
                EXPECT_TRUE(fLabel.Modified());
                fLabel.Undo();
                EXPECT_TRUE(Saved() == loaded) << "one Undo takes it back";
                // Together with the bytes matching after one Undo, an empty stack shows that the
                // move was exactly one step: a second step would either still be on the stack or
                // leave part of the move in place.
                EXPECT_TRUE(fLabel.IsUndoEmpty()) << "one step";
            }
    }
    // The far corners of the codes, which their modules place.
    for (const char* code : {"barcode 2", "QR Code 2", "Data Matrix 2", "PDF417 2"})
        EXPECT_TRUE(kept.contains(QLatin1String(code)))
            << code << " in " << kept.join(u',').toStdString();
}

} // namespace
} // namespace qdx::vcl::test
