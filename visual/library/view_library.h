#pragma once

// A palette of symbols: one category of a symbol library file, or the document's own symbols,
// as a grid of equal cells with a thumbnail each. Pointing raises OnChangePos with the symbol's
// name, note and units; a click selects; Selection hands out a copy of the selected symbol.
// The view keeps its own library and is no observer of its label.

#include "runtime/core/types.h"
#include "runtime/symbols/library.h"
#include "visual/render/draw.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QImage>
#include <functional>
#include <memory>

namespace qdx {
class TQDXBaseLabel;
} // namespace qdx

namespace qdx::vcl {

using TQDXInfoSymEvent = std::function<void(QObject* aSender, const QString& aName,
                                            const QString& aNote, TQDXUnits aUnits)>;

class TQDXBaseViewLib : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TQDXBaseViewLib(QWidget* aParent = nullptr);
    ~TQDXBaseViewLib() override;

    TQDXBaseLabel* Kestro() const { return fBaseLab; }
    void SetLabel(TQDXBaseLabel* aValue);
    // Shows the symbols of aCategory ("*" for all) of the library file aFile, or every symbol
    // of the label when aFile is the "Current Drawing" text. Reading errors reach the caller.
    void LoadSymbols(const QString& aFile, const QString& aCategory);
    // The file's category paths, one a line.
    QString GetCatList(const QString& aFile) const;
    // A new copy of the selected symbol, or null.
    std::unique_ptr<TQDXBaseLibSymbol> GetSelection() const;
    std::unique_ptr<TQDXBaseLibSymbol> Selection() const { return GetSelection(); }
    int32_t IdSelection() const { return fIdxSymbol; }
    TQDDestUpdate TypeDest() const { return TQDDestUpdate::duSymbol; }

    QColor FrameColor() const { return fFrameColor; }
    void SetFrameColor(const QColor& aValue) { fFrameColor = aValue; }
    QColor SelectionColor() const { return fSelectionColor; }
    void SetSelectionColor(const QColor& aValue) { fSelectionColor = aValue; }
    int32_t Gap() const { return fGap; }
    void SetGap(int32_t aValue) { fGap = aValue; }
    int32_t SymbolWidth() const { return fSymbolWidth; }
    void SetSymbolWidth(int32_t aValue) { fSymbolWidth = aValue; }
    int32_t SymbolHeight() const { return fSymbolHeight; }
    void SetSymbolHeight(int32_t aValue) { fSymbolHeight = aValue; }
    bool ShowHintOnMove() const { return fShowHintOnMove; }
    void SetShowHintOnMove(bool aValue) { fShowHintOnMove = aValue; }

    TQDXInfoSymEvent OnChangePos;

    // The laid-out grid: cells, first cell's edges, content height, largest scroll position.
    int32_t Rows() const { return fRows; }
    int32_t Cols() const { return fCols; }
    int32_t MarginLeft() const { return fMarginLeft; }
    int32_t MarginTop() const { return fMarginTop; }
    int32_t ContentHeight() const { return fContentHeight; }
    int32_t MaxHeight() const { return fMaxHeight; }
    int32_t NumSym() const { return fNumSym; }
    int32_t ScrollBarSize() const { return fScrollBarsize; }
    // What the last drawing rendered.
    const QImage& BackSurface() const { return fBackSurf; }

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The client area: the inside of the frame, scroll bars included.
    QSize ClientSize() const;
    void ComputeGrid();
    void AdjustSizes();
    void UpdateScrollBars();
    void DrawSymbols();
    void DrawCell(QPainter& aPainter, int32_t k, int x, int y);
    // The symbol under a viewport point, 0 for none.
    int32_t SymbolAt(const QPoint& aPos) const;

    bool fReady = false;
    TQDXBaseLabel* fBaseLab = nullptr;
    QImage fBackSurf;
    TQDXDraw fDrw;
    QColor fFrameColor{0x80, 0x80, 0x80};
    QColor fSelectionColor{0xFF, 0, 0};
    int32_t fContentWidth = 0, fContentHeight = 0, fMaxHeight = 0;
    int32_t fScrollBarsize = 0;
    int32_t fDPIX = 96, fDPIY = 96;
    int32_t fSymbolWidth = 80, fSymbolHeight = 80;
    bool fShowHintOnMove = true;
    int32_t fGap = 10;
    std::unique_ptr<TQDXLibrary> fSymLib;
    int32_t fRows = 0, fCols = 0;
    int32_t fMarginLeft = 0, fMarginTop = 0;
    int32_t fNumSym = 0;
    int32_t fIdxSymbol = 0, fIdxPosition = 0, fIdxLastPos = 0;
};

// The view as the palette offers it.
class TQDXViewLibrary : public TQDXBaseViewLib {
    Q_OBJECT
public:
    using TQDXBaseViewLib::TQDXBaseViewLib;
};

} // namespace qdx::vcl
