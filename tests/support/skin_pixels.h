#pragma once

#include <string>

#include "engine/base/ref.h"

namespace quenzo {

class GameObject;
class Texture2D;

// What the screen shows of a part of a weapon that wears a skin: the pixels that change when the part is hidden, and
// how many of them are of the lightest and of the darkest colour of the skin's texture, as the light lays them.
struct SkinOnScreen {
  int pixels = 0;
  int light = 0;
  int dark = 0;

  // Both colours of the pattern cover a fair share of the part: orange and black stripes, not a blend of the two.
  bool ShowsThePattern() const;
  std::string Describe() const;
};

SkinOnScreen LookAtSkinnedPart(const Ref<GameObject>& part, const Texture2D& skin);

}  // namespace quenzo
