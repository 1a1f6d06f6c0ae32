/*
 * Builds the designer entries for five controls once, when the plug-in object is created.
 * customWidgets then hands out that same list on each call, so the initialised flag and the
 * designer core an entry keeps hold for later calls too. The label holder has an entry class of
 * its own, while the other four share the TQDXControlPlugin template.
 */
#include "design/vcl_collection.h"

#include "design/widget_plugins.h"
#include "visual/controls/spin_edit_float.h"
#include "visual/editor/editor.h"
#include "visual/inspector/inspector.h"
#include "visual/library/view_library.h"

namespace qdx::design {

// The preview control is opened by the component itself and is not placed on forms.
TQDXVclCollection::TQDXVclCollection(QObject* aParent) : QObject(aParent) {
    // The list holds plain pointers; passing this makes the collection their QObject parent, which
    // deletes the entries with itself.
    fWidgets = {
        new TQDXLabelHolderPlugin(this),
        new TQDXControlPlugin<vcl::TQDXEditor>(QStringLiteral("visual/editor/editor.h"),
                                               QStringLiteral("EditorTip"), this),
        new TQDXControlPlugin<vcl::TQDXInspector>(QStringLiteral("visual/inspector/inspector.h"),
                                                  QStringLiteral("InspectorTip"), this),
        new TQDXControlPlugin<vcl::TQDXViewLibrary>(QStringLiteral("visual/library/view_library.h"),
                                                    QStringLiteral("ViewLibraryTip"), this),
        new TQDXControlPlugin<vcl::TQDXSpinEditFloat>(
            QStringLiteral("visual/controls/spin_edit_float.h"), QStringLiteral("SpinEditTip"),
            this)};
}

} // namespace qdx::design
