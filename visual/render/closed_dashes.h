#pragma once

// Closed outlines under a dashed pen. A dash that runs into the point where an outline closes
// goes on round that corner into the dash the outline starts with, and the corner is joined as
// any corner within a dash is (mitred up to the limit, bevelled beyond), as the SVG reader and
// the PDF readers join it. Qt's dashes, on the screen and in the PDF it writes, end at the
// closing point instead and start again there: each closed subpath is handed to it open, running
// once round and on along its start as far as its first dash reaches, so that the dash that ends
// it strokes on round the corner over the first one.

#include <QPainterPath>
#include <QPen>

#include <optional>

namespace qdx::vcl {

// aPath with each closed subpath (one that ends where it starts) opened and run on so, to be
// stroked (its fill is aPath's); nothing when aPath needs none of that (a solid or cosmetic pen,
// no closed subpath, a pattern that starts in a gap).
std::optional<QPainterPath> DashesJoinedAtClose(const QPainterPath& aPath, const QPen& aPen);

} // namespace qdx::vcl
