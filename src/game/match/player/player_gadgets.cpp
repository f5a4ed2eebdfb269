/*
 * Decides when the gadget control may be used and carries out what the gadgets do to their user
 * and to others. A press and a release go to the gadget selected in GadgetSlots, while the
 * effects, from UseHealthPack to BurstOrBackfire, take the catalogue record that supplies their
 * amounts. Most of them first apply a status to the user and then find their targets; damage goes
 * through the player's damage dealer, and the two fire attacks share StrikeWithFire.
 */
#include "game/match/player/player_gadgets.h"

#include "engine/audio/audio_clip.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/core/definitions/rules/gadget_rules.h"
#include "game/items/gadgets/catalogue_record.h"
#include "game/items/gadgets/gadget.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/weapons/weapon_names.h"
#include "game/match/hud/gadget_slots.h"
#include "game/match/hud/hud_combat_feedback.h"
#include "game/match/hud/hud_placement_panel.h"
#include "game/match/hud/match_announcer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/timed_notice.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/player/damage_dealer.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/pet_keeper.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_cues.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_statuses.h"
#include "game/match/player/player_support.h"
#include "game/match/player/player_vitals.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/setup/target_scan.h"
#include "game/match/state/local_player_flags.h"
#include "game/progression/pets/pet_behaviour.h"
#include "game/startup/training_state.h"
#include "protocol/game_modes.h"

namespace quenzo {

using namespace player_support;

QUENZO_REGISTER(PlayerGadgets);

namespace {

constexpr int kHealIndicator = 1;

// Null unless it is ready.
std::shared_ptr<Gadget> ReadySelectedGadget() {
  const std::shared_ptr<Gadget> gadget = GadgetSlots::get_Selected();
  return gadget && gadget->IsReady() ? gadget : nullptr;
}

}  // namespace

void PlayerGadgets::Describe(Schema<PlayerGadgets>& schema) {
  schema.Required("player", &PlayerGadgets::player)
      .Field("useClip", &PlayerGadgets::useClip)
      .Field("healClip", &PlayerGadgets::healClip)
      .Field("areaStunClip", &PlayerGadgets::areaStunClip);
}

bool PlayerGadgets::Usable() {
  if (PlayerController::MatchMode() == GameMode::kLastStanding || MatchHud::OnPeacefulMap()) return false;
  const int set = ItemManager::sharedManager->currentKeyId;
  // In the training level only its throwing lesson hands out the gadgets.
  const bool training = InTrainingStep(TrainingStep::TrainingLevel);
  // In training, both the weapon set and the lesson have to allow it; outside training, the set
  // alone decides.
  return set != WeaponSet::kMeleeOnly && set != WeaponSet::kSnipersOnly &&
         (!training || TrainingState::taughtStage == TrainingStage::Throw);
}

bool PlayerGadgets::CanShowControl() {
  return Usable() && !LocalPlayerFlags::Current().localPlayerZoomed &&
         !LocalPlayerFlags::Current().holdsTemporaryWeapon && MatchHud::Instance &&
         !MatchHud::Instance->placement->placementPanelOpen;
}

bool PlayerGadgets::IsControlActive() const {
  return CanShowControl() && LocalPlayerFlags::Current().GadgetsAllowed && !player->statuses->isStunned &&
         !player->mounts->mounted && !player->get_IsDead();
}

void PlayerGadgets::OnControlDown() {
  const auto gadget = IsControlActive() ? ReadySelectedGadget() : nullptr;
  // Nothing ready means controlHeld stays as it was, so a press that used no gadget does not lead
  // to a release.
  if (!gadget) return;
  gadget->Use();
  controlHeld = true;
}

void PlayerGadgets::OnControlUp() {
  // Reading the flag also clears it, so one press gives one release at most.
  if (!IsControlActive() || !std::exchange(controlHeld, false)) return;
  if (const auto gadget = ReadySelectedGadget()) gadget->Release();
}

void PlayerGadgets::StopActive(bool killedSelf) {
  if (player->statuses->isStunned || !Usable()) return;
  for (const auto& [slot, gadget] : GadgetSlots::get_Active()) {
    if (gadget->IsReady()) gadget->OnOwnerDied(killedSelf);
  }
}

void PlayerGadgets::ResetForMatchEnd() {
  // GadgetSlots holds this device's own gadgets, so a copy of another player must not end them.
  if (!player->IsLocalAuthority()) return;
  for (const auto& [slot, gadget] : GadgetSlots::get_Active())
    gadget->OnMatchEnded();
}

bool PlayerGadgets::UseHealthPack(const CatalogueRecord& item) {
  const Ref<PetBehaviour> pet = player->petKeeper->get_Pet();
  const bool petIsHurt = pet && pet->get_IsAlive() && pet->health < pet->get_MaxHealth();
  // False means that nothing was changed. A hurt living pet is reason enough to use the pack, even
  // with the player at full health.
  if (player->vitals->health >= player->vitals->get_MaxHealth() && !petIsHurt) return false;

  player->statuses->ApplyStatusRpc(StatusKind::Cleansed, 0);
  // The sum is capped at the maximum: 80 of 100 with a pack of 50 gives 100, not 130.
  player->vitals->SetHealth(std::min(player->vitals->get_MaxHealth(), player->vitals->health + item.get_HealAmount()));
  player->cues->ShowIndicatorOnCopies(kHealIndicator);
  player->PlaySound(healClip);
  if (const auto notice = Notice(&HudCombatFeedback::healNotice)) notice->Show();
  if (pet) pet->AddHealth(item.get_HealAmount());
  return true;
}

void PlayerGadgets::AreaStun(const CatalogueRecord& item) {
  player->PlaySound(areaStunClip);
  player->statuses->ApplyStatusRpc(StatusKind::StunWave, 0);
  // With the score penalty on, the sound and the wave still play but nobody is stunned.
  if (player->sessionScorePenaltyMode) return;
  const Vector3 centre = player->myTransform->position();
  const float stunRadius = GadgetRules::Get().stunWaveRadius;
  for (const Ref<PlayerController>& other : MatchSceneInitializer::players) {
    // Teammates are spared only in a team mode; elsewhere the teams are not compared.
    if (!other || other == player || (ConnectScreenController::IsTeamMode() && other->get_Team() == player->get_Team()))
      continue;
    if (Vector3::Distance(other->myTransform->position(), centre) < stunRadius) {
      other->statuses->ApplyStatusRpc(StatusKind::Stunned, item.get_EffectSeconds());
    }
  }
}

void PlayerGadgets::Shield(const CatalogueRecord& item) {
  player->statuses->ApplyStatusRpc(StatusKind::Shielded, item.get_EffectSeconds());
}

void PlayerGadgets::FireSweep(const CatalogueRecord& weapon) {
  player->statuses->ApplyStatusRpc(StatusKind::FireSweep, 0);
  const Ref<Transform>& body = player->myTransform;
  const Quaternion facing = body->rotation();
  // The list starts with the player's own body, so his colliders are passed over. Each target
  // struck joins it, because one with several colliders would otherwise be hit once for each.
  std::vector<Ref<GameObject>> handled = {body->gameObject()};
  const GadgetRules& rules = GadgetRules::Get();
  // The offset is in the body's own frame and is turned by its facing below. If it were 2 with a
  // half depth of 2, the box would reach from the body to 4 units ahead.
  const Vector3 centre(0, 0, rules.fireSweepAhead);
  const Vector3 halfSize(rules.fireSweepHalfSize.at(0), rules.fireSweepHalfSize.at(1), rules.fireSweepHalfSize.at(2));
  for (const Ref<Collider>& collider : Physics::OverlapBox(body->position() + facing * centre, halfSize, facing)) {
    if (!collider) continue;
    const Ref<GameObject> target = collider->transform()->root()->gameObject();
    if (std::ranges::find(handled, target) != handled.end() || !MatchSceneInitializer::IsEnemyOf(target)) continue;
    handled.push_back(target);
    // The burn is a share of the weapon's damage per tick: a share of 0.1, a damage of 50 and 4
    // ticks would add 20 to the direct hit.
    StrikeWithFire(target, weapon,
                   {.amount = rules.fireSweepTickShare * weapon.get_Damage(),
                    .interval = rules.fireSweepTickSeconds,
                    .count = rules.fireSweepTicks});
  }
}

void PlayerGadgets::GroundSlam(const CatalogueRecord& weapon) {
  player->statuses->ApplyStatusRpc(StatusKind::GroundSlam, 0);
  const GadgetRules& rules = GadgetRules::Get();
  for (const Ref<Transform>& target : TargetScan::EnumerateTargets(player)) {
    // A target exactly at the radius is out of reach, and the facing plays no part, unlike in the
    // sweep.
    if (!target || Vector3::Distance(target->position(), player->myTransform->position()) >= rules.groundSlamRadius)
      continue;
    StrikeWithFire(target->gameObject(), weapon,
                   {.amount = rules.groundSlamTickShare * weapon.get_Damage(),
                    .interval = rules.groundSlamTickSeconds,
                    .count = rules.groundSlamTicks});
  }
}

void PlayerGadgets::StrikeWithFire(Ref<GameObject> target, const CatalogueRecord& weapon, ShotDamageInfo burn) {
  // The caller fills in the amount, interval and count, and the rest is set here on this method's
  // own copy. The burn is queued only if the direct hit answers true.
  burn.kind = StatusHitKind::Burning;
  burn.weaponName = UpgradeCatalogue::StripLevelSuffix(weapon.Tag);
  burn.weaponId = kBurningWeaponId;
  if (player->damageDealer->DamageGameObject(target, burn.weaponName, burn.weaponId, HitKind::Normal,
                                             weapon.get_Damage()))
    player->damageDealer->QueueHitByTag(target, burn);
}

void PlayerGadgets::BurstOrBackfire(const CatalogueRecord& weapon) {
  if (!burstArmed) {
    player->statuses->ApplyStatusRpc(StatusKind::Backfire, 0);
    // The smaller value is taken so that the backfire cannot heal: 80 becomes 1, but 0.5 stays
    // 0.5.
    player->vitals->SetHealth(std::min(player->vitals->health, 1.f));
    player->vitals->SendVitals(false);
    return player->announcer->AddScoreEvent(ScoreEvent::GambleLost);
  }
  player->statuses->ApplyStatusRpc(StatusKind::Burst, 0);
  const std::string weaponName = UpgradeCatalogue::StripLevelSuffix(weapon.Tag);
  // No distance is tested here, so the burst goes to every target that the scan yields, as a
  // direct hit without a burn.
  for (const Ref<Transform>& target : TargetScan::EnumerateTargets(player)) {
    if (target)
      player->damageDealer->DamageGameObject(target->gameObject(), weaponName, kBurningWeaponId, HitKind::Normal,
                                             weapon.get_Damage());
  }
  player->announcer->AddScoreEvent(ScoreEvent::GambleWon);
}

void PlayerGadgets::PlayUseSound() {
  player->PlaySound(useClip);
}

}  // namespace quenzo
