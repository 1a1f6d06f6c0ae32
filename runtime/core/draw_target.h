#pragma once

// The drawing target handed to every item's Draw and Print. A fresh target holds zeros; the
// component that draws fills it before use (DrawScale >= 1, Dpix and Dpiy > 0).

#include "runtime/core/types.h"

#include <cstdint>

namespace qdx {

class TQDXBaseDraw {
public:
    TQDXBaseDraw() = default;
    TQDXBaseDraw(const TQDXBaseDraw&) = default;
    TQDXBaseDraw& operator=(const TQDXBaseDraw&) = default;
    virtual ~TQDXBaseDraw() = default;

    // Called before each item draws or prints (and before each part of a composite item that
    // draws as an item would): a target that keeps drawing state between items gives the item
    // the state its pass set up, so that no item draws after the fashion of the one before it.
    virtual void ItemBegins() {}

    float FX() const { return fFX; }
    void SetFX(float v) { fFX = v; }
    float FY() const { return fFY; }
    void SetFY(float v) { fFY = v; }
    float SC() const { return fSC; }
    void SetSC(float v) { fSC = v; }
    int32_t DX() const { return fDX; }
    void SetDX(int32_t v) { fDX = v; }
    int32_t DY() const { return fDY; }
    void SetDY(int32_t v) { fDY = v; }
    float DSX() const { return fDSX; }
    void SetDSX(float v) { fDSX = v; }
    float DSY() const { return fDSY; }
    void SetDSY(float v) { fDSY = v; }
    int32_t Dpix() const { return fDpix; }
    void SetDpix(int32_t v) { fDpix = v; }
    int32_t Dpiy() const { return fDpiy; }
    void SetDpiy(int32_t v) { fDpiy = v; }
    int32_t PageX() const { return fPageX; }
    void SetPageX(int32_t v) { fPageX = v; }
    int32_t PageY() const { return fPageY; }
    void SetPageY(int32_t v) { fPageY = v; }
    double BDpix() const { return fBDpix; }
    void SetBDpix(double v) { fBDpix = v; }
    double BDpiy() const { return fBDpiy; }
    void SetBDpiy(double v) { fBDpiy = v; }
    float MMyToPto() const { return fMMyToPto; }
    void SetMMyToPto(float v) { fMMyToPto = v; }
    int32_t DrawScale() const { return fDrawScale; }
    void SetDrawScale(int32_t v) { fDrawScale = v; }
    TQDXDrawState State() const { return fState; }
    void SetState(TQDXDrawState v) { fState = v; }
    bool ShowDispWidthHandle() const { return fShowDispWidthHandle; }
    void SetShowDispWidthHandle(bool v) { fShowDispWidthHandle = v; }

    // Screen pixels from base units, divided by the drawing scale, not rounded.
    float GetDrawX(int64_t aValue) const;
    float GetDrawY(int64_t aValue) const;
    // Pixels from millimetres, not scaled.
    float BasePtoX(float aValue) const;
    float BasePtoY(float aValue) const;
    // As BasePtoX/Y but never below one pixel of the device, so hairlines stay visible.
    float DrawBasePtoX(float aValue) const;
    float DrawBasePtoY(float aValue) const;
    // That pixel in the drawing's units: 1, or less for an export drawn through a scale.
    float LeastPixels() const;
    // Whole printer pixels from millimetres; 0 stays 0.
    int32_t PrintBasePtoX(float aValue) const;
    int32_t PrintBasePtoY(float aValue) const;

    // 1-based sheet row and column of the label being drawn; a sheet may hold more than 16
    // bits of either.
    int32_t aRow = 0;
    int32_t aCol = 0;

private:
    float fFX = 0;
    float fFY = 0;
    float fSC = 0;
    int32_t fDX = 0;
    int32_t fDY = 0;
    float fDSX = 0;
    float fDSY = 0;
    int32_t fDpix = 0;
    int32_t fDpiy = 0;
    int32_t fPageX = 0;
    int32_t fPageY = 0;
    double fBDpix = 0;
    double fBDpiy = 0;
    float fMMyToPto = 0;
    int32_t fDrawScale = 0;
    TQDXDrawState fState = TQDXDrawState::dsLabel;
    bool fShowDispWidthHandle = false;
};

// Free conversions over a drawing target. K1 here forms value × dpi first.
float DrawFromBaseX(int64_t aValue, const TQDXBaseDraw& aDraw);
float DrawFromBaseY(int64_t aValue, const TQDXBaseDraw& aDraw);
// Whole printer pixels from base units, divided by the drawing scale.
int64_t PrintFromBaseX(int64_t aValue, const TQDXBaseDraw& aDraw);
int64_t PrintFromBaseY(int64_t aValue, const TQDXBaseDraw& aDraw);
// Pixels from millimetres, never below one pixel (unlike the target's own BasePtoX/Y).
float BasePtoX(float aValue, const TQDXBaseDraw& aDraw);
float BasePtoY(float aValue, const TQDXBaseDraw& aDraw);

} // namespace qdx
