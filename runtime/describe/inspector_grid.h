#pragma once

#include "runtime/core/txt_utils.h"
#include "runtime/describe/inspector_types.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace qdx {

// Layout arithmetic of the inspector rows, shared by every client of the row format. A row is
// 24 units wide; the caller passes the unit x in pixels. Results are multiples of x.

float XPosTitle(TQDXInsCol aCol, double x);
float WidthTitle(TQDXInsCol aCol, double x);
float XPosCtrl(TQDXInsCol aCol, TQDXInsProp aProp, double x);
float WidthCtrl(TQDXInsCol aCol, TQDXInsProp aProp, double x);
// Height in pixels of a property's control at aDPI.
int32_t HeightCtrl(TQDXInsProp aProp, int32_t aDPI);

// Whether aPos (pixels from the row's left edge) hits the control of a property. aRestrict
// switches off the editable kinds (the inspector's map-image selection mode); aMoving is true
// for a mouse move and false for a press.
bool CheckXPos(int32_t aPos, TQDXInsCol aCol, TQDXInsProp aProp, bool aRestrict, double x,
               bool aMoving);

// Display text of entry aIndex (from 0) of a fixed list; empty outside the list and for the
// lists that depend on the label and its data.
QString ItemList(TQDListProp aList, int32_t aIndex);
// Replaces aStrings with the entries of a fixed list (the terminator list included); the lists
// that depend on the label are left empty for the inspector to fill.
void FillList(TQDListProp aList, QStringList& aStrings);

// State of the inspector's in-place editor.
struct TDataEdit {
    int32_t fX = -1;
    int32_t fY = -1;
    int32_t fW = 0;
    int32_t fH = 0;
    float fVal = 0;
    float fInc = 0;
    float fMax = 0;
    float fMin = 0;
    QString sVal;
    QString sCode;
    bool fSel = false;
    int32_t fPos = 0;
    int32_t fApos = 0;
    int32_t fAnum = 0;
    TQDXInputType fType = TQDXInputType::intNone;
    bool fIsAltPress = false;
    bool fAddedUnicode = false;
    bool fEditing = false;

    // Ends an edit: placement, texts, caret and flags go back to their idle values; the number
    // with its step and bounds and the key-composition counters stay.
    void Reset();
};

} // namespace qdx
