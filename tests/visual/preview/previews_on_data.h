#pragma once

// The editor, the inspector and both previews on a label bound to the records of a CSV file, as a
// user edits it in one window: the fixture of the tests of edits with the previews open.

#include "beside_editor.h"
#include "inspector_fixture.h"
#include "runtime/data/data.h"
#include "runtime/editing/act.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/editor.h"
#include "visual/inspector/inspector.h"
#include "visual/preview/preview_window.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/text.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace qdx::vcl::test {

constexpr int kArticleRecords = 1000;

// Records "Article 0001";"4000000000001" on, with a header line; written a while ago, as a
// data file is.
inline void WriteArticles(const QString& aFile, const QDateTime& aWritten,
                          const QString& aFirst = {}) {
    QFile file(aFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("Name;Number\n");
    for (int i = 1; i <= kArticleRecords; ++i) {
        const QString name = i == 1 && !aFirst.isEmpty()
                                 ? aFirst
                                 : QStringLiteral("Article %1").arg(i, 4, 10, QLatin1Char('0'));
        file.write(QStringLiteral("%1;400%2\n").arg(name).arg(i, 9, 10, QLatin1Char('0')).toUtf8());
    }
    // Written out first: a write at closing would stamp the file anew.
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(aWritten, QFileDevice::FileModificationTime));
}

// The editor, the inspector and the preview control in one host window and the preview window
// beside it, on a 2 x 2 sheet whose text and EAN-13 take each label's record.
class PreviewsOnData : public PreviewBesideEditor {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        PreviewBesideEditor::SetUp();
        UseSheet(fLabel, {150, 100, 70, 45, 2, 2, 5, 5});
        fLayout->insertWidget(1, fInspector);
        fInspector->SetLabel(&fLabel);
        fHost.resize(1300, 600);
        fEditor->SetSnap({});
        TAct::Reset();
        TAct::fCurEditor = TQDXStEditor::seSelect;
        TAct::fDrawType = TQDXDrawType::dtNone;
    }
    void TearDown() override {
        fWindow.reset();
        TAct::Reset();
        TAct::fDrawType = TQDXDrawType::dtNone;
    }

    // The text and the EAN-13 bound to fields "Name" and "Number" of the selected source.
    void AddBoundItems() {
        fText = TQDXFactory::AddBaseText(&fLabel, 5000, 5000);
        fText->SetFontHeight(5);
        fText->SetData(TQDXFillType::ftField, QStringLiteral("Name"), {});
        fCode =
            TQDXFactory::AddBaseBarcode(&fLabel, 5000, 15000, "400000000001", TQDXBarType::btEAN13);
        fCode->SetCheckSum(true);
        fCode->SetBarWidth(0.33f);
        fCode->SetBarHeight(15);
        fCode->SetData(TQDXFillType::ftField, QStringLiteral("Number"), {});
    }
    void BindCsv() {
        WriteArticles(Csv(), fWritten);
        TQDXData& data = *fLabel.Data();
        ASSERT_TRUE(data.SetCsvData(Csv(), true, TQDXCsvSep::scvSemicolon, TQDXCsvQuote::scqNone));
        data.SetDataSel(QStringLiteral("CsvFile"));
        data.SetLinkData(true);
        AddBoundItems();
    }
    // The window opened on the label as Preview opens it, beside the host.
    void Open() {
        fWindow = std::make_unique<TfPreview>();
        fWindow->Ini(&fLabel);
        fWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fWindow.get()));
        QApplication::processEvents();
    }
    QString Csv() const { return fDir.filePath(QStringLiteral("articles.csv")); }
    // The input rests: the previews draw what the steps since changed, as their timers would.
    void Rest() {
        QApplication::processEvents();
        fPreview->CatchUp();
        if (fWindow) fWindow->Preview()->CatchUp();
    }

    QPoint At(int64_t x, int64_t y) { return {Surface().ScreenMMX(x), Surface().ScreenMMY(y)}; }
    QPoint CentreOf(const TQDXBaseItem& aItem) {
        const TQDXRect b = aItem.BoundsRect();
        return At((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
    }
    // The item taken at its centre and moved aBy pixels with the pointer.
    void Drag(const TQDXBaseItem& aItem, QPoint aBy) {
        const QPoint from = CentreOf(aItem);
        QTest::mousePress(&Surface(), Qt::LeftButton, {}, from);
        QTest::mouseMove(&Surface(), from + aBy / 2);
        QTest::mouseMove(&Surface(), from + aBy);
        QTest::mouseRelease(&Surface(), Qt::LeftButton, {}, from + aBy);
    }
    // aText typed into X1 of the selected item in the inspector (its first point's, or its first
    // corner's), and Enter.
    void TypeX1(const QString& aText) {
        int row = RowIn(*fInspector, kKindBase, static_cast<int>(TQDXInsTypeBase::iy1D));
        if (row < 0)
            row = RowIn(*fInspector, kKindBase, static_cast<int>(TQDXInsTypeBase::iyTwoPoint));
        ASSERT_GE(row, 0);
        QTest::mouseClick(fInspector->viewport(), Qt::LeftButton, {},
                          CellCentreIn(*fInspector, row, 1));
        ASSERT_TRUE(fInspector->EditState().fEditing);
        QTest::keyClicks(fInspector, aText);
        QTest::keyClick(fInspector, Qt::Key_Return);
    }
    // The three edits of a session: a drag, a typed value, a click that selects; then a rest.
    void DragTypeClick() {
        Drag(*fCode, {12, 6});
        ASSERT_EQ(fLabel.GetSelectionCount(), 1);
        TypeX1(QStringLiteral("12"));
        EXPECT_FLOAT_EQ(fCode->GetPointX(1), 12);
        QTest::mouseClick(&Surface(), Qt::LeftButton, {}, CentreOf(*fText));
        EXPECT_EQ(fLabel.GetSelection(1), fText);
        Rest();
    }

    QTemporaryDir fDir;
    QDateTime fWritten = QDateTime::currentDateTime().addSecs(-3600);
    TQDXInspector* fInspector = new TQDXInspector(&fHost);
    std::unique_ptr<TfPreview> fWindow;
    TQDXText* fText = nullptr;
    TQDXBarcode* fCode = nullptr;
};

} // namespace qdx::vcl::test
