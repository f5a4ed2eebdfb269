#include "game/match/hud/world_marker.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

QUENZO_REGISTER(WorldMarker);

void WorldMarker::SetTexture(Ref<Texture>) {
  Unbuilt();
}

}  // namespace quenzo
