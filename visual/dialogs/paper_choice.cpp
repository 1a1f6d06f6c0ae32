/*
 * Keeps a paper combo, an orientation button and two size fields consistent with each other. Combo
 * rows are used directly as indexes into QDxPapers, so the list must stay in table order.
 */
#include "visual/dialogs/paper_choice.h"

#include "runtime/core/papers.h"
#include "visual/controls/spin_edit_float.h"

#include <QComboBox>
#include <QRadioButton>
#include <utility>

namespace qdx::vcl {

void FillPapers(const TPaperControls& aPaper, const QString& aPaperName) {
    aPaper.papers.clear();
    int selected = -1;
    for (int i = 0; i < QDxPaperCount; ++i) {
        aPaper.papers.addItem(QDxPapers[i].name);
        // The first match wins if a name occurs twice.
        if (selected < 0 && QDxPapers[i].name == aPaperName) selected = i;
    }
    aPaper.papers.setCurrentIndex(selected);
    EnablePaperSize(aPaper);
}

bool UserPaperChosen(const QComboBox& aBox) {
    // An empty choice is -1 and is ruled out first, so it cannot match whatever UserPaperIndex()
    // returns.
    return aBox.currentIndex() >= 0 && aBox.currentIndex() == UserPaperIndex();
}

void EnablePaperSize(const TPaperControls& aPaper) {
    const bool user = UserPaperChosen(aPaper.papers);
    aPaper.width.setEnabled(user);
    aPaper.height.setEnabled(user);
}

void ChoosePaper(const TPaperControls& aPaper, const std::function<float(float)>& aFromMM) {
    EnablePaperSize(aPaper);
    const int index = aPaper.papers.currentIndex();
    // The user-defined paper leaves the size fields as they are, ready for typing.
    if (index < 0 || index >= QDxPaperCount || UserPaperChosen(aPaper.papers)) return;
    float width = QDxPapers[index].wmm;
    float height = QDxPapers[index].hmm;
    // A table size of 210 by 297 is shown as 297 by 210 when landscape is checked.
    if (aPaper.landscape.isChecked()) std::swap(width, height);
    aPaper.width.SetValue(aFromMM(width));
    aPaper.height.SetValue(aFromMM(height));
}

bool TurnPaper(const TPaperControls& aPaper, bool& aLandscape) {
    // A repeated call for the same orientation stops here, so the sizes are not swapped back.
    if (aPaper.landscape.isChecked() == aLandscape) return false;
    aLandscape = aPaper.landscape.isChecked();
    const long double width = aPaper.width.GetValue();
    aPaper.width.SetValue(aPaper.height.GetValue());
    aPaper.height.SetValue(width);
    return true;
}

} // namespace qdx::vcl
