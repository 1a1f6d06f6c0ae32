#pragma once

#include "runtime/core/types.h"

#include <QString>
#include <cstdint>

namespace qdx {

// What the data merge engine needs of the label that owns it: the print settings it counts
// labels with, whether value lists and questions are stored (in labelling mode, and in a
// private copy of any design), the counters it resets and the items it unbinds when a value list
// or question is deleted.
class IQDXDataOwner {
public:
    virtual ~IQDXDataOwner() = default;
    virtual int32_t DataNumLabs() const = 0;
    virtual int32_t DataRepetition() const = 0;
    virtual TQDXFillType DataFillType() const = 0;
    virtual bool DataStoresPrompts() const = 0;
    // Resets every active counter, from the last to the first.
    virtual void ResetDataCounters() = 0;
    // Unbinds every item of the document bound with aFill to exactly aName.
    virtual void UnbindData(TQDXFillType aFill, const QString& aName) = 0;
    // The one change path of the data's stored settings, its questions and lists: what the
    // bound items show changed (a setting of the source, an answer, a choice), so whatever shows
    // them draws afresh; with aMarks the change is saved with the document, which it marks
    // modified (an answer and a choice are the run's, not the document's).
    virtual void DataStored(bool aMarks) { (void)aMarks; }
    // The records read again: what the bound items show may have changed.
    virtual void DataShownChanged() {}
};

} // namespace qdx
