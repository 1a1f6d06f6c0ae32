// Lengths at the edges of the range a document keeps. Every kind's length setters, its inspector
// rows of lengths and moves of it are given 0, a micrometre and less, the ends of the ranges and
// just beyond them, 1e20, 3.4e38, the infinities and no number: each either takes the value,
// every point staying within the coordinate range, or refuses it with a message and leaves the
// document as it was (its bytes, its modified flag and its undo stacks). What they take is then
// laid out, measured, drawn, printed, saved and read back. Both readers are given every number of
// every kind's record at the ends of the 32-bit and the coordinate ranges and beyond: each reads
// it or refuses it, and what it reads draws and reads back from the other format. The sanitizer
// build runs these cases for overflows.

#include "runtime/core/coord_range.h"
#include "runtime/core/errors.h"
#include "runtime/core/interfaces.h"
#include "runtime/core/kind_props.h"
#include "runtime/describe/inspector_types.h"
#include "runtime/model/base_item.h"
#include "runtime/model/measure.h"
#include "runtime/model/update_batch.h"
#include "support/undo_stacks.h"
#include "support/visual/gui.h"
#include "support/visual/kinds_made.h"
#include "support/visual/render_pass.h"
#include "visual/component/label_vcl.h"
#include "visual/renderers/arc.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/package.h"
#include "visual/renderers/poly_text.h"
#include "visual/renderers/table.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace qdx::vcl {
namespace {

using qdx::test::KindsMade;
using qdx::test::TKindMade;
using qdx::test::TUndoStacks;
using qdx::test::UndoStacks;

constexpr float kInf = std::numeric_limits<float>::infinity();

// A length as the setters and rows take it, in millimetres (the label's unit here). The ends of
// the ranges are the floats nearest inside them: 1e9 mm is the coordinate range's end itself,
// 2147483.5 mm the last float within the 32-bit lengths.
struct TLength {
    const char* fName;
    float fValue;
};

const TLength kLengths[] = {
    {"0", 0.0f},
    {"1e-6", 1e-6f},
    {"a micrometre", 1e-3f},
    {"the coordinate range's end", 1e9f},
    {"its other end", -1e9f},
    {"just beyond the coordinate range", 1.0000001e9f},
    {"just beyond its other end", -1.0000001e9f},
    {"the 32-bit lengths' end", 2147483.5f},
    {"their other end", -2147483.5f},
    {"just beyond the 32-bit lengths", 2147483.75f},
    {"just beyond their other end", -2147483.75f},
    {"1e20", 1e20f},
    {"-1e20", -1e20f},
    {"3.4e38", 3.4e38f},
    {"-3.4e38", -3.4e38f},
    {"infinity", kInf},
    {"-infinity", -kInf},
    {"no number", std::numeric_limits<float>::quiet_NaN()},
};

// The same for the setters that take base units.
const int64_t kBaseLengths[] = {0,
                                1,
                                kMaxCoord,
                                -kMaxCoord,
                                kMaxCoord + 1,
                                -kMaxCoord - 1,
                                kMaxLength,
                                -kMaxLength - 1,
                                std::numeric_limits<int64_t>::max(),
                                std::numeric_limits<int64_t>::min()};

template <class TFace, class F> void With(TQDXBaseItem& aItem, F aSet) {
    if (auto* face = dynamic_cast<TFace*>(&aItem)) aSet(*face);
}

// A setter by name: aValue is one of kLengths (aBase false) or of kBaseLengths.
struct TSetter {
    std::string fName;
    std::function<void(TQDXBaseItem&, float)> fSet;
    std::function<void(TQDXBaseItem&, int64_t)> fSetBase;
};

int32_t To32(int64_t aValue) {
    return static_cast<int32_t>(std::clamp<int64_t>(aValue, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

std::vector<TSetter> Setters() {
    using I = TQDXBaseItem;
    std::vector<TSetter> s = {
        {"SetPenWidth", [](I& i, float v) { i.SetPenWidth(v); }, {}},
        {"SetFontHeight",
         [](I& i, float v) { With<IQDXFont>(i, [v](IQDXFont& f) { f.SetFontHeight(v); }); },
         {}},
        {"SetPaddingX",
         [](I& i, float v) { With<IQDXPadding>(i, [v](IQDXPadding& p) { p.SetPaddingX(v); }); },
         {}},
        {"SetPaddingY",
         [](I& i, float v) { With<IQDXPadding>(i, [v](IQDXPadding& p) { p.SetPaddingY(v); }); },
         {}},
        {"SetRadio",
         [](I& i, float v) { With<IQDXRadio>(i, [v](IQDXRadio& r) { r.SetRadio(v); }); },
         [](I& i, int64_t v) {
             With<IQDXRadio>(i, [v](IQDXRadio& r) { r.SetBaseRadio(To32(v)); });
         }},
        {"SetCenterX",
         [](I& i, float v) { With<IQDXCenter>(i, [v](IQDXCenter& c) { c.SetCenterX(v); }); },
         {}},
        {"SetCenterY",
         [](I& i, float v) { With<IQDXCenter>(i, [v](IQDXCenter& c) { c.SetCenterY(v); }); },
         {}},
        {"SetWidth",
         [](I& i, float v) {
             With<IQDXWidthHeight>(i, [v](IQDXWidthHeight& s) { s.SetWidth(v); });
             With<IQDXSize>(i, [v](IQDXSize& s) { s.SetWidth(v); });
         },
         [](I& i, int64_t v) { With<IQDXSize>(i, [v](IQDXSize& s) { s.SetBaseWidth(To32(v)); }); }},
        {"SetHeight",
         [](I& i, float v) {
             With<IQDXWidthHeight>(i, [v](IQDXWidthHeight& s) { s.SetHeight(v); });
             With<IQDXSize>(i, [v](IQDXSize& s) { s.SetHeight(v); });
         },
         [](I& i, int64_t v) {
             With<IQDXSize>(i, [v](IQDXSize& s) { s.SetBaseHeight(To32(v)); });
         }},
        {"SetSizeFrom",
         [](I& i, float v) { With<IQDXSTerm>(i, [v](IQDXSTerm& t) { t.SetSizeFrom(v); }); },
         [](I& i, int64_t v) {
             With<IQDXSTerm>(i, [v](IQDXSTerm& t) { t.SetBaseSizeFrom(To32(v)); });
         }},
        {"SetSizeTo",
         [](I& i, float v) { With<IQDXSTerm>(i, [v](IQDXSTerm& t) { t.SetSizeTo(v); }); },
         [](I& i, int64_t v) {
             With<IQDXSTerm>(i, [v](IQDXSTerm& t) { t.SetBaseSizeTo(To32(v)); });
         }},
        {"SetBarWidth",
         [](I& i, float v) { With<IQDXBar1D2D>(i, [v](IQDXBar1D2D& b) { b.SetBarWidth(v); }); },
         {}},
        {"SetBarHeight",
         [](I& i, float v) { With<IQDXBar1D2D>(i, [v](IQDXBar1D2D& b) { b.SetBarHeight(v); }); },
         {}},
        {"SetDistance",
         [](I& i, float v) {
             With<TQDXBaseBarcode>(i, [v](TQDXBaseBarcode& b) { b.SetDistance(v); });
             With<TQDXBasePoly>(i, [v](TQDXBasePoly& b) { b.SetDistance(v); });
         },
         {}},
        {"SetShadowDX",
         [](I& i, float v) { With<TQDXBaseFlow>(i, [v](TQDXBaseFlow& f) { f.SetShadowDX(v); }); },
         {}},
        {"SetShadowDY",
         [](I& i, float v) { With<TQDXBaseFlow>(i, [v](TQDXBaseFlow& f) { f.SetShadowDY(v); }); },
         {}},
        {"package font heights",
         [](I& i, float v) {
             With<TQDXBasePackage>(i, [v](TQDXBasePackage& p) {
                 p.SetFontHeightSize(v);
                 p.SetFontHeightBox(v);
             });
         },
         {}},
        {"poly text run font height",
         [](I& i, float v) {
             With<TQDXBasePoly>(i, [v](TQDXBasePoly& p) { p.GetItem(1)->SetFontHeight(v); });
         },
         {}},
        {"table column lengths",
         [](I& i, float v) {
             With<TQDXBaseTable>(i, [v](TQDXBaseTable& t) {
                 TQDXColumn& column = *t.GetColumn(1);
                 column.ColumnHead()->SetHeight(v);
                 column.ColumnRow()->SetFontHeight(v);
                 column.ColumnHead()->SetPenWidth(v);
                 column.ColumnFoot()->SetPenWidth(v);
                 t.Title()->SetFontHeight(v);
             });
         },
         {}},
        {"arc point",
         [](I& i, float v) { With<TQDXBaseArc>(i, [v](TQDXBaseArc& a) { a.SetPX(2, v); }); },
         {}},
        {"Move", [](I& i, float v) { i.Move(v, v, TQDXMoveOpt::moAll); }, {}},
        {"Move the right side", [](I& i, float v) { i.Move(v, 0, TQDXMoveOpt::moRight); }, {}},
    };
    for (int32_t point = 1; point <= 12; ++point) {
        s.push_back({"SetPointX " + std::to_string(point),
                     [point](I& i, float v) { i.SetPointX(point, v); },
                     [point](I& i, int64_t v) { i.SetBaseX(point, v); }});
        s.push_back({"SetPointY " + std::to_string(point),
                     [point](I& i, float v) { i.SetPointY(point, v); },
                     [point](I& i, int64_t v) { i.SetBaseY(point, v); }});
    }
    // Every slot of the kind's own properties that holds a number.
    for (int slot = 0; slot <= static_cast<int>(TQDXKindProp::kpPackBoxColor); ++slot)
        s.push_back({"KindProp " + std::to_string(slot),
                     [slot](I& i, float v) {
                         auto* props = dynamic_cast<IQDXKindProps*>(&i);
                         if (props == nullptr) return;
                         const auto prop = static_cast<TQDXKindProp>(slot);
                         if (!std::holds_alternative<float>(props->KindProp(prop, nullptr))) return;
                         const TQDXPropValue value = v;
                         props->KindProp(prop, &value);
                     },
                     {}});
    return s;
}

class LengthRange : public ::testing::Test {
protected:
    void SetUp() override {
        qdx::test::UseGui();
        fLabel.SetOptions({TQDXLabelOption::loUniqueID, TQDXLabelOption::loUndoRedo});
    }

    QByteArray Saved() {
        QByteArray stream;
        fLabel.SaveToStream(stream);
        return stream;
    }

    // A document holding the kind's items as a load leaves it; answers the kind's item.
    TQDXBaseItem* Load(const TKindMade& aKind) {
        fLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleItems, TQDXClearOpt::cleSelection,
                                   TQDXClearOpt::cleUndoRedo},
                     false);
        {
            TQDXUpdateBatch batch(fLabel, true);
            TQDXBaseItem* made = aKind.fMake(fLabel);
            for (int32_t i = 1; i <= fLabel.GetItemsCount(); ++i)
                if (fLabel.GetItem(i) == made) fPlace = i;
        }
        fLoaded = Saved();
        fLabel.LoadFromStream(fLoaded);
        return fLabel.GetItem(fPlace);
    }

    // aEdit on the document as loaded, unmodified and without undo steps (the cases load it
    // again after every change): refused, the document is as it was; taken, every point of the
    // item lies within the coordinate range. True when refused.
    bool Refused(TQDXBaseItem*& aItem, const TKindMade& aKind, const std::function<void()>& aEdit) {
        try {
            TQDXUpdateBatch batch(fLabel, true);
            aEdit();
        } catch (const EQDXError& e) {
            EXPECT_FALSE(e.Text().isEmpty());
            const QByteArray after = Saved();
            EXPECT_TRUE(after == fLoaded) << "refused, the document is as it was";
            EXPECT_FALSE(fLabel.Modified());
            EXPECT_EQ(UndoStacks(fLabel), TUndoStacks{});
            if (after != fLoaded) aItem = Load(aKind);
            return true;
        }
        for (int32_t i = 1; i <= aItem->NumPoints(); ++i) {
            EXPECT_LE(std::llabs(aItem->GetPoint(i).bX()), kMaxCoord) << "point " << i;
            EXPECT_LE(std::llabs(aItem->GetPoint(i).bY()), kMaxCoord) << "point " << i;
        }
        if (fLabel.Modified() || !fLabel.IsUndoEmpty() || Saved() != fLoaded) aItem = Load(aKind);
        return false;
    }

    // The item as it stands laid out, measured, drawn, printed, saved and read back.
    void Exercise(TQDXBaseItem& aItem) {
        (void)aItem.DrawnBounds();
        qdx::test::TRenderPass pass;
        pass.Raster(aItem, TQDXDrawState::dsLabel, 24, 96);
        pass.Raster(aItem, TQDXDrawState::dsPrint, 24, 300);
        ReadBack(Saved());
    }

    // aBytes read into labels of their own: binary, then JSON. What the setters took, and what
    // the item placed from it, both readers take back.
    void ReadBack(const QByteArray& aBytes) {
        try {
            fRead.LoadFromStream(aBytes);
            fAgain.LoadFromJsonText(fRead.GetJsonUtf8(false));
        } catch (const EReadError& e) {
            ADD_FAILURE() << "the saved document does not read back: " << e.Text().toStdString();
        }
    }

    TQDXLabelVCL fLabel;
    // The labels documents are read back into, kept for all the cases: each has a worker thread.
    TQDXLabelVCL fRead;
    TQDXLabelVCL fAgain;
    int32_t fPlace = 0;
    QByteArray fLoaded;
};

TEST_F(LengthRange, EverySetterTakesALengthWithinTheRangeOrRefusesItLeavingTheDocument) {
    const std::vector<TSetter> setters = Setters();
    for (const TKindMade& kind : KindsMade()) {
        SCOPED_TRACE(kind.fName);
        TQDXBaseItem* item = Load(kind);
        for (const TSetter& setter : setters) {
            SCOPED_TRACE(setter.fName);
            for (const TLength& length : kLengths) {
                SCOPED_TRACE(length.fName);
                Refused(item, kind, [&] { setter.fSet(*item, length.fValue); });
            }
            if (setter.fSetBase)
                for (const int64_t base : kBaseLengths) {
                    SCOPED_TRACE(base);
                    Refused(item, kind, [&] { setter.fSetBase(*item, base); });
                }
        }
    }
}

// Each length within the range given to every setter of the kind at once, where the kind is
// made and moved as far as the range lets it, at drawing scales 1 and 1:100,000; then whatever
// they took drawn, printed, saved and read back.
TEST_F(LengthRange, WhatTheSettersTakeDrawsPrintsAndReadsBack) {
    const std::vector<TSetter> setters = Setters();
    // Only a drawing has a scale of its own.
    fLabel.SetEditorMode(TQDXEditorMode::emDrawing);
    for (const int32_t scale : {1, 100'000}) {
        fLabel.Measure()->SetDrawScale(scale);
        ASSERT_EQ(fLabel.Measure()->DrawScale(), scale);
        for (const bool far : {false, true})
            for (const TKindMade& kind : KindsMade())
                for (const TLength& length : kLengths) {
                    // What every setter refuses leaves the item as made, drawn already.
                    if (!(std::fabs(length.fValue) <= 1e9f) || length.fValue == 1e-6f) continue;
                    SCOPED_TRACE(std::string(kind.fName) + ", " + length.fName + ", scale " +
                                 std::to_string(scale) + (far ? ", at the range's end" : ""));
                    TQDXBaseItem* item = nullptr;
                    // At the largest scale a code's modules reach beyond the 32-bit sizes: the
                    // maker refuses it.
                    try {
                        item = Load(kind);
                    } catch (const EQDXError&) {
                        continue;
                    }
                    if (far) {
                        // As far right and up as the range lets it, beyond the label.
                        int64_t dx = 2 * kMaxCoord, dy = -2 * kMaxCoord;
                        item->KeepMoveInRange(dx, dy, TQDXMoveOpt::moAll);
                        fLabel.AddToSelection(item, false);
                        ASSERT_TRUE(fLabel.MoveBaseSelection(dx, dy, false, false));
                    }
                    for (const TSetter& setter : setters)
                        try {
                            TQDXUpdateBatch batch(fLabel, true);
                            setter.fSet(*item, length.fValue);
                        } catch (const EQDXError&) {
                        }
                    Exercise(*item);
                }
    }
}

// Every number cell of the rows the inspector shows for the kind, sent through the label's
// property update as the inspector sends it.
TEST_F(LengthRange, EveryNumberRowTakesALengthWithinTheRangeOrRefusesIt) {
    // Every group of rows the inspector may show.
    TQDXInpectorBaseTypes allBase;
    for (int i = 0; i <= static_cast<int>(TQDXInsTypeBase::iyBackBarcode); ++i)
        allBase.Include(static_cast<TQDXInsTypeBase>(i));
    TQDXInpectorTypes all;
    for (int i = 0; i <= static_cast<int>(TQDXInsType::iyPackage); ++i)
        all.Include(static_cast<TQDXInsType>(i));
    for (const TKindMade& kind : KindsMade()) {
        SCOPED_TRACE(kind.fName);
        TQDXBaseItem* item = Load(kind);
        const auto rows = [&] {
            fLabel.Clear({TQDXClearOpt::cleSelection}, false);
            fLabel.AddToSelection(item, false);
            TQDXInpectorBaseTypes base = allBase;
            TQDXInpectorTypes types = all;
            item->CheckProp(base, types);
            TJsonArray read = TJsonArray::array();
            fLabel.ReadSelection(base, types, read);
            return read;
        };
        const TJsonArray shown = rows();
        for (const TJsonObject& row : shown)
            for (int k = 1; k <= row.value("N", 0); ++k) {
                const std::string n = std::to_string(k);
                if ((row.value("Prop" + n, 0) & 0x7F) != static_cast<int>(TQDXInsProp::ipFloat))
                    continue;
                SCOPED_TRACE(row.value("Name" + n, std::string()));
                for (const TLength& length : kLengths) {
                    SCOPED_TRACE(length.fName);
                    rows();
                    TJsonObject value = TJsonObject::object();
                    value["ext"] = static_cast<double>(length.fValue);
                    Refused(item, kind, [&] {
                        fLabel.UpdateProp(TQDXInsProp::ipFloat, row.value("Kind", 0),
                                          row.value("Type", 0), row.value("P" + n, 0), value);
                    });
                }
            }
    }
}

// A move of the kind's item by each length: one clamped to the label and the range stops at
// the range's end, one without that clamp is refused beyond it.
TEST_F(LengthRange, AMoveKeepsTheItemWithinTheRangeOrIsRefused) {
    for (const TKindMade& kind : KindsMade()) {
        SCOPED_TRACE(kind.fName);
        TQDXBaseItem* item = Load(kind);
        for (const TLength& length : kLengths)
            for (const bool clamped : {false, true}) {
                SCOPED_TRACE(std::string(length.fName) + (clamped ? ", clamped" : ""));
                const auto select = [&] {
                    fLabel.Clear({TQDXClearOpt::cleSelection}, false);
                    fLabel.AddToSelection(item, false);
                };
                select();
                Refused(item, kind, [&] {
                    fLabel.MoveSelection(length.fValue, -length.fValue, false, clamped);
                });
                select();
                Refused(item, kind, [&] {
                    fLabel.MoveSize(length.fValue, TQDXMoveOpt::moRight, false, clamped);
                });
            }
        for (const int64_t base : kBaseLengths) {
            SCOPED_TRACE(base);
            fLabel.Clear({TQDXClearOpt::cleSelection}, false);
            fLabel.AddToSelection(item, false);
            Refused(item, kind, [&] { fLabel.MoveBaseSelection(base, base, false, false); });
        }
    }
}

// Each number of the kind's JSON record, as far down as it goes, at a stored number's ends.
void EachNumber(TJsonObject& aJson,
                const std::function<void(TJsonObject&, const std::string&)>& aDo,
                const std::string& aPath) {
    if (aJson.is_object()) {
        for (auto it = aJson.begin(); it != aJson.end(); ++it)
            EachNumber(it.value(), aDo, aPath + "." + it.key());
    } else if (aJson.is_array()) {
        for (size_t i = 0; i < aJson.size(); ++i)
            EachNumber(aJson[i], aDo, aPath + "[" + std::to_string(i) + "]");
    } else if (aJson.is_number()) {
        aDo(aJson, aPath);
    }
}

TEST_F(LengthRange, BothReadersTakeANumberAtTheEndsOrRefuseIt) {
    const double kStored[] = {2147483.647,  -2147483.648, 1e9,   -1e9,   1e9 + 0.001,
                              -1e9 - 0.001, 1e20,         -1e20, 3.4e38, 1e300};
    for (const TKindMade& kind : KindsMade()) {
        SCOPED_TRACE(kind.fName);
        Load(kind);
        TJsonObject document = fLabel.GetJson();
        TJsonObject& record = document["Items"][static_cast<size_t>(fPlace - 1)];
        EachNumber(
            record,
            [&](TJsonObject& aNumber, const std::string& aPath) {
                SCOPED_TRACE(aPath);
                const TJsonObject kept = aNumber;
                for (const double stored : kStored) {
                    SCOPED_TRACE(stored);
                    aNumber = stored;
                    TQDXLabelVCL& read = fRead;
                    try {
                        read.LoadFromJson(document);
                    } catch (const EReadError&) {
                        continue;
                    }
                    // A record may leave the item out (a link whose ends went): whatever was read.
                    for (int32_t i = 1; i <= read.GetItemsCount(); ++i) {
                        TQDXBaseItem& item = *read.GetItem(i);
                        for (int32_t p = 1; p <= item.NumPoints(); ++p) {
                            EXPECT_LE(std::llabs(item.GetPoint(p).bX()), kMaxCoord);
                            EXPECT_LE(std::llabs(item.GetPoint(p).bY()), kMaxCoord);
                        }
                        (void)item.DrawnBounds();
                        qdx::test::TRenderPass().Raster(item, TQDXDrawState::dsPrint, 16, 300);
                    }
                    // What the JSON reader takes, the binary one takes back.
                    QByteArray binary;
                    read.SaveToStream(binary);
                    EXPECT_NO_THROW(fAgain.LoadFromStream(binary));
                }
                aNumber = kept;
            },
            "");
    }
}

} // namespace
} // namespace qdx::vcl
