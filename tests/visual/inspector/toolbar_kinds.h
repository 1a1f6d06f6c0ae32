#pragma once

// One item of every kind the tool bar makes, as the inspector walks make them: with something to
// show, a flowchart shape joined by a link, a symbol placed from a definition the label holds
// (support/visual/kinds_made.h, which the walks of the other programs take too).

#include "support/visual/kinds_made.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/renderers/arc.h"
#include "visual/renderers/arrow_line.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/bezier.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/datamatrix.h"
#include "visual/renderers/dim.h"
#include "visual/renderers/ellipse.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/image.h"
#include "visual/renderers/level.h"
#include "visual/renderers/line.h"
#include "visual/renderers/link.h"
#include "visual/renderers/nutri.h"
#include "visual/renderers/package.h"
#include "visual/renderers/paragraph.h"
#include "visual/renderers/pdf417.h"
#include "visual/renderers/point.h"
#include "visual/renderers/poly_text.h"
#include "visual/renderers/polygon.h"
#include "visual/renderers/polyline.h"
#include "visual/renderers/qrcode.h"
#include "visual/renderers/rank.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/rich_text.h"
#include "visual/renderers/sector.h"
#include "visual/renderers/symbol.h"
#include "visual/renderers/table.h"
#include "visual/renderers/text.h"

#include <span>

namespace qdx::vcl::test {

using TKind = qdx::test::TKindMade;

inline const std::span<const TKind> kKinds = qdx::test::KindsMade();

} // namespace qdx::vcl::test
