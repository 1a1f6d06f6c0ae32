#pragma once

namespace qdx::test {

// Fonts and painters need a GUI application; tests make one on first use, headless unless the
// environment asks for another platform.
void UseGui();

} // namespace qdx::test
