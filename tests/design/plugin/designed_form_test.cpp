// A form using all five controls, built two ways: compiled by uic, and loaded at run time by
// QUiLoader through the installed plug-in, as a form tool sees it.

#include "support/visual/gui.h"
#include "ui_designed_form.h"
#include "visual/component/label_holder.h"

#include <QFile>
#include <QUiLoader>
#include <gtest/gtest.h>

namespace qdx::design {
namespace {

// Every value the form sets, read back through the widgets' properties.
void ExpectDesignedValues(const QWidget& aForm) {
    const auto value = [&aForm](const char* aWidget, const char* aProperty) {
        const QWidget* widget = aForm.findChild<QWidget*>(QString::fromLatin1(aWidget));
        EXPECT_NE(widget, nullptr) << aWidget;
        return widget ? widget->property(aProperty) : QVariant();
    };
    EXPECT_EQ(value("labelHolder", "ImageFolder"), QStringLiteral("/srv/labels/images"));
    EXPECT_EQ(value("labelHolder", "OpenImgFolder"), QStringLiteral("/srv/labels/open"));
    EXPECT_EQ(value("labelHolder", "LibraryFolder"), QStringLiteral("/srv/labels/library"));
    EXPECT_EQ(value("labelHolder", "PaperName"), QStringLiteral("A4"));
    EXPECT_EQ(value("labelHolder", "DataJson"), QStringLiteral(R"({"product":"Tea","price":2.5})"));
    EXPECT_EQ(value("editor", "Gap").toInt(), 17);
    EXPECT_EQ(value("inspector", "BackColor").value<QColor>(), QColor(10, 20, 30));
    EXPECT_EQ(value("spinEditFloat", "Digits").toInt(), 3);
    EXPECT_DOUBLE_EQ(value("spinEditFloat", "MinValue").toDouble(), -5.5);
    EXPECT_DOUBLE_EQ(value("spinEditFloat", "MaxValue").toDouble(), 99.25);
    EXPECT_NE(aForm.findChild<QWidget*>(QStringLiteral("viewLibrary")), nullptr);
}

TEST(DesignedForm, CompiledByUicSetsEveryValueAndHidesTheHolder) {
    test::UseGui();
    QWidget form;
    Ui::DesignedForm ui;
    ui.setupUi(&form);
    ExpectDesignedValues(form);
    // The component itself is reached in code, and holds what the form set.
    EXPECT_EQ(ui.labelHolder->Kestro()->ImageFolder(), QStringLiteral("/srv/labels/images"));
    form.show();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(ui.labelHolder->isVisible());
    EXPECT_TRUE(ui.editor->isVisible());
}

TEST(DesignedForm, QUiLoaderFindsTheStagedPluginAndLoadsTheForm) {
    test::UseGui();
    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(QStringLiteral(QDX_DESIGNER_STAGED_DIR));
    const QStringList available = loader.availableWidgets();
    for (const char* name :
         {"qdx::vcl::TQDXLabelHolder", "qdx::vcl::TQDXEditor", "qdx::vcl::TQDXInspector",
          "qdx::vcl::TQDXViewLibrary", "qdx::vcl::TQDXSpinEditFloat"})
        EXPECT_TRUE(available.contains(QString::fromLatin1(name))) << name;

    QFile file(QStringLiteral(QDX_TEST_DATA_DIR "/designed_form.ui"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::unique_ptr<QWidget> form(loader.load(&file));
    ASSERT_NE(form, nullptr) << loader.errorString().toStdString();
    ExpectDesignedValues(*form);
    // The plug-in and this program share the libraries: the loaded controls are their classes.
    auto* holder = qobject_cast<vcl::TQDXLabelHolder*>(
        form->findChild<QWidget*>(QStringLiteral("labelHolder")));
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Kestro()->ImageFolder(), QStringLiteral("/srv/labels/images"));
    form->show();
    EXPECT_FALSE(holder->isVisible());
}

} // namespace
} // namespace qdx::design
