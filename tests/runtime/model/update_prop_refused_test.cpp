// A value an item refuses leaves that item as the edit found it, whatever its setter stored
// before it raised: with nothing else changed, not a byte, not an undo step, and the modified flag
// as it was. Whatever an edit or a host's call does leave changed marks the document modified, so
// that a host asks to save exactly when what it would save is not the file.

#include "update_prop_fixture.h"

#include "support/edit_kept.h"
#include "support/qt_print.h"
#include "support/temp_files.h"

#include "runtime/core/errors.h"
#include "runtime/core/item_enums.h"
#include "runtime/items/package.h"
#include "runtime/model/document_types.h"
#include "runtime/model/undo.h"
#include "runtime/model/update_batch.h"

#include <QFile>
#include <exception>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace qdx::test {
namespace {

const char* const kDrillNotation = "w: 50\nl: 40\nd: \"A\", 5, 5, 2, 1";

// A label edited as the inspector edits it, and the file it was last saved to.
class TSavedLabel {
public:
    // Saves the document to the file, which leaves it unmodified, and answers the file's bytes.
    QByteArray Save() {
        const QString path = fFiles.Path(QStringLiteral("saved.eti"));
        label.SaveDocumentFile(path, TQDXExt::lfBin);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(label.Modified());
        return file.readAll();
    }
    // A new item of the kind, selected and settled in one step as the tool bar makes it.
    TQDXBaseItem* Add(TQDXItemType aKind) {
        TQDXUpdateBatch batch(label, true);
        TQDXBaseItem* item = label.AddSelected(aKind);
        item->StateCalc();
        return item;
    }
    TQDXBasePackage* AddPackage(TQDXPackageStyle aStyle, const char* aNotation) {
        TQDXUpdateBatch batch(label, true);
        auto* package = static_cast<TQDXBasePackage*>(Add(TQDXItemType::itPackage));
        package->SetStyle(aStyle);
        package->SetDat(QString::fromUtf8(aNotation));
        return package;
    }
    std::optional<TJsonObject> SetNotation(const char* aNotation) {
        return label.Base(TQDXInsTypeBase::iyData, TQDXInsProp::ipMemo, 14, TxtValue(aNotation));
    }
    // The rule a host that closes the document relies on.
    void ExpectModifiedAsTheBytes(const QByteArray& aSaved) {
        EXPECT_EQ(label.Modified(), SavedBytes(label) != aSaved);
    }
    void ExpectAsSaved(const QByteArray& aSaved) {
        const QByteArray now = SavedBytes(label);
        EXPECT_TRUE(now == aSaved) << Difference<TKindsLabel>(now, aSaved);
    }

    TUpdateLabel label;

private:
    TTempFiles fFiles;
};

// What the refusal said, empty when the edit was taken.
std::string Refusal(const std::function<void()>& aEdit) {
    try {
        aEdit();
    } catch (const EQDXError& e) {
        return e.Text().toStdString();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

TEST(UpdatePropRefused, ANotationWithoutASeparatorLeavesTheSavedDocumentAsItWas) {
    TSavedLabel s;
    TQDXBasePackage* package = s.AddPackage(TQDXPackageStyle::poSolidDim, "w: 50\nl: 40\nh: 30");
    const QByteArray saved = s.Save();
    const size_t undo = s.label.UndoCount();

    const std::string why = Refusal([&] { s.SetNotation("w 60"); });
    EXPECT_EQ(why.rfind("Error on line 1: missing separator", 0), 0u) << why;
    s.ExpectAsSaved(saved);
    EXPECT_EQ(s.label.UndoCount(), undo);
    EXPECT_FALSE(s.label.Modified());
    EXPECT_EQ(package->Data(), QStringLiteral("w: 50\nl: 40\nh: 30"));
    EXPECT_FLOAT_EQ(package->SizeWidth(), 50);
    EXPECT_FLOAT_EQ(package->SizeHeight(), 30);
    EXPECT_TRUE(package->NotationValid());

    // A notation that parses is taken after it, as one step that marks the document.
    const auto answer = s.SetNotation("w: 60\nl: 40\nh: 30");
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)["txt"], "w: 60\nl: 40\nh: 30");
    EXPECT_FLOAT_EQ(package->SizeWidth(), 60);
    EXPECT_EQ(s.label.UndoCount(), undo + 1);
    EXPECT_TRUE(s.label.Modified());
    s.ExpectModifiedAsTheBytes(saved);
    s.label.Undo();
    s.ExpectAsSaved(saved);
}

// Every value a row of the inspector can refuse, after a save: the document and its history as
// they were, and the document unmodified.
struct TRefusedCase {
    const char* name;
    std::function<void(TSavedLabel&)> make;  // what stands before the save
    std::function<void(TUpdateLabel&)> edit; // the refused edit
};

class RefusedValues : public ::testing::TestWithParam<TRefusedCase> {};

TEST_P(RefusedValues, LeaveTheSavedDocumentUnmodified) {
    const TRefusedCase& c = GetParam();
    TSavedLabel s;
    c.make(s);
    const QByteArray saved = s.Save();
    const size_t undo = s.label.UndoCount();
    EXPECT_NE(Refusal([&] { c.edit(s.label); }), "") << "the value was taken";
    s.ExpectAsSaved(saved);
    EXPECT_EQ(s.label.UndoCount(), undo);
    EXPECT_FALSE(s.label.Modified());
    s.ExpectModifiedAsTheBytes(saved);
}

std::function<void(TUpdateLabel&)> Notation(const char* aNotation) {
    return [aNotation](TUpdateLabel& l) {
        l.Base(TQDXInsTypeBase::iyData, TQDXInsProp::ipMemo, 14, TxtValue(aNotation));
    };
}

std::function<void(TSavedLabel&)> Outline(TQDXPackageStyle aStyle, const char* aNotation) {
    return [aStyle, aNotation](TSavedLabel& s) { s.AddPackage(aStyle, aNotation); };
}

std::function<void(TSavedLabel&)> Made(TQDXItemType aKind) {
    return [aKind](TSavedLabel& s) { s.Add(aKind); };
}

const TRefusedCase kRefusedCases[] = {
    {"NotationWithoutASeparator", Outline(TQDXPackageStyle::poSolidDim, ""), Notation("w 50")},
    // The lines before the failing one set sizes as they are read.
    {"NotationFailingAfterTheLinesItRead", Outline(TQDXPackageStyle::poSolidDim, "w: 50\nl: 40"),
     Notation("w: 70\nl: 80\nh 5")},
    {"DrillsUnderASolidStyle", Outline(TQDXPackageStyle::poPartDrill, kDrillNotation),
     [](TUpdateLabel& l) {
         l.Kind(TQDXInsType::iyPackage, TQDXInsProp::ipList, 1,
                IntValue(static_cast<int32_t>(TQDXPackageStyle::poSolidDim)));
     }},
    {"SizeItsNotationCannotTake", Outline(TQDXPackageStyle::poSolidDim, "w: 50\nl: 40"),
     [](TUpdateLabel& l) { l.Kind(TQDXInsType::iyPackage, TQDXInsProp::ipFloat, 1, ExtValue(0)); }},
    {"IdentifierAnotherItemHas",
     [](TSavedLabel& s) {
         s.label.SetOptions({TQDXLabelOption::loUniqueID, TQDXLabelOption::loUndoRedo});
         s.Add(TQDXItemType::itRectangle)->SetID(QStringLiteral("Taken"));
         s.label.ClearSelection(false);
         s.Add(TQDXItemType::itRectangle);
     },
     [](TUpdateLabel& l) {
         l.Base(TQDXInsTypeBase::iyID, TQDXInsProp::ipText, 1, TxtValue("Taken"));
     }},
    {"EntryOutsideAList", Made(TQDXItemType::itRectangle),
     [](TUpdateLabel& l) {
         l.Base(TQDXInsTypeBase::iyBorder, TQDXInsProp::ipList, 1, IntValue(1000));
     }},
    {"PenWidthOfAPlacedSymbol", Made(TQDXItemType::itSymbol),
     [](TUpdateLabel& l) {
         l.Base(TQDXInsTypeBase::iyBorder, TQDXInsProp::ipFloat, 1, ExtValue(0.7));
     }},
    {"PictureThatCannotBeCopied", Made(TQDXItemType::itImage),
     [](TUpdateLabel& l) {
         l.Kind(TQDXInsType::iyImage, TQDXInsProp::ipImage, 1, TxtValue("/no/such/folder/a.png"));
     }},
};

INSTANTIATE_TEST_SUITE_P(Rows, RefusedValues, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

// Of two selected items the first takes the value and the second refuses it: the first keeps it
// as one step, which marks the document, and the second is as it was.
TEST(UpdatePropRefused, AnItemHandledBeforeTheRefusingOneKeepsTheValue) {
    struct TCase {
        const char* name;
        std::function<std::pair<TQDXBaseItem*, TQDXBaseItem*>(TSavedLabel&)> make;
        std::function<void(TUpdateLabel&)> edit;
        std::function<QString(TQDXBaseItem*)> held;
        const char* taken;
    };
    const TCase cases[] = {
        {"notation that only a drill style takes",
         [](TSavedLabel& s) {
             TQDXBaseItem* first = s.AddPackage(TQDXPackageStyle::poPartDrill, "w: 50\nl: 40");
             return std::pair(first, s.AddPackage(TQDXPackageStyle::poSolidDim, "w: 50\nl: 40"));
         },
         Notation(kDrillNotation),
         [](TQDXBaseItem* aItem) { return static_cast<TQDXBasePackage*>(aItem)->Data(); },
         kDrillNotation},
        {"identifier given to both",
         [](TSavedLabel& s) {
             s.label.SetOptions({TQDXLabelOption::loUniqueID, TQDXLabelOption::loUndoRedo});
             TQDXBaseItem* first = s.Add(TQDXItemType::itRectangle);
             return std::pair(first, s.Add(TQDXItemType::itRectangle));
         },
         [](TUpdateLabel& l) {
             l.Base(TQDXInsTypeBase::iyID, TQDXInsProp::ipText, 1, TxtValue("Same"));
         },
         [](TQDXBaseItem* aItem) { return aItem->GetID(); }, "Same"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TSavedLabel s;
        const auto [first, second] = c.make(s);
        const QString secondHeld = c.held(second);
        const QByteArray secondRecord = ItemRecord(*second);
        const QByteArray saved = s.Save();
        const size_t undo = s.label.UndoCount();
        EXPECT_NE(Refusal([&] { c.edit(s.label); }), "") << "the value was taken";
        EXPECT_EQ(c.held(first), QString::fromUtf8(c.taken));
        EXPECT_EQ(c.held(second), secondHeld);
        EXPECT_TRUE(ItemRecord(*second) == secondRecord) << "the refusing item changed";
        EXPECT_EQ(s.label.UndoCount(), undo + 1);
        EXPECT_TRUE(s.label.Modified());
        s.ExpectModifiedAsTheBytes(saved);
        s.label.Undo();
        s.ExpectAsSaved(saved);
    }
}

// A host's own call keeps what the setter stored before it raised, as it always did: the
// document has changed, and says so.
TEST(UpdatePropRefused, AHostsRefusedCallThatChangedTheOutlineMarksTheDocument) {
    struct TCase {
        const char* name;
        TQDXPackageStyle style;
        const char* notation;
        std::function<void(TQDXBasePackage&)> call;
    };
    const TCase cases[] = {
        {"notation without a separator", TQDXPackageStyle::poSolidDim, "w: 50\nl: 40",
         [](TQDXBasePackage& p) { p.SetDat(QStringLiteral("w 60")); }},
        {"solid style over drills", TQDXPackageStyle::poPartDrill, kDrillNotation,
         [](TQDXBasePackage& p) { p.SetStyle(TQDXPackageStyle::poSolidDim); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TSavedLabel s;
        TQDXBasePackage* package = s.AddPackage(c.style, c.notation);
        const QByteArray saved = s.Save();
        EXPECT_NE(Refusal([&] { c.call(*package); }), "");
        EXPECT_FALSE(package->NotationValid());
        EXPECT_TRUE(SavedBytes(s.label) != saved);
        EXPECT_TRUE(s.label.Modified());
        s.ExpectModifiedAsTheBytes(saved);
    }
}

// Setters that store without a report of their own, on a label that keeps no history: the edit
// itself marks the document, as the step it would record does.
TEST(UpdatePropRefused, AnEditNoStepKeepsStillMarksTheDocument) {
    struct TCase {
        const char* name;
        int32_t rowKind;
        int32_t type;
        TQDXInsProp prop;
        int32_t pos;
        TJsonObject value;
    };
    const auto pack = static_cast<int32_t>(TQDXInsType::iyPackage);
    const TCase cases[] = {
        {"format", kKindItem, pack, TQDXInsProp::ipText, 4, TxtValue("0.0 cm")},
        {"caption", kKindItem, pack, TQDXInsProp::ipText, 1, TxtValue("breadth")},
        {"size without a notation", kKindItem, pack, TQDXInsProp::ipFloat, 1, ExtValue(70)},
        {"line type", kKindBase, static_cast<int32_t>(TQDXInsTypeBase::iyBorder),
         TQDXInsProp::ipList, 1, IntValue(2)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TSavedLabel s;
        s.label.SetOptions({});
        s.AddPackage(TQDXPackageStyle::poSolidDim, "");
        const QByteArray saved = s.Save();
        ASSERT_TRUE(s.label.UpdateProp(c.prop, c.rowKind, c.type, c.pos, c.value));
        EXPECT_TRUE(SavedBytes(s.label) != saved) << "the edit changed nothing";
        EXPECT_TRUE(s.label.Modified());
        EXPECT_EQ(s.label.UndoCount(), 0u);
    }
}

} // namespace
} // namespace qdx::test
