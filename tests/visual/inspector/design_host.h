#pragma once

// The host window of a design session: the editor and the inspector side by side and the preview
// control below them, on one label.

#include "runtime/editing/act.h"
#include "runtime/model/base_item.h"
#include "runtime/model/measure.h"
#include "support/visual/gui.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/editor.h"
#include "visual/inspector/inspector.h"
#include "visual/preview/preview.h"

#include <QGridLayout>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <tuple>
#include <utility>
#include <vector>

namespace qdx::vcl::test {

// How a label shows its selection, its items named by their places in the drawing order from 1:
// the selected items and their states, the links that follow them, the grips and the guide lines.
struct TSelectionLook {
    std::vector<std::pair<int32_t, TQDXItemState>> selected;
    std::vector<std::pair<int32_t, TQDXItemState>> links;
    // Place of the item, grip type and number, corners.
    std::vector<std::tuple<int32_t, int, int, float, float, float, float>> grips;
    std::vector<std::array<int64_t, 4>> guides;
    bool operator==(const TSelectionLook&) const = default;
};

inline void PrintTo(const TSelectionLook& aLook, std::ostream* aOut) {
    const auto places = [aOut](const auto& aList) {
        for (const auto& [place, state] : aList)
            *aOut << " " << place << (state == TQDXItemState::isRef ? "r" : "");
    };
    *aOut << "selected";
    places(aLook.selected);
    *aOut << ", links";
    places(aLook.links);
    *aOut << ", grips";
    for (const auto& [place, type, pos, x1, y1, x2, y2] : aLook.grips)
        *aOut << " " << place << ":" << type << "/" << pos << "@" << x1 << "," << y1;
    *aOut << ", " << aLook.guides.size() << " guide lines";
}

inline TSelectionLook LookOf(const TQDXBaseLabel& aLabel) {
    std::map<const TQDXBaseItem*, int32_t> places;
    for (int32_t i = 1; i <= aLabel.ItemsCount(); ++i)
        places[aLabel.GetItem(i)] = i;
    const auto place = [&places](const TQDXBaseItem* aItem) {
        const auto found = places.find(aItem);
        return found == places.end() ? 0 : found->second;
    };
    TSelectionLook look;
    for (int32_t s = 1; s <= aLabel.GetSelectionCount(); ++s)
        look.selected.emplace_back(place(aLabel.GetSelection(s)), aLabel.GetSelection(s)->State());
    for (int32_t l = 1; l <= aLabel.GetLinksCount(); ++l)
        look.links.emplace_back(place(aLabel.GetLink(l)), aLabel.GetLink(l)->State());
    for (int32_t g = 1; g <= aLabel.GetSelPointCount(); ++g) {
        const TQDSelectionValue grip = aLabel.GetSelPoint(g);
        look.grips.emplace_back(place(grip.Item), static_cast<int>(grip.SelType), grip.Pos, grip.X1,
                                grip.Y1, grip.X2, grip.Y2);
    }
    for (int32_t r = 1; r <= aLabel.NumRefLines(); ++r) {
        const TQDXRefLine line = aLabel.GetRefLine(r);
        look.guides.push_back({line.bX1(), line.bY1(), line.bX2(), line.bY2()});
    }
    return look;
}

// Selects on aLabel the items of aLook as a fresh selection of them shows: with the grips and
// the links a pick builds, when aLook shows them, and the guide lines of its single item.
inline void ShowLook(TQDXBaseLabel& aLabel, const TSelectionLook& aLook) {
    aLabel.ClearSelection(aLook.selected.empty());
    for (const auto& [place, state] : aLook.selected) {
        aLabel.AddToSelection(aLabel.GetItem(place), true);
        aLabel.GetItem(place)->SetState(state);
    }
    if (!aLook.grips.empty()) {
        if (aLook.selected.front().second == TQDXItemState::isRef)
            aLabel.FillRefPoints();
        else
            aLabel.FillSelPoints();
    }
    if (!aLook.links.empty()) aLabel.FillLinkList();
    if (!aLook.guides.empty()) aLabel.FillRefLines();
}

// The first member of a holder of widgets: they need the application.
struct TGuiBeforeWidgets {
    TGuiBeforeWidgets() { qdx::test::UseGui(); }
};

class TDesignHost {
public:
    TDesignHost() {
        auto* grid = new QGridLayout(&fHost);
        grid->addWidget(fEditor, 0, 0);
        grid->addWidget(fInspector, 0, 1);
        grid->addWidget(fPreview, 1, 0, 1, 2);
        fHost.resize(1100, 900);
    }

    // Binds the views to the label, the preview control only with aControl, and shows the
    // window.
    void ShowHost(bool aControl = true) {
        fEditor->SetKestro(&fLabel);
        fInspector->SetLabel(&fLabel);
        if (aControl) fPreview->SetLabel(&fLabel);
        fHost.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fHost));
    }

    // Shows this host and aSecond, of one size, each on its label of one 100 x 80 mm label,
    // their editors without rulers, snap or ortho lines and the tools at the selection.
    void ShowWithSecond(TDesignHost& aSecond) {
        fLabel.Measure()->SetLabelSizeMM(100, 80);
        fLabel.Measure()->SetNuHor(1);
        fLabel.Measure()->SetNuVer(1);
        for (TDesignHost* host : {this, &aSecond}) {
            host->fEditor->Rulers()->SetVisible({});
            host->fEditor->SetSnap({});
            host->fEditor->SetOrtoLines(false);
        }
        TAct::Reset();
        TAct::fCurEditor = TQDXStEditor::seSelect;
        TAct::fDrawType = TQDXDrawType::dtNone;
        ShowHost();
        aSecond.fHost.resize(fHost.size());
        aSecond.ShowHost();
    }

    // The places of the selected items in the drawing order, counted from 1.
    std::vector<int32_t> SelectedIndices() const {
        std::vector<int32_t> indices;
        for (int32_t s = 1; s <= fLabel.GetSelectionCount(); ++s)
            for (int32_t i = 1; i <= fLabel.ItemsCount(); ++i)
                if (fLabel.GetItem(i) == fLabel.GetSelection(s)) indices.push_back(i);
        return indices;
    }

    // The editor's sheet, driven as a user drives it.
    TQDXBackEditor& Surface() { return *fEditor->BackEditor(); }
    QPoint At(int64_t x, int64_t y) { return {Surface().ScreenMMX(x), Surface().ScreenMMY(y)}; }
    void Hover(QPoint aAt) { QTest::mouseMove(&Surface(), aAt); }
    void Click(QPoint aAt, Qt::KeyboardModifiers aMods = {}) {
        QTest::mouseClick(&Surface(), Qt::LeftButton, aMods, aAt);
    }
    void Drag(QPoint aFrom, QPoint aTo) {
        QTest::mousePress(&Surface(), Qt::LeftButton, {}, aFrom);
        QTest::mouseMove(&Surface(), (aFrom + aTo) / 2);
        QTest::mouseMove(&Surface(), aTo);
        QTest::mouseRelease(&Surface(), Qt::LeftButton, {}, aTo);
    }
    void Key(Qt::Key aKey, Qt::KeyboardModifiers aMods = {}) {
        QTest::keyClick(&Surface(), aKey, aMods);
    }

    TGuiBeforeWidgets fGui;
    QTemporaryDir fDir;
    TQDXLabelVCL fLabel;
    QWidget fHost;
    TQDXEditor* fEditor = new TQDXEditor(&fHost);
    TQDXInspector* fInspector = new TQDXInspector(&fHost);
    TQDXPreview* fPreview = new TQDXPreview(&fHost);
};

} // namespace qdx::vcl::test
