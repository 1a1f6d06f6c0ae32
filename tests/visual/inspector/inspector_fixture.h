#pragma once

// A label component with an inspector bound to it, shown on the offscreen screen.

#include "runtime/data/data.h"
#include "support/visual/gui.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/inspector/inspector.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/poly_text.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/table.h"
#include "visual/renderers/text.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace qdx::vcl::test {

// The label's document as a save writes it, byte for byte.
inline QByteArray SavedDocument(TQDXLabelVCL& aLabel) {
    QByteArray stream;
    aLabel.SaveToStream(stream);
    return stream;
}

// Writes parts.csv into aFolder, 30 records "Part n" and n under the columns Name and Number,
// separated by a comma or a semicolon, and links it as the label's data.
inline void LinkParts(TQDXLabelVCL& aLabel, const QDir& aFolder, TQDXCsvSep aSeparator) {
    const char separator = aSeparator == TQDXCsvSep::scvSemicolon ? ';' : ',';
    const QString csv = aFolder.filePath(QStringLiteral("parts.csv"));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("Name%1Number\n").arg(separator).toUtf8());
    for (int i = 1; i <= 30; ++i)
        file.write(QStringLiteral("Part %1%2%1\n").arg(i).arg(separator).toUtf8());
    file.close();
    TQDXData& data = *aLabel.Data();
    ASSERT_TRUE(data.SetCsvData(csv, true, aSeparator, TQDXCsvQuote::scqNone));
    data.SetDataSel(QStringLiteral("CsvFile"));
    data.SetLinkData(true);
}

// The rows an inspector opened now reads of the label's selection.
inline TJsonArray SelectionRows(TQDXLabelVCL& aLabel, const TQDXInspector& aInspector) {
    TQDXInpectorBaseTypes base = aInspector.InspectPropBase();
    TQDXInpectorTypes types = aInspector.InspectProp();
    for (int32_t i = 1; i <= aLabel.SelectionCount(); ++i)
        aLabel.GetSelection(i)->CheckProp(base, types);
    TJsonArray rows = TJsonArray::array();
    aLabel.ReadSelection(base, types, rows);
    return rows;
}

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

// Where a press on property aProp of row aRow opens it, in viewport pixels: the middle of the
// part of the cell that takes presses; none for a cell that takes no press.
inline std::optional<QPoint> PressPointIn(const TQDXInspector& aInspector, int aRow, int aProp) {
    const TJsonObject& row = aInspector.Rows()[aRow];
    const std::string k = std::to_string(aProp);
    const auto col = static_cast<TQDXInsCol>(row.value("C" + k, 0));
    const auto kind = static_cast<TQDXInsProp>(row.value("Prop" + k, 0) & 0x7F);
    int first = -1, last = -1;
    for (int x = 0; x < aInspector.BackImage().width(); ++x)
        if (CheckXPos(x, col, kind, false, aInspector.Size24(), false)) {
            if (first < 0) first = x;
            last = x;
        }
    if (first < 0) return std::nullopt;
    return QPoint((first + last) / 2, CellCentreIn(aInspector, aRow, aProp).y());
}

// The first cell of the rows edited with aKind: its row and its number in the row; (-1, -1)
// without one.
inline std::pair<int, int> CellOfKind(const TQDXInspector& aInspector, TQDXInsProp aKind) {
    const TJsonArray& rows = aInspector.Rows();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int p = 1; p <= rows[r].value("N", 0); ++p)
            if ((rows[r].value("Prop" + std::to_string(p), 0) & 0x7F) == static_cast<int>(aKind))
                return {r, p};
    return {-1, -1};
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
