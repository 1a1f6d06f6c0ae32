#pragma once

// A label component with an inspector bound to it, shown on the offscreen screen.

#include "support/visual/gui.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/inspector/inspector.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/poly_text.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/table.h"
#include "visual/renderers/text.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace qdx::vcl::test {

// Index of the inspector's first row of the group, -1 without one.
inline int RowIn(const TQDXInspector& aInspector, int aKind, int aType) {
    const TJsonArray& rows = aInspector.Rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].value("Kind", -1) == aKind && rows[i].value("Type", -1) == aType)
            return static_cast<int>(i);
    return -1;
}

// The centre of property aProp's cell in inspector row aRow, in viewport pixels.
inline QPoint CellCentreIn(const TQDXInspector& aInspector, int aRow, int aProp) {
    const TJsonArray& rows = aInspector.Rows();
    int top = 0;
    for (int r = aInspector.TopIndex(); r < aRow; ++r)
        top += rows[r].value("H", 0);
    const std::string k = std::to_string(aProp);
    const auto kind = static_cast<TQDXInsProp>(rows[aRow].value("Prop" + k, 0) & 0x7F);
    const auto col = static_cast<TQDXInsCol>(rows[aRow].value("C" + k, 0));
    const double u = aInspector.Size24();
    return {static_cast<int>(XPosCtrl(col, kind, u) + WidthCtrl(col, kind, u) / 2),
            top + rows[aRow].value("TV" + k, 0) + HeightCtrl(kind, 96) / 2};
}

class InspectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        qdx::test::UseGui();
        fLabel = std::make_unique<TQDXLabelVCL>();
        fInspector = std::make_unique<TQDXInspector>();
        fInspector->resize(240, 600);
        fInspector->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fInspector.get()));
        fInspector->SetLabel(fLabel.get());
    }
    void TearDown() override {
        fInspector.reset();
        fLabel.reset();
    }
    // Makes aItem the only selected item (aAdd false) or adds it to the selection.
    void Select(TQDXBaseItem* aItem, bool aAdd = false) {
        if (!aAdd) fLabel->ClearSelection(false);
        fLabel->AddToSelection(aItem, true);
    }
    // Index of the first row of the group, -1 without one.
    int RowOf(int aKind, int aType) const { return RowIn(*fInspector, aKind, aType); }
    int RowOf(TQDXInsTypeBase aType) const { return RowOf(kKindBase, static_cast<int>(aType)); }
    int RowOf(TQDXInsType aType) const { return RowOf(kKindItem, static_cast<int>(aType)); }
    // The centre of property aProp's cell in row aRow, in viewport pixels.
    QPoint CellCentre(int aRow, int aProp) const { return CellCentreIn(*fInspector, aRow, aProp); }
    void Click(QPoint aAt) { QTest::mouseClick(fInspector->viewport(), Qt::LeftButton, {}, aAt); }
    void ClickCell(int aRow, int aProp) { Click(CellCentre(aRow, aProp)); }
    void Type(const char* aKeys) { QTest::keyClicks(fInspector.get(), QString::fromLatin1(aKeys)); }
    void Key(Qt::Key aKey, Qt::KeyboardModifiers aMods = {}) {
        QTest::keyClick(fInspector.get(), aKey, aMods);
    }
    const TDataEdit& Box() const { return fInspector->EditState(); }
    TJsonObject::value_type Value(int aRow, int aProp) const {
        return fInspector->Rows()[aRow].value("Value" + std::to_string(aProp), TJsonObject());
    }

    std::unique_ptr<TQDXLabelVCL> fLabel;
    std::unique_ptr<TQDXInspector> fInspector;
};

} // namespace qdx::vcl::test
