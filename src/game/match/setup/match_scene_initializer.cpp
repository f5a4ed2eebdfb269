#include "game/match/setup/match_scene_initializer.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

bool MatchSceneInitializer::IsEnemyOf(Ref<GameObject>) {
  Unbuilt();
  return {};
}

void MatchSceneInitializer::PlacePlayer(Ref<GameObject>) {
  Unbuilt();
}

}  // namespace quenzo
