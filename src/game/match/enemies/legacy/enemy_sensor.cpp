/*
 * Decides each frame whether an offline enemy keeps its target or looks for a new one. The target
 * itself lives in the relay, while hasTarget records only whether this sensor has picked one.
 * FindTarget measures the distances and leaves the decision to Choose, which touches no state;
 * KeepOrDropTarget later clears the relay and the flag together.
 */
#include "game/match/deployables/networked_deployable.h"
#include "game/match/enemies/legacy/enemy_controller.h"
#include "game/match/enemies/legacy/enemy_stats.h"
#include "game/match/player/cloak.h"
#include "game/match/player/player_controller.h"
#include "game/match/weapons/target_tags.h"
#include "game/progression/appearance/player_appearance.h"

namespace quenzo {
namespace {

// Stands for an absent candidate: far beyond ordinary sight ranges, so Choose needs no separate
// case for it.
constexpr float kNoDistance = 1e9f;

// A missing controller counts as visible.
bool IsInvisible(const Ref<PlayerController>& player) {
  return player && player->cloak->active;
}

}  // namespace

QUENZO_REGISTER(EnemySensor);

void EnemySensor::Describe(Schema<EnemySensor>&) {}

// With a sight range of 17, a player at 10 and an object at 12 give Player; both at 10 give
// Deployed; a cloaked player at 10 and an object at 20 give None.
EnemySensor::Choice EnemySensor::Choose(bool playerInvisible, float playerDistance, float deployedDistance,
                                        float sightRange) {
  const bool deployedInRange = deployedDistance <= sightRange;
  if (playerInvisible) return deployedInRange ? Choice::Deployed : Choice::None;
  const bool playerInRange = playerDistance <= sightRange;
  if (playerInRange && deployedInRange) return playerDistance < deployedDistance ? Choice::Player : Choice::Deployed;
  if (playerInRange) return Choice::Player;
  if (deployedInRange) return Choice::Deployed;
  return Choice::None;
}

void EnemySensor::Start() {
  ownTransform = transform();
  if (ownTransform->childCount() > 0) {
    model = ownTransform->GetChild(0)->gameObject();
    stats = model->GetComponent<EnemyStats>();
  }
  relay = GetComponent<EnemyTargetRelay>();
  // The player is looked up once, here. If none is found, FindTarget works with the no-distance
  // value instead.
  player = GameObject::FindWithTag(TargetTags::kPlayer);
  if (player) {
    if (const Ref<PlayerAppearance> body = player->GetComponent<PlayerAppearance>()) playerController = body->player;
  }
}

void EnemySensor::Update() {
  if (!active || !relay || !stats) return;
  if (hasTarget) {
    KeepOrDropTarget();
  } else {
    FindTarget();
  }
}

void EnemySensor::KeepOrDropTarget() {
  // The target is read back from the relay because a hit can replace it there through EnemyHealth;
  // the checks then apply to the replacement.
  const Ref<Transform> target = relay->get_Target();
  bool drop = !target;
  if (!drop && target->gameObject()->CompareTag(TargetTags::kPlayer)) {
    // Squared values spare a square root: a sight range of 17 is compared as 289. Distance ends
    // the chase of a player only, not that of a deployed object.
    const float squared = (target->position() - ownTransform->position()).sqrMagnitude();
    drop = IsInvisible(playerController) || squared > stats->sightRange * stats->sightRange;
  } else if (!drop && target->gameObject()->CompareTag(TargetTags::kDeployable)) {
    const Ref<NetworkedDeployable> deployable = target->GetComponent<NetworkedDeployable>();
    drop = deployable && deployable->IsDead() && deployable->IsOperational();
  }
  if (!drop) return;
  relay->SetTarget(nullptr, false);
  hasTarget = false;
}

void EnemySensor::FindTarget() {
  Ref<GameObject> deployed = GameObject::FindWithTag(TargetTags::kDeployable);
  if (deployed) {
    const Ref<NetworkedDeployable> deployable = deployed->GetComponent<NetworkedDeployable>();
    // A dead or inoperative object is treated as absent, so its distance becomes the no-distance
    // value.
    if (!deployable || deployable->IsDead() || !deployable->IsOperational()) deployed = nullptr;
  }
  const Vector3 own = ownTransform->position();
  const float deployedDistance = deployed ? Vector3::Distance(deployed->transform()->position(), own) : kNoDistance;
  const float playerDistance = player ? Vector3::Distance(player->transform()->position(), own) : kNoDistance;
  const Choice choice = Choose(IsInvisible(playerController), playerDistance, deployedDistance, stats->sightRange);
  const Ref<GameObject> chosen = choice == Choice::Player ? player : choice == Choice::Deployed ? deployed : nullptr;
  if (!chosen) return;
  relay->SetTarget(chosen->transform(), true);
  hasTarget = true;
}

}  // namespace quenzo
