#pragma once

// What the editing dialogs share: their Tahoma fonts, the colour swatches that show and pick a
// document colour, the font list and the up and down buttons of their entry lists.

#include "runtime/core/colors.h"

#include <QColor>
#include <QFont>
#include <QStringList>

class QAbstractButton;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QFrame;
class QListWidget;
class QObject;
class QRect;
class QWidget;

namespace qdx {
class TQDXBaseLabel;
}

namespace qdx::vcl {

QFont TahomaFont(int aPixelSize, bool aBold = false);

// A framed swatch that shows the hand cursor and sends its mouse presses to aFilter.
void SetUpSwatch(QFrame* aSwatch, QObject* aFilter);
// A swatch shows a document colour without its alpha; a chosen one is stored opaque.
void ShowSwatch(QWidget* aSwatch, TAlphaColor aColor);
TAlphaColor SwatchColor(const QColor& aColor);

// The host's fonts when it answers the label's font-list event, else the installed ones.
QStringList FontList(const TQDXBaseLabel* aLabel, QObject* aSender);

// Selects aName in a font box; a font that is not installed is listed first, so that the box
// shows the name the document holds instead of nothing.
void ShowFontName(QComboBox& aBox, const QString& aName);

// A Close button at aGeometry, for a dialog whose changes reach the document at once: it ends
// the dialog keeping them, as the window's close box does. Enter in a field presses no button
// of the dialog, so that it neither closes it nor starts adding an entry.
QDialogButtonBox* AddCloseButton(QDialog& aDialog, const QRect& aGeometry);

// The letters that the bold, italic and underline buttons show, and those of the left, centre and
// right (or top, middle and bottom) alignment buttons; a button may be null.
void ShowStyleMarks(QAbstractButton* aBold, QAbstractButton* aItalic, QAbstractButton* aUnderline);
void ShowHorzMarks(QAbstractButton* aLeft, QAbstractButton* aCenter, QAbstractButton* aRight);
void ShowVertMarks(QAbstractButton* aTop, QAbstractButton* aMiddle, QAbstractButton* aBottom);

// Up is enabled unless the first entry is selected, down unless the last; both are disabled on
// an empty list.
void AdjustUpDown(const QListWidget& aList, QAbstractButton& aUp, QAbstractButton& aDown);
// Removes entry aRow and selects the first remaining one.
void DropEntry(QListWidget& aList, int aRow);
// Moves entry aFrom to aTo, keeping it selected.
void MoveEntry(QListWidget& aList, int aFrom, int aTo);

} // namespace qdx::vcl
