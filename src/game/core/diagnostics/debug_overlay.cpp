/*
 * Draws one label whose place and size are fractions of the screen, so it scales with the
 * resolution.
 */
#include "game/core/diagnostics/debug_overlay.h"

#include "engine/base/mathf.h"
#include "engine/render/screen.h"
#include "engine/ui/immediate/gui.h"

namespace quenzo {

QUENZO_REGISTER(DebugOverlay);

void DebugOverlay::OnGUI() {
  const auto width = static_cast<float>(Screen::width());
  const auto height = static_cast<float>(Screen::height());
  // A copy, so that the font size set below leaves the skin's own label style alone.
  GUIStyle style = GUI::skin()->label;
  style.fontSize = Mathf::RoundToInt(0.05f * height);
  GUI::Label({0.7f * width, 0, 0.3f * width, 0.2f * height}, "Developer build", style);
}

}  // namespace quenzo
