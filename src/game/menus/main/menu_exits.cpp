/*
 * Takes the player from the main menu into the game's other scenes. A button's handler first asks
 * the menu's guards, then writes the shared match state that describes the coming session, and
 * last opens the target scene through the loading screen. The buttons for internet play, friends
 * and clans also need StoreInfo::RemoteSwitch and show the store prompt when it is off. The match
 * state is static and outlives a scene, so each route into a match or the campaign sets the flags
 * it depends on instead of relying on what the previous one left.
 */
#include "game/menus/main/menu_exits.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/controls/ui_toggle.h"
#include "game/core/definitions/connect_scene_names.h"
#include "game/core/definitions/dormant_switches.h"
#include "game/core/definitions/loading_scene_names.h"
#include "game/core/definitions/map_groups.h"
#include "game/core/definitions/offline_play.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/device_class.h"
#include "game/core/platform/platform_helper.h"
#include "game/core/platform/platform_info.h"
#include "game/core/platform/store_edition.h"
#include "game/core/platform/store_info.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/loading/map_loading_screen.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/state/match_scores.h"
#include "game/match/state/match_type.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_guards.h"
#include "game/menus/popups/popup_queue.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/rewards/reward_chest_model.h"
#include "game/scene/audio/click_sound.h"
#include "game/scene/audio/music_manager.h"
#include "game/services/ads/promo_counters.h"
#include "game/startup/loader_scene.h"

namespace quenzo {
namespace {

constexpr char kOnlineChosenKey[] = "menu.onlineChosen";
constexpr const char* kFeatureScene = SceneNames::kFriends;

constexpr char kAlternativePageUrl[] = "https://example.org/quenzo/android";

}  // namespace

QUENZO_REGISTER(MenuExits);

void MenuExits::Describe(Schema<MenuExits>& schema) {
  schema.Required("menu", &MenuExits::menu)
      .Required("onlinePanel", &MenuExits::onlinePanel)
      .Field("onlineToggle", &MenuExits::onlineToggle)
      .Method("OnOnlineButton", &MenuExits::OnOnlineButton)
      .Method("CancelOnline", &MenuExits::CancelOnline);
}

void MenuExits::OnOnlineButton() {
  DormantSwitches::MainMenuIgnoresInput = false;
  onlinePanel->SetActive(false);
  // Only a ticked toggle is stored. Leaving it unticked writes nothing, so a 1 stored earlier
  // stays.
  if (onlineToggle && onlineToggle->value()) PlayerPrefs::SetInt(kOnlineChosenKey, 1);
  if (startOnlineRequested) LoadConnectScene(false);
  if (openOnlineAfterStart) StartOnline();
}

// Closes the panel and gives the menu its input back, as OnOnlineButton does, but stores no choice
// and starts nothing.
void MenuExits::CancelOnline() {
  DormantSwitches::MainMenuIgnoresInput = false;
  onlinePanel->SetActive(false);
}

// Callers that have already played the click pass false for it, so that it is not heard twice. The
// internet flag is false only for the local network route in OnSceneButton. InOfflineArena is
// cleared because an earlier arena session leaves it true.
void MenuExits::LoadConnectScene(bool click, bool internet) {
  if (click) MainMenuController::Click();
  MatchType::Current().IsMultiplayer = true;
  MatchType::Current().IsInternetMatch = internet;
  MatchType::Current().InOfflineArena = false;
  MusicManager::keepMusicOnNextLoad = true;
  MapLoadingScreen::Open(ConnectSceneNames::kConnect);
}

void MenuExits::StartOnline() {
  MusicManager::keepMusicOnNextLoad = true;
  if (MenuGuards::IsMenuInputBlocked()) return;
  MainMenuController::Click();
  // The routine waits a frame before it hides anything, so LoadConnectScene below runs first. When
  // online play restarts by itself with the menu, the hiding is left out.
  if (!startOnlineOnMenuStart) StartCoroutine(HideMenuRoutine());
  LoadConnectScene(false);
}

void MenuExits::OnConnectButton() {
  if (!menu->PassesGuards(false, true, true, false)) return;
  if (StoreInfo::RemoteSwitch) {
    // Passes true because no click has been played on this path yet; the prompt's path below plays
    // its own.
    LoadConnectScene(true);
  } else if (const Ref<PopupQueue> queue = PopupQueue::get_Instance()) {
    MainMenuController::Click();
    queue->Show(PopupKind::StorePrompt);
  }
}

// The local network: the connect screen opens on the games found on this network, with a way to host one.
void MenuExits::OnSceneButton() {
  if (!menu->PassesGuards(false, true, true, false)) return;
  MainMenuController::Click();
  PlayerPrefs::SetInt(PreferenceKeys::get_CameFromConnectPrefKey(), 0);
  MatchScores::Current().set_MatchScore(0);
  MatchScores::Current().set_MatchKills(0);
  // Set before the load so that it is already in place when the connect screen starts. The score
  // and kills are reset for the same reason.
  ConnectScreenController::pendingLocalNetwork = true;
  LoadConnectScene(false, false);
}

// Has no guards and no click of its own; OnCampaignButton and StartCampaign add those. Both flags
// are cleared, since the campaign is neither multiplayer nor the arena, and an old match mode is
// dropped with them.
void MenuExits::OpenCampaign() {
  MatchType::Current().IsMultiplayer = false;
  MatchModeState::ClearMatchMode();
  MatchType::Current().InOfflineArena = false;
  MatchScores::Current().set_MatchScore(0);
  if (ItemManager::sharedManager) ItemManager::sharedManager->LoadItemsNow();
  MusicManager::keepMusicOnNextLoad = true;
  HideLevelBarForSoloMode();
  MapLoadingScreen::Open(SceneNames::kChooseBox);
}

void MenuExits::OpenArena() {
  const std::vector<std::string>& arenas = MapGroups::SoloMapSequence();
  MusicManager::keepMusicOnNextLoad = true;
  // Picks a random place in the solo map order and leaves the rest to OpenArenaAt. The music flag
  // is set here and not there, so a direct call of OpenArenaAt leaves that flag as it was.
  OpenArenaAt(Random::Range(0, static_cast<int>(arenas.size())));
}

// The position is a zero-based index into MapGroups::SoloMapSequence: with five maps, 0 to 4 are
// valid. Anything outside makes at() throw std::out_of_range, after the match state has already
// been written.
void MenuExits::OpenArenaAt(int position) {
  MatchType::Current().IsMultiplayer = false;
  MatchModeState::ClearMatchMode();
  MatchType::Current().InOfflineArena = true;
  MatchScores::Current().set_MatchScore(0);
  if (ItemManager::sharedManager) ItemManager::sharedManager->LoadItemsNow();
  const std::vector<std::string>& arenas = MapGroups::SoloMapSequence();
  OfflinePlay::SoloMapPosition = position;
  HideLevelBarForSoloMode();
  MapLoadingScreen::Open(arenas.at(position));
}

// The menu's level bar stays over every scene until someone hides it; the campaign's screens and the arena have their
// back button and the health hearts where it stands, and show no level of their own.
void MenuExits::HideLevelBarForSoloMode() {
  PlayerExperience::SetLevelBarVisibleIfPresent(false);
}

void MenuExits::StartCampaign() {
  MainMenuController::Click();
  OpenCampaign();
}

void MenuExits::StartArena() {
  MainMenuController::Click();
  OpenArena();
}

void MenuExits::OnCampaignButton() {
  if (!menu->PassesGuards(false, true, true, false)) return;
  StartCampaign();
}

void MenuExits::OnArenaButton() {
  if (!menu->PassesGuards(false, true, true, false)) return;
  StartArena();
}

void MenuExits::OnFeatureButton() {
  if (!menu->PassesGuards(false, true, true, false)) return;
  MainMenuController::Click();
  LoadSceneIfOnline();
}

// Differs from the button handlers in passing true as the first guard argument. StartOnline then
// asks IsMenuInputBlocked once more before it loads.
void MenuExits::StartPendingOnline() {
  if (!menu->PassesGuards(true, true, true, false)) return;
  MainMenuController::Click();
  StartOnlineIfOnline();
}

void MenuExits::OnInvokeButton() {
  if (menu->PassesGuards(false, true, true, false)) InvokeWithClickSound();
}

void MenuExits::OnClansButton() {
  if (!menu->PassesGuards(false, true, true, false)) return;
  MainMenuController::Click();
  // The click has been played by now, so it is heard whether the clans' screen opens or the prompt
  // is shown. Without a popup queue the tap ends here.
  if (!StoreInfo::RemoteSwitch) {
    if (const Ref<PopupQueue> queue = PopupQueue::get_Instance()) queue->Show(PopupKind::StorePrompt);
    return;
  }
  MusicManager::keepMusicOnNextLoad = true;
  MapLoadingScreen::Open(SceneNames::kClans);
}

void MenuExits::LoadSceneViaLoadingScreen() {
  MusicManager::keepMusicOnNextLoad = true;
  MapLoadingScreen::Open(kFeatureScene);
}

void MenuExits::LoadSceneIfOnline() {
  if (StoreInfo::RemoteSwitch) return LoadSceneViaLoadingScreen();
  if (const Ref<PopupQueue> queue = PopupQueue::get_Instance()) queue->Show(PopupKind::StorePrompt);
}

// Reached from InvokeWithClickSound, which has played the sound already, hence the false for the
// click.
void MenuExits::LoadConnectSceneIfOnline() {
  if (StoreInfo::RemoteSwitch) return LoadConnectScene(false);
  if (const Ref<PopupQueue> queue = PopupQueue::get_Instance()) queue->Show(PopupKind::StorePrompt);
}

void MenuExits::StartOnlineIfOnline() {
  if (StoreInfo::RemoteSwitch) return StartOnline();
  if (const Ref<PopupQueue> queue = PopupQueue::get_Instance()) queue->Show(PopupKind::StorePrompt);
}

std::optional<UrlOpening> MenuExits::OpenExternalPage() {
  // An empty result means that no attempt was made, which callers can tell apart from the outcome
  // of an attempted opening.
  if (MenuGuards::IsHubOpenOnMenu() || MenuGuards::IsMenuInputBlocked()) return std::nullopt;
  PromoCounters::get_Instance().set_OpenedExternalLink(true);
  return Application::OpenURL(GetExternalPageUrl());
}

// On a device that is not weak, or in a build without the loader scene, the callback runs at once
// and the alternative is ignored. Otherwise one of the two is stored for the loader, the
// alternative first if there is one. The callback may then run after the menu's objects are gone,
// so it must not count on them.
void MenuExits::LoadSceneThroughLoader(std::function<void()> callback, std::function<void()> alternative) {
  if (!DeviceClass::get_IsWeakDevice() || !SceneManager::Exists(LoadingSceneNames::kLoader)) {
    if (callback) callback();
    return;
  }
  // The loader scene runs the step once the menu has gone, then comes back to the menu. The step that does not lean
  // on the menu's objects is the one to hand over.
  Log::Info("Passing through the loader scene");
  LoaderScene::pendingCallback = alternative ? std::move(alternative) : std::move(callback);
  SceneManager::LoadSceneAsync(LoadingSceneNames::kLoader);
}

void MenuExits::InvokeWithClickSound() {
  if (ClickSound::instance) ClickSound::instance->PlayClick();
  LoadConnectSceneIfOnline();
}

std::string MenuExits::GetExternalPageUrl() {
  // Both conditions must hold: another Android store edition, like any other platform, gets the
  // platform helper's text instead.
  if (PlatformInfo::get_Platform() == PlatformInfo::kAndroid &&
      BuildEdition::get_StoreEdition() == StoreEdition::MainAndroidStore) {
    return kAlternativePageUrl;
  }
  return PlatformHelper::GetPlatformText();
}

Routine MenuExits::HideMenuRoutine() {
  co_await NextFrame();
  menu->chestModel->gameObject()->SetActive(false);
  // Switches off the root above the central panel, and with it everything under that root, not
  // just the panel.
  if (menu->centralPanel) menu->centralPanel->transform()->root()->gameObject()->SetActive(false);
}

}  // namespace quenzo
