/*
 * Browses the symbol libraries of a folder by category and lets the user pick one symbol. Ini
 * collects the category list of each readable library in listCategories and builds the tree from
 * it, each node carrying the index of its library there. A change of node runs tvCategoryChange,
 * which loads the category's symbols into the view; the view reports its position through
 * OnChangePos, which fills the labels. OK is enabled from the view's selection after each load and
 * each mouse or key release.
 */
#include "visual/dialogs/sel_symbol.h"

#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/core/units.h"
#include "runtime/model/label.h"
#include "ui_sel_symbol.h"
#include "visual/library/view_library.h"

#include <QDir>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTreeWidgetItemIterator>
#include <algorithm>

namespace qdx::vcl {

namespace {

// kFileRole holds the node's index into listCategories, or kCurrentDrawing for the node of the
// label's own symbols. kIdRole holds the number by which tvCategoryChange recognises the node
// already shown.
constexpr int kFileRole = Qt::UserRole;
constexpr int kIdRole = Qt::UserRole + 1;
constexpr int32_t kCurrentDrawing = -1;

QFont SelSymbolFont(int aPixelSize) {
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(aPixelSize);
    return font;
}

QString CurDrawing() {
    return TQDXMsg::GetDialogsValue(QStringLiteral("CurDrawing"));
}

} // namespace

TfSelSymbol::TfSelSymbol(QWidget* aParent)
    : QDialog(aParent), fUi(std::make_unique<Ui::fSelSymbol>()) {
    fUi->setupUi(this);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setFont(SelSymbolFont(11));
    fUi->tvCategory->setFont(SelSymbolFont(13));
    fUi->butCancel->setDefault(true);
    // A dialog has one default button, so this later call decides: Enter presses OK.
    fUi->butOK->setDefault(true);
    TQDXViewLibrary& view = *fUi->QDXViewLibrary;
    QPalette palette = view.palette();
    palette.setColor(QPalette::Window, QColor(0xD8, 0xD8, 0xD8));
    view.setPalette(palette);
    view.SetSymbolWidth(120);
    view.SetSymbolHeight(100);
    view.OnChangePos = [this](QObject*, const QString& aName, const QString& aNote,
                              TQDXUnits aUnits) { QDXViewLibraryChangePos(aName, aNote, aUnits); };
    connect(fUi->butOK, &QPushButton::clicked, this, &TfSelSymbol::butOKClick);
    // In a scroll area mouse events go to the viewport and key events to the view itself, so both
    // need the filter.
    view.installEventFilter(this);
    view.viewport()->installEventFilter(this);
    fUi->butOK->setEnabled(false);
    connect(fUi->butCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(fUi->tvCategory, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* aNode) { tvCategoryChange(aNode); });
}

TfSelSymbol::~TfSelSymbol() = default;

TQDXViewLibrary* TfSelSymbol::View() const {
    return fUi->QDXViewLibrary;
}

QString TfSelSymbol::NameText() const {
    return fUi->labName->text();
}
QString TfSelSymbol::UnitsText() const {
    return fUi->labUnits->text();
}
QString TfSelSymbol::NoteText() const {
    return fUi->labNote->text();
}

std::unique_ptr<TQDXBaseLibSymbol> TfSelSymbol::Selection() const {
    return fUi->QDXViewLibrary->GetSelection();
}

void TfSelSymbol::FillLanguage() {
    setWindowTitle(TQDXMsg::GetDialogsValue(QStringLiteral("SymbolLib")));
    fUi->butOK->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Ok")));
    fUi->butCancel->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Cancel")));
}

// Looks for a node with this text from the same library, ignoring case, so equal category names in
// two libraries stay apart. aFile has to be a valid index into listCategories.
QTreeWidgetItem* TfSelSymbol::FindNode(const QString& aText, int32_t aFile) const {
    const QString& file = listCategories[size_t(aFile)].first;
    for (QTreeWidgetItemIterator it(fUi->tvCategory); *it != nullptr; ++it) {
        const int32_t f = (*it)->data(0, kFileRole).toInt();
        // Its -1 is no index into listCategories, so this node has to be skipped before the lookup
        // below.
        if (f == kCurrentDrawing) continue;
        if ((*it)->text(0).compare(aText, Qt::CaseInsensitive) == 0 &&
            listCategories[size_t(f)].first.compare(file, Qt::CaseInsensitive) == 0)
            return *it;
    }
    return nullptr;
}

QTreeWidgetItem* TfSelSymbol::AddNode(QTreeWidgetItem* aParent, const QString& aText,
                                      int32_t aFile) {
    auto* node =
        aParent != nullptr ? new QTreeWidgetItem(aParent) : new QTreeWidgetItem(fUi->tvCategory);
    node->setText(0, aText);
    node->setData(0, kFileRole, aFile);
    // Library nodes take the next count as their id. The current drawing takes the fixed -1 but
    // still advances the count.
    node->setData(0, kIdRole, aFile == kCurrentDrawing ? kCurrentDrawing : ++fNodeCount);
    if (aFile == kCurrentDrawing) ++fNodeCount;
    return node;
}

void TfSelSymbol::Ini(TQDXBaseLabel* aLabel, const QString& aFolder, const QString& aLastCat) {
    FillLanguage();
    // -2 differs from the current drawing's id of -1, so that node too is loaded when it is first
    // selected.
    fIndex = -2;
    TQDXViewLibrary& view = *fUi->QDXViewLibrary;
    view.SetLabel(aLabel);
    const QDir folder(aFolder);
    if (aFolder.isEmpty() || !folder.exists()) {
        QMessageBox::critical(this, windowTitle(),
                              TQDXMsg::GetErrorValue(QStringLiteral("SymbolPath")));
        return;
    }
    QStringList unreadable;
    for (const QFileInfo& file :
         folder.entryInfoList({QStringLiteral("*.lyp")}, QDir::Files, QDir::Name)) {
        QString categories;
        try {
            categories = view.GetCatList(file.filePath());
        } catch (const std::exception& e) {
            // A damaged file is left out; the others still list.
            unreadable << file.fileName() + QStringLiteral(": ") + QString::fromUtf8(e.what());
            continue;
        }
        // The host's handler can clear this flag to keep a library out of the list; without a
        // handler each readable one is listed.
        bool read = true;
        if (aLabel != nullptr && aLabel->OnReadSymEvent)
            aLabel->OnReadSymEvent(aLabel, file.filePath(), read);
        if (read) listCategories.emplace_back(file.filePath(), categories);
    }
    // Sorting has to be finished before the first AddNode: the nodes store positions in this list,
    // and a later sort would make them point to other libraries.
    std::stable_sort(listCategories.begin(), listCategories.end(),
                     [](const auto& a, const auto& b) {
                         return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
                     });
    if (!unreadable.isEmpty())
        QMessageBox::warning(this, windowTitle(), unreadable.join(QLatin1Char('\n')));

    // Building the tree can change its current item; the flag keeps tvCategoryChange from loading
    // symbols for a half-built tree.
    fReading = true;
    QTreeWidgetItem* remembered = nullptr;
    const auto matches = [&aLastCat](const QString& aText) {
        // An empty last category matches nothing, so the first top-level node is chosen below.
        return !aLastCat.isEmpty() && aText.compare(aLastCat, Qt::CaseInsensitive) == 0;
    };
    if (aLabel != nullptr && aLabel->GetSymbolCount() > 0)
        AddNode(nullptr, CurDrawing(), kCurrentDrawing);
    for (size_t f = 0; f < listCategories.size(); ++f) {
        const auto file = static_cast<int32_t>(f);
        for (const QString& line :
             listCategories[f].second.split(QRegularExpression(QStringLiteral("\r?\n")))) {
            if (line.isEmpty()) continue;
            const QStringList parts = line.split(QLatin1Char('/'));
            // The first part is looked up, the later ones get new nodes: "Animals/Birds" followed
            // by "Animals/Fish" from one library gives a single Animals node with Birds and Fish
            // under it.
            QTreeWidgetItem* node = FindNode(parts[0], file);
            if (node == nullptr) node = AddNode(nullptr, parts[0], file);
            // A top-level category is remembered only when it stands alone on its line. With
            // several matches, here or in the loop below, the last one wins.
            if (parts.size() == 1 && matches(line)) remembered = node;
            for (qsizetype i = 1; i < parts.size(); ++i) {
                node = AddNode(node, parts[i], file);
                if (matches(parts[i])) remembered = node;
            }
        }
    }
    fReading = false;
    if (fUi->tvCategory->topLevelItemCount() > 0) {
        QTreeWidgetItem* start =
            remembered != nullptr ? remembered : fUi->tvCategory->topLevelItem(0);
        // setCurrentItem sends no signal for an item that is already current, so the load has to
        // be started directly in that case.
        if (fUi->tvCategory->currentItem() == start)
            tvCategoryChange(start);
        else
            fUi->tvCategory->setCurrentItem(start);
    }
}

void TfSelSymbol::LoadView(const QString& aFile, const QString& aCategory) {
    try {
        fUi->QDXViewLibrary->LoadSymbols(aFile, aCategory);
    } catch (const std::exception& e) {
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(e.what()));
    }
    // Runs after a failed load as well, so the button reflects what the view has selected now.
    UpdateOk();
}

void TfSelSymbol::UpdateOk() {
    fUi->butOK->setEnabled(fUi->QDXViewLibrary->IdSelection() > 0);
}

bool TfSelSymbol::eventFilter(QObject* aWatched, QEvent* aEvent) {
    // The filter only watches and passes the base result on, so the view still gets the event. A
    // filter sees an event before its target does; by the release, the press before it has already
    // been handled.
    const bool result = QDialog::eventFilter(aWatched, aEvent);
    if (aEvent->type() == QEvent::MouseButtonRelease || aEvent->type() == QEvent::KeyRelease)
        UpdateOk();
    return result;
}

void TfSelSymbol::tvCategoryChange(QTreeWidgetItem* aNode) {
    if (fReading || aNode == nullptr) return;
    const int32_t id = aNode->data(0, kIdRole).toInt();
    // Coming back to the node already shown does not load it again; Ini resets fIndex, so the next
    // choice loads.
    if (id == fIndex) return;
    fIndex = id;
    const int32_t file = aNode->data(0, kFileRole).toInt();
    if (file == kCurrentDrawing) {
        // The caption stands in for a library path here and "*" for the category. lastFile and
        // fLastCat keep the last library choice.
        LoadView(CurDrawing(), QStringLiteral("*"));
        return;
    }
    lastFile = listCategories[size_t(file)].first;
    // Only the node's own text is kept, while the view gets the whole path: for Birds under
    // Animals this stores "Birds" and loads "Animals/Birds". Ini compares its aLastCat with single
    // parts in the same way.
    fLastCat = aNode->text(0);
    QStringList path;
    for (QTreeWidgetItem* n = aNode; n != nullptr; n = n->parent())
        path.prepend(n->text(0));
    LoadView(lastFile, path.join(QLatin1Char('/')));
}

QTreeWidget* TfSelSymbol::tvCategory() const {
    return fUi->tvCategory;
}

void TfSelSymbol::QDXViewLibraryChangePos(const QString& aName, const QString& aNote,
                                          TQDXUnits aUnits) {
    // An empty name clears all three labels, so no units or note of the previous symbol stay
    // behind.
    const bool shown = !aName.isEmpty();
    fUi->labName->setText(shown ? aName : QString());
    fUi->labUnits->setText(shown ? SymUnit(aUnits, false) : QString());
    fUi->labNote->setText(shown ? aNote : QString());
}

void TfSelSymbol::butOKClick() {
    // OK without a symbol closes as cancelled.
    done(fUi->QDXViewLibrary->IdSelection() > 0 ? QDialog::Accepted : QDialog::Rejected);
}

} // namespace qdx::vcl
