/*
 * Answers whether the menu may act at the moment, by combining the state of popups, windows, the
 * armoury, the shop and the active scene. IsModalShown is the narrowest question, and
 * IsMenuInputBlocked builds on it with the windows and switches that also stop input. IsMenuIdle
 * is a separate test and does not include either of them. The singletons asked here may be absent,
 * and an absent one counts as not standing in the way.
 */
#include "game/menus/main/menu_guards.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/scene/scene_manager.h"
#include "game/core/definitions/dormant_switches.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/scene_names.h"
#include "game/match/enemies/scene/store_banner.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/friends/friends_window_host.h"
#include "game/progression/levels/experience_controller.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr uint32_t kStoredNumberMask = 0x5A17C3E9;

}  // namespace
bool MenuGuards::IsModalShown() {
  const Ref<ExperienceController> levels = ExperienceController::get_Instance();
  const bool levelUp = levels && levels->get_IsLevelUpWindowShown();
  const Ref<PopupQueue> queue = PopupQueue::get_Instance();
  const bool popup = queue && queue->get_HasCurrent();
  return levelUp || popup;
}

bool MenuGuards::IsMenuInputBlocked() {
  if (IsModalShown()) return true;
  // A window that is being laid out unseen is on its way over the menu.
  if (MainMenuController::instance && MainMenuController::instance->get_WindowOpening()) return true;
  // The social screens' window, with its waiting overlay, stands over the menu.
  if (FriendsWindowHost::Instance && FriendsWindowHost::Instance->IsOpen()) return true;
  // DormantSwitches::MainMenuIgnoresInput is a shared switch that stays on until someone clears
  // it, as both ways out of the online panel do.
  return StoreBannerCheck::bannerShowing || DormantSwitches::MainMenuIgnoresInput;
}

bool MenuGuards::IsHubOpenOnMenu() {
  return MainMenuController::instance && MainMenuController::instance->openHub;
}

bool MenuGuards::IsMenuIdle() {
  if (ArmouryVisibility::IsLobbyShown()) return false;
  // The other singletons can outlive the menu's scene, so the scene's name is checked as well.
  if (SceneManager::ActiveSceneName() != SceneNames::kMainMenu) return false;
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (shop && shop->IsWindowOpen()) return false;
  return !SpawnedObjectHolder::IsActive();
}

bool MenuGuards::IsStoredCountBelowThree() {
  // Stored values 0, 1 and 2 answer true; 3 and above answer false.
  return Storage::GetInt(ProgressKeys::get_MenuHintRunsKey(), false) < 3;
}

void MenuGuards::SetMenuInputEnabled(bool enabled) {
  // While the armoury lobby is shown the request is dropped, not remembered, so a caller has to
  // ask again after it closes.
  if (MainMenuController::instance && !ArmouryVisibility::IsLobbyShown() &&
      MainMenuController::instance->menuInputBehaviour) {
    MainMenuController::instance->menuInputBehaviour->set_enabled(enabled);
  }
}

void MenuGuards::RefreshWornDefaults() {
  // The tutorial's loadout is put right by the armoury itself when it opens in training step 1.
  if (TrainingState::get_IsTrainingFinished() || TrainingState::get_TrainingStep() != TrainingStep::ArmouryVisit)
    return;
}

std::string MenuGuards::FormatStoredNumber(int n) {
  // The cast makes negative numbers well defined, and the padding gives eight upper-case hex
  // digits for any input: 0 becomes 5A17C3E9 and -1 becomes A5E83C16.
  return fmt::format("{:08X}", static_cast<uint32_t>(n) ^ kStoredNumberMask);
}

}  // namespace quenzo
