/*
 * Puts entries for a label holder's properties into the designer's context menu: the factory makes
 * the menu object for a holder, and each entry runs an editor on a property's current text and
 * stores the answer.
 */
#include "design/holder_task_menu.h"

#include "design/property_editors.h"
#include "runtime/core/msg.h"
#include "visual/component/label_holder.h"

namespace qdx::design {

TQDXHolderTaskMenu::TQDXHolderTaskMenu(vcl::TQDXLabelHolder* aHolder, QObject* aParent)
    : QObject(aParent), fHolder(aHolder) {
    AddAction("ImageFolder", "ImageFolder", PickFolder);
    AddAction("OpenImgFolder", "OpenImgFolder", PickFolder);
    AddAction("LibraryFolder", "LibraryFolder", PickFolder);
    AddAction("JsonMenu", "DataJson", EditJsonText);
    AddAction("PaperMenu", "PaperName", PickPaperName);
}

// The lambda keeps the aProperty pointer, so the name has to outlive the action, as a string
// literal does.
void TQDXHolderTaskMenu::AddAction(const char* aTextName, const char* aProperty,
                                   TPropertyEditor aEditor) {
    auto* action = new QAction(TQDXMsg::GetDialogsValue(QLatin1String(aTextName)), this);
    connect(action, &QAction::triggered, this, [this, aProperty, aEditor] {
        // The QPointer turns null when the holder is destroyed, so a leftover action does nothing.
        if (!fHolder) return;
        // No value leaves the property alone; an empty string still counts as a value and is
        // passed on.
        if (auto value = aEditor(fHolder->window(), fHolder->property(aProperty).toString()))
            SetDesignedProperty(fHolder, QString::fromLatin1(aProperty), *value);
    });
    fActions << action;
}

QAction* TQDXHolderTaskMenu::ActionByText(const QString& aText) const {
    for (QAction* action : fActions)
        if (action->text() == aText) return action;
    return nullptr;
}

TQDXHolderTaskMenuFactory::TQDXHolderTaskMenuFactory(QExtensionManager* aParent)
    : QExtensionFactory(aParent) {}

QObject* TQDXHolderTaskMenuFactory::createExtension(QObject* aObject, const QString& aIid,
                                                    QObject* aParent) const {
    // Null tells the designer that this factory has nothing to offer for the interface or object.
    if (aIid != QLatin1String(Q_TYPEID(QDesignerTaskMenuExtension))) return nullptr;
    if (auto* holder = qobject_cast<vcl::TQDXLabelHolder*>(aObject))
        return new TQDXHolderTaskMenu(holder, aParent);
    return nullptr;
}

} // namespace qdx::design
