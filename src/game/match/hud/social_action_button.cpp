/*
 * Handles a tap on a social button of the match: once the level-up and lobby checks pass, it
 * clicks and then either logs an analytics event or has the platform bridge sign the player in and
 * post. The serialised reportLaunch fixes which of the two a button does. On the Windows Store the
 * object switches itself off in Start.
 */
#include "game/match/hud/social_action_button.h"

#include "engine/base/log.h"
#include "game/core/platform/platform_info.h"
#include "game/items/inventory/item_manager.h"
#include "game/localization/localizer.h"
#include "game/match/network/match_network_player.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/progression/levels/experience_controller.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/social/platform_bridge.h"
#include "game/services/social/social_network_manager.h"

namespace quenzo {

QUENZO_REGISTER(SocialActionButton);

void SocialActionButton::Describe(Schema<SocialActionButton>& schema) {
  schema.Field("reportLaunch", &SocialActionButton::reportLaunch);
}

void SocialActionButton::Start() {
  if (PlatformInfo::get_Platform() == PlatformInfo::kWindowsStore) gameObject()->SetActive(false);
}

void SocialActionButton::OnClick() {
  const Ref<ExperienceController> levels = ExperienceController::get_Instance();
  if (levels && (levels->get_IsLevelUpWindowShown() || levels->get_IsBusy())) return;
  if (ArmouryVisibility::IsLobbyShown()) return;
  Log::Info("The social button {} is pressed", gameObject()->name());
  ClickSound::Play();
  const Ref<MatchNetworkPlayer> own =
      ItemManager::sharedManager ? ItemManager::sharedManager->myNetworkPlayer : nullptr;
  // The click has sounded by now, but nothing is logged or posted unless the item manager holds
  // the player's own network player.
  if (!own) return;
  if (reportLaunch) {
    Log::Info("The launch is reported");
    FacebookManager::LogAppEvent(kLaunchEvent);
  } else if (const Ref<PlatformBridge> bridge = PlatformBridge::Instance) {
    bridge->LoginAndPost(Localizer::Get(kPostText), nullptr);
  }
}

}  // namespace quenzo
