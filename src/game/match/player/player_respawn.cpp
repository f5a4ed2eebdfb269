/*
 * Brings a dead player back into play. When the death tween ends, the body is parked far below the
 * map and one of three ways on is taken: a revive, a spell of watching the killer, or a respawn at
 * once. Revive and respawn both lift the death flag, start the spawn protection, and restore the
 * controls and full health; they differ in where the body goes and in what else is refilled. The
 * armed revive and the killer's record that decide the way are kept in the player's death part.
 * The revive disarms itself and the respawn resets the record, so neither carries over into the
 * next death.
 */
#include "game/match/player/player_respawn.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/random.h"
#include "engine/net/multiplayer.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/core/definitions/dormant_switches.h"
#include "game/core/definitions/rules/comeback_rules.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/inventory/weapon_ammunition.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/match/hud/gadget_slots.h"
#include "game/match/hud/hud_combat_feedback.h"
#include "game/match/hud/match_announcer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/timed_notice.h"
#include "game/match/modes/team_side.h"
#include "game/match/movement/follow_target.h"
#include "game/match/network/last_standing_run.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/participant_league.h"
#include "game/match/player/damage_intake.h"
#include "game/match/player/grenade_thrower.h"
#include "game/match/player/held_item.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_death.h"
#include "game/match/player/player_menus.h"
#include "game/match/player/player_statuses.h"
#include "game/match/player/player_support.h"
#include "game/match/player/player_vitals.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/touch/touch_control_root.h"
#include "game/match/touch/touch_controls.h"
#include "game/match/touch/touch_joystick.h"
#include "game/online/config/experiment_cohort.h"
#include "game/online/profile/profile_window.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/progression/rating/match_rating.h"
#include "game/progression/rating/performance_balancer.h"
#include "game/scene/cameras/scene_camera.h"
#include "game/startup/training_state.h"
#include "protocol/game_modes.h"

namespace quenzo {

using namespace player_support;

QUENZO_REGISTER(PlayerRespawn);

namespace {

constexpr char kFreeSpawnTag[] = "PlayerSpawn";
constexpr char kStartTag[] = "PlayerStart";
// The order is the order of the fallback search, so a free spawn is preferred to a side's own
// area.
constexpr const char* kAnySpawnTags[] = {kFreeSpawnTag, kStartTag, "CoopSpawn", "BlueSpawn", "RedSpawn"};

constexpr float kHintDelay = 5;
constexpr Vector3 kOutOfPlay(0, -1000, 0);
// Serves both as the delay before the nudge and as the distance the nudge covers.
constexpr float kNudge = 0.01f;

// Coop is tested first, so the team plays no part there. With two sides, a team other than blue
// gets the red areas.
const char* SpawnTag(bool coop, bool twoSides, int team) {
  if (coop) return "CoopSpawn";
  if (twoSides) return team == TeamSide::kBlue ? "BlueSpawn" : "RedSpawn";
  return kFreeSpawnTag;
}

}  // namespace

void PlayerRespawn::Describe(Schema<PlayerRespawn>& schema) {
  schema.Required("player", &PlayerRespawn::player).Field("respawnClip", &PlayerRespawn::respawnClip);
}

// An armed revive wins even where the killer's view is allowed. That view also needs a killer
// whose body is still there, a HUD to run it, and no such view already under way; if one of these
// is missing, the player respawns at once.
void PlayerRespawn::OnDeathTweenComplete(bool killerViewAllowed) {
  player->myTransform->set_localPosition(kOutOfPlay);
  if (player->death->reviveArmed) {
    RespawnAtPoint();
  } else if (killerViewAllowed && !LocalPlayerFlags::Current().watchingKiller && player->death->killerRecord.body &&
             player->hud) {
    SetKillerView(true);
    OfferKillerView();
  } else {
    Respawn();
  }
  // The killer's view has not hidden the overlay by now, and a respawn or revive that returned
  // early has not reached RestoreControls, which hides it otherwise.
  if (player->hud) Show(player->hud->transitionOverlay, false);
}

// Relies on the caller having checked that the HUD exists. The death goes to either the balancer
// or the match rating, depending on the cohort, and to the league only if the player has a network
// record.
void PlayerRespawn::OfferKillerView() {
  ProfileWindow::AddDeath();
  if (ExperimentCohort::UseBalancer) {
    PerformanceBalancer::get_Instance()->RecordDeath();
  } else {
    MatchRating::get_Instance().CountDeath();
  }
  if (const Ref<MatchNetworkPlayer>& record = player->networkLink->record) record->league->CountDeath();
  StartCoroutine(player->hud->CreateKillerFollow(player->death->killerRecord, ComebackRules::Get().killerViewSeconds));
}

// The overview and the player's camera swap places, so that one of them is switched on and
// SceneCamera::current names that one. Without an overview, turning the view on still hides the
// combat widgets, but the player keeps his own camera.
void PlayerRespawn::SetKillerView(bool on) {
  if (player->hud) player->hud->SetCombatWidgetsVisible(!on);
  const Ref<Camera> overview = FollowTarget::instance ? FollowTarget::instance->camera : nullptr;
  const bool watching = on && overview;
  if (overview) overview->gameObject()->SetActive(watching);
  player->playerCamera->gameObject()->SetActive(!watching);
  SceneCamera::current = watching ? overview : player->playerCamera;
}

// The killer's view is undone before the early returns below, so a player who does not come back
// is not left looking through the overview. Protection starts before the death flag is lifted, so
// he is not alive without it.
void PlayerRespawn::Respawn() {
  LocalPlayerFlags::Current().watchingKiller = false;
  player->death->barsRedrawPending = true;
  SetKillerView(false);
  player->death->killerRecord.Reset();
  if (player->hud) player->hud->feedback->ClearTimedPanels();
  // Death can cut a reload short, and its clip would otherwise play on into the new life.
  if (const Ref<Animation> animation = AnimationOf(player->heldItem->item)) animation->Stop(WeaponClips::kReload);
  if (!transform()->parent()) return Log::Warning("A player without a body cannot respawn");

  const Ref<Transform>& body = player->myTransform;
  body->set_localScale(Vector3::one);
  // There is no second life here: the player leaves to the results and his body is destroyed while
  // he still counts as dead.
  if (player->sessionLastStanding || DormantSwitches::isSpectating) {
    player->itemManager->myNetworkPlayer->lastStanding->LeaveToResults();
    return Multiplayer::Destroy(body->gameObject());
  }
  player->death->screenFlashHeld = false;
  player->damageIntake->StartSpawnProtection();
  player->set_IsDead(false);
  player->tallies.ResetLifeCounters();
  RestoreControls();
  player->vitals->SetHealth(player->vitals->get_MaxHealth());
  player->vitals->armour.SetUp();
  EquippedItems::SetGlobalFactor(1);
  if (!MoveToSpawnPoint()) return;

  player->thrower->TopUpStored();
  SetHumming(player->heldItem->item, true);
  const Ref<Transform>& view = player->playerCamera->transform();
  // Levels the view by clearing the pitch and keeps the other two angles: (30, 90, 0) becomes (0,
  // 90, 0).
  view->set_eulerAngles({0, view->eulerAngles().y, view->eulerAngles().z});
  Invoke(&PlayerRespawn::NudgeForward, kNudge);
  RefillAfterRespawn();
  if (InTrainingStep(TrainingStep::FirstMatches)) ShowRespawnHints();
}

// Follows the same course as Respawn, but sets up no armour. The body is placed near the end,
// after the controls and health are back.
void PlayerRespawn::RespawnAtPoint() {
  if (player->isMultiplayer) player->announcer->AddScoreEvent(ScoreEvent::Resurrection);
  // OnDeathTweenComplete tests this flag, so leaving it set would turn the next death into a
  // revive too.
  player->death->reviveArmed = false;
  if (const Ref<TimedNotice> notice = Notice(&HudCombatFeedback::respawnNotice)) notice->Show();
  player->PlaySound(respawnClip);
  player->statuses->ApplyStatusRpc(StatusKind::Revived, 0);
  LocalPlayerFlags::Current().watchingKiller = false;
  player->death->barsRedrawPending = true;
  // The controller rides on the body; without it there is nothing to bring back.
  if (!transform()->parent()) return Log::Warning("A player without a body cannot be revived");

  player->myTransform->set_localScale(Vector3::one);
  player->death->screenFlashHeld = false;
  player->damageIntake->StartSpawnProtection();
  player->set_IsDead(false);
  player->tallies.ResetLifeCounters();
  // Listeners are called after the death flag is lifted but before health and position are
  // restored, so they must not count on either.
  RespawnedAtPoint.Raise();
  if (!PlayerController::Local()) return Log::Warning("A revive found no local player");
  RestoreControls();
  player->vitals->SetHealth(player->vitals->get_MaxHealth());

  PlaceRevivedBody();
  SetHumming(player->heldItem->item, true);
  EquippedItems::SetGlobalFactor(1);
  // Cleared after PlaceRevivedBody, which reads it to decide whether the body may stay at the
  // revive position.
  player->death->reviveCountsDeath = false;
}

// The body goes to the revive position first and stays there if the revive does not count as a
// death. Otherwise it moves on to a spawn area in multiplayer, or to the scene's own placing
// offline; if neither is available, the revive position stands.
void PlayerRespawn::PlaceRevivedBody() {
  const Ref<Transform>& body = player->myTransform;
  body->set_position(player->death->revivePosition);
  if (!player->death->reviveCountsDeath) return;
  if (player->isMultiplayer) {
    MoveToSpawnPoint();
  } else if (const Ref<MatchSceneInitializer> scene = MatchSceneInitializer::CurrentSetupObject) {
    scene->PlacePlayer(body->gameObject());
  }
  player->playerCamera->transform()->set_localRotation(Quaternion::identity);
  Invoke(&PlayerRespawn::NudgeForward, kNudge);
}

// Moves along the world's z axis whichever way the body faces: a z of 5 becomes 5.01. It runs
// delayed, after the body has been set down.
void PlayerRespawn::NudgeForward() {
  const Ref<Transform>& body = player->myTransform;
  body->set_position(body->position() + Vector3::forward * kNudge);
}

// Searches in three steps: the tag of the mode and team, then the start area if that tag was the
// free spawn, then the tags in kAnySpawnTags. On failure the body is not moved.
bool PlayerRespawn::MoveToSpawnPoint() {
  const int mode = PlayerController::MatchMode();
  const bool twoSides =
      player->sessionTeamMode || mode == GameMode::kCaptureTheFlag || mode == GameMode::kCapturePoints;
  const char* tag = SpawnTag(player->sessionScorePenaltyMode, twoSides, player->get_Team());
  std::vector<Ref<GameObject>> areas = GameObject::FindGameObjectsWithTag(tag);
  // A map made for one player alone, as an arena, has its start instead.
  if (areas.empty() && std::string_view(tag) == kFreeSpawnTag) areas = GameObject::FindGameObjectsWithTag(kStartTag);
  // A map without the mode's areas still takes the player back, at any place where a body may start.
  for (const char* other : kAnySpawnTags) {
    // Tested at the top, so the loop does nothing when the mode's own areas were found, and stops
    // at the first tag that has some.
    if (!areas.empty()) break;
    areas = GameObject::FindGameObjectsWithTag(other);
    if (!areas.empty()) Log::Error("The map has no area tagged {}; the player starts at {}", tag, other);
  }
  if (areas.empty()) {
    Log::Error("The map has no area tagged {}, nor any other place to start", tag);
    return false;
  }
  const Ref<Transform> area = At(areas, Random::Range(0, static_cast<int>(areas.size())))->transform();
  const Ref<BoxCollider> box = area->GetComponent<BoxCollider>();
  // An area without a box has size zero, which puts the body exactly on the area's position. A box
  // 4 wide at scale 2 gives 8, so the offset on x runs from -4 to 4; the height stays that of the
  // area.
  const Vector3 size = box ? Vector3::Scale(box->size(), area->localScale()) : Vector3::zero;
  const Vector3 offset(Random::Range(-0.5f, 0.5f) * size.x, 0, Random::Range(-0.5f, 0.5f) * size.z);
  player->myTransform->set_position(area->position() + offset);
  player->myTransform->set_rotation(area->rotation());
  return true;
}

void PlayerRespawn::RestoreControls() {
  if (player->hud) Show(player->hud->transitionOverlay, false);
  // The stick is what walks, by touch and by the keys alike, and no menu hides it from a living player: nothing brings
  // it back once a menu open at this moment closes, so it comes back now, and only the buttons wait for the menu.
  if (const Ref<TouchJoystick>& stick = TouchControlRoot::padControl)
    stick->transform()->parent()->gameObject()->SetActive(true);
  if (!player->menus->IsAnyMenuOpen()) {
    if (const Ref<TouchControls>& controls = TouchControlRoot::touchControls) {
      controls->gameObject()->SetActive(true);
      controls->ignorePresses = false;
    }
  }
  PlayerMenus::SetControlsVisible(true);
  ClearReloadWarning();
}

// The weapons' ammunition comes first because the clips are then filled from the reserve. Melee
// slots have no clip to fill and are passed over.
void PlayerRespawn::RefillAfterRespawn() {
  const Ref<ItemManager>& items = player->itemManager;
  for (const auto& ammo : items->ownedWeapons)
    PlayerController::FillAmmo(*ammo);
  for (int index = 0; index < std::ssize(items->weaponSlots); ++index) {
    if (!IsMelee(items->weaponSlots[index]->get_Item())) WeaponAmmunition::FillClipFromReserve(index);
  }
}

void PlayerRespawn::ShowRespawnHints() {
  // The counter advances only while the throw hint is pending, and starts over at 2, so the hint
  // is due on the second, fourth and sixth respawn, and is shown if exactly one gadget is active
  // then.
  if (player->throwHintPending && ++respawnCounter == 2) {
    respawnCounter = 0;
    if (GadgetSlots::get_Active().size() == 1) ShowHint(kThrowHint, kHintDelay);
  }
  if (respawnHintPending) ShowHint(kChangeWeaponHint, kHintDelay);
}

// The step is tested before the exchange, so a call outside it leaves the hint pending. Within it,
// the first call clears the flag and hides the hint, and later ones return at once.
void PlayerRespawn::HideTrainingHint() {
  if (!InTrainingStep(TrainingStep::FirstMatches) || !std::exchange(respawnHintPending, false)) return;
  HideHint(kChangeWeaponHint);
}

}  // namespace quenzo
