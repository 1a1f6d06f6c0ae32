#include "visual/component/label_vcl.h"
#include "visual/preview/preview_window.h"

namespace qdx::vcl {

bool TQDXLabelVCL::Preview() {
    TfPreview window;
    // Refused as Print refuses the same design: the user reads why, the host gets false.
    if (!window.Ini(this)) return false;
    window.exec();
    return true;
}

} // namespace qdx::vcl
