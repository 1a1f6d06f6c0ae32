#include "design/widget_plugins.h"

#include "design/holder_task_menu.h"
#include "visual/component/label_holder.h"
#include "visual/dialogs/spin_edit_float.h"
#include "visual/editor/editor.h"
#include "visual/inspector/inspector.h"
#include "visual/library/view_library.h"

#include <QDesignerFormEditorInterface>
#include <QExtensionManager>
#include <QIcon>

namespace qdx::design {

TQDXWidgetPlugin::TQDXWidgetPlugin(const QString& aClassName, const QString& aHeader,
                                   const QString& aToolTip, QObject* aParent)
    : QObject(aParent), fClassName(aClassName), fHeader(aHeader), fToolTip(aToolTip) {}

QIcon TQDXWidgetPlugin::icon() const {
    return {};
}

void TQDXWidgetPlugin::initialize(QDesignerFormEditorInterface* aCore) {
    if (fInitialized) return;
    fInitialized = true;
    fCore = aCore;
}

QString TQDXWidgetPlugin::domXml() const {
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
                       QStringLiteral("Label component (hidden at run time)"), aParent) {}

QIcon TQDXLabelHolderPlugin::icon() const {
    return QIcon(vcl::TQDXLabelHolder::Icon());
}

void TQDXLabelHolderPlugin::initialize(QDesignerFormEditorInterface* aCore) {
    if (isInitialized()) return;
    TQDXWidgetPlugin::initialize(aCore);
    if (aCore == nullptr) return;
    QExtensionManager* manager = aCore->extensionManager();
    manager->registerExtensions(new TQDXHolderTaskMenuFactory(manager),
                                Q_TYPEID(QDesignerTaskMenuExtension));
}

QWidget* TQDXLabelHolderPlugin::createWidget(QWidget* aParent) {
    auto* holder = new vcl::TQDXLabelHolder(aParent);
    holder->SetDesignTime(Core() != nullptr);
    return holder;
}

TQDXEditorPlugin::TQDXEditorPlugin(QObject* aParent)
    : TQDXWidgetPlugin(QStringLiteral("qdx::vcl::TQDXEditor"),
                       QStringLiteral("visual/editor/editor.h"), QStringLiteral("Label editor"),
                       aParent) {}

QWidget* TQDXEditorPlugin::createWidget(QWidget* aParent) {
    return new vcl::TQDXEditor(aParent);
}

TQDXInspectorPlugin::TQDXInspectorPlugin(QObject* aParent)
    : TQDXWidgetPlugin(QStringLiteral("qdx::vcl::TQDXInspector"),
                       QStringLiteral("visual/inspector/inspector.h"),
                       QStringLiteral("Item property inspector"), aParent) {}

QWidget* TQDXInspectorPlugin::createWidget(QWidget* aParent) {
    return new vcl::TQDXInspector(aParent);
}

TQDXViewLibraryPlugin::TQDXViewLibraryPlugin(QObject* aParent)
    : TQDXWidgetPlugin(QStringLiteral("qdx::vcl::TQDXViewLibrary"),
                       QStringLiteral("visual/library/view_library.h"),
                       QStringLiteral("Symbol library view"), aParent) {}

QWidget* TQDXViewLibraryPlugin::createWidget(QWidget* aParent) {
    return new vcl::TQDXViewLibrary(aParent);
}

TQDXSpinEditFloatPlugin::TQDXSpinEditFloatPlugin(QObject* aParent)
    : TQDXWidgetPlugin(QStringLiteral("qdx::vcl::TQDXSpinEditFloat"),
                       QStringLiteral("visual/dialogs/spin_edit_float.h"),
                       QStringLiteral("Decimal spin edit"), aParent) {}

QWidget* TQDXSpinEditFloatPlugin::createWidget(QWidget* aParent) {
    return new vcl::TQDXSpinEditFloat(aParent);
}

} // namespace qdx::design
