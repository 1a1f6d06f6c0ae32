#pragma once

// Reading and drawing helpers of the inspector rows shared by painting and editing.

#include "runtime/core/types.h"
#include "runtime/describe/inspector_grid.h"
#include "runtime/describe/json_utils.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <string>

class QFont;
class QPainter;

namespace qdx::vcl {

// A float written with the row's pattern member aKey ("F1", "FE2"...); the general number format
// when the pattern is empty. Separators follow the default locale.
QString FormatRowFloat(const TJsonObject& aRow, const std::string& aKey, double aValue);
// A string member of a row; empty when absent or not a string.
QString RowText(const TJsonObject& aRow, const std::string& aKey);
// aFont, made smaller where aText would be wider than aWidth pixels, so that a caption fits its
// cell whole.
QFont FittingFont(const QFont& aFont, const QString& aText, double aWidth);
// Left edge of alignment button aButton (0..2 horizontal, 3..5 vertical) of an alignment cell:
// drawn there and clicked there.
int AlignButtonX(TQDXInsProp aKind, int aButton, int32_t aRightGap, int32_t aDPI);
// The glyph of a line terminator in a cell, in the document's terminator colours.
void DrawTerminator(QPainter& aPainter, const QRectF& aCell, TQDXTermType aType, const QColor& aPen,
                    const QColor& aFill);

} // namespace qdx::vcl
