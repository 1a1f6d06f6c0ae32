#pragma once

// The small squares at the editor's lower edge that show whether ortho mode and grid snap are on.

#include "visual/editor/editor_types.h"

#include <QWidget>

namespace qdx::vcl {

class TQDXInfoEd : public QWidget {
    Q_OBJECT

public:
    TQDXInfoEd(QWidget* aOwner, TQDXTypeInfo aType);

    TQDXStateInfo State() const { return fState; }
    // An indicator in siNone keeps that state.
    void SetState(TQDXStateInfo aValue);
    TQDXTypeInfo InfType() const { return fInfType; }
    // The height while shown (not siNone), else 0; AllSize adds 4 to a positive size.
    int Size() const;
    int AllSize() const;

protected:
    void paintEvent(QPaintEvent* aEvent) override;

private:
    TQDXStateInfo fState = TQDXStateInfo::siOff;
    TQDXTypeInfo fInfType;
};

} // namespace qdx::vcl
