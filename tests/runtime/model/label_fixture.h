#pragma once

// A small concrete label with three item kinds and a view that records what it is sent.

#include "item_fixture.h"
#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/data/data.h"
#include "runtime/items/line.h"
#include "runtime/items/link.h"
#include "runtime/items/rectangle.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/observer.h"
#include "runtime/model/update_batch.h"
#include "support/label_stubs.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace qdx::test {

// An item kind of the given type that counts its full recalculations and can take links.
class TTestItem : public TKind<TQDXBaseItem>, public IQDXLink {
public:
    TTestItem(TQDXBaseLabel* aOwner, TQDXItemType aType, bool aPreview = false)
        : TKind<TQDXBaseItem>(aOwner, aType, aPreview) {}

    void CalcValues(int16_t aMode) override {
        if (aMode == 2) ++fCalcs;
    }
    void WriteData(TBinaryWriter& aWriter) const override {
        aWriter.WriteInt32(Ord(fItemType));
        TQDXBaseItem::WriteData(aWriter);
    }

    TQDXBase LinkPoint(uint16_t) const override { return {}; }
    int32_t InternalID() const override { return InID(); }
    bool CheckLink(int64_t, int64_t, TQDLink&) override { return false; }

    int fCalcs = 0;
};

// A single-line text, as far as the label's text object needs one.
class TTestText : public TTestItem, public IQDXText {
public:
    explicit TTestText(TQDXBaseLabel* aOwner) : TTestItem(aOwner, TQDXItemType::itText) {}

    TFontStyles Style() const override { return {}; }
    QString FName() const override { return "Arial"; }
    bool IsBold() const override { return false; }
    bool IsItalic() const override { return false; }
    bool IsUnderline() const override { return false; }
    bool IsStrikeOut() const override { return false; }
    float GetHeight() const override { return 3; }
    float GetScale() const override { return 1; }
    QString GetText() const override { return fText; }
    TQDXSPoint Position(const TQDXBaseDraw&) const override { return {}; }
    TAlphaColor FAColor() const override { return GetColor(); }
    void SetText(const QString& aValue) override { fText = aValue; }

    QString fText;
};

// The link kind as its renderer makes it concrete.
class TTestLink : public TDrawn<TQDXBaseLink> {
public:
    explicit TTestLink(TQDXBaseLabel* aOwner) : TDrawn<TQDXBaseLink>(aOwner, false) {}
};

class TTestLabel : public TVisualStubs<TQDXBaseLabel> {
public:
    TTestItem* AddItem(TQDXItemType aType = TQDXItemType::itFlow) {
        return new TTestItem(this, aType);
    }
    TTestLink* AddLink(TQDXBaseItem* aFrom, TQDXBaseItem* aTo) {
        auto* link = new TTestLink(this);
        link->SetFromID(aFrom->InID());
        link->SetToID(aTo->InID());
        return link;
    }

    // The print check of the visual label: the base check, then the prompts it needs. Tests
    // answer the prompts through AnswerList and AnswerAsk (unset: the user cancels).
    void CheckPrintData() override {
        TQDXBaseLabel::CheckPrintData();
        if (Data()->HasList()) GetListValues();
        if (Data()->HasQuest()) GetAskValues();
    }
    void GetListValues() override {
        for (int32_t i = 1; i <= Data()->NumListVal(); ++i) {
            TQDValList* list = Data()->GetListVal(i);
            if (!list->Active()) continue;
            fListPrompts.append(list->Name());
            if (AnswerList) AnswerList(*list);
        }
    }
    void GetAskValues() override {
        for (int32_t i = 1; i <= Data()->NumQuestions(); ++i) {
            TQDAskField* ask = Data()->GetAskField(i);
            if (!ask->Active()) continue;
            fAskPrompts.append(ask->Name());
            if (AnswerAsk) AnswerAsk(*ask);
        }
    }

    std::function<void(TQDValList&)> AnswerList;
    std::function<void(TQDAskField&)> AnswerAsk;
    QStringList fListPrompts;
    QStringList fAskPrompts;

    // Reads one item record (type number first) the way the document reader does.
    TQDXBaseItem* ReadItem(TBinaryReader& aReader, int32_t aVersion, TQDXReadType aReadType) {
        const auto type = static_cast<TQDXItemType>(aReader.ReadInt32());
        TQDXBaseItem* item = nullptr;
        if (type == TQDXItemType::itLink)
            item = new TTestLink(this);
        else
            item = new TTestItem(this, type);
        item->Read(aVersion, aReader, aReadType);
        return item;
    }

    // The kinds a test document holds: links, points, lines and rectangles (which offset and
    // select themselves when pasted) and the counting test item for every other type number.
    TQDXBaseItem* CreateItemOfType(TQDXItemType aType, bool aPreview) override {
        if (aType == TQDXItemType::itUndefined || Ord(aType) > Ord(TQDXItemType::itRichText))
            return nullptr;
        if (aPreview) return new TKindItem(this, aType, true);
        if (aType == TQDXItemType::itLink) return new TTestLink(this);
        // The model tests' documents keep the generic test item as their flowchart shape.
        if (aType == TQDXItemType::itFlow) return new TTestItem(this, aType);
        if (TQDXBaseItem* item = CreateHeadlessItem(this, aType, false)) return item;
        return new TTestItem(this, aType);
    }
    TQDXBaseItem* AddBasePoint(int64_t x, int64_t y) override {
        auto* point = new TPoint(this, false);
        Place(*point, {{x, y}});
        return point;
    }
    TQDXBaseItem* AddBaseLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override {
        auto* line = new THeadless<TQDXBaseLine>(this, false);
        Place(*line, {{x1, y1}, {x2, y2}});
        return line;
    }
    TQDXBaseItem* AddBaseRectangle(int64_t x, int64_t y, int64_t w, int64_t h) override {
        auto* rectangle = new THeadless<TQDXBaseRectangle>(this, false);
        Place(*rectangle, {{x, y}, {x + w, y + h}});
        return rectangle;
    }
    TQDXBaseItem* AddBaseFlow(int64_t x, int64_t y, int64_t w, int64_t h, TQDXFlowType) override {
        auto* item = new TTestItem(this, TQDXItemType::itFlow);
        Place(*item, {{x, y}, {x + w, y + h}});
        return item;
    }
    void PasteSelection() override { PasteCopyBuffer(); }
    void LoadFromFile(const QString& aFileName) override { LoadDocumentFile(aFileName); }
    void SaveToFile(const QString& aFileName, TQDXExt aFormat) override {
        SaveDocumentFile(aFileName, aFormat);
    }

    void CreateElementFromStream(const QByteArray& aStream) override {
        TBinaryReader reader(aStream);
        const int32_t version = reader.ReadInt32();
        TQDXUpdateBatch batch(*this, true);
        ReadItem(reader, version, TQDXReadType::rdNormal);
    }

    // What the editing engine's selection searches do: list a link of the selection.
    void ListLink(TQDXBaseItem* aLink) {
        aLink->SetState(TQDXItemState::isSelected);
        fLinks.push_back(aLink);
    }
    void SetMultiDragPreview(bool aValue) { fMultiDragPreview = aValue; }
    void SetEditorModeField(TQDXEditorMode aValue) { fEditorMode = aValue; }
    void SetAngleField(TQDXAngle aValue) { fAngle = aValue; }
};

// A view that keeps every change it receives.
class TRecorder : public IQDObserver {
public:
    explicit TRecorder(TQDDestUpdate aKind) : fKind(aKind) {}

    TQDDestUpdate TypeDest() const override { return fKind; }
    void UpdateCtrl(TQDChange aChange, const TQDChangeValue& aValue) override {
        fGot.emplace_back(aChange, aValue);
    }

    std::vector<TQDChange> Codes() const {
        std::vector<TQDChange> codes;
        for (const auto& entry : fGot)
            codes.push_back(entry.first);
        return codes;
    }
    int Count(TQDChange aChange) const {
        int n = 0;
        for (const auto& entry : fGot)
            n += entry.first == aChange ? 1 : 0;
        return n;
    }

    TQDDestUpdate fKind;
    std::vector<std::pair<TQDChange, TQDChangeValue>> fGot;
};

} // namespace qdx::test
