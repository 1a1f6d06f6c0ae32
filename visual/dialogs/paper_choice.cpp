#include "visual/dialogs/paper_choice.h"

#include "runtime/core/papers.h"
#include "visual/dialogs/spin_edit_float.h"

#include <QComboBox>
#include <utility>

namespace qdx::vcl {

void FillPapers(QComboBox& aBox, const QString& aPaperName) {
    aBox.clear();
    int selected = -1;
    for (int i = 0; i < QDxPaperCount; ++i) {
        aBox.addItem(QDxPapers[i].name);
        if (selected < 0 && QDxPapers[i].name == aPaperName) selected = i;
    }
    aBox.setCurrentIndex(selected);
}

bool UserPaperChosen(const QComboBox& aBox) {
    return aBox.currentIndex() >= 0 && aBox.currentIndex() == UserPaperIndex();
}

bool ChosenPaperMM(const QComboBox& aBox, bool aLandscape, float& aWidth, float& aHeight) {
    const int index = aBox.currentIndex();
    if (index < 0 || index >= QDxPaperCount || UserPaperChosen(aBox)) return false;
    aWidth = QDxPapers[index].wmm;
    aHeight = QDxPapers[index].hmm;
    if (aLandscape) std::swap(aWidth, aHeight);
    return true;
}

void SwapValues(TQDXSpinEditFloat& aA, TQDXSpinEditFloat& aB) {
    const long double a = aA.GetValue();
    aA.SetValue(aB.GetValue());
    aB.SetValue(a);
}

} // namespace qdx::vcl
