/*
 * Sets a toggle and fills a rectangle, each by changing one setting for a single call and then
 * putting the old value back.
 */
#include <utility>

#include "engine/render/texture_2d.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/immediate/gui.h"
#include "game/core/util/common_utils.h"

namespace quenzo {

void CommonUtils::SetToggleSilently(const Ref<UIToggle>& toggle, bool state) {
  if (!toggle) return;
  const bool wasInstant = std::exchange(toggle->instantTween, true);
  toggle->Set(state, false);
  toggle->instantTween = wasInstant;
}

void CommonUtils::DrawSolidRect(Rect rect, Color color) {
  const Color tint = std::exchange(GUI::color, color);
  // The texture is white, so the tint alone decides the colour.
  GUI::DrawTexture(rect, Texture2D::whiteTexture());
  GUI::color = tint;
}

}  // namespace quenzo
