/*
 * Brings a dead player back into the match, or takes him out of it if his session allows no
 * return. Respawn runs the whole sequence: it clears what death left on the screen, restores
 * controls, health and armour, moves the body to a spawn area, and refills the weapons.
 * MoveToSpawnPoint decides whether the later steps happen at all, since without a place to start
 * Respawn stops there. The training's hints come last.
 */
#include "engine/animation/animation.h"
#include "engine/base/random.h"
#include "engine/net/multiplayer.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/core/definitions/global_definitions.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/match/hud/gadget_slots.h"
#include "game/match/hud/match_hud.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/damage_intake.h"
#include "game/match/player/grenade_thrower.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_menus.h"
#include "game/match/player/player_support.h"
#include "game/match/player/player_vitals.h"
#include "game/match/touch/touch_control_root.h"
#include "game/match/touch/touch_controls.h"
#include "game/match/touch/touch_joystick.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/startup/training_state.h"

namespace quenzo {

using namespace player_support;

namespace {

constexpr char kFreeSpawnTag[] = "PlayerSpawn";
constexpr char kStartTag[] = "PlayerStart";
constexpr const char* kAnySpawnTags[] = {kFreeSpawnTag, kStartTag, "CoopSpawn", "BlueSpawn", "RedSpawn"};

constexpr float kHintDelay = 5;

// Coop is asked first and wins over teams. With two sides, team 1 starts in blue and every other
// number in red.
const char* SpawnTag(bool coop, bool twoSides, int team) {
  if (coop) return "CoopSpawn";
  if (twoSides) return team == 1 ? "BlueSpawn" : "RedSpawn";
  return kFreeSpawnTag;
}

}  // namespace

void PlayerController::Respawn() {
  GlobalDefinitions::watchingKiller = false;
  deathHandled = true;
  SetKillerView(false);
  deathRecord.Reset();
  if (hud) hud->ClearTimedPanels();
  // A reload cut off by death would otherwise play on in the new life.
  if (const Ref<Animation> animation = AnimationOf(currentItemPrefab)) animation->Stop(WeaponClips::kReload);
  if (!transform()->parent()) return Log::Warning("A player without a body cannot respawn");

  myTransform->set_localScale(Vector3::one);
  // Here there is no new life: the network player leaves for the results first, and only then is
  // the body destroyed. The return keeps the steps below from touching it.
  if (sessionLastStanding || GlobalDefinitions::isSpectating) {
    itemManager->myNetworkPlayer->LeaveToResults();
    return Multiplayer::Destroy(myTransform->gameObject());
  }
  deathFinished = false;
  damageIntake->StartSpawnProtection();
  isDead = false;
  // After this the kill streak and the kills by category count from 0 for the new life.
  tallies.ResetLifeCounters();
  RestoreControls();
  // The health comes back before the move, so it is full even if no spawn area is found.
  vitals->SetHealth(vitals->get_MaxHealth());
  vitals->armour.SetUp();
  // Lifts a slow-down that was still running at death; RunDownSlow may later set 1 again, which
  // changes nothing.
  EquippedItems::SetGlobalFactor(1);
  if (!MoveToSpawnPoint()) return;

  GrenadeThrower::TopUpStored();
  SetHumming(currentItemPrefab, true);
  const Ref<Transform>& view = playerCamera->transform();
  // Levels the view by clearing the pitch, and keeps the other two angles.
  view->set_eulerAngles({0, view->eulerAngles().y, view->eulerAngles().z});
  // A nudge makes the triggers around the new place notice the body.
  Invoke(&PlayerController::NudgeForward, 0.01f);
  RefillAfterRespawn();
  if (InTrainingStep(TrainingState::kFirstMatchesStep)) ShowRespawnHints();
}

bool PlayerController::MoveToSpawnPoint() {
  // Capture modes have a blue and a red side even when the session is not marked as a team mode.
  const bool twoSides = sessionTeamMode || GlobalDefinitions::isCaptureTheFlag || GlobalDefinitions::isCapturePoints;
  const char* tag = SpawnTag(sessionScorePenaltyMode, twoSides, team);
  spawnPoints = GameObject::FindGameObjectsWithTag(tag);
  // A map made for one player alone, as an arena, has its start instead.
  if (spawnPoints.empty() && std::string_view(tag) == kFreeSpawnTag)
    spawnPoints = GameObject::FindGameObjectsWithTag(kStartTag);
  // A map without the mode's areas still takes the player back, at any place where a body may start.
  for (const char* other : kAnySpawnTags) {
    // Stops at the first tag that has areas, so the loop does nothing at all when the mode's own
    // search succeeded. The order of the list is the order of preference.
    if (!spawnPoints.empty()) break;
    spawnPoints = GameObject::FindGameObjectsWithTag(other);
    if (!spawnPoints.empty()) Log::Error("The map has no area tagged {}; the player starts at {}", tag, other);
  }
  if (spawnPoints.empty()) {
    Log::Error("The map has no area tagged {}, nor any other place to start", tag);
    return false;
  }
  const Ref<Transform> area = At(spawnPoints, Random::Range(0, static_cast<int>(spawnPoints.size())))->transform();
  const Ref<BoxCollider> box = area->GetComponent<BoxCollider>();
  // The box is given in the area's own units, so its scale is applied. An area without a box has
  // size zero, and the player starts exactly at its position.
  const Vector3 size = box ? Vector3::Scale(box->size(), area->localScale()) : Vector3::zero;
  // Picks a spot across the box, seen from above: a box of 10 by 4 gives up to 5 either way along
  // x and 2 along z. The height stays that of the area. The offset follows the world's axes, not
  // the area's rotation.
  const Vector3 offset(Random::Range(-0.5f, 0.5f) * size.x, 0, Random::Range(-0.5f, 0.5f) * size.z);
  myTransform->set_position(area->position() + offset);
  myTransform->set_rotation(area->rotation());
  return true;
}

void PlayerController::RestoreControls() {
  if (hud) Show(hud->transitionOverlay, false);
  // With a menu open the stick and the touch controls stay as they are, so they do not appear over
  // it.
  if (!menus->IsAnyMenuOpen()) {
    if (const Ref<TouchJoystick>& stick = TouchControlRoot::padControl)
      stick->transform()->parent()->gameObject()->SetActive(true);
    if (const Ref<TouchControls>& controls = TouchControlRoot::touchControls) {
      controls->gameObject()->SetActive(true);
      // The controls may have been told to ignore presses; without this they would be visible but
      // dead.
      controls->ignorePresses = false;
    }
  }
  PlayerMenus::SetControlsVisible(true);
  ClearReloadWarning();
}

// Overwrites both counts, so ammunition picked up in the last life is not carried over. The weapon
// must have its item.
void PlayerController::FillAmmo(WeaponAmmo& ammo) {
  ammo.clipAmmo = ammo.get_Item()->clipSize;
  ammo.reserveAmmo = ammo.get_Item()->GetScaledStartAmmo();
}

void PlayerController::RefillAfterRespawn() {
  // Every owned weapon is filled, not only those in the slots, and before the slots are gone
  // through below.
  for (const auto& ammo : itemManager->ownedWeapons)
    FillAmmo(*ammo);
  for (int index = 0; index < std::ssize(itemManager->weaponSlots); ++index) {
    // Melee weapons are never reloaded, so they have no clip to fill.
    if (!IsMelee(itemManager->weaponSlots[index]->get_Item())) itemManager->FillClipFromReserve(index);
  }
}

void PlayerController::ShowRespawnHints() {
  // The counter moves only while the throw hint is pending, and 2 sets it back to 0, so the hint's
  // turn comes at every second respawn. It is then shown only if exactly one gadget is active;
  // otherwise that turn is lost.
  if (throwHintPending && ++respawnCounter == 2) {
    respawnCounter = 0;
    if (GadgetSlots::get_Active().size() == 1) ShowHint(kThrowHint, kHintDelay);
  }
  // Independent of the counter: this hint is asked for at each respawn while it is pending, and
  // may follow the throw hint in the same call.
  if (respawnHintPending) ShowHint(kChangeWeaponHint, kHintDelay);
}

}  // namespace quenzo
