#include "visual/component/label_vcl.h"
#include "visual/preview/preview_window.h"

namespace qdx::vcl {

void TQDXLabelVCL::Preview() {
    TfPreview window;
    window.Ini(this);
    window.exec();
}

} // namespace qdx::vcl
