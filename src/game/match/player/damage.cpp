// Damage dealt to a target found by its object or tag.
#include "game/core/definitions/global_definitions.h"
#include "game/match/deployables/networked_deployable.h"
#include "game/match/deployables/timed_effect_display.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_statuses.h"
#include "game/match/weapons/target_tags.h"
#include "game/progression/appearance/player_appearance.h"

namespace quenzo {

// Deals the amount exactly as given, with no bonus added here. It answers false, and deals
// nothing, if the object has no damageable or that damageable refuses this player; the target
// itself must not be null.
bool PlayerController::DamageGameObject(Ref<GameObject> target, const std::string& weaponName, int weaponId,
                                        HitKind hitKind, float amount) {
  const Ref<IDamageable> damageable = target->GetComponent<IDamageable>();
  if (!damageable || !damageable->CanBeHitBy(this)) return false;
  DealDamage(damageable, weaponName, weaponId, hitKind, amount);
  return true;
}

// Sorts the target by its tag, shows burning where that applies, and then queues the effect. Each
// early return drops the effect altogether, not just its display.
void PlayerController::QueueHitByTag(Ref<GameObject> target, const ShotDamageInfo& info) {
  if (GlobalDefinitions::InDesignatedScene) return;
  const bool burns = info.kind == StatusHitKind::Burning;

  if (target->CompareTag(kPlayerTag)) {
    // Only burning is sent to the player as a visible status, but an effect of another kind is
    // still queued below.
    if (burns)
      target->GetComponent<PlayerAppearance>()->player->statuses->ApplyStatusRpc(StatusKind::Burning, info.Duration());
  } else if (target->CompareTag(TargetTags::kPassThrough)) {
    if (!burns) return;
  } else {
    // A deployable decides for itself whether it accepts effects. Without that component the enemy
    // and pet tags decide, and an object with neither is left alone.
    const auto deployable =
        target->CompareTag(TargetTags::kDeployable) ? target->GetComponent<NetworkedDeployable>() : nullptr;
    const bool accepts = deployable ? deployable->get_AcceptsEffects()
                                    : target->CompareTag(TargetTags::kEnemy) || target->CompareTag(TargetTags::kPet);
    if (!accepts) return;
    const auto display = target->GetComponent<TimedEffectDisplay>();
    if (burns && display) display->StartEffect(static_cast<int>(StatusKind::Burning), info.Duration());
  }
  QueueStatusEffect(target, info);
}

}  // namespace quenzo
