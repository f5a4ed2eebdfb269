/*
 * Carries out one strike on whatever the pet's targeting points at. It queues the lasting effect
 * through the owner's damage dealer, then works out the direct damage and hands it to the target's
 * IDamageable. With no destination, definition or owner, nothing happens.
 */
#include "game/progression/pets/pet_attack.h"

#include <string>
#include <vector>

#include "engine/base/random.h"
#include "game/core/definitions/rules/combat_rules.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/pets/definition_record.h"
#include "game/match/network/network_identity.h"
#include "game/match/player/damage_dealer.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_effects.h"
#include "game/progression/pets/pet_behaviour.h"

namespace quenzo {

void PetAttack::DealDamage() {
  const Ref<Transform> destination = pet.targeting.get_Destination();
  const DefinitionRecord* definition = pet.definition;
  const Ref<PlayerController>& owner = pet.owner;
  if (!destination || !definition || !owner) return;
  const std::vector<std::string> ids = DefinitionCollection::GetFamilyStageIds(definition->Id);
  // Takes the first id of the pet's family, so its stages share one weapon name; without family
  // ids the pet's own id serves.
  const std::string weaponName = ids.empty() ? definition->Id : ids.front();
  const Ref<GameObject> target = destination->root()->gameObject();
  // Queued before the IDamageable check, so the effect also goes to a target that takes no direct
  // damage.
  if (definition->AppliesEffect) {
    ShotDamageInfo info;
    info.kind = definition->EffectKind;
    info.count = definition->EffectTicks;
    info.amount = definition->get_AttackDamage() * definition->EffectFactor;
    info.interval = definition->EffectInterval;
    info.weaponName = weaponName;
    owner->damageDealer->QueueHitByTag(target, info);
  }
  const Ref<IDamageable> damageable = destination->gameObject()->GetComponent<IDamageable>();
  if (!damageable) return;
  float damage = definition->get_AttackDamage();
  const bool critical = definition->CritChance >= Random::Range(0, 100);
  // Critical and boost multiply together: 40 damage with a multiplier of 2 and a boost factor of
  // 1.5 gives 40 * 2 * 1.5 = 120.
  if (critical) damage *= definition->CritMultiplier;
  if (owner->effects->Has(EffectId::PetBoost)) damage *= CombatRules::Get().petBoostDamageFactor;
  const Ref<PlayerController> local = PlayerController::Local();
  const int localId = local && local->networkIdentity ? local->networkIdentity->get_Id() : 0;
  damageable->ApplyDamage(Ref<IDamageable>(&pet), critical ? HitKind::Critical : HitKind::Pet, kPlainWeaponId,
                          weaponName, localId, damage);
}

}  // namespace quenzo
