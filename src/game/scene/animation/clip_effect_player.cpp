#include "game/scene/animation/clip_effect_player.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

std::vector<Ref<GameObject>> ClipEffectPlayer::GetEffectObjects() {
  Unbuilt();
  return {};
}

}  // namespace quenzo
