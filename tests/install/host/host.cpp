// Loads a form holding every published control through the installed designer plug-in and
// reaches each control as its own class: the host, the plug-in and the form share one copy of
// the libraries. Arguments: the plug-in folder, the form file. Exits 0 when everything holds.

#include "visual/component/label_holder.h"
#include "visual/controls/spin_edit_float.h"
#include "visual/editor/editor.h"
#include "visual/inspector/inspector.h"
#include "visual/library/view_library.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QUiLoader>
#include <cstdio>
#include <memory>

namespace {

// Failed checks add up here instead of ending the run, so one run reports them all; a nonzero
// total becomes exit code 1.
int failures = 0;

void Check(bool aHolds, const char* aWhat) {
    if (aHolds) return;
    std::fprintf(stderr, "FAILED: %s\n", aWhat);
    ++failures;
}

// The cast compares meta-objects by identity, not by class name, so a control built against a
// second copy of the library comes back null just like a missing child.
template <class TWidget> TWidget* Reach(QWidget& aForm, const char* aName) {
    auto* widget = qobject_cast<TWidget*>(aForm.findChild<QWidget*>(QString::fromLatin1(aName)));
    Check(widget != nullptr, aName);
    return widget;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // QApplication has already removed the options it recognises from argc, so only the program's
    // own arguments are counted.
    if (argc != 3) {
        std::fprintf(stderr, "usage: qdx_host PLUGIN_FOLDER FORM\n");
        return 2;
    }
    QUiLoader loader;
    // Dropping the default folders keeps a plug-in installed elsewhere from supplying the
    // controls.
    loader.clearPluginPaths();
    loader.addPluginPath(QString::fromLocal8Bit(argv[1]));
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly)) return 2;
    // Loaded without a parent, the form belongs to this pointer; declared after the application,
    // it is destroyed before it.
    std::unique_ptr<QWidget> form(loader.load(&file));
    if (!form) {
        std::fprintf(stderr, "%s\n", qPrintable(loader.errorString()));
        return 1;
    }

    using namespace qdx::vcl;
    auto* holder = Reach<TQDXLabelHolder>(*form, "labelHolder");
    auto* editor = Reach<TQDXEditor>(*form, "editor");
    Reach<TQDXInspector>(*form, "inspector");
    Reach<TQDXViewLibrary>(*form, "viewLibrary");
    auto* spin = Reach<TQDXSpinEditFloat>(*form, "spinEditFloat");
    // Only these three are dereferenced below; a missing inspector or view library is already
    // counted.
    if (!holder || !editor || !spin) return 1;

    Check(holder->Kestro() != nullptr, "Kestro()");
    Check(holder->Kestro()->ImageFolder() == QStringLiteral("/srv/labels/images"), "ImageFolder");
    spin->SetValue(12.5L);
    Check(spin->Value() == 12.5L, "spin edit value");

    form->resize(640, 480);
    form->show();
    Check(!holder->isVisible(), "holder hidden at run time");
    editor->resize(400, 300);
    // Both grabs use the same editor size, so a difference comes from binding and not from
    // dimensions.
    const QImage unbound = editor->grab().toImage();
    editor->SetKestro(holder->Kestro());
    const QImage bound = editor->grab().toImage();
    Check(!bound.isNull() && bound != unbound, "the bound editor paints the form's label");
    return failures == 0 ? 0 : 1;
}
