// Edits with both previews open on a label bound to data, as a user makes them in one window with
// the editor and the inspector: the views come to rest after each, and the data source is read
// when it changes, not per edit.

#include "previews_on_data.h"
#include "runtime/data/data.h"
#include "runtime/data/sql_dataset.h"
#include "runtime/editing/act.h"
#include "support/qt_print.h"
#include "support/sqlite_file.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/editor.h"
#include "visual/inspector/inspector.h"
#include "visual/preview/preview_window.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/text.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/inotify.h>
#include <unistd.h>

namespace qdx::vcl::test {
namespace {

// Counts the paint events of the widgets it watches.
class TPaintCount : public QObject {
public:
    void Watch(QWidget* aWidget) { aWidget->installEventFilter(this); }
    int Count() const { return fCount; }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override {
        if (aEvent->type() == QEvent::Paint) ++fCount;
        return QObject::eventFilter(aWatched, aEvent);
    }

private:
    int fCount = 0;
};

// Counts the times a file of a folder is opened, through the kernel's file events: each read of
// a CSV file opens it once, a look at its size and times does not.
class TOpenCount {
public:
    TOpenCount(const QString& aFolder, const QString& aName)
        : fName(aName.toUtf8()), fFd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(fFd, 0);
        EXPECT_GE(inotify_add_watch(fFd, QFile::encodeName(aFolder).constData(), IN_OPEN), 0);
    }
    ~TOpenCount() { close(fFd); }
    TOpenCount(const TOpenCount&) = delete;
    TOpenCount& operator=(const TOpenCount&) = delete;

    // The opens since the last call.
    int Take() {
        int opens = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t length; (length = read(fFd, buffer, sizeof buffer)) > 0;)
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && fName == event->name) ++opens;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        return opens;
    }

private:
    QByteArray fName;
    int fFd;
};

// A SQLite dataset that counts the moves of its cursor, as a host's grid would follow them.
class TCountedDataset : public TQDXSqlDataset {
public:
    using TQDXSqlDataset::TQDXSqlDataset;
    void First() override {
        ++moves;
        TQDXSqlDataset::First();
    }
    void Next() override {
        ++moves;
        TQDXSqlDataset::Next();
    }
    void SetRecNo(int32_t aValue) override {
        ++moves;
        TQDXSqlDataset::SetRecNo(aValue);
    }
    int moves = 0;
};

// Mended: filling a preview's copies reported their changes as a repaint of every view, so the
// control and the window, both open, repainted each other for as long as they were open.
TEST_F(PreviewsOnData, BothPreviewsComeToRestAfterADragATypedValueAndAClick) {
    BindCsv();
    Open();
    TPaintCount paints;
    paints.Watch(fPreview->viewport());
    paints.Watch(fWindow->Preview()->viewport());
    DragTypeClick();
    // The rest after the edits repainted both views.
    EXPECT_GE(paints.Count(), 2);
    const int settled = paints.Count();

    QEventLoop loop;
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    QElapsedTimer ran;
    ran.start();
    loop.exec();
    EXPECT_GE(ran.elapsed(), 1000);
    EXPECT_EQ(paints.Count(), settled);

    // At rest, the control shows the label as it now stands.
    EXPECT_EQ(fPreview->viewport()->grab().toImage(), WindowPage());
}

// Mended: every edit with a preview open read the whole CSV file again.
TEST_F(PreviewsOnData, TheCsvFileIsReadWhenItOrItsSettingsChangeNotPerEdit) {
    BindCsv();
    TOpenCount opens(fDir.path(), QStringLiteral("articles.csv"));
    Open();
    opens.Take();

    DragTypeClick();
    EXPECT_EQ(opens.Take(), 0) << "edits";

    // A setting of the source: the records are read once, then kept.
    fLabel.Data()->SetCsvQuote(TQDXCsvQuote::scqDoubleQuotes);
    DragTypeClick();
    DragTypeClick();
    EXPECT_EQ(opens.Take(), 1) << "a setting changed";

    // The file rewritten in place, its first record changed: read once, and shown.
    WriteArticles(Csv(), fWritten.addSecs(60), QStringLiteral("Renamed 01"));
    opens.Take();
    DragTypeClick();
    DragTypeClick();
    EXPECT_EQ(opens.Take(), 1) << "the file changed";
    const QImage shown = fPreview->viewport()->grab().toImage();
    shown.save(QDir::temp().filePath(QStringLiteral("preview_data_edits_file_changed.png")));
    EXPECT_EQ(shown, WindowPage());
}

// The name the first label of the shown page takes from its record.
QString FirstLabelsName(const TQDXLabelVCL& aLabel) {
    for (int32_t i = 1; i <= aLabel.GetPreviewCount(); ++i) {
        const auto* copy = dynamic_cast<const TQDXText*>(aLabel.GetPreviewItem(i));
        if (copy && copy->Row() == 1 && copy->Col() == 1) return copy->ShownText();
    }
    return {};
}

// Mended: on a file system that keeps whole seconds, the file replaced by one of the same size and
// times (rewritten within its second, swapped for a link, renamed over) kept the records read
// before, and the preview showed them after the next edit.
TEST_F(PreviewsOnData, AFileReplacedByOneOfTheSameSizeAndTimesIsShownAfterTheNextEdit) {
    fWritten = QDateTime::fromSecsSinceEpoch(fWritten.toSecsSinceEpoch());
    // Written beside the data file, so that even the status change times the two files show may
    // be the same.
    const QString other = fDir.filePath(QStringLiteral("other.csv"));
    WriteArticles(other, fWritten, QStringLiteral("Swapped 0001"));
    BindCsv();
    Drag(*fCode, {12, 6});
    Rest();
    ASSERT_EQ(FirstLabelsName(fLabel), QStringLiteral("Article 0001"));

    struct TReplacement {
        const char* name;
        QString first;
        std::function<void(const QString& aFile, const QString& aFirst)> replace;
    };
    const TReplacement replacements[] = {
        {"swapped for a link", QStringLiteral("Swapped 0001"),
         [&](const QString& aFile, const QString&) {
             ASSERT_TRUE(QFile::remove(aFile));
             ASSERT_TRUE(QFile::link(other, aFile));
         }},
        {"renamed over", QStringLiteral("Replace 0001"),
         [&](const QString& aFile, const QString& aFirst) {
             const QString fresh = aFile + QStringLiteral(".new");
             WriteArticles(fresh, fWritten, aFirst);
             ASSERT_EQ(std::rename(QFile::encodeName(fresh).constData(),
                                   QFile::encodeName(aFile).constData()),
                       0);
         }},
        // The file written within the second now running, which the next edit reads as it
        // cannot tell it from a second write; then rewritten within that second.
        {"rewritten within its second", QStringLiteral("Renamed 0001"),
         [&](const QString& aFile, const QString& aFirst) {
             fWritten = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
             WriteArticles(aFile, fWritten);
             Drag(*fCode, {6, 3});
             Rest();
             ASSERT_EQ(FirstLabelsName(fLabel), QStringLiteral("Article 0001"));
             WriteArticles(aFile, fWritten, aFirst);
         }},
    };
    for (const TReplacement& replacement : replacements) {
        const QFileInfo before(Csv());
        replacement.replace(Csv(), replacement.first);
        ASSERT_EQ(QFileInfo(Csv()).size(), before.size()) << replacement.name;
        ASSERT_EQ(QFileInfo(Csv()).lastModified(), fWritten) << replacement.name;
        Drag(*fCode, {6, 3});
        Rest();
        EXPECT_EQ(FirstLabelsName(fLabel), replacement.first) << replacement.name;
    }
    const QImage shown = fPreview->viewport()->grab().toImage();
    shown.save(QDir::temp().filePath(QStringLiteral("preview_data_edits_replaced.png")));
    EXPECT_EQ(shown, WindowPage());
}

// A host's dataset is walked to count its labels when the preview opens, not again per edit:
// an edit moves its cursor over the page's records alone.
TEST_F(PreviewsOnData, AnEditMovesAHostDatasetOverThePageOnly) {
    qdx::test::TSqliteFile sql;
    ASSERT_TRUE(sql.Create({"CREATE TABLE parts (Name TEXT, Number TEXT)"}));
    ASSERT_TRUE(sql.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                        "FROM n WHERE i < %1) INSERT INTO parts SELECT "
                                        "'Part ' || i, 400000000000 + i FROM n")
                             .arg(kArticleRecords)));
    auto dataset = std::make_unique<TCountedDataset>(
        sql.Db(), QStringLiteral("SELECT Name, Number FROM parts ORDER BY rowid"),
        QStringLiteral("parts"));
    dataset->Open();
    ASSERT_EQ(dataset->RecordCount(), kArticleRecords);
    fLabel.Data()->Datasets().Add()->SetDataset(dataset.get());
    fLabel.Data()->SetDataSel(QStringLiteral("parts"));
    fLabel.Data()->SetLinkData(true);
    AddBoundItems();
    Open();
    EXPECT_GT(dataset->moves, kArticleRecords) << "opening counts the records";

    dataset->moves = 0;
    DragTypeClick();
    // Three edits, then a rest that repaints two previews of four labels: a walk would be
    // thousands.
    EXPECT_GT(dataset->moves, 0);
    EXPECT_LE(dataset->moves, 3 * 2 * 2 * 5);
    EXPECT_EQ(fPreview->viewport()->grab().toImage(), WindowPage());
    fWindow.reset();
    fPreview->SetLabel(nullptr);
    fLabel.Data()->Datasets().Clear();
}

} // namespace
} // namespace qdx::vcl::test
