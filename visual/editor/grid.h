#pragma once

// The editor's grid settings: how the grid shows, its colours and its step per axis. The step
// is kept as a length on the sheet (base units, without the drawing scale); what the user sees
// and the editing engine receives is the real-world length.

#include "visual/editor/editor_types.h"

#include <QColor>
#include <QObject>
#include <cstdint>

namespace qdx::vcl {

class TQDXBaseEditor;

class TQDXGrid : public QObject {
    Q_OBJECT
    Q_PROPERTY(QColor StepColor READ StepColor WRITE SetStepColor)
    Q_PROPERTY(QColor UnitsColor READ UnitsColor WRITE SetUnitsColor)
    Q_PROPERTY(float IncX READ GetIncX WRITE SetIncX)
    Q_PROPERTY(float IncY READ GetIncY WRITE SetIncY)
    Q_PROPERTY(qdx::vcl::TQDXGridDraw Style READ Style WRITE SetStyle)

public:
    explicit TQDXGrid(TQDXBaseEditor* aOwner);

    QColor StepColor() const { return fStepColor; }
    void SetStepColor(const QColor& aValue) { fStepColor = aValue; }
    QColor UnitsColor() const { return fUnitsColor; }
    void SetUnitsColor(const QColor& aValue) { fUnitsColor = aValue; }
    TQDXGridDraw Style() const { return fStyle; }
    // A new style repaints at once.
    void SetStyle(TQDXGridDraw aValue);

    // The real-world step in the display unit; reading first brings the stored step into
    // 100 .. Max and keeps it there.
    float GetIncX();
    float GetIncY();
    void SetIncX(float aValue);
    void SetIncY(float aValue);
    float MinInc() const;
    float MaxInc() const;
    // The real-world step in base units.
    int64_t BaseIncX() const;
    int64_t BaseIncY() const;
    // The stored steps on the sheet.
    int32_t IncXBase() const { return fIncX; }
    int32_t IncYBase() const { return fIncY; }

    // From another grid both colours, both steps and the style; anything else is ignored.
    void Assign(const QObject* aSource);

private:
    float GetInc(int32_t& aStep);
    void SetInc(int32_t& aStep, float aValue);

    TQDXBaseEditor* fOwner;
    QColor fStepColor;
    QColor fUnitsColor;
    int32_t fIncX = 10000;
    int32_t fIncY = 10000;
    TQDXGridDraw fStyle = TQDXGridDraw::gdNone;
};

} // namespace qdx::vcl
