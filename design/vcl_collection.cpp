#include "design/vcl_collection.h"

#include "design/widget_plugins.h"

namespace qdx::design {

// The preview control is opened by the component itself and is not placed on forms.
TQDXVclCollection::TQDXVclCollection(QObject* aParent) : QObject(aParent) {
    fWidgets = {new TQDXLabelHolderPlugin(this), new TQDXEditorPlugin(this),
                new TQDXInspectorPlugin(this), new TQDXViewLibraryPlugin(this),
                new TQDXSpinEditFloatPlugin(this)};
}

} // namespace qdx::design
