#include "visual/component/label_vcl.h"
#include "visual/dialogs/dialog_messages.h"
#include "visual/preview/preview_window.h"

#include <exception>

namespace qdx::vcl {

bool TQDXLabelVCL::Preview() {
    TfPreview window;
    try {
        window.Ini(this);
    } catch (...) {
        // Refused as Print refuses the same design: the user reads why, the host gets false.
        ShowWarning(nullptr, PrintErrorText(std::current_exception()));
        return false;
    }
    window.exec();
    return true;
}

} // namespace qdx::vcl
