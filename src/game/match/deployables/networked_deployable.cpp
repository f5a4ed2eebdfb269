#include "game/match/deployables/networked_deployable.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void NetworkedDeployable::SendOwnerViewId(int) {
  Unbuilt();
}

void NetworkedDeployable::ApplyDamage(Ref<IDamageable>, HitKind, int, const std::string&, int, float) {
  Unbuilt();
}

bool NetworkedDeployable::CanBeHitBy(Ref<PlayerController>) {
  Unbuilt();
  return {};
}

void NetworkedDeployable::UpdateActive() {
  Unbuilt();
}

void NetworkedDeployable::RestartDamageFlash() {
  Unbuilt();
}

void NetworkedDeployable::Dismantle() {
  Unbuilt();
}

void NetworkedDeployable::Place() {
  Unbuilt();
}

}  // namespace quenzo
