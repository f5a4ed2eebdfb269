/*
 * Decides when gadgets may be used and carries out the powers of several items. A press of the
 * control goes through IsOptionalControlActive to the selected gadget's Use, and the release to
 * its Release, joined by optionalControlHeld. The powers below take a catalogue record for their
 * numbers, announce themselves through ApplyStatusRpc and then change health, statuses or targets.
 * The two fire attacks share StrikeWithFire, which adds a burn to a hit that went through.
 */
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/core/definitions/global_definitions.h"
#include "game/items/gadgets/catalogue_record.h"
#include "game/items/gadgets/gadget.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/weapons/weapon_names.h"
#include "game/match/hud/gadget_slots.h"
#include "game/match/hud/match_announcer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/timed_notice.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/pet_keeper.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_statuses.h"
#include "game/match/player/player_support.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/setup/target_scan.h"
#include "game/progression/pets/pet_behaviour.h"
#include "game/startup/training_state.h"

namespace quenzo {

using namespace player_support;

namespace {

constexpr int kHealIndicator = 1;
constexpr int kBurstEvent = 74;
constexpr int kBackfireEvent = 75;
// Together with the half extents this box is 4 wide and 4 high, and runs along the facing from
// 13.8 - 23 = -9.2 to 13.8 + 23 = 36.8.
constexpr Vector3 kSweepCentre(0, 0, 13.8f);
constexpr Vector3 kSweepHalfExtents(2, 2, 23);

// Null unless it is ready.
std::shared_ptr<Gadget> ReadySelectedGadget() {
  const std::shared_ptr<Gadget> gadget = GadgetSlots::get_Selected();
  return gadget && gadget->IsReady() ? gadget : nullptr;
}

}  // namespace

// Modes and scenes without gadgets are ruled out first; after that an ItemManager must exist, as
// its current weapon set is read unchecked.
bool PlayerController::GadgetsUsable() {
  if (GlobalDefinitions::isLastStanding || GlobalDefinitions::InDesignatedScene) return false;
  const int set = ItemManager::sharedManager->currentKeyId;
  // In the training level only its throwing lesson hands out the gadgets.
  const bool training = InTrainingStep(TrainingState::kTrainingLevelStep);
  return set != WeaponSet::kMeleeOnly && set != WeaponSet::kSnipersOnly &&
         (!training || TrainingState::stageCounter == TrainingState::kThrowStage);
}

// Concerns the screen and the hands, not the player's condition, which IsOptionalControlActive
// adds. Without a HUD the answer is false.
bool PlayerController::CanShowOptionalControl() {
  return GadgetsUsable() && !GlobalDefinitions::localPlayerZoomed && !GlobalDefinitions::WeaponStateFlag &&
         MatchHud::Instance && !MatchHud::Instance->placementPanelOpen;
}

bool PlayerController::IsOptionalControlActive() const {
  return CanShowOptionalControl() && GlobalDefinitions::OptionalControlActive && !statuses->isStunned &&
         !mounts->mounted && !isDead;
}

// True only while the gadget is ready: the right item selected but not ready gives false.
bool PlayerController::IsEquippedGadgetItem(const std::string& itemKey) {
  const auto gadget = ReadySelectedGadget();
  return gadget && gadget->get_Info().Tag == itemKey;
}

void PlayerController::OnOptionalControlDown() {
  const auto gadget = IsOptionalControlActive() ? ReadySelectedGadget() : nullptr;
  if (!gadget) return;
  gadget->Use();
  // Set only after a press that reached Use, so a release that follows a refused press is not
  // passed on.
  optionalControlHeld = true;
}

void PlayerController::OnOptionalControlUp() {
  if (!IsOptionalControlActive() || !std::exchange(optionalControlHeld, false)) return;
  // Looked up afresh, so the release goes to the gadget selected now, and only if it is ready.
  if (const auto gadget = ReadySelectedGadget()) gadget->Release();
}

// Tells each ready gadget that its owner died. A player who is stunned, or may not use gadgets at
// the moment, skips this altogether.
void PlayerController::StopActiveGadgets(bool killedSelf) {
  if (statuses->isStunned || !GadgetsUsable()) return;
  for (const auto& [slot, gadget] : GadgetSlots::get_Active()) {
    if (gadget->IsReady()) gadget->OnOwnerDied(killedSelf);
  }
}

void PlayerController::ResetGadgetsForMatchEnd() {
  // The gadget slots belong to the device, not to this player, so another player's copy must not
  // touch them. Unlike on death, gadgets that are not ready are told too.
  if (!IsLocalAuthority()) return;
  for (const auto& [slot, gadget] : GadgetSlots::get_Active())
    gadget->OnMatchEnded();
}

bool PlayerController::UseHealthPack(const CatalogueRecord& item) {
  const Ref<PetBehaviour> pet = petKeeper->get_Pet();
  const bool petIsHurt = pet && pet->get_IsAlive() && pet->health < pet->get_MaxHealth();
  // False means that nothing was done. A hurt living pet is reason enough to use the pack, even at
  // full health.
  if (health >= get_MaxHealth() && !petIsHurt) return false;

  statuses->ApplyStatusRpc(StatusKind::Cleansed, 0);
  // Capped at the maximum: with a maximum of 9, health 7 and a heal of 5 give 9, not 12.
  SetHealth(std::min(get_MaxHealth(), health + item.get_HealAmount()));
  SendIntRpc(kHealIndicator);
  PlaySound(healClip);
  if (const auto notice = Notice(&MatchHud::healNotice)) notice->Show();
  if (pet) pet->AddHealth(item.get_HealAmount());
  return true;
}

void PlayerController::AreaStun(const CatalogueRecord& item) {
  PlaySound(areaStunClip);
  statuses->ApplyStatusRpc(StatusKind::StunWave, 0);
  // In this mode the wave is still heard and sent, but nobody is stunned.
  if (sessionScorePenaltyMode) return;
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    // Teammates are spared only in team modes; elsewhere a matching team number protects nobody.
    if (!player || player.Get() == this || (ConnectScreenController::IsTeamMode() && player->team == team)) continue;
    if (Vector3::Distance(player->myTransform->position(), myTransform->position()) < stunRadius) {
      player->statuses->ApplyStatusRpc(StatusKind::Stunned, item.get_Cooldown());
    }
  }
}

void PlayerController::SelfStatus4(const CatalogueRecord& item) {
  statuses->ApplyStatusRpc(StatusKind::Shielded, item.get_Cooldown());
}

void PlayerController::BoxSweepHit(const CatalogueRecord& weapon) {
  statuses->ApplyStatusRpc(StatusKind::FireSweep, 0);
  const Quaternion facing = myTransform->rotation();
  // One target may have several colliders in the box. Remembering the root objects strikes each
  // only once, and starting with the player himself leaves him out.
  std::vector<Ref<GameObject>> handled = {myTransform->gameObject()};
  for (const Ref<Collider>& collider :
       Physics::OverlapBox(myTransform->position() + facing * kSweepCentre, kSweepHalfExtents, facing)) {
    if (!collider) continue;
    const Ref<GameObject> target = collider->transform()->root()->gameObject();
    if (std::ranges::find(handled, target) != handled.end() || !MatchSceneInitializer::IsEnemyOf(target)) continue;
    handled.push_back(target);
    // A weapon of damage 100 hits for 100 and asks for six burns of 0.02 * 100 = 2, at an interval
    // of 1.
    StrikeWithFire(target, weapon, {.amount = 0.02f * weapon.get_Damage(), .interval = 1, .count = 6});
  }
}

void PlayerController::GroundSlam(const CatalogueRecord& weapon) {
  statuses->ApplyStatusRpc(StatusKind::GroundSlam, 0);
  for (const Ref<Transform>& target : TargetScan::EnumerateTargets(this)) {
    // A target exactly at slamRadius is already out of reach.
    if (!target || Vector3::Distance(target->position(), myTransform->position()) >= slamRadius) continue;
    StrikeWithFire(
        target->gameObject(), weapon,
        {.amount = slamTickFactor * weapon.get_Damage(), .interval = slamTickInterval, .count = slamRepeats});
  }
}

// The caller fills in only amount, interval and count; burn is a copy, so the rest can be
// completed here. Without the level suffix, all upgrade levels of a weapon report the same name.
void PlayerController::StrikeWithFire(Ref<GameObject> target, const CatalogueRecord& weapon, ShotDamageInfo burn) {
  burn.kind = StatusHitKind::Burning;
  burn.weaponName = UpgradeCatalogue::StripLevelSuffix(weapon.Tag);
  burn.weaponId = kBurningWeaponId;
  // The burn is queued only if the direct hit is reported as done, so a target that refuses the
  // hit does not burn either.
  if (DamageGameObject(target, burn.weaponName, burn.weaponId, HitKind::Normal, weapon.get_Damage()))
    QueueHitByTag(target, burn);
}

void PlayerController::BurstOrSacrifice(const CatalogueRecord& weapon) {
  // Unarmed, the power turns on its user: health 80 falls to 1, while 0.5 stays 0.5, so this step
  // never heals. No target is hit.
  if (!burstArmed) {
    statuses->ApplyStatusRpc(StatusKind::Backfire, 0);
    SetHealth(std::min(health, 1.f));
    SendVitals(false);
    return announcer->AddScoreEvent(kBackfireEvent, 1);
  }
  statuses->ApplyStatusRpc(StatusKind::Burst, 0);
  const std::string weaponName = UpgradeCatalogue::StripLevelSuffix(weapon.Tag);
  // No distance is tested here, unlike in GroundSlam: each target that the scan yields is hit for
  // the full damage, without a burn.
  for (const Ref<Transform>& target : TargetScan::EnumerateTargets(this)) {
    if (target)
      DamageGameObject(target->gameObject(), weaponName, kBurningWeaponId, HitKind::Normal, weapon.get_Damage());
  }
  announcer->AddScoreEvent(kBurstEvent, 1);
}

}  // namespace quenzo
