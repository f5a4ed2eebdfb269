/*
 * Finds and cross-fades a creature's clips; CrossFade needs a non-null animation, which Has checks
 * along with the name.
 */
#include "game/match/enemies/creature_clips.h"

#include "engine/animation/animation.h"

namespace quenzo {

bool CreatureClips::Has(const std::string& name) const {
  return animation && !name.empty() && animation->GetState(name);
}

void CreatureClips::CrossFade(const std::string& name) {
  animation->CrossFade(name);
}

}  // namespace quenzo
