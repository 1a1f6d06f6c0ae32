/*
 * Writes a language file in which each built-in text carries a mark, has TQDXMsg load it, and
 * walks a window's widgets to collect the texts that lack the mark. UnmarkedTexts hands the window
 * and its descendants to TTextWalk, whose methods pull the texts out of each kind of widget and
 * pass them to Note, the one place that decides what is reported. The walk reads what the widgets
 * hold at that moment, so the catalogue has to be loaded before they take their texts.
 */
#include "support/visual/marked_catalogue.h"

#include "runtime/core/msg.h"
#include "runtime/core/msg_texts.h"
#include "runtime/core/types.h"
#include "runtime/core/units.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace qdx::test {

TMarkedCatalogue::TMarkedCatalogue() {
    const QString path = fFolder.filePath(QStringLiteral("marked.lng"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // A key is taken whatever section it stands in.
    QString text = QStringLiteral("[Dialogs]\n");
    // One line for each text, key, equals sign, mark, text: a key K with the text Open becomes
    // K=§Open.
    for (const TQDXMsgText& entry : BuiltInMsgTexts())
        text +=
            QString::fromUtf16(entry.Key) + u'=' + kMark + QString::fromUtf16(entry.Text) + u'\n';
    file.write(text.toUtf8());
    // Closing flushes what QFile still buffers, so that the load below reads the whole file.
    file.close();
    TQDXMsg::LoadResources(path);
}

TMarkedCatalogue::~TMarkedCatalogue() {
    // Members are destroyed after this body, so the folder with the marked file still exists while
    // the texts are switched.
    TQDXMsg::LoadResources(QString());
}

namespace {

// Seen unless it or a container up to the window was hidden; the pages a stack or tab control
// keeps hidden count as seen, since the user can turn to them.
bool Seen(const QWidget& aWidget, const QWidget& aWindow) {
    // isHidden() tells a widget's own state, so the walk also works on a window that was not
    // shown, where isVisible() would be false for every child.
    for (const QWidget* w = &aWidget; w != nullptr && w != &aWindow; w = w->parentWidget()) {
        // A tab control keeps its pages in a stacked widget of its own, so this one test covers
        // both kinds.
        const bool page = qobject_cast<const QStackedWidget*>(w->parentWidget()) != nullptr;
        if (w->isHidden() && !page) return false;
    }
    return true;
}

class TTextWalk {
public:
    TTextWalk(const QWidget& aWindow, const QStringList& aValueControls, const QStringList& aValues)
        : fWindow(&aWindow), fValueControls(aValueControls), fValues(aValues) {
        // The symbols of units 0 to 6 join the values that Note passes over; a unit numbered above
        // 6 would need a higher bound.
        for (int unit = 0; unit <= 6; ++unit)
            fValues << SymUnit(static_cast<TQDXUnits>(unit), false);
    }

    void Note(const QObject& aOwner, QString aText) {
        // Reduced to plain text first, or the tags would count as letters: "<b>12</b>" becomes
        // "12" and is dropped below as a number.
        if (Qt::mightBeRichText(aText)) {
            QTextDocument document;
            document.setHtml(aText);
            aText = document.toPlainText();
        }
        aText = aText.trimmed();
        // The mark may stand anywhere in the text, so a caption put together from a marked part
        // and other words passes.
        if (aText.isEmpty() || TMarkedCatalogue::Marked(aText) || fValues.contains(aText)) return;
        if (std::none_of(aText.cbegin(), aText.cend(), [](QChar c) { return c.isLetter(); }))
            return;
        fFound << QStringLiteral("%1 %2: %3")
                      .arg(QString::fromLatin1(aOwner.metaObject()->className()),
                           aOwner.objectName(), aText);
    }

    void Menu(const QMenu& aMenu) {
        Note(aMenu, aMenu.title());
        for (const QAction* action : aMenu.actions()) {
            if (action->isSeparator() || !action->isVisible()) continue;
            Note(aMenu, action->text());
            // QAction gives its text as the tooltip when none was set; an equal one is passed as
            // empty, so that it is not listed twice.
            Note(aMenu, action->toolTip() == action->text() ? QString() : action->toolTip());
        }
    }

    void Widget(const QWidget& aWidget) {
        // Skips this control alone: its children come to UnmarkedTexts one by one and are judged
        // by their own names.
        if (fValueControls.contains(aWidget.objectName())) return;
        Note(aWidget, aWidget.toolTip());
        if (const auto* label = qobject_cast<const QLabel*>(&aWidget)) Note(aWidget, label->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(&aWidget))
            Note(aWidget, button->text());
        // A button's menu that is not the window's child would escape the walk over children.
        if (const auto* tool = qobject_cast<const QToolButton*>(&aWidget);
            tool && tool->menu() && !fWindow->isAncestorOf(tool->menu()))
            Menu(*tool->menu());
        if (const auto* group = qobject_cast<const QGroupBox*>(&aWidget))
            Note(aWidget, group->title());
        if (const auto* tabs = qobject_cast<const QTabWidget*>(&aWidget))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i)) {
                    Note(aWidget, tabs->tabText(i));
                    Note(aWidget, tabs->tabToolTip(i));
                }
        if (const auto* combo = qobject_cast<const QComboBox*>(&aWidget)) {
            Note(aWidget, combo->placeholderText());
            for (int i = 0; i < combo->count(); ++i)
                Note(aWidget, combo->itemText(i));
        }
        if (const auto* edit = qobject_cast<const QLineEdit*>(&aWidget))
            Note(aWidget, edit->placeholderText());
        if (const auto* view = qobject_cast<const QAbstractItemView*>(&aWidget)) Headers(*view);
    }

    void Headers(const QAbstractItemView& aView) {
        const QAbstractItemModel* model = aView.model();
        if (model == nullptr) return;
        for (const QHeaderView* h : aView.findChildren<QHeaderView*>()) {
            // A table's vertical header is left out, as it labels rows.
            if (h->isHidden() || h->orientation() != Qt::Horizontal) continue;
            for (int i = 0; i < model->columnCount(); ++i)
                if (!h->isSectionHidden(i))
                    Note(aView, model->headerData(i, Qt::Horizontal).toString());
        }
    }

    QStringList fFound;

private:
    const QWidget* fWindow;
    QStringList fValueControls;
    QStringList fValues;
};

} // namespace

QStringList UnmarkedTexts(const QWidget& aWindow, const QStringList& aValueControls,
                          const QStringList& aValues) {
    TTextWalk walk(aWindow, aValueControls, aValues);
    walk.Note(aWindow, aWindow.windowTitle());
    // findChildren does not return the window itself, so its own texts are read here.
    walk.Widget(aWindow);
    for (const QWidget* child : aWindow.findChildren<QWidget*>()) {
        // Taken before the test for Seen: a closed menu is a hidden popup and would be dropped
        // there.
        if (const auto* menu = qobject_cast<const QMenu*>(child)) {
            walk.Menu(*menu);
            continue;
        }
        if (Seen(*child, aWindow)) walk.Widget(*child);
    }
    return walk.fFound;
}

} // namespace qdx::test
