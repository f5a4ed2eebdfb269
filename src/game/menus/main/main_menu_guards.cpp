/*
 * Answers whether the menu may react to a tap, and runs the small jobs that menu buttons start.
 * The static checks build on one another: a modal window counts as blocked input, and the member
 * check adds the open hub on top. They look up the live controller and the other singletons on
 * each call and treat a missing one as not in the way, so they can be asked while no menu exists.
 * Both login handlers share one path through the loader scene, which on a weak device postpones
 * the step until another scene is up.
 */
#include <fmt/format.h>

#include <charconv>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/social_network.h"
#include "engine/scene/scene_manager.h"
#include "game/core/definitions/dormant_switches.h"
#include "game/core/definitions/loading_scene_names.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/device_class.h"
#include "game/core/platform/platform_helper.h"
#include "game/core/platform/platform_info.h"
#include "game/core/platform/store_edition.h"
#include "game/match/enemies/scene/store_banner.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/friends/friends_window_host.h"
#include "game/progression/levels/experience_controller.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/social/platform_bridge.h"
#include "game/services/social/social_network_manager.h"
#include "game/startup/loader_scene.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kRestorePrefix[] = "restore_";
constexpr uint32_t kStoredNumberMask = 0x5A17C3E9;
constexpr char kAlternativePageUrl[] = "https://example.org/quenzo/android";
constexpr char kLoginSource[] = "menu";

}  // namespace

// The level-up window and the popup queue are each optional here: without its controller, neither
// can report a window.
bool MainMenuController::IsModalShown() {
  const Ref<ExperienceController> levels = ExperienceController::get_Instance();
  const bool levelUp = levels && levels->get_IsLevelUpWindowShown();
  const Ref<PopupQueue> queue = PopupQueue::get_Instance();
  const bool popup = queue && queue->get_HasCurrent();
  return levelUp || popup;
}

// Does not look at the armoury hub, so a caller that cares about it has to ask IsHubOpenOnMenu or
// IsMenuInputFree as well.
bool MainMenuController::IsMenuInputBlocked() {
  if (IsModalShown()) return true;
  // A window that is being laid out unseen is on its way over the menu.
  if (instance && instance->get_WindowOpening()) return true;
  // The social screens' window, with its waiting overlay, stands over the menu.
  if (FriendsWindowHost::Instance && FriendsWindowHost::Instance->IsOpen()) return true;
  return StoreBannerCheck::bannerShowing || DormantSwitches::MainMenuIgnoresInput;
}

bool MainMenuController::IsHubOpenOnMenu() {
  return instance && instance->openHub;
}

bool MainMenuController::IsMenuInputFree() const {
  return !openHub && !IsMenuInputBlocked();
}

// The showcase counts as filled as soon as its anchor has a child, whatever that child is.
bool MainMenuController::HasShowcaseModel() {
  return instance && instance->showcaseAnchor && instance->showcaseAnchor->childCount() > 0;
}

// The active scene has to be the main menu itself, so the answer is false while the loader scene
// is the active one.
bool MainMenuController::IsMenuIdle() {
  if (ArmouryVisibility::IsLobbyShown()) return false;
  if (SceneManager::ActiveSceneName() != SceneNames::kMainMenu) return false;
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (shop && shop->IsWindowOpen()) return false;
  return !SpawnedObjectHolder::IsActive();
}

// True for stored counts up to 2 and false from 3 on; IsPromoLinkEligible holds the promoted link
// back while this is true.
bool MainMenuController::IsStoredCountBelowThree() {
  return Storage::GetInt(ProgressKeys::get_MenuHintRunsKey(), false) < 3;
}

// Runs the callback at once unless the device is weak and the loader scene exists. Otherwise the
// step is parked and runs later, so whatever it captures must outlive the menu. A null callback is
// accepted on the direct path and simply does nothing.
void MainMenuController::LoadSceneThroughLoader(std::function<void()> callback, std::function<void()> alternative) {
  if (!DeviceClass::get_IsWeakDevice() || !SceneManager::Exists(LoadingSceneNames::kLoader)) {
    if (callback) callback();
    return;
  }
  // The loader scene runs the step once the menu has gone, then comes back to the menu. The step that does not lean
  // on the menu's objects is the one to hand over.
  Log::Info("Passing through the loader scene");
  // The step is stored before the load is requested, so that it is already in place when the
  // loader scene starts.
  LoaderScene::pendingCallback = alternative ? std::move(alternative) : std::move(callback);
  SceneManager::LoadSceneAsync(LoadingSceneNames::kLoader);
}

// A signed-in player is signed out; anyone else signs in, through the loader scene on a weak device.
void MainMenuController::OnSocialLoginButton() {
  ClickSound::Play();
  if (SocialNetwork::IsLoggedIn()) {
    SocialNetwork::LogOut();
    return;
  }
  // The step captures nothing from the controller, so it can serve on both paths and no
  // alternative is needed.
  LoadSceneThroughLoader([] { FacebookManager::Login(nullptr, nullptr, kLoginSource); }, nullptr);
}

void MainMenuController::OnMicroblogLoginButton() {
  ClickSound::Play();
  // Signing out needs the bridge object too; with none, the tap falls through to the login path.
  if (PlatformBridge::IsLoggedIn() && PlatformBridge::Instance) {
    PlatformBridge::Logout();
    return;
  }
  LoadSceneThroughLoader(
      [] {
        // The bridge is looked up again here because this may run much later than the tap, in
        // another scene.
        if (PlatformBridge::Instance) PlatformBridge::Instance->Login(nullptr, nullptr, kLoginSource);
      },
      nullptr);
}

void MainMenuController::InvokeWithClickSound() {
  if (ClickSound::instance) ClickSound::instance->PlayClick();
  LoadConnectSceneIfOnline();
}

// Does nothing while the lobby is shown, so a request made then is dropped, not remembered for
// later.
void MainMenuController::SetMenuInputEnabled(bool enabled) {
  if (instance && !ArmouryVisibility::IsLobbyShown() && instance->menuInputBehaviour) {
    instance->menuInputBehaviour->set_enabled(enabled);
  }
}

void MainMenuController::RefreshWornDefaults() {
  // The tutorial's loadout is put right by the armoury itself when it opens in training step 1.
  if (TrainingState::get_IsTrainingFinished() || TrainingState::get_TrainingStep() != TrainingStep::ArmouryVisit)
    return;
}

// Finds the largest number among names such as "restore_4" and "restore_12", here 12, comparing as
// numbers, not as text. Names without the prefix are passed over, and the result is 0 when none
// carries a number.
int MainMenuController::GetHighestNumberSuffix(const std::vector<std::string>& names) {
  int highest = 0;
  for (const std::string& name : names) {
    if (!name.starts_with(kRestorePrefix)) continue;
    // The array size counts the closing zero, hence the minus one: for "restore_12" the cut falls
    // at 0 + 9 - 1 = 8 and leaves "12".
    const std::string_view last =
        std::string_view(name).substr(name.rfind(kRestorePrefix) + std::size(kRestorePrefix) - 1);
    if (last.empty()) continue;
    int value = 0;
    const auto [end, error] = std::from_chars(last.data(), last.data() + last.size(), value);
    // The whole rest must be a number that fits an int: "restore_12a" or one too large throws
    // instead of being skipped.
    if (error != std::errc() || end != last.data() + last.size())
      throw FormatError(fmt::format("not a number: {}", last));
    highest = std::max(highest, value);
  }
  return highest;
}

// A key stored with zero or less counts as no marker, the same as a missing key.
bool MainMenuController::HasRestoreMarker(int n) {
  const std::string key = kRestorePrefix + std::to_string(n);
  return Storage::HasKey(key) && Storage::GetInt(key, false) > 0;
}

// Gives eight upper-case hex digits, padded with zeros; 0 becomes "5A17C3E9" and 1 becomes
// "5A17C3E8". Applying the same mask to the parsed value gives the number back, so changing the
// mask makes strings already written unreadable.
std::string MainMenuController::FormatStoredNumber(int n) {
  return fmt::format("{:08X}", static_cast<uint32_t>(n) ^ kStoredNumberMask);
}

std::string MainMenuController::GetExternalPageUrl() {
  if (PlatformInfo::get_Platform() == PlatformInfo::kAndroid &&
      BuildEdition::get_StoreEdition() == StoreEdition::MainAndroidStore) {
    return kAlternativePageUrl;
  }
  return PlatformHelper::GetPlatformText();
}

// The pages are tested through the whole hierarchy, so a page under a hidden parent does not
// count, while a subwindow is judged by its own active flag alone.
bool MainMenuController::IsAnyWindowShown() const {
  for (const Ref<GameObject>& window : {mainPage, controlsPage, statsPanel, onlinePanel}) {
    if (window && window->activeInHierarchy()) return true;
  }
  // Subwindows made once are kept, inactive, under their parent: only a shown one counts.
  if (!subwindowParent) return false;
  const Ref<Transform> parent = subwindowParent->transform();
  for (int i = 0; i < parent->childCount(); ++i) {
    if (parent->GetChild(i)->gameObject()->activeSelf()) return true;
  }
  return false;
}

}  // namespace quenzo
