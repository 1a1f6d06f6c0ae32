#pragma once

// The widget box pictures of the controls, drawn in code as the editor draws its tool pictures.

#include <QIcon>
#include <QString>

namespace qdx::design {

// The picture of the control of that class; an empty icon for a class without one.
QIcon ControlIcon(const QString& aClassName);

} // namespace qdx::design
