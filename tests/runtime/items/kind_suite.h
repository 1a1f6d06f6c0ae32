#pragma once

// What every item kind passes. A kind joins with a small traits struct and one line in its test
// file:
//
//     struct TLineKind {
//         using TClass = TLine;                        // the class the type number creates
//         static constexpr const char* kGolden = "line"; // its folder under golden/
//         static TClass* Sample(TKindsLabel&);         // its properties away from the defaults
//         static std::vector<TChange<TClass>> Changes(); // its own setters, each to a new value
//     };
//
// A kind whose later points follow from its other properties (a text's far corner) names how
// many points the editor may set with `static constexpr int32_t kSetPoints`.
//     INSTANTIATE_TYPED_TEST_SUITE_P(Line, KindSuite, TLineKind);
//
// The golden folder holds record.hex (the sample's binary record, one field per line with a
// comment), item.json and item.svg; QDX_REGENERATE_GOLDEN rewrites them. A kind without SVG
// output says so with `static constexpr bool kNoSvg = true;` and has no item.svg.
//
// A kind whose geometry comes from other items of its label (a link from its end items) says
// `static constexpr bool kEndsElsewhere = true;`: its copies read into another label have no
// bounds to compare, and its paste placement is its ends'.

#include "kinds_fixture.h"

#include "runtime/core/item_kinds.h"

#include "support/golden.h"
#include "support/hex.h"
#include "support/qt_print.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace qdx::test {

template <class TItem> struct TChange {
    const char* Name;
    std::function<void(TItem&)> Apply;
};

template <class TTraits> int32_t SetPoints(const TQDXBaseItem& aSample) {
    if constexpr (requires { TTraits::kSetPoints; })
        return TTraits::kSetPoints;
    else
        return aSample.NumPoints();
}

// The setters of the base item, which every kind records and undoes the same way; a kind
// without a pen of its own (a placed symbol) keeps its colour and pen width.
inline std::vector<TChange<TQDXBaseItem>> BaseChanges(int32_t aPoints, bool aStroke) {
    std::vector<TChange<TQDXBaseItem>> changes{
        {"quarter turn", [](TQDXBaseItem& i) { i.SetAngle(TQDXAngle::ag180); }},
    };
    if (aStroke) {
        changes.push_back({"colour", [](TQDXBaseItem& i) { i.SetColor(0xFF123456); }});
        changes.push_back(
            {"pen width", [](TQDXBaseItem& i) { i.SetPenWidth(i.GetPenWidth() + 0.25f); }});
    }
    static const char* const kX[] = {"x of point 1", "x of point 2", "x of point 3",
                                     "x of point 4"};
    static const char* const kY[] = {"y of point 1", "y of point 2", "y of point 3",
                                     "y of point 4"};
    for (int32_t p = 1; p <= std::min<int32_t>(aPoints, 4); ++p) {
        changes.push_back(
            {kX[p - 1], [p](TQDXBaseItem& i) { i.SetPointX(p, i.GetPointX(p) + 1.5f); }});
        changes.push_back(
            {kY[p - 1], [p](TQDXBaseItem& i) { i.SetPointY(p, i.GetPointY(p) - 0.5f); }});
    }
    return changes;
}

// A kind whose records refer to another part of the document (a placed symbol's definition)
// gives that part to every label that reads it with `static void Prepare(TKindsLabel&)`.
template <class TTraits> void PrepareLabel(TKindsLabel& aLabel) {
    if constexpr (requires { TTraits::Prepare(aLabel); })
        aLabel.OnReadBegun = [](TKindsLabel& aRead) { TTraits::Prepare(aRead); };
}

template <class TTraits> constexpr bool EndsElsewhere() {
    return requires {
        TTraits::kEndsElsewhere;
    };
}

template <class TTraits> class KindSuite : public testing::Test {
protected:
    using TClass = typename TTraits::TClass;

    static QString Golden(const char* aFile) {
        return QStringLiteral("golden/%1/%2")
            .arg(QLatin1String(TTraits::kGolden), QLatin1String(aFile));
    }

    // The sample with an empty history, so that each change is undone on its own.
    static TClass* Sample(TKindsLabel& aLabel) {
        TClass* item = TTraits::Sample(aLabel);
        aLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
        return item;
    }

    // Changes the property, then undoes and redoes it, comparing the whole record each time.
    template <class TItem> static void ExpectUndoRestores(const TChange<TItem>& aChange) {
        SCOPED_TRACE(aChange.Name);
        TKindsLabel label;
        TClass* item = Sample(label);
        const QByteArray before = Record(*item);
        aChange.Apply(*item);
        const QByteArray after = Record(*item);
        ASSERT_NE(ToHex(after), ToHex(before)) << "the change leaves the record as it was";
        ASSERT_FALSE(label.IsUndoEmpty());
        label.Undo();
        EXPECT_EQ(ToHex(Record(*item)), ToHex(before));
        EXPECT_TRUE(label.IsUndoEmpty()) << "one change, one undo step";
        label.Redo();
        EXPECT_EQ(ToHex(Record(*item)), ToHex(after));
    }
};

TYPED_TEST_SUITE_P(KindSuite);

TYPED_TEST_P(KindSuite, RecordReadsBackThroughTheTypeNumberByteForByte) {
    TKindsLabel label;
    const auto* sample = this->Sample(label);
    const QByteArray record = Record(*sample);
    ExpectGoldenHex(this->Golden("record.hex"), record);

    TKindsLabel loaded;
    PrepareLabel<TypeParam>(loaded);
    TQDXBaseItem* read = loaded.ReadRecord(record, TQDXReadType::rdNormal);
    ASSERT_NE(dynamic_cast<typename TypeParam::TClass*>(read), nullptr);
    EXPECT_EQ(ToHex(Record(*read)), ToHex(record));
    if constexpr (!EndsElsewhere<TypeParam>()) {
        EXPECT_EQ(read->BoundsRect(), sample->BoundsRect());
    }
    EXPECT_EQ(loaded.GetSelectionCount(), 0);
}

TYPED_TEST_P(KindSuite, JsonReadsBackToTheSameObjectAndRecord) {
    TKindsLabel label;
    const auto* sample = this->Sample(label);
    const TJsonObject json = sample->WriteJson();
    ExpectGolden(this->Golden("item.json"), QByteArray::fromStdString(json.dump(2) + "\n"));

    TKindsLabel other;
    PrepareLabel<TypeParam>(other);
    TQDXBaseItem* copy = other.ReadJsonItem(sample->ItemType(), json);
    EXPECT_EQ(copy->WriteJson().dump(), json.dump());
    EXPECT_EQ(ToHex(Record(*copy)), ToHex(Record(*sample)));
    if constexpr (!EndsElsewhere<TypeParam>()) {
        EXPECT_EQ(copy->BoundsRect(), sample->BoundsRect());
    }
}

TYPED_TEST_P(KindSuite, PasteOffsetsTheCopyRenumbersItAndSelectsOnlyIt) {
    if constexpr (EndsElsewhere<TypeParam>()) {
        GTEST_SKIP() << "placed by its end items";
    }
    for (const int32_t scale : {1, 50}) {
        SCOPED_TRACE(scale);
        TKindsLabel label;
        label.SetDrawScale(scale);
        const auto* source = this->Sample(label);
        TQDXBaseItem* pasted = label.ReadRecord(Record(*source), TQDXReadType::rdPaste);
        ASSERT_NE(dynamic_cast<typename TypeParam::TClass*>(pasted), nullptr);

        const int64_t inc = 2000LL * scale;
        ASSERT_EQ(pasted->NumPoints(), source->NumPoints());
        for (int32_t p = 1; p <= source->NumPoints(); ++p)
            EXPECT_EQ(pasted->GetPoint(p), TQDXPto::DefineBase(source->GetPoint(p).bX() + inc,
                                                               source->GetPoint(p).bY() + inc))
                << "point " << p;
        const TQDXRect b = source->BoundsRect();
        EXPECT_EQ(pasted->BoundsRect(),
                  TQDXRect::Create(b.Left + inc, b.Top + inc, b.Right + inc, b.Bottom + inc));
        EXPECT_EQ(pasted->InID(), source->InID() + 1);
        EXPECT_NE(pasted->GetID(), source->GetID());
        ASSERT_EQ(label.GetSelectionCount(), 1);
        EXPECT_EQ(label.GetSelection(1), pasted);
        EXPECT_EQ(pasted->State(), TQDXItemState::isSelected);
        EXPECT_EQ(source->State(), TQDXItemState::isNormal);
    }
}

TYPED_TEST_P(KindSuite, SvgParsesAsXml) {
    TKindsLabel label;
    auto* sample = this->Sample(label);
    const QStringList svg = Svg(*sample);
    // A kind that declares kNoSvg must write nothing; every other kind must write something.
    if constexpr (requires { TypeParam::kNoSvg; }) {
        EXPECT_TRUE(svg.isEmpty()) << svg.join(QChar('\n')).toStdString();
        return;
    }
    ASSERT_FALSE(svg.isEmpty());
    EXPECT_EQ(XmlError(svg), "");
    ExpectGolden(this->Golden("item.svg"), (svg.join(QChar('\n')) + QChar('\n')).toUtf8());
    // Without the identifier, too.
    EXPECT_EQ(XmlError(Svg(*sample, false)), "");
}

TYPED_TEST_P(KindSuite, UndoOfEachPropertyRestoresTheRecord) {
    TKindsLabel label;
    const TQDXBaseItem& sample = *this->Sample(label);
    const bool stroke = !HasKindTrait(sample.ItemType(), TQDXKindTrait::ktNoPen);
    for (const auto& change : BaseChanges(SetPoints<TypeParam>(sample), stroke))
        this->ExpectUndoRestores(change);
    for (const auto& change : TypeParam::Changes())
        this->ExpectUndoRestores(change);
}

REGISTER_TYPED_TEST_SUITE_P(KindSuite, RecordReadsBackThroughTheTypeNumberByteForByte,
                            JsonReadsBackToTheSameObjectAndRecord,
                            PasteOffsetsTheCopyRenumbersItAndSelectsOnlyIt, SvgParsesAsXml,
                            UndoOfEachPropertyRestoresTheRecord);

} // namespace qdx::test
