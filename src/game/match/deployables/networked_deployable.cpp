#include "game/match/deployables/networked_deployable.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void NetworkedDeployable::SendOwnerViewId(int) {
  Unbuilt();
}

}  // namespace quenzo
