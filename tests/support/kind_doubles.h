#pragma once

// Kinds the runtime does not have yet, as far as the label and the editing engine reach them
// through their capability interfaces. Tests make them concrete with their own Draw and Print.

#include "runtime/model/base_item.h"
#include "runtime/model/item_2d.h"
#include "runtime/model/label.h"
#include "runtime/symbols/lib_symbol.h"

#include <cmath>

namespace qdx::test {

// An arc of a circle: centre, radius, start and end angles (radians) and its direction. The
// three defining points are the start, the middle and the end of the arc.
class TArcKind : public TQDXBaseItem, public IQDXFigure {
public:
    TArcKind(TQDXBaseLabel* aOwner, bool aPreview)
        : TQDXBaseItem(aOwner, TQDXItemType::itArc, aPreview) {}

    void SetArc(int64_t aCx, int64_t aCy, int64_t aRadio, double aStart, double aEnd,
                bool aClockWise) {
        fCenterX = aCx, fCenterY = aCy, fRadio = aRadio;
        fStartAngle = aStart, fEndAngle = aEnd, fClockWise = aClockWise;
    }

    TQDXFigure Figure() const override {
        TQDXFigure f;
        f.fKind = TQDXFigureKind::fkArc;
        f.fCX = fCenterX, f.fCY = fCenterY, f.fR = fRadio;
        f.fStart = fStartAngle, f.fEnd = fEndAngle, f.fClockWise = fClockWise;
        return f;
    }

protected:
    int64_t fCenterX = 0, fCenterY = 0, fRadio = 0;
    double fStartAngle = 0, fEndAngle = 0;
    bool fClockWise = false;
};

// A circle drawn in the square spanned by its points 1 and 2.
class TCircleKind : public TQDX2DItem, public IQDXFigure {
public:
    TCircleKind(TQDXBaseLabel* aOwner, bool aPreview)
        : TQDX2DItem(aOwner, TQDXItemType::itCircle, aPreview) {}

    TQDXFigure Figure() const override {
        const auto r = static_cast<int32_t>((GetPoint(2).bX() - GetPoint(1).bX()) / 2);
        TQDXFigure f;
        f.fKind = TQDXFigureKind::fkCircle;
        f.fCX = GetPoint(1).bX() + r, f.fCY = GetPoint(1).bY() + r, f.fR = r;
        return f;
    }
};

// An ellipse inside the rectangle spanned by its points 1 and 2.
class TEllipseKind : public TQDX2DItem, public IQDXFigure {
public:
    TEllipseKind(TQDXBaseLabel* aOwner, bool aPreview)
        : TQDX2DItem(aOwner, TQDXItemType::itEllipse, aPreview) {}

    void UpdateBounds() override {
        fRadioX = static_cast<int32_t>(std::abs(GetPoint(2).bX() - GetPoint(1).bX()) / 2);
        fRadioY = static_cast<int32_t>(std::abs(GetPoint(2).bY() - GetPoint(1).bY()) / 2);
        TQDX2DItem::UpdateBounds();
    }
    TQDXFigure Figure() const override {
        TQDXFigure f;
        f.fKind = TQDXFigureKind::fkEllipse;
        f.fCX = GetPoint(1).bX() + fRadioX, f.fCY = GetPoint(1).bY() + fRadioY;
        f.fRX = fRadioX, f.fRY = fRadioY;
        return f;
    }

protected:
    int32_t fRadioX = 0, fRadioY = 0;
};

// A placed symbol: shows a library symbol of its document, found by GUID.
class TSymbolKind : public TQDXBaseItem, public IQDXSymbolShown {
public:
    TSymbolKind(TQDXBaseLabel* aOwner, bool aPreview)
        : TQDXBaseItem(aOwner, TQDXItemType::itSymbol, aPreview) {}

    QString Guid() const override { return fGuid; }
    TQDXBaseLibSymbol* Symbol() const override { return fSymbol; }
    void SetSymbol(TQDXBaseLibSymbol* aValue) override {
        if (aValue == fSymbol) return;
        fSymbol = aValue;
        fGuid = aValue->Guid();
        UpdateBounds();
    }

protected:
    QString fGuid;
    TQDXBaseLibSymbol* fSymbol = nullptr;
};

// A link between two items that offer IQDXLink, bound to them by their internal numbers.
class TLinkKind : public TQDXBaseItem, public IQDXConnector {
public:
    TLinkKind(TQDXBaseLabel* aOwner, bool aPreview)
        : TQDXBaseItem(aOwner, TQDXItemType::itLink, aPreview) {}

    int32_t FromID() const override { return fFromID; }
    int32_t ToID() const override { return fToID; }
    IQDXLink* FromItem() const { return fFromItem; }
    IQDXLink* ToItem() const { return fToItem; }
    void SetFromID(int32_t aID) override {
        if (aID == fFromID && fFromItem != nullptr) return;
        fFromID = aID;
        fFromItem = FindEnd(aID);
    }
    void SetToID(int32_t aID) override {
        if (aID == fToID && fToItem != nullptr) return;
        fToID = aID;
        fToItem = FindEnd(aID);
    }

protected:
    int32_t fFromID = 0, fToID = 0;
    IQDXLink* fFromItem = nullptr;
    IQDXLink* fToItem = nullptr;

private:
    IQDXLink* FindEnd(int32_t aID) const {
        for (int32_t i = 1; i <= fOwner->GetItemsCount(); ++i) {
            TQDXBaseItem* item = fOwner->GetItem(i);
            if (item->InID() == aID) return dynamic_cast<IQDXLink*>(item);
        }
        return nullptr;
    }
};

// A dimension: takes its look from a dimension style of its label, referred to by number.
class TDimKind : public TQDXBaseItem, public IQDXDimStyled {
public:
    TDimKind(TQDXBaseLabel* aOwner, bool aPreview)
        : TQDXBaseItem(aOwner, TQDXItemType::itDim, aPreview) {}

    int16_t IdDim() const override { return fIdDim; }
    TQDXDimStyle* DimStyle() const override { return fDimStyle; }
    void SetDimStyle(TQDXDimStyle* aValue) override;

protected:
    int16_t fIdDim = 0;
    TQDXDimStyle* fDimStyle = nullptr;
};

// An arrow line whose text may show its own measured length.
class TArrowLineKind : public TQDXBaseItem, public IQDXMeasured {
public:
    TArrowLineKind(TQDXBaseLabel* aOwner, bool aPreview)
        : TQDXBaseItem(aOwner, TQDXItemType::itArrowLine, aPreview) {}

    bool TextMeasure() const override { return fTextMeasure; }
    void SetTextMeasure(bool aValue) { fTextMeasure = aValue; }

protected:
    bool fTextMeasure = false;
};

} // namespace qdx::test
