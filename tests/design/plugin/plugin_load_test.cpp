// The plug-in as a form designer loads it: from the build, and from where installing puts it.

#include "design/widget_plugins.h"

#include <QDesignerFormEditorInterface>
#include <QDir>
#include <QExtensionManager>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPluginLoader>
#include <QXmlStreamReader>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <gtest/gtest.h>

#include "support/visual/gui.h"
#include "support/visual/marked_catalogue.h"

namespace qdx::design {
namespace {

const QStringList KestroClasses = {
    QStringLiteral("qdx::vcl::TQDXLabelHolder"), QStringLiteral("qdx::vcl::TQDXEditor"),
    QStringLiteral("qdx::vcl::TQDXInspector"), QStringLiteral("qdx::vcl::TQDXViewLibrary"),
    QStringLiteral("qdx::vcl::TQDXSpinEditFloat")};

// The class attribute of the first widget element of a control's form XML; empty when the XML
// does not parse.
QString WidgetClassOf(const QString& aXml) {
    QXmlStreamReader reader(aXml);
    QString found;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("widget") && found.isEmpty())
            found = reader.attributes().value(QLatin1String("class")).toString();
    }
    return reader.hasError() ? QString() : found;
}

TEST(DesignerPlugin, TheBuiltCollectionHoldsExactlyTheFiveControls) {
    test::UseGui();
    QPluginLoader loader(QStringLiteral(QDX_DESIGNER_PLUGIN_FILE));
    QObject* instance = loader.instance();
    ASSERT_NE(instance, nullptr) << loader.errorString().toStdString();
    auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(instance);
    ASSERT_NE(collection, nullptr);

    QStringList names;
    QList<QImage> icons;
    for (QDesignerCustomWidgetInterface* control : collection->customWidgets()) {
        const QString name = control->name();
        SCOPED_TRACE(name.toStdString());
        names << name;
        EXPECT_EQ(control->group(), QStringLiteral("KESTRO VCL STD"));
        EXPECT_FALSE(control->isContainer());
        EXPECT_FALSE(control->includeFile().isEmpty());
        EXPECT_EQ(WidgetClassOf(control->domXml()), name);
        {
            // The widget box describes the control in the language loaded.
            const test::TMarkedCatalogue marked;
            EXPECT_TRUE(test::TMarkedCatalogue::Marked(control->toolTip()));
        }
        // Each control has a picture of its own in the widget box.
        const QImage icon = control->icon().pixmap(28, 28).toImage();
        EXPECT_FALSE(icon.isNull());
        EXPECT_FALSE(icons.contains(icon));
        icons << icon;
        QWidget parent;
        QWidget* widget = control->createWidget(&parent);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(QString::fromLatin1(widget->metaObject()->className()), name);
    }
    EXPECT_EQ(names, KestroClasses);
}

// The controls of a collection loaded as the designer loads it, by class name.
QDesignerCustomWidgetInterface* LoadedControl(QPluginLoader& aLoader, const QString& aName) {
    auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(aLoader.instance());
    if (collection == nullptr) return nullptr;
    for (QDesignerCustomWidgetInterface* control : collection->customWidgets())
        if (control->name() == aName) return control;
    return nullptr;
}

// The form editor shows the widget the plug-in makes and writes each property the user edits
// through QObject::setProperty, in the order the user edits them: the text follows at once.
TEST(DesignerPlugin, TheSpinEditShowsItsValueAsTheFormEditorSetsIt) {
    test::UseGui();
    QPluginLoader loader(QStringLiteral(QDX_DESIGNER_PLUGIN_FILE));
    QDesignerCustomWidgetInterface* control =
        LoadedControl(loader, QStringLiteral("qdx::vcl::TQDXSpinEditFloat"));
    ASSERT_NE(control, nullptr) << loader.errorString().toStdString();
    QWidget form;
    auto* edit = qobject_cast<QLineEdit*>(control->createWidget(&form));
    ASSERT_NE(edit, nullptr);
    edit->setGeometry(10, 10, 160, 28);
    form.resize(200, 50);
    form.show();
    const QLocale locale;
    EXPECT_EQ(edit->text(), locale.toString(0.0, 'f', 2));

    struct TEdit {
        const char* fProperty;
        QVariant fValue;
        QString fShown;
    };
    const TEdit edits[] = {
        {"Value", 7.25, locale.toString(7.25, 'f', 2)},
        {"Digits", 3, locale.toString(7.25, 'f', 3)},
        {"Value", -1.5, locale.toString(0.0, 'f', 3)}, // below MinValue 0
        {"MinValue", -10.0, locale.toString(0.0, 'f', 3)},
        {"MaxValue", 100.0, locale.toString(0.0, 'f', 3)},
        {"Value", -1.5, locale.toString(-1.5, 'f', 3)},
        {"Digits", 0, QStringLiteral("-2")},
        {"Value", 42.0, QStringLiteral("42")},
        {"AsInteger", 17, QStringLiteral("17")},
    };
    for (const TEdit& step : edits) {
        SCOPED_TRACE(std::string(step.fProperty) + " = " + step.fValue.toString().toStdString());
        const QString textBefore = edit->text();
        const QImage before = form.grab().toImage();
        ASSERT_TRUE(edit->setProperty(step.fProperty, step.fValue));
        EXPECT_EQ(edit->text(), step.fShown);
        EXPECT_EQ(edit->property("Value").toDouble(), locale.toDouble(step.fShown));
        // What the form editor paints changes with the text.
        if (edit->text() != textBefore) {
            EXPECT_NE(form.grab().toImage(), before);
        }
    }
}

// The designer's preview builds a form through the plug-in too, outside any form window: there
// the holder stays hidden, as in a program.
TEST(DesignerPlugin, TheHolderStaysHiddenInThePreview) {
    test::UseGui();
    // A designer core with nothing but the extension manager the holder's task menu joins.
    struct TCore : QDesignerFormEditorInterface {
        TCore() { setExtensionManager(new QExtensionManager(this)); }
    } core;
    TQDXLabelHolderPlugin plugin(nullptr);
    plugin.initialize(&core);
    QWidget preview;
    QWidget* holder = plugin.createWidget(&preview);
    preview.show();
    EXPECT_FALSE(holder->isVisible());
}

TEST(DesignerPlugin, InstallingPutsItInTheDesignerFolderOfThePlugins) {
    const QDir staged(QStringLiteral(QDX_DESIGNER_STAGED_DIR));
    EXPECT_EQ(staged.dirName(), QStringLiteral("designer"));
    EXPECT_TRUE(staged.absolutePath().contains(QStringLiteral("/plugins/")));
    const QString file =
        staged.filePath(QFileInfo(QStringLiteral(QDX_DESIGNER_PLUGIN_FILE)).fileName());
    ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    QPluginLoader loader(file);
    EXPECT_NE(qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance()), nullptr)
        << loader.errorString().toStdString();
}

} // namespace
} // namespace qdx::design
