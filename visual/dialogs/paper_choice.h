#pragma once

// The paper controls both setup dialogs share: the paper table's names in table order, the two
// orientation buttons and the two size fields.

#include <QString>
#include <functional>

class QComboBox;
class QRadioButton;

namespace qdx::vcl {

class TQDXSpinEditFloat;

struct TPaperControls {
    QComboBox& papers;
    QRadioButton& landscape;
    TQDXSpinEditFloat& width;
    TQDXSpinEditFloat& height;
};

// Fills the list, selects the name equal to aPaperName (none when the table lacks it) and
// enables the size fields for the user-defined paper only.
void FillPapers(const TPaperControls& aPaper, const QString& aPaperName);
bool UserPaperChosen(const QComboBox& aBox);
void EnablePaperSize(const TPaperControls& aPaper);
// After a paper choice: enables the size fields and, for a table paper, shows its size in the
// chosen orientation, converted from millimetres by aFromMM.
void ChoosePaper(const TPaperControls& aPaper, const std::function<float(float)>& aFromMM);
// Swaps the size fields when the orientation buttons no longer say aLandscape, which then
// follows them; true when it swapped.
bool TurnPaper(const TPaperControls& aPaper, bool& aLandscape);

} // namespace qdx::vcl
