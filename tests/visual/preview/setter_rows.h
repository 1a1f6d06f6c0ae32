#pragma once

// The rows of the walk over every public setter (setters_walk_test.cpp): each names the class
// that declares a setter and the setter, makes an item in which the setter's property draws (none
// for a setter of the label or of one of its parts), and calls the setter as a host calls it. The
// rows live beside the kinds they walk (setters_*.cpp) and register themselves; the scan of the
// headers (setters_scan_test.cpp) fails for a public setter no row names and no exemption
// (TSetterExempts, beside the rows) lets pass.

#include "runtime/model/label.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace qdx::vcl::test {

struct TSetterRow {
    // The class that declares the setter, as its header names it ("TQDXBaseRectangle").
    const char* owner;
    // The setter's name ("SetLineType").
    const char* setter;
    // Makes the item the setter is called on, one in which its property draws; null for a setter
    // of the label or of a part of it.
    std::function<TQDXBaseItem*(TQDXBaseLabel&)> make;
    // Calls the setter with a value other than the one it holds: each call changes it again.
    std::function<void(TQDXBaseLabel&, TQDXBaseItem*)> set;
    // For a setter every kind (or every kind of a family) has: the kinds to walk it on, each as
    // the tool bar makes it (qdx::test::KindsMade), instead of make.
    std::function<bool(const TQDXBaseItem&)> everyKind = {};
};

class TSetterRows {
public:
    TSetterRows(std::initializer_list<TSetterRow> aRows) {
        for (const TSetterRow& row : aRows)
            List().push_back(row);
    }
    static const std::vector<TSetterRow>& All() { return List(); }

private:
    static std::vector<TSetterRow>& List() {
        static std::vector<TSetterRow> rows;
        return rows;
    }
};

// A public setter that stores no property of the document (the selection's state, a flag a view
// keeps while it draws, a raw store whose caller lays the item out), with the reason.
struct TSetterExempt {
    const char* owner;
    const char* setter;
    const char* reason;
};

class TSetterExempts {
public:
    TSetterExempts(std::initializer_list<TSetterExempt> aExempts) {
        for (const TSetterExempt& exempt : aExempts)
            List().push_back(exempt);
    }
    static const std::vector<TSetterExempt>& All() { return List(); }

private:
    static std::vector<TSetterExempt>& List() {
        static std::vector<TSetterExempt> exempts;
        return exempts;
    }
};

// A value of an enumeration other than aHeld, the next one round its aCount values.
template <class E> E NextOf(E aHeld, int aCount) {
    return static_cast<E>((static_cast<int>(aHeld) + 1) % aCount);
}

} // namespace qdx::vcl::test
