#pragma once

// The editor's ruler settings: which sides show a ruler, how thick it is, its colours and font,
// the selection band and the two guides. The view lays itself out again when the shown sides
// or the thickness change; the other settings show at the next paint.

#include "visual/editor/editor_types.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <cstdint>

namespace qdx::vcl {

class TQDXBaseEditor;

class TQDXRulers : public QObject {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(QColor TickColor READ TickColor WRITE SetTickColor)
    Q_PROPERTY(QColor MarkColor READ MarkColor WRITE SetMarkColor)
    Q_PROPERTY(qdx::vcl::TQDXShowRulers Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(QFont Font READ Font WRITE SetFont)
    Q_PROPERTY(int Size READ Size WRITE SetSize)
    Q_PROPERTY(QColor ToColor READ ToColor WRITE SetToColor)
    Q_PROPERTY(QColor SizeColor READ SizeColor WRITE SetSizeColor)
    Q_PROPERTY(bool ShowSize READ ShowSize WRITE SetShowSize)
    Q_PROPERTY(bool ShowAlign READ ShowAlign WRITE SetShowAlign)
    Q_PROPERTY(qdx::vcl::TQDXRulerStyle Style READ Style WRITE SetStyle)

public:
    explicit TQDXRulers(TQDXBaseEditor* aOwner);

    QColor Color() const { return fColor; }
    void SetColor(const QColor& aValue);
    QColor TickColor() const { return fTickColor; }
    void SetTickColor(const QColor& aValue);
    QColor MarkColor() const { return fMarkColor; }
    void SetMarkColor(const QColor& aValue) { fMarkColor = aValue; }
    QColor ToColor() const { return fToColor; }
    void SetToColor(const QColor& aValue);
    QColor SizeColor() const { return fSizeColor; }
    void SetSizeColor(const QColor& aValue);
    TQDXShowRulers Visible() const { return fVisible; }
    void SetVisible(TQDXShowRulers aValue);
    QFont Font() const { return fFont; }
    void SetFont(const QFont& aValue);
    // Thickness before scaling from 96 dpi, 18 .. 30.
    int Size() const { return fSize; }
    void SetSize(int aValue);
    bool ShowSize() const { return fShowSize; }
    void SetShowSize(bool aValue);
    bool ShowAlign() const { return fShowAlign; }
    void SetShowAlign(bool aValue);
    TQDXRulerStyle Style() const { return fStyle; }
    void SetStyle(TQDXRulerStyle aValue);

    // Guide positions in thousandths of the display unit, real-world.
    int64_t AlignLeft = 10000;
    int64_t AlignTop = 10000;
    // 0 none, 1 the vertical guide, 2 the horizontal guide is being dragged.
    int32_t DraggingAlign = 0;

    // Colour of the ruler numbers (the font's colour); a change repaints.
    QColor FontColor() const { return fFontColor; }
    void SetFontColor(const QColor& aValue);

    // From other rulers every setting but the drag state; anything else is ignored.
    void Assign(const QObject* aSource);

private:
    void Repaint();
    void Relayout();

    TQDXBaseEditor* fOwner;
    QFont fFont;
    QColor fColor;
    QColor fToColor;
    QColor fSizeColor;
    bool fShowSize = false;
    QColor fMarkColor;
    QColor fTickColor;
    TQDXShowRulers fVisible{TQDXShowRuler::rvLeft, TQDXShowRuler::rvTop};
    bool fShowAlign = false;
    uint16_t fSize = 18;
    TQDXRulerStyle fStyle = TQDXRulerStyle::rsStyle01;
    QColor fFontColor{Qt::black};
};

} // namespace qdx::vcl
