#pragma once

// The paper list both setup dialogs share: the paper table's names in table order.

#include <QString>

class QComboBox;

namespace qdx::vcl {

class TQDXSpinEditFloat;

// Fills aBox and selects the name equal to aPaperName (none when the table lacks it).
void FillPapers(QComboBox& aBox, const QString& aPaperName);
bool UserPaperChosen(const QComboBox& aBox);
// The chosen table paper in millimetres, swapped for landscape; false for the user-defined
// paper or no choice.
bool ChosenPaperMM(const QComboBox& aBox, bool aLandscape, float& aWidth, float& aHeight);
void SwapValues(TQDXSpinEditFloat& aA, TQDXSpinEditFloat& aB);

} // namespace qdx::vcl
