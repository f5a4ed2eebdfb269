// What the player answers to the HUD, the armoury, creatures and other devices' small calls.
#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/core/util/game_util.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/registry/item_record.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/match/hud/match_announcer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/modes/duel_controller.h"
#include "game/match/modes/match_timer.h"
#include "game/match/network/network_time_sync.h"
#include "game/match/player/held_item.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/message_feed.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_menus.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_skin.h"
#include "game/match/player/player_support.h"
#include "game/match/player/player_vitals.h"
#include "game/match/player/weapon_change.h"
#include "game/match/state/mode_flags.h"
#include "game/match/weapons/item_effect_timers.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {

using namespace player_support;

namespace {

// Connects the player to the HUD and the lobby through stored lambdas, and turns pickup keys into
// items or timed effects. The HUD's lambdas read the current state whenever they are called, while
// the lobby's pass events on to menus, weapon change, skin and appearance. HandlePickup ignores
// keys until SetPickupHandlers has run, then sends a key to GiveItemByAltKey or ConsumePickup.
// GetAimPoint keeps its last ray and result in fields, so calls close together share one raycast.
constexpr float kAimRange = 300;
constexpr float kAimRefreshSeconds = 0.2f;
constexpr Vector3 kNothingAimedAt(0, -10000, 0);
constexpr float kBeyondTarget = 1.1f;

}  // namespace

// The call arrives on the sender's copy, but the line is written to the feed of the local player,
// who must therefore exist.
void PlayerController::FeedMessageRpc(std::string text) {
  if (Local() && IsCalledByOwner()) Local()->feed->AddFeedLineFromTable(std::move(text), HitKind::Suicide);
}

void PlayerController::AliveAgainRpc() {
  if (!IsCalledByOwner()) return;
  isDead = false;
  tallies.ResetLifeCounters();
}

// A new ray is cast only once aimRefreshCountdown has run out; until then the stored point is
// returned. This method resets the countdown but does not lower it. When the ray struck nothing,
// the answer lies on the stored ray at 1.1 times the distance to the target: a target 50 away
// gives a point 55 along it.
Vector3 PlayerController::GetAimPoint(Vector3 target) {
  const Ref<Transform> view = playerCamera->transform();
  if (aimRefreshCountdown <= 0) {
    aimRefreshCountdown = kAimRefreshSeconds;
    aimRay = Ray(view->position(), view->forward());
    RaycastHit hit;
    aimPoint =
        Physics::Raycast(aimRay, hit, kAimRange, GameUtil::MaskExceptThreeLayers()) ? hit.point : kNothingAimedAt;
  }
  // kNothingAimedAt marks a miss and lies far below the scene, so it must not reach a caller as a
  // point to aim at.
  if (aimPoint != kNothingAimedAt) return aimPoint;
  return aimRay.GetPoint(kBeyondTarget * Vector3::Distance(view->position(), target));
}

void PlayerController::BindHudSources() {
  // The lambdas capture this reference rather than a bare this, which lets them test whether the
  // player still exists and answer 0 if not.
  const Ref<PlayerController> player = this;
  // The HUD can outlive the player.
  hud->healthSource = [player] {
    // While he rides, the mount's armour takes the place of his health, and a value below zero is
    // shown as 0.
    return player ? std::max(player->mounts->mounted ? player->mounts->armour : player->vitals->health, 0.f) : 0;
  };
  hud->armourSource = [player] { return player ? player->vitals->armour.get_Total() : 0; };
  hud->scoreText = [player] {
    return std::to_string(player && player->announcer ? player->announcer->pendingScore : 0);
  };
  // The text is made again only when the whole second shown changes.
  hud->timeLeftText = [whole = 0, text = std::string()]() mutable {
    const float seconds = std::max(SecondsLeftInMatch(), 0.f);
    if (const int now = Mathf::FloorToInt(seconds); text.empty() || now != whole) {
      whole = now;
      text = FormatMinutesSeconds(seconds);
    }
    return text;
  };
}

// Last standing is tested before duel, and other modes use the network clock. A clock that does
// not exist counts as 0 seconds left.
float PlayerController::SecondsLeftInMatch() {
  if (ModeFlags::Current().isLastStanding) return MatchTimer::Instance ? MatchTimer::Instance->timeLeft : 0;
  if (ModeFlags::Current().isDuel) return DuelController::instance ? DuelController::instance->timeLeft : 0;
  return NetworkTimeSync::instance ? static_cast<float>(NetworkTimeSync::instance->timeLeft) : 0;
}

// An item's key is looked up as it comes, rather than in a table of every item's key built as the body sets up.
void PlayerController::SetPickupHandlers() {
  handlesPickups = true;
}

// An item's alternative key gives the body the item; otherwise an effect's tag starts the effect.
void PlayerController::HandlePickup(const std::string& key) {
  if (!handlesPickups || key.empty()) return;
  // Items come first: a key that names both an item and an effect gives the item and starts no
  // effect.
  if (ItemRegistry::GetByAltKey(key)) return GiveItemByAltKey(key);
  const auto& effects = ItemEffectTimers::effectTagList;
  if (std::ranges::any_of(effects, [&](const char* tag) { return key == tag; })) ConsumePickup(key);
}

void PlayerController::ConsumePickup(const std::string& key) {
  // The stored count stops at zero: 3 becomes 2, and 0 stays 0.
  Storage::SetInt(key, std::max(Storage::GetInt(key) - 1, 0));
  ItemEffectTimers::instance->StartWithDefault(key, this);
}

void PlayerController::GiveItemByAltKey(const std::string& altKey) {
  const ItemRecord* record = ItemRegistry::GetByAltKey(altKey);
  if (!record) return;
  // In the training level, or for an item that is only an alternative, he gets the item in hand
  // without its being recorded as owned.
  const bool keeps = !InTrainingStep(TrainingStep::TrainingLevel) && !record->IsAltOnly();
  if (keeps && !ItemRegistry::IsOwned(record->Tag)) ItemRegistry::MarkOwned(record->Tag);
  heldItem->PickUp(ItemResources::FindItemPrefabByTag(record->Tag));
}

// The teardown takes these back.
void PlayerController::BindLobbyCallbacks() {
  // The hub must exist by now. These lambdas hold a bare this, unlike those of the HUD, so they
  // must not be called once the controller is gone.
  LobbyHub& hub = *LobbyHub::Instance;
  hub.returnAction = [this] { menus->ReturnFromShop(); };
  hub.onItemPurchased = [this](const std::string& tag) { NotifyItemCallback(tag); };
  // The name sent is ignored; the weapon is chosen by the index that is current when the event
  // fires, not when it is bound.
  hub.onWeaponEquipped = [this](const std::string&) { weaponChange->ChangeTo(itemManager->currentWeaponIndex); };
  hub.onSkinEquipped = [this](const std::string&) {
    if (!isMultiplayer) skin->WearOfflineSkin();
  };
  hub.onWornItemChanged = [this](int category, const std::string&, const std::string&) { OnWornItemChanged(category); };
  hub.onWornItemRemoved = [this](int category, const std::string&) { OnWornItemChanged(category); };
}

void PlayerController::OnWornItemChanged(int category) {
  if (category == ItemCategory::kHat) appearance->SyncHat();
  if (category == ItemCategory::kArmour) appearance->SyncArmour();
  if (category == ItemCategory::kCape) appearance->SyncCape();
  if (category == ItemCategory::kBoots) appearance->SyncBoots();
  if (category == ItemCategory::kMask) appearance->SyncMask();
  // Armour regeneration and item factors are renewed for every category, even one that has no
  // branch above.
  vitals->armour.RestartRegeneration();
  heldItem->RefreshFactors();
}

}  // namespace quenzo
