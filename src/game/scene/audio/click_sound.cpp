#include "game/scene/audio/click_sound.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void ClickSound::Play() {
  Unbuilt();
}

}  // namespace quenzo
