#pragma once

// A language file that gives every built-in text a mark in front, and a walk over a window that
// finds the texts a user reads there without that mark: those the catalogue does not supply.

#include <QStringList>
#include <QTemporaryDir>

class QWidget;

namespace qdx::test {

// Loads the marked language file for its lifetime; the built-in texts come back afterwards.
class TMarkedCatalogue {
public:
    static constexpr char16_t kMark = u'\u00A7';

    TMarkedCatalogue();
    ~TMarkedCatalogue();
    TMarkedCatalogue(const TMarkedCatalogue&) = delete;
    TMarkedCatalogue& operator=(const TMarkedCatalogue&) = delete;

    static bool Marked(const QString& aText) { return aText.contains(kMark); }

private:
    QTemporaryDir fFolder;
};

// The texts of aWindow and of its children a user can see ("Class objectName: text"): window
// title, labels, buttons, group titles, tab texts, combo entries and placeholders, table
// headers, tooltips and menu entries, on every tab page. Texts without a letter, unit symbols,
// the texts of the controls named in aValueControls (fonts, fields, user data) and the texts in
// aValues are values, not captions, and are left out, as are marked texts.
QStringList UnmarkedTexts(const QWidget& aWindow, const QStringList& aValueControls = {},
                          const QStringList& aValues = {});

} // namespace qdx::test
