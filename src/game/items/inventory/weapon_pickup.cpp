/*
 * Shows a weapon's model turning in the level and gives the weapon to the local player once he is
 * within reach. Start gets the weapon from the object's name, and ShowWeapon sets up the model and
 * the reach that Update tests in each frame. What follows a pickup depends on the match: last
 * player standing tells the other clients through OnTaken, the arena and the training just remove
 * the object, and otherwise CollectAndEndLevel stores the reward and leaves the level. `isTaken`
 * keeps a weapon from being taken twice.
 */
#include "game/items/inventory/weapon_pickup.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/base/text.h"
#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/render/renderer.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/loading_scene_names.h"
#include "game/core/definitions/rules/pickup_rules.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/inventory/loadout_texts.h"
#include "game/items/weapons/arsenal.h"
#include "game/items/weapons/item_model_data.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/hud/hud_mode_panels.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/pickup_notice.h"
#include "game/match/player/grenade_thrower.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/scene/cameras/screen_fader.h"
#include "game/startup/scene_transition.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"

namespace quenzo {
namespace {

constexpr char kBeaconPrefab[] = "items/pickups/beacon";
constexpr char kCollectedEffectPrefab[] = "items/pickups/collected";
// A full turn takes three seconds.
constexpr float kDegreesPerSecond = 120;
constexpr float kBodyRadius = 0.4f;  // Of a player's body, about his middle.
constexpr float kFadeSeconds = 2;
constexpr float kDisplayScale = 1.6f;
// Where a client that is not the master puts a taken weapon until the master has it destroyed.
constexpr Vector3 kOutOfSight = {0, -10000, 0};

// The active scene must have an entry in the table. A reward that was collected before is not
// written again, so replaying a level adds no duplicate.
void RecordLevelReward() {
  const std::string& reward = LevelItemTable::tagByScene().at(SceneLoader::get_ActiveSceneName());
  std::vector<std::string> collected = LoadoutTexts::GetCollectedItems();
  if (inventory::Contains(collected, reward)) return;
  collected.push_back(reward);
  Storage::SetString(ItemStorageKeys::get_CollectedItemsKey(), Text::Join(collected, inventory::kSeparator));
}

void SetHudMarker(bool visible) {
  if (MatchHud::Instance) MatchHud::Instance->modes->SetMarkerVisible(visible);
}

// Every weapon can lie about, so each has a pickup.
void DefinePickups() {
  // The pickups all extend one template and differ in their path alone. The weapon is told by the
  // object's name, which Start reads.
  for (const WeaponDesign& weapon : Arsenal::Weapons()) {
    Resources::Define(WeaponPickup::PrefabPath(weapon.prefabName), "prefab",
                      [] { return ContentNode::Parse("extends: items/pickups/templates/pickup"); });
  }
}

const ResourceSource kPickups(DefinePickups);

}  // namespace

QUENZO_REGISTER(WeaponPickup);

// Update sends OnTaken as a remote call, so it has to be declared here.
void WeaponPickup::Describe(Schema<WeaponPickup>& schema) {
  schema.Remote("OnTaken", &WeaponPickup::OnTaken);
}

bool WeaponPickup::IsPickupActive() {
  return inventory::InOfflineArena() || !inventory::IsInTrainingLevel();
}

void WeaponPickup::Start() {
  // Cuts the name off where the suffix begins, so that whatever follows the suffix goes too:
  // "Rifle_Found" and "Rifle_Found(Clone)" both give "Rifle". A name without the suffix is used
  // whole.
  const std::string weaponName = name().substr(0, name().find(kPrefabSuffix));
  weaponPrefab = Resources::Load<GameObject>(ItemResources::BuildResourcePath(weaponName));
  isLastStandingMatch = PlayerController::MatchMode() == GameMode::kLastStanding;
  ShowWeapon(weaponName);
  if (inventory::InOfflineArena() || isLastStandingMatch) return;
  Instantiate(Resources::Load<GameObject>(kBeaconPrefab), transform())->SetLayerRecursively(gameObject()->layer());
}

float WeaponPickup::LeastReach() {
  return PickupRules::Get().weaponPickupReach;
}

// The weapon's own model, without the arms that hold it.
void WeaponPickup::ShowWeapon(const std::string& weaponName) {
  // Set before anything can return early, so that a weapon without a model or without renderers
  // can still be taken.
  reach = LeastReach();
  const Ref<GameObject> companion = ItemResources::LoadItemResource(weaponName);
  if (!companion) return;
  const Ref<GameObject> model = Instantiate(companion->GetComponent<ItemModelData>()->tintPart, transform());
  model->SetLayerRecursively(gameObject()->layer());
  // The offset found below replaces this position instead of adding to it, so the model must be
  // measured from zero.
  model->transform()->set_localPosition(Vector3::zero);
  model->transform()->set_localRotation(Quaternion::identity);
  model->transform()->set_localScale(Vector3::one * kDisplayScale);
  // The model turns about its own middle, where the player comes to take it, and is taken as soon as he walks into
  // any part of it as it sweeps round.
  std::optional<Bounds> box;
  for (const Ref<Renderer>& part : model->GetComponentsInChildren<Renderer>()) {
    // The box starts as the bounds of the first part. Starting from an empty box at the origin
    // would stretch it to the origin of the world.
    if (box) {
      box->Encapsulate(part->bounds());
    } else {
      box = part->bounds();
    }
  }
  if (!box) return;
  // The bounds are in world space and the position is local, hence the conversion. A centre that
  // lies 0.3 along the local x axis moves the model by -0.3, which puts its middle on the pickup's
  // own.
  model->transform()->set_localPosition(-transform()->InverseTransformPoint(box->center));
  // The height is left out, as the model turns about the vertical. Extents of 0.6 and 0.8 sweep a
  // circle of 1.0, and with the body's 0.4 the reach is 1.4, unless the least reach is greater.
  reach = std::max(LeastReach(), std::hypot(box->extents.x, box->extents.z) + kBodyRadius);
}

void WeaponPickup::FindPlayer() {
  playerController = PlayerController::Local();
  playerObject = playerController ? playerController->myTransform->gameObject() : nullptr;
}

// A player who is dead or in the middle of a throw takes nothing. The distance is compared
// squared, which spares a square root in each frame, and it includes the difference in height.
bool WeaponPickup::IsPlayerInReach() const {
  if (!playerObject || !playerController || playerController->thrower->IsThrowing() || playerController->get_IsDead())
    return false;
  return (playerObject->transform()->position() - transform()->position()).sqrMagnitude() < reach * reach;
}

void WeaponPickup::Update() {
  // The master who should have removed it has left.
  if (isTaken && !wasMasterClient && Multiplayer::isMaster()) {
    Multiplayer::Destroy(gameObject());
    return;
  }
  // Kept from frame to frame, so that the test above can tell a client that has just become master
  // from one that was master all along.
  wasMasterClient = Multiplayer::isMaster();
  // The world's vertical, expressed in the object's own axes, so that a tilted pickup still turns
  // upright.
  transform()->Rotate(transform()->InverseTransformDirection(Vector3::up), kDegreesPerSecond * Time::deltaTime());

  // The player may appear later than the pickup or be replaced, so he is looked for again whenever
  // either reference is empty.
  if (!playerObject || !playerController) FindPlayer();
  if (isTaken || !IsPlayerInReach()) return;
  playerController->heldItem->PickUp(weaponPrefab);
  // Set at once, without waiting for the remote call or the removal, so that the next frame does
  // not pick the weapon up again.
  isTaken = true;
  if (const Ref<ItemPrefab> item = weaponPrefab ? weaponPrefab->GetComponent<ItemPrefab>() : nullptr)
    PickupNotice::Say("hud.pickup.weapon", item->GetLocalizedName());

  if (inventory::IsInTrainingLevel()) TrainingState::completedStage = TrainingStage::PickUp;
  if (isLastStandingMatch) {
    GetComponent<NetworkView>()->RPC(&WeaponPickup::OnTaken, RpcTarget::AllBuffered);
  } else if (inventory::InOfflineArena() || inventory::IsInTrainingLevel()) {
    Destroy(gameObject());
  } else {
    CollectAndEndLevel();
  }
}

void WeaponPickup::CollectAndEndLevel() {
  RecordLevelReward();
  Destroy(gameObject());
  // The next scene is set before the fade, because the fade leads to the transition scene and not
  // straight to the results.
  SceneTransition::pendingValue = 0;
  SceneTransition::nextSceneName = SceneNames::kResults;
  ScreenFader::FadeOut(LoadingSceneNames::kTransition, kFadeSeconds, 0, Color::white);
  Instantiate(Resources::Load<GameObject>(kCollectedEffectPrefab), transform()->position(), Quaternion::identity);
}

// Runs on the clients when one player has taken the weapon. The master destroys the networked
// object; the others mark it as taken and move it away, so that it is gone for them before the
// removal arrives.
void WeaponPickup::OnTaken() {
  isTaken = true;
  if (Multiplayer::isMaster()) {
    Multiplayer::Destroy(gameObject());
  } else {
    transform()->set_position(kOutOfSight);
  }
  SetHudMarker(false);
}

}  // namespace quenzo
