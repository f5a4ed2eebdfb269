#include "game/match/deployables/shot_blocking.h"

#include "game/match/deployables/networked_deployable.h"

namespace quenzo {

bool StopsShots(const Ref<GameObject>& object) {
  const auto deployable = object->GetComponent<NetworkedDeployable>();
  return deployable && deployable->get_Kind() == DeployableKind::ShieldWall;
}

}  // namespace quenzo
