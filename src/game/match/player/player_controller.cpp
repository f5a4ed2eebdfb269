#include "game/match/player/player_controller.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/render/screen.h"
#include "engine/scene/layers.h"
#include "game/core/definitions/global_definitions.h"
#include "game/core/definitions/layer_names.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/progression/levels/experience_controller.h"

namespace quenzo {

Ref<PlayerController> PlayerController::Local() {
  return ItemManager::sharedManager ? ItemManager::sharedManager->myPlayerController : nullptr;
}

void PlayerController::PlaySound(const Ref<AudioClip>& clip) {
  if (GlobalDefinitions::SoundEnabled && audioSource) audioSource->PlayOneShot(clip);
}

bool PlayerController::IsCalledByOwner() const {
  return !isMultiplayer || Multiplayer::CurrentMessage().sender.ID == photonView->ownerId();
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

int PlayerController::HitLayerMask() {
  const int passed = LayerMask::GetMask({LayerNames::kSensor, LayerNames::kBarrier, LayerNames::kPlacing});
  return ~(passed | 1 << LayerNames::kIgnoreRaycastLayer | 1 << LayerNames::kOwnBodyLayer);
}

int PlayerController::GetLocalTier() {
  if (const NetworkPlayer player = PhotonNetwork::player()) {
    if (const auto tier = player.customProperties().Find<int>(ConnectScreenController::kTierKey)) return *tier;
  }
  return ExperienceController::Instance ? ExperienceController::Instance->GetTierFromLiveLevel() : 0;
}

std::string PlayerController::FormatMinutesSeconds(float seconds) {
  const int whole = Mathf::FloorToInt(seconds);
  return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

}  // namespace quenzo
