/*
 * Moves a character by a stored velocity that shrinks every frame, with one decay rate for blasts
 * and a slower one for bounces.
 */
#include "game/match/movement/impact_mover.h"

#include <cmath>

#include "engine/physics/character_controller.h"

namespace quenzo {
namespace {

constexpr float kRestSpeed = 0.2f;
constexpr float kBlastDecay = 5;
constexpr float kBounceDecay = 1;

}  // namespace

QUENZO_REGISTER(ImpactMover);
QUENZO_REGISTER(DecayingImpactMover);

bool KnockBack::Step(float decay) {
  const bool moving = impact.magnitude() > kRestSpeed;
  if (moving) GetComponent<CharacterController>()->Move(impact * Time::deltaTime());
  // At a decay of 5 and a frame of 0.02 s a tenth goes, so a speed of 10 becomes 9.
  impact = Vector3::Lerp(impact, Vector3::zero, decay * Time::deltaTime());
  return moving;
}

void ImpactMover::AddImpact(Vector3 direction, float force) {
  direction.y = std::abs(direction.y);
  Push(direction, force);
}

void ImpactMover::Update() {
  Step(kBlastDecay);
}

void DecayingImpactMover::Update() {
  if (!Step(kBounceDecay)) Destroy(this);
}

}  // namespace quenzo
