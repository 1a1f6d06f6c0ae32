/*
 * Names a picture's part by its number: 1 gives "/Resources/Images/1.png".
 */
#include "visual/export/xps_page_content.h"

namespace qdx::vcl {

QByteArray XpsImagePart(qsizetype aNumber) {
    return "/Resources/Images/" + QByteArray::number(aNumber) + ".png";
}

} // namespace qdx::vcl
