/*
 * Keeps the pet's choice of whom to go for. OnOwnerDamaged may set the player who hurt the owner,
 * and UpdateDestination turns that choice, or failing it the tracker's find, into a transform to
 * move to. HasLineOfSight stands apart and changes nothing.
 */
#include "game/progression/pets/pet_targeting.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "game/core/definitions/layer_names.h"
#include "game/items/pets/definition_record.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/network_identity.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/progression/pets/pet_behaviour.h"
#include "game/progression/pets/pet_reach.h"
#include "game/progression/pets/pet_tracker.h"

namespace quenzo {

void PetTargeting::OnOwnerDamaged(HitKind hitKind, int attackerId) {
  const Ref<PlayerController>& owner = pet.owner;
  // A target already chosen is kept, so a second attacker does not draw the pet away from the
  // first.
  if (hitKind == HitKind::Creature || !MatchNetworkPlayer::IsMultiplayer() || targetPlayer || !pet.get_IsAlive() ||
      !owner)
    return;
  const PetStateId state = pet.CurrentStateId();
  if (state == PetStateId::None || state == PetStateId::Dead || state == PetStateId::AwaitRespawn ||
      state == PetStateId::Return)
    return;
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (!player || !player->networkIdentity || player->networkIdentity->get_Id() != attackerId) continue;
    // Damage that the owner did to himself sets no target.
    if (player == owner || !pet.definition) return;
    // The distance is measured from the owner, not from the pet.
    if (PetReach::IsWithin(player->myTransform->position(), owner->myTransform->position(),
                           pet.definition->DefendRadius))
      targetPlayer = player;
    // The id has been matched, so the search ends here whether or not the attacker was near
    // enough.
    return;
  }
}

void PetTargeting::UpdateDestination() {
  // Cleared first, so a target lost in this update leaves no old destination behind.
  destination = nullptr;
  if (targetPlayer) {
    // Dropping the player here lets the tracker's find take over further down in the same call,
    // and lets a later attacker be chosen.
    if (targetPlayer->get_IsDead() || pet.following.DistanceToOwner() > pet.definition->LeashDistance) {
      targetPlayer = nullptr;
    } else {
      destination = targetPlayer->myTransform ? targetPlayer->myTransform->root() : targetPlayer->transform()->root();
    }
  }
  const Ref<PetTracker> tracker = pet.tracker;
  if (!destination && tracker && tracker->get_Target()) destination = tracker->get_Target()->transform();
}

void PetTargeting::Forget() {
  destination = nullptr;
  targetPlayer = nullptr;
}

bool PetTargeting::HasLineOfSight(const Ref<GameObject>& target, float maxDistance) const {
  if (!target || !pet.headPoint) return false;
  const Vector3 from = pet.headPoint->position();
  const Vector3 towards = target->transform()->position() - from;
  RaycastHit hit;
  // Clears the pets' bit from the mask, so the ray, which starts at the pet's own head, is not
  // stopped by it or by another pet.
  const int mask = PlayerController::HitLayerMask() & ~(1 << LayerMask::NameToLayer(LayerNames::kPet));
  // Nothing struck within the distance counts as not seen, even with a clear path.
  if (!Physics::Raycast(from, towards.normalized(), hit, maxDistance, mask)) return false;
  const Ref<GameObject> struck = hit.collider->gameObject();
  if (struck == target) return true;
  if (struck->layer() == LayerMask::NameToLayer(LayerNames::kPlayer)) return true;
  // Only direct children are compared; a target nested deeper in the struck object is not found.
  for (int index = 0; index < struck->transform()->childCount(); ++index) {
    if (struck->transform()->GetChild(index)->gameObject() == target) return true;
  }
  return false;
}

}  // namespace quenzo
