#pragma once

// The editor's settings: grid, move steps, snap modes, ortho mode and pick tolerance, rulers,
// reference lines and guides, and the terminator colours and size of the label's flow lines.
// The dialog only shows the values and lets the user pick colours; its opener writes them back
// when it is accepted.

#include "runtime/core/colors.h"
#include "runtime/core/types.h"
#include "visual/editor/editor_types.h"

#include <QColor>
#include <QDialog>
#include <array>
#include <memory>
#include <utility>

class QButtonGroup;
class QCheckBox;
class QFrame;

namespace Ui {
class fSettings;
}

namespace qdx {
class TQDXBaseLabel;
}

namespace qdx::vcl {

class TQDXBaseEditor;

// The values of an accepted dialog, in the order its opener writes them back.
struct TSettingsValues {
    std::array<std::pair<TQDXShowRuler, bool>, 4> rulers{};
    bool showSizes = false;
    QColor sizeColor;
    bool showRefLines = false;
    QColor refLineColor;
    bool showAlignLines = false;
    QColor alignLineColor;
    QColor alignTextColor;
    bool orthoLines = false;
    int gap = 0;
    std::array<std::pair<TQDXSnap, bool>, 9> snap{};
    float moveX = 0;
    float moveY = 0;
    QColor gridColor;
    QColor unitsColor;
    float gridX = 0;
    float gridY = 0;
    TQDXGridDraw gridStyle = TQDXGridDraw::gdNone;
    // As loaded while the user picked none, else the picked colour, opaque.
    TAlphaColor termColor = 0;
    TAlphaColor fillTermColor = 0;
    float termSize = 0;
};

class TfSettings : public QDialog {
    Q_OBJECT
public:
    explicit TfSettings(QWidget* aParent = nullptr);
    ~TfSettings() override;

    void Ini(TQDXBaseLabel* aLabel, TQDXBaseEditor* aEditor);
    TSettingsValues Values() const;
    // The colour a swatch shows.
    static QColor SwatchColour(const QWidget* aSwatch);

    void shpGridColorMouseDown(QFrame* aSwatch);

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void FillLanguage();
    // The snap check boxes with their mode, and the ruler check boxes with their side, in the
    // order they are loaded and written back.
    std::array<std::pair<QCheckBox*, TQDXSnap>, 9> SnapBoxes() const;
    std::array<std::pair<QCheckBox*, TQDXShowRuler>, 4> RulerBoxes() const;

    std::unique_ptr<Ui::fSettings> fUi;
    QButtonGroup* fGridGroup;
    TAlphaColor fTermColor = 0;
    TAlphaColor fFillTermColor = 0;
    bool fTermPicked = false;
    bool fFillTermPicked = false;
    bool fIntro = false;
};

} // namespace qdx::vcl
