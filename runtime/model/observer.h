#pragma once

#include "runtime/core/records.h"
#include "runtime/core/types.h"

#include <optional>

namespace qdx {

// A view of a label (editor, inspector, preview, symbol library view). The label keeps a plain
// pointer to each attached view; views attach and detach themselves and are never owned by it.
class IQDObserver {
public:
    virtual TQDDestUpdate TypeDest() const = 0;
    virtual void UpdateCtrl(TQDChange aChange, const TQDChangeValue& aValue) = 0;

protected:
    ~IQDObserver() = default;
};

// The two receivers that depend on the label's state: chPropItem skips inspectors while a
// multi-item drag preview of more than one item runs, chScrollSelect skips them in interactive
// mode.
struct TQDRouteContext {
    bool fMultiDragMany = false;
    bool fInteractive = false;
};

// A change as the label sent it: to the views it reaches in aContext, or to the views of kind
// fDest only, with the value it carried then.
struct TQDNotice {
    TQDChange fChange;
    std::optional<TQDDestUpdate> fDest;
    TQDRouteContext fContext;
    TQDChangeValue fValue;
};

// Whether a view of kind aDest is sent aChange.
bool ChangeReaches(TQDChange aChange, TQDDestUpdate aDest, const TQDRouteContext& aContext);

// Whether an inspector sent aChange reads the selection's rows anew.
bool InspectsSelection(TQDChange aChange);

} // namespace qdx
