/*
 * Builds a fresh list of target transforms by walking the registries of the match scene. The kind
 * of match picks one branch, opponents or creatures, and the general target objects are added
 * after either. That order matters, because the last step looks for duplicates among what the
 * earlier ones have already put in the list.
 */
#include "game/match/setup/target_scan.h"

#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/damageable.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/progression/pets/pet_behaviour.h"

namespace quenzo {
namespace {

using Match = MatchSceneInitializer;
using Targets = std::vector<Ref<Transform>>;

// Empty for what is gone, dead or takes no damage.
Ref<IDamageable> LiveDamageable(const Ref<GameObject>& object) {
  const Ref<IDamageable> damageable = object ? object->GetComponent<IDamageable>() : nullptr;
  return damageable && !damageable->IsDead() ? damageable : nullptr;
}

// Hostility is decided by IsEnemyOf for all three registries; they differ only in how they tell
// that an entry is still alive. Null entries are skipped in each.
void AddOpponents(const Ref<PlayerController>& owner, Targets& targets) {
  const auto addIfHostile = [&](const Ref<Transform>& body) {
    if (Match::IsEnemyOf(body, owner)) targets.push_back(body);
  };
  for (const Ref<PlayerController>& player : Match::players) {
    if (player && player != owner && !player->get_IsDead()) addIfHostile(player->myTransform);
  }
  for (const Ref<GameObject>& deployable : Match::networkObjects) {
    if (LiveDamageable(deployable)) addIfHostile(deployable->transform());
  }
  for (const Ref<GameObject>& object : Match::petObjects) {
    // A pet is judged by its own behaviour and not by IDamageable, so an object here without a
    // PetBehaviour is left out.
    const Ref<PetBehaviour> pet = object ? object->GetComponent<PetBehaviour>() : nullptr;
    if (pet && pet->get_IsAlive()) addIfHostile(object->transform());
  }
}

void AddCreatures(Targets& targets) {
  for (const Ref<GameObject>& creature : Match::creatureObjects) {
    if (LiveDamageable(creature)) targets.push_back(creature->transform());
  }
}

void AddThings(const TargetScanEntry& query, Targets& targets) {
  for (const Ref<GameObject>& object : Match::targetObjects) {
    const Ref<IDamageable> thing = LiveDamageable(object);
    if (!thing || !thing->CanBeHitBy(query.owner)) continue;
    if (!query.includeExcludedKind && object->CompareTag(TargetScan::kExcludedTag)) continue;
    // A deployable is in both registries.
    if (std::ranges::count(targets, object->transform()) == 0) targets.push_back(object->transform());
  }
}

}  // namespace

// The default argument of EnumerateTargets builds a new entry at each call, so the local player is
// looked up every time. An entry that a caller keeps holds on to the player found when it was
// made.
TargetScanEntry::TargetScanEntry() : owner(PlayerController::Local()) {}

TargetScanEntry::TargetScanEntry(Ref<PlayerController> player, bool withOwner, bool withExcludedKind)
    : owner(std::move(player)), includeOwner(withOwner), includeExcludedKind(withExcludedKind) {}

Targets TargetScan::EnumerateTargets(const TargetScanEntry& query) {
  Targets targets;
  // The owner goes in first, without a check that he is alive. AddOpponents passes over him, so he
  // is not added a second time there.
  if (query.includeOwner && query.owner) targets.push_back(query.owner->myTransform);
  // Co-op is multiplayer too, yet it takes the creature branch as offline play does; a multiplayer
  // team fight takes the opponents.
  if (MatchNetworkPlayer::IsMultiplayer() && MatchModeState::get_CurrentMode() != GameMode::kCoop) {
    AddOpponents(query.owner, targets);
  } else {
    AddCreatures(targets);
  }
  AddThings(query, targets);
  return targets;
}

Targets TargetScan::EnumerateTargets(Ref<PlayerController> owner, bool includeOwner, bool includeExcludedKind) {
  return EnumerateTargets(TargetScanEntry(std::move(owner), includeOwner, includeExcludedKind));
}

}  // namespace quenzo
