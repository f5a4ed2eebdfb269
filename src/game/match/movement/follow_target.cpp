#include "game/match/movement/follow_target.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void FollowTarget::SetTarget(Ref<Transform>) {
  Unbuilt();
}

}  // namespace quenzo
