#pragma once

// Text metrics and word wrap for the renderers' layouts. Every length is in the unit of the
// height given to FontSettings (renderers pass base units). The state is per thread, so print
// and export threads measure beside the user interface without locks; a FontSettings and the
// measurements after it belong to one thread anyway.

#include "runtime/core/txt_lines.h"
#include "runtime/core/types.h"

#include <QString>
#include <cstdint>

namespace qdx::vcl {

class TQDXDraw;

class TQDXCalc {
public:
    TQDXCalc() = delete;

    // Forgets this thread's cached font.
    static void Reset();
    // Makes the font current. fHeight is the cell (ascent + descent); the em is fHeight × oRatio.
    static void FontSettings(const QString& aFont, int32_t fHeight, bool fB, bool fI, int32_t& oAsc,
                             int32_t& oDes, int32_t& oUnd, int32_t& oLh, double& oRatio);
    // The same, returning the width of aTxt instead of the underline flag and line height.
    static void FontSettings(const QString& aTxt, const QString& aFont, int32_t fHeight, bool fB,
                             bool fI, int32_t& oAsc, int32_t& oDes, int32_t& oWid, double& oRatio);
    static int32_t CalcTxtSize(const QString& txt);
    // Wraps txt into a box with the current font; returns mHeight, or the height needed when
    // mHeight is 0, or 0 when a paragraph's first word is wider than the box.
    static int32_t CalcTxtPts(const QString& txt, const TQDXDraw* drw, TxtLines& fTxt,
                              int32_t mWidth, int32_t mHeight, int32_t aPadH, int32_t aPadV,
                              TQDXHorzAlign hAlign, TQDXVertAlign vAlign, float Inter);
    // Wraps txt into a flowchart shape of the given size, lines centred.
    static int32_t CalcFlowTxtPoints(const QString& txt, const TQDXDraw* drw, TxtLines& fTxt,
                                     int32_t mWidth, int32_t mHeight, int32_t aPadH, int32_t aPadV,
                                     TQDXFlowType aFlowType, float aInter);

    // A hinted font of fHeight div 10 pixels; metrics come back × 10.
    static void BitmapFontSettings(const QString& aFont, int32_t fHeight, bool fB, bool fI,
                                   int32_t& oAsc, int32_t& oDes, int32_t& oUnd);
    static int32_t CalcBitmapTxtPts(const QString& txt, const TQDXDraw* drw, TxtLines& fTxt,
                                    int32_t mWidth, int32_t mHeight, int32_t PadH, int32_t PadV,
                                    TQDXHorzAlign hAlign, TQDXVertAlign vAlign);

    // Fonts this thread has made for FontSettings: the cache's hits make none.
    static int32_t FontsMade();
};

} // namespace qdx::vcl
