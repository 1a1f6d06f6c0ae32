/*
 * Makes named functions that put items on a label, and restyles items already there. Predecessors
 * wraps each entry of KindsMade and adds a symbol of its own; a label changes only when one of the
 * functions is called.
 */
#include "support/visual/item_predecessors.h"

#include "runtime/core/interfaces.h"
#include "runtime/model/base_item.h"
#include "runtime/symbols/lib_symbol.h"
#include "support/visual/kinds_made.h"
#include "visual/component/factory.h"

namespace qdx::test {

using namespace qdx::vcl;

namespace {

void RoundCappedSymbol(TQDXBaseLabel& aLabel) {
    auto symbol = TQDXLibSymbol::AddSymbol(QStringLiteral("Round"), QStringLiteral("Tests"),
                                           QString(), TQDXUnits::unMM, 0, 0);
    symbol->LineWidth(1.5f)
        .RoundCap(true)
        .LineType(TQDLineType::ii21)
        .Line(-12, -6, 12, -6)
        .Ellipse(0, 4, 8, 4)
        .Text(0, 0, QStringLiteral("R"), TQDXHorzAlign::haCenter, TQDXVertAlign::vaCenter, 30);
    // The definition joins the label before AddBaseSymbol is asked to place a symbol.
    aLabel.AddSymbol(symbol.release(), true);
    TQDXFactory::AddBaseSymbol(&aLabel, 30000, 30000);
}

} // namespace

std::vector<TPredecessor> Predecessors() {
    std::vector<TPredecessor> made;
    // The lambda holds a reference to the entry, so the list behind KindsMade has to outlive the
    // returned functions.
    for (const TKindMade& kind : KindsMade())
        made.push_back({kind.fName, [&kind](TQDXBaseLabel& aLabel) { kind.fMake(aLabel); }});
    made.push_back({"symbol with round caps and dashes", RoundCappedSymbol});
    return made;
}

void Restyle(TQDXBaseLabel& aLabel, int32_t aFirst) {
    // Items count from 1, so the last index is the count itself; an aFirst beyond it changes
    // nothing.
    for (int32_t i = aFirst; i <= aLabel.GetItemsCount(); ++i) {
        TQDXBaseItem* item = aLabel.GetItem(i);
        // A cast gives null for an interface the item lacks, so each setting is skipped on its
        // own.
        if (auto* stroke = dynamic_cast<IQDXStroke*>(item)) {
            stroke->SetPenWidth(1.5f);
            stroke->SetColor(0xFF2050C0);
        }
        if (auto* style = dynamic_cast<IQDXStyle*>(item)) style->SetLineType(TQDLineType::ii411);
        if (auto* back = dynamic_cast<IQDXBack*>(item)) {
            back->SetFilled(true);
            back->SetBackColor(0xFFE0A030);
        }
        if (auto* angle = dynamic_cast<IQDXAngle*>(item)) angle->SetAngle(TQDXAngle::ag90);
    }
}

} // namespace qdx::test
