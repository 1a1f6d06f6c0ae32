/*
 * Describes each control to the form designer and creates the label holder. The base class answers
 * from the strings given at construction, and looks up the tooltip and the icon when asked.
 * initialize stores the designer core, which the holder's entry later needs to tell a designed
 * form from one that a program loads.
 */
#include "design/widget_plugins.h"

#include "design/holder_task_menu.h"
#include "design/widget_icons.h"
#include "runtime/core/msg.h"
#include "visual/component/label_holder.h"

#include <QDesignerFormEditorInterface>
#include <QDesignerFormWindowInterface>
#include <QExtensionManager>
#include <QIcon>

namespace qdx::design {

TQDXWidgetPlugin::TQDXWidgetPlugin(const QString& aClassName, const QString& aHeader,
                                   const QString& aToolTipKey, QObject* aParent)
    : QObject(aParent), fClassName(aClassName), fHeader(aHeader), fToolTipKey(aToolTipKey) {}

QString TQDXWidgetPlugin::toolTip() const {
    return TQDXMsg::GetDialogsValue(fToolTipKey);
}

QIcon TQDXWidgetPlugin::icon() const {
    return ControlIcon(fClassName);
}

void TQDXWidgetPlugin::initialize(QDesignerFormEditorInterface* aCore) {
    // Only the first call counts, and a null aCore also marks the entry as initialised, so a later
    // call cannot supply one.
    if (fInitialized) return;
    fInitialized = true;
    fCore = aCore;
}

QString TQDXWidgetPlugin::domXml() const {
    // qdx::vcl::TQDXEditor gives the object name editor, while the class attribute keeps the full
    // name. The class name needs at least one character after its prefix, because the first one is
    // indexed.
    QString objectName = fClassName.section(QStringLiteral("::"), -1);
    objectName.remove(0, 4); // the "TQDX" prefix
    objectName[0] = objectName[0].toLower();
    return QStringLiteral("<ui language=\"c++\">\n"
                          " <widget class=\"%1\" name=\"%2\"/>\n"
                          "</ui>\n")
        .arg(fClassName, objectName);
}

TQDXLabelHolderPlugin::TQDXLabelHolderPlugin(QObject* aParent)
    : TQDXWidgetPlugin(QStringLiteral("qdx::vcl::TQDXLabelHolder"),
                       QStringLiteral("visual/component/label_holder.h"),
                       QStringLiteral("HolderTip"), aParent) {}

QIcon TQDXLabelHolderPlugin::icon() const {
    return QIcon(vcl::TQDXLabelHolder::Icon());
}

void TQDXLabelHolderPlugin::initialize(QDesignerFormEditorInterface* aCore) {
    // The test comes before the base call, which sets the flag; it keeps a second call from
    // registering another factory.
    if (isInitialized()) return;
    TQDXWidgetPlugin::initialize(aCore);
    if (aCore == nullptr) return;
    QExtensionManager* manager = aCore->extensionManager();
    manager->registerExtensions(new TQDXHolderTaskMenuFactory(manager),
                                Q_TYPEID(QDesignerTaskMenuExtension));
}

QWidget* TQDXLabelHolderPlugin::createWidget(QWidget* aParent) {
    auto* holder = new vcl::TQDXLabelHolder(aParent);
    // Only the form editor shows the holder: the designer's preview builds the form outside any
    // form window, as a program does.
    holder->SetDesignTime(Core() != nullptr &&
                          QDesignerFormWindowInterface::findFormWindow(aParent) != nullptr);
    return holder;
}

} // namespace qdx::design
