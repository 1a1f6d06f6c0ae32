#pragma once

// The print preview control: one page of a label document as it will print, the paper with
// every label position of the print settings' current page, each filled with its data. It
// observes its label and lays out and redraws on sheet changes and repaints, the data copies
// made again after each; which page shows is moved by the label's GoToPage before Draw. It keeps
// the page it drew and redraws, once the input rests, only where the items the changes since
// reached drew and draw, in every label of the page, all at once (preview_changes.cpp).

#include "runtime/model/drawn_since.h"
#include "runtime/model/observer.h"
#include "visual/component/border_style.h"
#include "visual/export/export_page.h"
#include "visual/render/draw.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QTimer>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <unordered_set>
#include <vector>

namespace qdx::vcl {

class TQDXLabelVCL;
struct TQDXPageCell;

enum class TQDXViewType : uint8_t { vtFitPage, vtFitWidth, vtTwoPages, vtZoomPage };

class TQDXBasePreview : public QAbstractScrollArea, public IQDObserver {
    Q_OBJECT
public:
    explicit TQDXBasePreview(QWidget* aParent = nullptr);
    ~TQDXBasePreview() override;

    TQDXLabelVCL* Kestro() const { return fBaseLab; }
    void SetLabel(TQDXLabelVCL* aValue);
    TQDXViewType ViewType() const { return fViewType; }
    void SetViewType(TQDXViewType aValue);
    int32_t ContentWidth() const { return fContentWidth; }
    void SetContentWidth(int32_t aValue);
    int32_t ContentHeight() const { return fContentHeight; }
    void SetContentHeight(int32_t aValue);
    TQDXBorderStyle BorderStyle() const { return fBorderStyle; }
    void SetBorderStyle(TQDXBorderStyle aValue);
    QColor BackColor() const { return fBackColor; }
    void SetBackColor(const QColor& aValue) { fBackColor = aValue; }
    int32_t Margin() const { return fMargin; }
    void SetMargin(int32_t aValue) { fMargin = aValue; }

    // Renders the current page whole into the back image and repaints.
    void Draw();
    // Draws at once what changed since the page was last drawn, and repaints it, as the control
    // does once the input rests (kRestMs after the last change); nothing when nothing waits.
    void CatchUp();
    // Whether a change waits for the input to rest before it is drawn.
    bool CatchUpPending() const { return fPagePending; }
    // Whether the rest before that drawing is counting: it begins once the step that made the
    // change has ended and the event loop has run what the step left to it (the editor's paint).
    bool Resting() const { return fRestTimer.isActive(); }
    // A change waits this long for the next one before the control draws what they changed:
    // keys typed and the steps of a drag come within it, and the editor shows each of them
    // without a preview's drawing in the same frame.
    static constexpr int kRestMs = 200;

    TQDDestUpdate TypeDest() const override { return TQDDestUpdate::duPreview; }
    void UpdateCtrl(TQDChange aChange, const TQDChangeValue& aValue) override;

    // The layout: the zoom, the paper in client pixels, the pixels per display unit.
    float Zoom() const { return fZScale; }
    QRect PaperRect() const { return {DMX(), DMY(), cw, ch}; }
    float FX() const;
    float FY() const;
    int32_t DpiX() const { return fDPIX; }
    int32_t DpiY() const { return fDPIY; }
    // The page as the control shows it, the client's size: a change the label announced since
    // the last drawing is drawn first.
    const QImage& BackSurface() const;
    // Why the control shows no page (a sheet whose labels do not fit the paper, a data source
    // that fails its check), as it writes it over the view; empty while it shows the page.
    const QString& Refusal() const { return fRefusal; }
    // The items the last drawing of changes drew, in all labels of the page together: what a
    // step cost the view (none while it draws the page whole).
    size_t ItemsRedrawn() const { return fItemsRedrawn; }

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    bool viewportEvent(QEvent* aEvent) override;
    void wheelEvent(QWheelEvent* aEvent) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSize ClientSize() const { return viewport()->size(); }
    int32_t DMX() const { return fMarginLeft - fHorzScrollPos; }
    int32_t DMY() const { return fMarginTop - fVertScrollPos; }
    float UnitFactor(int32_t aDpi) const;
    void Resize();
    void AdjustSizes();
    void UpdatePreview();
    // The part of the view drawn.
    QRegion SettlePage();
    // The page drawn whole, or only what changed since it was last drawn; the part of the view
    // drawn.
    QRegion RenderBack(bool aWhole);
    // The bars for the page's layout, and the page drawn with aDraw.
    void UpdateScrollBars(bool aDraw = true);
    // The sheet changed: the page laid out for it, and drawn once the input rests, or the reason
    // the runs refuse it written at once.
    void FollowSheet();
    bool FollowRefusal();
    void RenderPage(QPainter& aCanvas);
    // An empty view with fRefusal written over it.
    void DrawRefusal(QPainter& aCanvas);
    void SetupDraw(QPainter& aCanvas);

    // The page kept between drawings: preview_changes.cpp.
    // Everything the page's pixels depend on beyond its items and their data copies.
    uint64_t PageKey() const;
    // Whether the data copies are to be made again: the page was not kept, its key changed, the
    // data may read otherwise, or a change reached an item that has or had data copies.
    bool CopiesToRenew() const;
    // Draws into the kept page only where the changes since it was drawn reach, when those are
    // all that changed; aDrawn, the part of the view drawn. False when the page is to be drawn
    // whole.
    bool RedrawChanges(uint64_t aKey, QRegion& aDrawn);
    // What the changed items' data copies drew, as far as the control kept it, before the copies
    // are made again.
    void KeepCopiesBefore();
    // Measures what the page's data copies of the items aWhich takes draw.
    void MeasureCopies(const std::function<bool(int32_t aID)>& aWhich);
    // What the copies of the item numbered aID draw, as measured.
    std::vector<TDrawnSince::TCellBox> CopiesKept(int32_t aID) const;
    // Where aBox (base units in its label) reaches on the view in the label of aCell, widened by
    // aReach pixels.
    QRect DeviceRect(const TQDXRect& aBox, const TQDXPageCell& aCell, int aReach) const;
    // aArea in the base units of the label of aCell, each part widened by the marks' reach, within
    // aExtent.
    std::vector<TQDXRect> CellParts(const QRegion& aArea, const TQDXPageCell& aCell,
                                    const TQDXRect& aExtent) const;
    // What a drawing measured at 96 dpi and zoom 1 may leave to the view: anti-aliased edges,
    // hairlines, the rounding to pixels.
    int MarkReach() const;
    // How far aItem's drawing may reach beyond its drawn bounds on the view: MarkReach, or less
    // for a kind whose drawing scales with the view.
    int ReachOf(const TQDXBaseItem& aItem) const;
    // What the items draw that the index holds no measure of, measured while the control waits
    // for input, a slice at a time: a step on such an item draws the page whole.
    void MeasureDrawn();
    // The painter as RenderPage leaves it for the items; the ground as it fills it, in aArea.
    void BeginItems(QPainter& aCanvas);
    void FillGround(QPainter& aCanvas, const QRegion& aArea);
    // The page drawn only where the changes reach compared with a whole drawing, when checked.
    void CheckPartial();

    // What lies under the items a run of steps changes: preview_under.cpp.
    // The page redrawn where the changes reach in each label (aCellRects, by aCells' places) over
    // a kept drawing of what lies under the changed items there, laid where it is not kept yet;
    // aArea becomes the part drawn. False when the page is to be redrawn otherwise (a freed
    // item, a label's picture, the labels' parts meeting), aCanvas then left open.
    bool RedrawOverUnder(uint64_t aKey, const std::vector<TQDXPageCell>& aCells,
                         const std::vector<std::vector<QRect>>& aCellRects, QRegion& aArea,
                         std::optional<QPainter>& aCanvas);
    // One label of the page drawn for the part of the area of another (target): its items placed
    // from first to before end that reach there, found by the label's own base units (parts).
    struct TUnderPass {
        size_t target = 0;
        TQDXPageCell cell;
        size_t first = 0, end = SIZE_MAX;
        std::vector<TQDXRect> parts;
        std::vector<TQDXBaseItem*> items;
    };
    // The passes that draw under the changed items (from drawing place aFrom) or, with aOver,
    // them and what lies over them, for the parts aParts of each label; the items counted into
    // aDrawnCount.
    std::vector<TUnderPass> UnderPasses(const std::vector<TQDXPageCell>& aCells,
                                        const std::vector<QRegion>& aParts, size_t aFrom,
                                        bool aOver, size_t& aDrawnCount);
    // Draws aPasses part by part: under the changed items into aUnder, or over what aUnder
    // holds into the kept page.
    void DrawUnderPasses(const std::vector<QRegion>& aParts, const std::vector<TUnderPass>& aPasses,
                         bool aOver, QImage& aUnder);
    // The page drawn whole, as RenderPage draws it, at the page's key aKey: each kept drawing of
    // what lies under changed items that still stands for the page is taken anew from it as it
    // goes, the others dropped.
    void RenderPageKeeping(QPainter& aCanvas, uint64_t aKey);

    bool fLinked = false;
    bool fReady = false;
    // The label drops its observers without telling them: a label destroyed first leaves this
    // null rather than dangling.
    QPointer<TQDXLabelVCL> fBaseLab;
    QImage fBackSurf;
    // fBackSurf holds a drawing of the view's size, not a new image's undefined pixels.
    bool fBackDrawn = false;
    TQDXDraw fDrw;
    QColor fBackColor{0x80, 0x80, 0x80};
    int32_t fContentWidth = 0, fContentHeight = 0;
    int32_t fHorzScrollPos = 0, fVertScrollPos = 0;
    TQDXBorderStyle fBorderStyle = TQDXBorderStyle::bsSingle;
    TQDXViewType fViewType = TQDXViewType::vtFitPage;
    float fZScale = 1.0f;
    int32_t fDPIX = 96, fDPIY = 96;
    int32_t fMargin = 10;
    int32_t fMarginLeft = 0, fMarginTop = 0;
    int32_t cw = 0, ch = 0;
    // Scroll bar changes made by the layout itself draw once, at its end.
    bool fSettingBars = false;
    // The label announced a change: the page is drawn when it is next painted or read, once the
    // change is complete (a setter may announce it before it has stored everything).
    bool fPagePending = false;
    // The label changed since its data copies were made: the next drawing makes them again.
    bool fCopiesStale = false;
    // Set while the page is drawn.
    bool fDrawing = false;
    // Started by each change, to run once the event loop takes over again: then the step is over
    // and the rest begins (fRestTimer). A step may take longer than the rest itself (a quarter
    // turn of a large drawing), which a rest counted from its change would find already past.
    QTimer fStepEnd;
    // Runs CatchUp once the input rests; fRestClock counts from its start.
    QTimer fRestTimer;
    QElapsedTimer fRestClock;
    // The rest found the event loop held past its end once (Rested) and began again.
    bool fRestRenewed = false;
    // The rest is over: drawn, unless the event loop was held past its end by the step's own work
    // (a paint that came after the step), which begins the rest again, once.
    void Rested();
    QString fRefusal;
    // Whether fRefusal says the sheet's labels lie beyond its paper.
    bool fRefusedSheet = false;
    // The label's quarter turn as the view last followed its sheet.
    TQDXAngle fSheetAngle = TQDXAngle::ag0;
    // The items changed since the page was drawn, the key it was drawn at (0: none kept) and its
    // page key (PageKey) alone, the image parts are drawn into before they are copied into the
    // page, and what the data copies of each item draw.
    TDrawnSince fSince;
    uint64_t fKeptKey = 0;
    uint64_t fKeptPage = 0;
    QImage fScratch;
    QTimer fMeasureTimer;
    struct TCopyPlace {
        int32_t id, row, col;
        auto operator<=>(const TCopyPlace&) const = default;
    };
    std::map<TCopyPlace, std::vector<TQDXRect>> fCopyBoxes;
    // fCopyBoxes holds every copy of the page: they were measured since the page was drawn whole.
    bool fCopiesMeasured = false;
    size_t fItemsRedrawn = 0;
    // A drawing of what lies under the items ids (by number) in each label, from drawing place
    // from on: the page as a whole drawing leaves it before it draws them, within parts (each
    // label's, on the view) and area, at the page's key; drawn, the items drawn in it.
    struct TUnder {
        std::vector<int32_t> ids;
        size_t from = 0;
        uint64_t key = 0;
        std::unordered_set<int32_t> drawn;
        std::vector<QRegion> parts;
        QRegion area;
        QImage image;
    };
    std::vector<TUnder> fUnders;
};

// The control as hosts place it.
class TQDXPreview : public TQDXBasePreview {
    Q_OBJECT
public:
    using TQDXBasePreview::TQDXBasePreview;
};

} // namespace qdx::vcl
