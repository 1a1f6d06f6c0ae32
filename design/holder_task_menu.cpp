#include "design/holder_task_menu.h"

#include "design/property_editors.h"
#include "visual/component/label_holder.h"

namespace qdx::design {

TQDXHolderTaskMenu::TQDXHolderTaskMenu(vcl::TQDXLabelHolder* aHolder, QObject* aParent)
    : QObject(aParent), fHolder(aHolder) {
    AddFolderAction(QStringLiteral("Image folder..."), "ImageFolder");
    AddFolderAction(QStringLiteral("Open image folder..."), "OpenImgFolder");
    AddFolderAction(QStringLiteral("Library folder..."), "LibraryFolder");

    auto* json = new QAction(QStringLiteral("JSON..."), this);
    connect(json, &QAction::triggered, this, [this] {
        if (!fHolder) return;
        if (auto value = EditJsonText(fHolder->window(), fHolder->DataJson()))
            SetDesignedProperty(fHolder, QStringLiteral("DataJson"), *value);
    });
    fActions << json;

    auto* paper = new QAction(QStringLiteral("Paper..."), this);
    connect(paper, &QAction::triggered, this, [this] {
        if (!fHolder) return;
        if (auto value = PickPaperName(fHolder->window(), fHolder->PaperName()))
            SetDesignedProperty(fHolder, QStringLiteral("PaperName"), *value);
    });
    fActions << paper;
}

void TQDXHolderTaskMenu::AddFolderAction(const QString& aText, const char* aProperty) {
    auto* action = new QAction(aText, this);
    connect(action, &QAction::triggered, this, [this, aProperty] {
        if (!fHolder) return;
        if (auto value = PickFolder(fHolder->window(), fHolder->property(aProperty).toString()))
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
    if (aIid != QLatin1String(Q_TYPEID(QDesignerTaskMenuExtension))) return nullptr;
    if (auto* holder = qobject_cast<vcl::TQDXLabelHolder*>(aObject))
        return new TQDXHolderTaskMenu(holder, aParent);
    return nullptr;
}

} // namespace qdx::design
