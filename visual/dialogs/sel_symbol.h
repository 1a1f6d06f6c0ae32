#pragma once

// The dialog in which the user picks one library symbol to place: a tree of the categories of
// the library files (".lyp") of one folder, plus the document's own symbols, beside a library
// view of the chosen category. The opener reads Selection() and LastCat() after OK.

#include "runtime/symbols/base_lib_symbol.h"

#include <QDialog>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class fSelSymbol;
}

namespace qdx {
class TQDXBaseLabel;
enum class TQDXUnits : int16_t;
} // namespace qdx

namespace qdx::vcl {

class TQDXViewLibrary;

class TfSelSymbol : public QDialog {
    Q_OBJECT
public:
    explicit TfSelSymbol(QWidget* aParent = nullptr);
    ~TfSelSymbol() override;

    // Fills the tree from the library files of aFolder and preselects aLastCat (may be empty).
    void Ini(TQDXBaseLabel* aLabel, const QString& aFolder, const QString& aLastCat);
    // A new copy of the chosen symbol, or null.
    std::unique_ptr<TQDXBaseLibSymbol> Selection() const;
    QString LastCat() const { return fLastCat; }

    TQDXViewLibrary* View() const;
    QTreeWidget* tvCategory() const;
    QString NoteText() const;
    QString NameText() const;
    QString UnitsText() const;

    void butOKClick();
    void tvCategoryChange(QTreeWidgetItem* aNode);
    void QDXViewLibraryChangePos(const QString& aName, const QString& aNote, TQDXUnits aUnits);

protected:
    // Clicks and keys in the symbol view may choose a symbol: Ok follows.
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    // Ok is enabled once a symbol is chosen.
    void UpdateOk();
    void FillLanguage();
    // The first node of the tree with this text of this file; never the current drawing's.
    QTreeWidgetItem* FindNode(const QString& aText, int32_t aFile) const;
    QTreeWidgetItem* AddNode(QTreeWidgetItem* aParent, const QString& aText, int32_t aFile);
    // The view's load, its failures reported here rather than leaving the slot.
    void LoadView(const QString& aFile, const QString& aCategory);

    std::unique_ptr<Ui::fSelSymbol> fUi;
    // Library file and its category lines, sorted by file, letter case ignored.
    std::vector<std::pair<QString, QString>> listCategories;
    QString lastFile;
    QString fLastCat;
    bool fReading = true;
    int32_t fIndex = -2;
    int32_t fNodeCount = 0;
};

} // namespace qdx::vcl
