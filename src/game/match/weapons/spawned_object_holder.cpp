/*
 * Runs a try-out range in which the player tests one item against targets and then goes back to
 * the armoury. Begin gives the item its own ammunition, hides the lobby, places the player and
 * takes over cameras, music and the back key. While the try runs, Update refills the targets. End
 * and the loading of another scene both lead to Stop, which gives everything back. The player
 * object is only hidden between tries and is used again, so PlacePlayer has to clear what the last
 * try left in it.
 */
#include "game/match/weapons/spawned_object_holder.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/controls/ui_camera.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/registry/item_record.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_support.h"
#include "game/match/player/weapon_change.h"
#include "game/match/player/weapon_reload.h"
#include "game/match/state/match_type.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/scene/audio/music_manager.h"
#include "game/scene/cameras/scene_camera.h"
#include "game/services/ads/ad_gates.h"
#include "game/services/ads/ad_scheduler.h"
#include "game/services/analytics/analytics_facade.h"

namespace quenzo {

QUENZO_REGISTER(SpawnedObjectHolder);

using player_support::Show;

namespace {

// True for a catalogue item when the player owns nothing of its chain.
bool IsForSale(const std::string& tag) {
  return ItemRegistry::IsInCatalogue(tag) && ChainOwnership::LastOwnedInChainOrSpecial(tag).empty();
}

Ref<GameObject> HudRoot(const Ref<PlayerController>& player) {
  return player && player->hud ? player->hud->transform()->root()->gameObject() : nullptr;
}

}  // namespace

void SpawnedObjectHolder::Describe(Schema<SpawnedObjectHolder>& schema) {
  schema.Required("shownWhileActive", &SpawnedObjectHolder::shownWhileActive)
      .Required("playerSpawn", &SpawnedObjectHolder::playerSpawn)
      .Field("shownWhileIdle", &SpawnedObjectHolder::shownWhileIdle)
      .Field("rangeMusic", &SpawnedObjectHolder::rangeMusic)
      .Field("targetPrefabNames", &SpawnedObjectHolder::targetPrefabNames)
      .Field("targetCounts", &SpawnedObjectHolder::targetCounts)
      .Field("targetSpawns", &SpawnedObjectHolder::targetSpawns)
      .Field("spawnInterval", &SpawnedObjectHolder::spawnInterval)
      .Method("End", &SpawnedObjectHolder::End);
}

void SpawnedObjectHolder::Start() {
  instance = this;
  // Each count makes one row of that many empty slots, and a row's index also picks its prefab
  // name. A spawn time of 0 makes every point due at once.
  for (const int count : targetCounts)
    targets.emplace_back(count);
  nextSpawnTime.assign(targetSpawns.size(), 0);
  Show(shownWhileActive, false);
  Show(shownWhileIdle, true);
}

void SpawnedObjectHolder::Begin(const std::string& tag) {
  const ItemRecord* record = ItemRegistry::GetByTag(tag);
  // A second call during a try is ignored, so the cameras and music are not taken over twice.
  if (isActive || !record) return;
  triedItemTag = tag;
  if (IsForSale(tag)) AnalyticsFacade::LogEvent("Weapon Tried", {{"Item", tag}});

  // A fresh record for each try, filled from the item's own clip size and starting ammunition.
  triedAmmo = std::make_shared<WeaponAmmo>();
  triedAmmo->weapon = ItemResources::FindItemPrefabByTag(tag);
  triedAmmo->clipAmmo = triedAmmo->get_Item()->clipSize;
  triedAmmo->reserveAmmo = triedAmmo->get_Item()->startAmmo;

  // Running before the armoury hides, so that whoever hears it hide knows that the player only went to try a weapon.
  SetRunning(true);
  ArmouryVisibility::SetLobbyShown(false);
  // Comes before the cameras are switched off, because on the first try it creates the player,
  // whose own camera and HUD must stay on.
  PlacePlayer();
  SwitchOtherCamerasOff();
  SceneCamera::current = playerController->playerCamera;
  if (MusicManager::instance && rangeMusic) MusicManager::instance->PushMusic(rangeMusic);
  ++tryCount;
  TakeBackKey();
  shown.Raise();
}

void SpawnedObjectHolder::TakeBackKey() {
  if (!isActive) return;
  backHandle = BackButtonStack::get_Instance()->Register(this, &SpawnedObjectHolder::End, "Try-out range");
}

void SpawnedObjectHolder::SetRunning(bool running) {
  isActive = running;
  // Ending a try sets the multiplayer flag to true, whatever it was before.
  MatchType::Current().IsMultiplayer = !running;
  Show(shownWhileActive, running);
  Show(shownWhileIdle, !running);
}

void SpawnedObjectHolder::PlacePlayer() {
  // Only the turn about the vertical axis is taken, so a tilted spawn point does not tilt the
  // player.
  const Quaternion heading = Quaternion::Euler(0, playerSpawn->eulerAngles().y, 0);
  if (!player) {
    player = Instantiate(Resources::Load<GameObject>(PlayerController::kPrefab), playerSpawn->position(), heading);
    playerController = player->GetComponentInChildren<PlayerController>();
    return;
  }
  player->transform()->set_position(playerSpawn->position());
  player->transform()->set_rotation(heading);
  player->SetActive(true);
  playerController->playerCamera->transform()->set_localRotation(Quaternion::identity);
  Show(HudRoot(playerController), true);
  // The last try may have stopped in the middle of a weapon change or a reload. Both are closed
  // here, after the player is active again.
  playerController->heldItem->Equip(0);
  playerController->weaponChange->Finish();
  playerController->reload->running = false;
  if (playerController->hud) playerController->hud->ArrangeForRange();
}

void SpawnedObjectHolder::Update() {
  if (!isActive) return;
  for (size_t i = 0; i < targetSpawns.size(); ++i) {
    if (nextSpawnTime[i] >= Time::time()) continue;
    // The time moves on even if no slot is free, so a point tried at 12 seconds with an interval
    // of 5 is due again after 17.
    nextSpawnTime[i] = Time::time() + spawnInterval;
    // At most one target appears in a frame. Points further on keep their old time and get their
    // turn in the next frames.
    if (SpawnTarget(targetSpawns[i])) return;
  }
}

// Into the first free slot, if there is one.
bool SpawnedObjectHolder::SpawnTarget(const Ref<Transform>& point) {
  // Rows fill in order. With counts of 2 and 1, the first two targets come from row 0, the third
  // from row 1, and a fourth finds no slot until one is free. A row whose prefab does not load is
  // passed over.
  for (size_t row = 0; row < targets.size(); ++row) {
    const auto slot = std::ranges::find_if(targets[row], [](const Ref<GameObject>& target) { return !target; });
    if (slot == targets[row].end()) continue;
    const auto prefab = Resources::Load<GameObject>(At(targetPrefabNames, row));
    if (!prefab) continue;
    *slot = Instantiate(prefab, point->position(), point->rotation());
    return true;
  }
  return false;
}

void SpawnedObjectHolder::RemoveTargets() {
  for (const auto& row : targets) {
    for (const Ref<GameObject>& target : row) {
      if (target) Destroy(target);
    }
  }
  // Makes all points due at once when the next try begins.
  std::ranges::fill(nextSpawnTime, 0);
}

void SpawnedObjectHolder::End() {
  if (!isActive) return;
  Stop(true);
}

// The range stays with the armoury over every scene, but a try does not: when another scene comes, the try ends
// without going back to the armoury, whose screen has gone, and its back key goes with it. Left standing, the key
// would bring the armoury up over whatever screen the player had reached.
void SpawnedObjectHolder::OnLevelWasLoaded(int) {
  if (isActive) Stop(false);
}

void SpawnedObjectHolder::Stop(bool backToArmoury) {
  backHandle.Dispose();
  // Has to come before Camera::main() is asked below, so that the cameras of the screen behind are
  // enabled again by then.
  RestoreOtherCameras();
  if (backToArmoury) OfferAd();
  // Listeners are told while `isActive` is still true.
  hidden.Raise();
  RemoveTargets();
  Show(HudRoot(playerController), false);
  Show(player, false);
  // Comes before the lobby is shown, the reverse of the order in Begin, so the armoury appears
  // when the try is no longer running.
  SetRunning(false);
  if (backToArmoury) ReturnToArmoury();
  SceneCamera::current = Camera::main();
  if (MusicManager::instance && rangeMusic) MusicManager::instance->PopMusic(rangeMusic);
}

void SpawnedObjectHolder::SwitchOtherCamerasOff() {
  const Ref<GameObject> hud = HudRoot(playerController);
  for (const Ref<Camera>& camera : Camera::allCameras()) {
    // Cameras that were off already are not recorded, so RestoreOtherCameras will not switch them
    // on.
    if (!camera || !camera->enabled()) continue;
    const Ref<Transform> place = camera->transform();
    if (place->IsChildOf(transform()) || (player && place->IsChildOf(player->transform()))) continue;
    if (hud && place->IsChildOf(hud->transform())) continue;
    camera->set_enabled(false);
    // The camera's UI events go off with it, so that the hidden screens do not take the player's
    // input.
    if (const Ref<UICamera> events = camera->GetComponent<UICamera>()) events->set_enabled(false);
    camerasOff.push_back(camera);
  }
}

void SpawnedObjectHolder::RestoreOtherCameras() {
  for (const Ref<Camera>& camera : camerasOff) {
    // A camera may have been destroyed with its scene during the try.
    if (!camera) continue;
    camera->set_enabled(true);
    if (const Ref<UICamera> events = camera->GetComponent<UICamera>()) events->set_enabled(true);
  }
  camerasOff.clear();
}

void SpawnedObjectHolder::OfferAd() {
  if (!CountGatedAdRequests::GetBlockReason(tryCount).empty()) return;
  // The callback holds a reference to the range and tests it, as the range may be gone when it
  // runs. The count of tries goes back to 0 only there, so a blocked request leaves it growing.
  AdScheduler::ShowInterstitial([range = Ref<SpawnedObjectHolder>(this)] {
    if (range) range->tryCount = 0;
  });
}

void SpawnedObjectHolder::ReturnToArmoury() {
  // For an item still for sale the armoury opens at the one its chain offers next; otherwise it
  // opens at the item that was tried.
  const std::string tag = IsForSale(triedItemTag) ? ChainOwnership::NextInChainOrGranted(triedItemTag) : triedItemTag;
  if (LobbyHub::Instance) {
    LobbyHub::Instance->get_Choice()->set_Pending({tag, ItemRegistry::GetCategory(tag)});
    LobbyHub::Instance->get_Choice()->set_PendingCategory(ItemRegistry::GetCategory(tag));
  }
  ArmouryVisibility::SetLobbyShown(true);
}

void SpawnedObjectHolder::DestroyRange() {
  // The HUD is found through the player's controller, so it is dealt with before the player is
  // destroyed.
  if (const Ref<GameObject> hud = HudRoot(playerController)) Destroy(hud);
  if (player) Destroy(player);
}

// Acts only when clip and reserve are both empty. With a clip of 30 and a start of 90 the reserve
// becomes 120, and the next Reload leaves 30 and 90, as at the start of a try. Begin must have run
// first.
void SpawnedObjectHolder::Restock() {
  if (triedAmmo->clipAmmo > 0 || triedAmmo->reserveAmmo > 0) return;
  triedAmmo->reserveAmmo = triedAmmo->get_Item()->clipSize + triedAmmo->get_Item()->startAmmo;
}

void SpawnedObjectHolder::Reload() {
  // Limited by the room in the clip and by the reserve: with a clip of 30 holding 12 and a reserve
  // of 10, the smaller of 18 and 10 moves, leaving 22 and 0.
  const int moved = std::min(triedAmmo->get_Item()->clipSize - triedAmmo->clipAmmo, triedAmmo->reserveAmmo);
  triedAmmo->clipAmmo += moved;
  triedAmmo->reserveAmmo -= moved;
  if (playerController) playerController->reload->running = false;
}

// Gives a texture of the item tried last; the tag stays set after the try has ended.
Ref<Texture2D> SpawnedObjectHolder::LoadTriedItemPrefab() const {
  return ItemRegistry::LoadPrefabOfTag(triedItemTag);
}

}  // namespace quenzo
