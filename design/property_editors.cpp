/*
 * Runs modal dialogs that each hand back one property value and leave the widget untouched;
 * writing the value is a separate step, done by SetDesignedProperty. The paper chooser builds its
 * list with SortedPaperNames on each call. No function here keeps state between calls.
 */
#include "design/property_editors.h"

#include "runtime/core/msg.h"
#include "runtime/core/papers.h"
#include "visual/dialogs/json_data_dialog.h"

#include <QDesignerFormWindowCursorInterface>
#include <QDesignerFormWindowInterface>
#include <QFileDialog>
#include <QInputDialog>

#include <algorithm>

namespace qdx::design {

std::optional<QString> PickFolder(QWidget* aParent, const QString& aStart) {
    QFileDialog dialog(aParent);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setDirectory(aStart);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> EditJsonText(QWidget* aParent, const QString& aJson) {
    vcl::TfJsonData dialog(aParent);
    dialog.IniDialog(aJson);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QString json = dialog.GetJson();
    if (json.isEmpty()) return {};
    return json;
}

QStringList SortedPaperNames() {
    QStringList names;
    for (const TQDXPaperType& paper : QDxPapers)
        names << paper.name;
    names.sort(Qt::CaseInsensitive);
    return names;
}

std::optional<QString> PickPaperName(QWidget* aParent, const QString& aCurrent) {
    const QStringList names = SortedPaperNames();
    bool ok = false;
    // An aCurrent that is not in the list gives index -1, which max turns into 0, so the first
    // name is preselected. The false makes the box read-only, so an answer is one of the names.
    // getItem returns a text on cancel too; only ok tells the two apart.
    const QString chosen =
        QInputDialog::getItem(aParent, TQDXMsg::GetDialogsValue(QStringLiteral("Paper")),
                              TQDXMsg::GetDialogsValue(QStringLiteral("PaperName")), names,
                              std::max(0, int(names.indexOf(aCurrent))), false, &ok);
    if (!ok) return {};
    return chosen;
}

void SetDesignedProperty(QWidget* aWidget, const QString& aName, const QVariant& aValue) {
    if (QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(aWidget))
        form->cursor()->setWidgetProperty(aWidget, aName, aValue);
    else
        aWidget->setProperty(aName.toLatin1().constData(), aValue);
}

} // namespace qdx::design
