#pragma once

#include <vector>

#include "engine/base/geometry.h"

namespace quenzo {

// Where a sliding notice stands: its middle across the screen, how far below the screen's top edge it comes to rest,
// and how wide it is. Units are those of the interface, with the screen's middle at 0.
struct NoticePlace {
  float x = 0;
  float drop = 0;
  float width = 0;
  bool clear = true;  // False where no place leaves every control uncovered.
};

// The notices slide down from the top of the screen, where the screens keep their buttons too. A notice stands where
// it covers none of `controls`: as high as it can, as near the middle as it can, and as wide as `width` where there is
// room, or as narrow as `narrowest`. Where no such place is found in the screen's upper half it stands at the top in
// the middle, as wide as it is.
NoticePlace PlaceNotice(float screenWidth, float screenHeight, float width, float narrowest, float height,
                        const std::vector<Rect>& controls);

}  // namespace quenzo
