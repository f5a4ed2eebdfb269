#include "game/match/player/player_controller.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/physics/character_controller.h"
#include "engine/render/screen.h"
#include "engine/scene/layers.h"
#include "game/core/definitions/layer_names.h"
#include "game/core/definitions/rules/scoring_rules.h"
#include "game/core/definitions/sound_options.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/registry/item_record.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/grenade_thrower.h"
#include "game/match/player/held_item.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/player_support.h"
#include "game/match/state/mode_flags.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/levels/experience_controller.h"

namespace quenzo {

using namespace player_support;

namespace {

// The effects that an attack or a status plays on the player, for as long as they last.
constexpr char kEffectFolder[] = "match/player_effects/";
constexpr float kEffectSeconds = 2;

}  // namespace

Ref<PlayerController> PlayerController::Local() {
  return ItemManager::sharedManager ? ItemManager::sharedManager->localPlayer : nullptr;
}

void PlayerController::SetLocal(Ref<PlayerController> player) {
  if (ItemManager::sharedManager) ItemManager::sharedManager->localPlayer = std::move(player);
}

void PlayerController::PlaySound(const Ref<AudioClip>& clip) {
  if (SoundOptions::SoundEnabled && audioSource) audioSource->PlayOneShot(clip);
}

bool PlayerController::IsCalledByOwner() const {
  return !isMultiplayer || Multiplayer::CurrentMessage().sender.ID == networkView->ownerId();
}

void PlayerController::SetLayerRecursively(const Ref<GameObject>& root, int layer) {
  if (root) root->SetLayerRecursively(layer);
}

void PlayerController::ForEachChildApply(const Ref<GameObject>& root,
                                         const std::function<void(Ref<Transform>)>& action) {
  if (!root || !action) return;
  action(root->transform());
  for (const Ref<Transform>& child : root->transform()->children()) {
    ForEachChildApply(child->gameObject(), action);
  }
}

int PlayerController::GetScreenLabelFontSize() {
  return Mathf::RoundToInt(0.03f * static_cast<float>(Screen::height()));
}

// The layer table is the content's and does not change while the game runs, so the mask is read from it once.
int PlayerController::HitLayerMask() {
  static const int mask = [] {
    const int passed = LayerMask::GetMask({LayerNames::kSensor, LayerNames::kBarrier, LayerNames::kPlacing});
    return ~(passed | 1 << LayerNames::kIgnoreRaycastLayer | 1 << LayerNames::kOwnBodyLayer);
  }();
  return mask;
}

int PlayerController::GetLocalTier() {
  if (const NetworkPlayer player = RoomNetwork::player()) {
    if (const auto tier = player.customProperties().Find<int>(ConnectScreenController::kTierKey)) return *tier;
  }
  return ExperienceController::Instance ? ExperienceController::Instance->GetTierFromLiveLevel() : 0;
}

std::string PlayerController::FormatMinutesSeconds(float seconds) {
  const int whole = Mathf::FloorToInt(seconds);
  return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

void PlayerController::OnAppSuspendChanged(bool suspended) {
  if (!IsLocalOnline()) return;
  if (!suspended) {
    if (RoomNetwork::inRoom() && std::exchange(leavePenaltyPending, false)) RefundLeavePenalty();
    return;
  }
  thrower->SaveStored();
  const bool hasGrace = sessionScorePenaltyMode || sessionTeamMode || ModeFlags::Current().isCaptureTheFlag ||
                        ModeFlags::Current().isCapturePoints;
  if (!networkLink->record || (hasGrace && totalPlayTime <= ScoringRules::Get().leaveGraceSeconds)) return;
  leavePenaltyPending = networkLink->record->ApplyLeagueChange(true).get_PointsGained() < 0;
}

void PlayerController::DisablePlayer() {
  appearance->DisableMovement();
  if (const Ref<Animation> animation = AnimationOf(heldItem->item)) animation->set_enabled(false);
  Show(heldItem->muzzleFlashHolder, false);
  myTransform->GetComponent<CharacterController>()->set_enabled(false);
  set_enabled(false);
}

void PlayerController::NotifyItemCallback(const std::string& itemKey) {
  HandlePickup(itemKey);
  lastItemCallbackTime = Time::realtimeSinceStartup();
}

void PlayerController::OnItemRecordChanged(const ItemRecord& record) {
  NotifyItemCallback(record.AltKey);
}

void PlayerController::AttachNamedEffect(const std::string& effectName) {
  const auto prefab = Resources::Load<GameObject>(kEffectFolder + effectName);
  if (prefab) Destroy(Instantiate(prefab, myTransform), kEffectSeconds);
}

}  // namespace quenzo
