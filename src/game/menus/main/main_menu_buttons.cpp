/*
 * Handles the taps of the main menu: they open its pages, the armoury, the shop, the profile and
 * the popups, or leave for another scene. A typical handler asks PassesGuards about the states
 * that matter to it, plays the click, and then swaps pages or sets the global match state before
 * MapLoadingScreen::Open. openHub marks the armoury as open over the menu and windowOpening a
 * window on its way; the handlers share both through the guards. The shop and the profile hide the
 * whole root of centralPanel, so their closing counterparts have to bring it back.
 */
#include "engine/base/random.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/connect_scene_names.h"
#include "game/core/definitions/dormant_switches.h"
#include "game/core/definitions/map_groups.h"
#include "game/core/definitions/match_scores.h"
#include "game/core/definitions/offline_play.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/platform/store_info.h"
#include "game/core/util/game_util.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/loading/map_loading_screen.h"
#include "game/items/offers/item_offer_entry.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/localization/localizer.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/state/match_type.h"
#include "game/match/state/mode_flags.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/lobby_widgets.h"
#include "game/menus/info/info_panel.h"
#include "game/menus/main/lobby_scene_object.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/main_menu_side_buttons.h"
#include "game/menus/main/social_reward_popup.h"
#include "game/menus/popups/item_offer_popup.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/profile/profile_window.h"
#include "game/progression/appearance/character_preview.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/premium/premium_account.h"
#include "game/progression/premium/premium_window.h"
#include "game/progression/rewards/reward_box.h"
#include "game/progression/rewards/reward_chest_model.h"
#include "game/scene/audio/click_sound.h"
#include "game/scene/audio/music_manager.h"
#include "game/services/ads/promo_counters.h"
#include "game/services/analytics/analytics_events.h"
#include "game/services/social/social_network_manager.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kOnlineChosenKey[] = "menu.onlineChosen";
constexpr char kProfileVisitKey[] = "menu.profileVisits";
// LoadSceneViaLoadingScreen opens this, so the feature button leads to the friends scene when
// StoreInfo::RemoteSwitch is set.
constexpr const char* kFeatureScene = SceneNames::kFriends;
constexpr char kStatsTotalTerm[] = "menu.statsTotal";
// Captions the best arena-run score that OpenStatsPanel reads from the player prefs, while
// kStatsTotalTerm captions the sum over ProgressKeys::WinsKeys.
constexpr char kStatsCountTerm[] = "menu.statsBest";
constexpr char kItemPreviewPrefix[] = "menus/main/item_preview_";
constexpr float kPreviewDepth = -130;

}  // namespace

// Guards: W no window is opening, H the armoury is not open over the menu, B input is not blocked, O the connecting
// overlay is not shown (it is not part of this build, so O always passes).
bool MainMenuController::PassesGuards(bool w, bool h, bool b, bool) const {
  // A state is looked at only if the caller raises its flag, so the arguments name what may refuse
  // the tap. OpenSideButtons passes (true, false, false, true): a window on its way refuses it, an
  // open armoury or blocked input does not.
  if (w && windowOpening) return false;
  if (h && openHub) return false;
  if (b && IsMenuInputBlocked()) return false;
  return true;
}

// Stays silent when there is no ClickSound instance, so handlers can call it without a test of
// their own.
void MainMenuController::Click() {
  if (ClickSound::instance) ClickSound::instance->PlayClick();
}

// A tag can leave by three doors before the armoury opens: sticker packs go to their own window, a
// menu without LobbyHub::Instance drops the tap, and a tag with an unknown category goes no
// further.
void MainMenuController::OpenItemWindow(const std::string& tag) {
  AnalyticsEvents::LogPairEvent("Menu item window", "Opened", "Item", tag);
  // The sticker packs are no item of the armoury: their own window sells them.
  if (tag == ItemOfferEntry::kStickerPacksTag) {
    Click();
    ShowSkinPopup();
    return;
  }
  if (!LobbyHub::Instance) return;
  int category = ItemCategory::kUnknown;
  try {
    // A tag missing from the registry raises KeyNotFound. The handler logs it, category keeps
    // kUnknown, and the test below ends the call, so the exception does not reach the button that
    // was tapped.
    category = ItemRegistry::GetCategory(tag);
  } catch (const KeyNotFound& error) {
    Log::Error("No category for {}: {}", tag, error.what());
  }
  if (category == ItemCategory::kUnknown) return;
  // The choice applies to the next show of the armoury, so it has to be made before OpenLobbyHub;
  // made afterwards, it would miss this opening.
  LobbyHub::Instance->get_Choice()->ChooseForNextShow({tag, category});
  OpenLobbyHub();
}

void MainMenuController::ShowSkinPopup() {
  const Ref<PopupQueue> queue = PopupQueue::get_Instance();
  if (!queue) return;
  queue->Show(PopupKind::ItemOffer);
  // A purchase in it is then reported as made from the menu; closing it forgets that.
  ItemOfferPopup::OpenedFromMenu = queue->IsCurrent(PopupKind::ItemOffer);
}

void MainMenuController::OpenLobbyHub() {
  if (!PassesGuards(false, true, true, false)) return;
  // The pref is 1 when StartupRoutine opens the armoury by itself, and that opening makes no
  // click. Any other value means a tap, which is heard.
  if (PlayerPrefs::GetInt(PreferenceKeys::get_OpenArmouryPrefKey()) != 1) Click();
  // From here on the H guard refuses, which also keeps a second tap from opening the armoury
  // again. Without an instance openHub stays null and the menu remains usable.
  openHub = LobbyHub::Instance;
  if (!openHub) {
    Log::Warning("There is no armoury to open");
    return;
  }
  RefreshWornDefaults();
  openHub->applyToPlayer = false;
  ArmouryVisibility::SetLobbyShown(true);
  // The way back from the armoury to this menu. The captured reference is tested when the action
  // runs, because the menu may be gone by then.
  openHub->returnAction = [menu = Ref<MainMenuController>(this)] {
    if (menu) menu->OnHubClosed();
  };
}

// Undoes OpenLobbyHub. The steps that need an armoury stand inside the test; the spawned objects
// are destroyed in either case, so a call with openHub already null does just that.
void MainMenuController::OnHubClosed() {
  if (openHub) {
    ArmouryVisibility::SetLobbyShown(false);
    openHub->returnAction = nullptr;
    openHub = nullptr;
    StartCoroutine(ShowLevelBarLaterRoutine());
  }
  if (SpawnedObjectHolder::instance) SpawnedObjectHolder::instance->DestroyRange();
}

// The shop takes the menu's place on the screen. Every refusal returns before the first change, so
// a tap that is turned down leaves the menu exactly as it was.
void MainMenuController::OpenCurrencyShop() {
  if (windowOpening) return;
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (openHub) return Log::Warning("The shop cannot open over the armoury");
  if (!shop) return Log::Warning("There is no shop to open");
  if (shop->get_IsSwitching()) return Log::Warning("The shop is opening or closing");
  const Ref<RewardBox> box = RewardBox::instance;
  if (IsMenuInputBlocked()) return;
  // Subscribed only once the tap has passed every guard, so a refused tap leaves no close handler behind.
  shop->WindowClicked.Add(this, &MainMenuController::OnShopWindowClosed);
  Click();
  // Switching off the root hides everything that shares it, not just the panel. OnShopWindowClosed
  // switches the same two roots on again.
  centralPanel->transform()->root()->gameObject()->SetActive(false);
  if (shopHiddenObject) shopHiddenObject->transform()->root()->gameObject()->SetActive(false);
  shop->SetWindowShown(true);
}

// Runs on the shop's WindowClicked and reverses OpenCurrencyShop. While the shop is still
// switching, it returns before the Remove, so the handler stays subscribed and a later click can
// still close the window.
void MainMenuController::OnShopWindowClosed() {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (openHub) return Log::Warning("The shop cannot close over the armoury");
  if (!shop) return Log::Warning("There is no shop to close");
  if (shop->get_IsSwitching()) return Log::Warning("The shop is opening or closing");
  shop->WindowClicked.Remove(this, &MainMenuController::OnShopWindowClosed);
  shop->SetWindowShown(false);
  if (shopHiddenObject) shopHiddenObject->transform()->root()->gameObject()->SetActive(true);
  centralPanel->transform()->root()->gameObject()->SetActive(true);
  // The shop hid the level bar while it was open; the menu's page comes back with it, as it shows it on every return.
  if ((statsPanel && statsPanel->activeSelf()) || !ArmouryVisibility::IsLobbyShown())
    PlayerExperience::SetLevelBarVisibleIfPresent(true);
}

void MainMenuController::OpenFullPagePanel() {
  mainPage->SetActive(false);
  fullPagePanel.get_Value()->gameObject()->SetActive(true);
}

void MainMenuController::OpenNewsPanel() {
  if (!PassesGuards(true, true, true, true)) return;
  Click();
  newsPanel.get_Value()->gameObject()->SetActive(true);
  centralPanel->SetActive(false);
}

void MainMenuController::RefreshLobbyHint() {
  if (const Ref<LobbyWidgets> widgets = LobbyWidgets::Instance) widgets->RefreshRewardBoxHint();
}

// Leaves the central panel alone, because the settings page hid it when it opened. The chest is
// not turned either, unlike in OpenSideButtons.
void MainMenuController::OpenSideButtonsFromSettings() {
  if (!PassesGuards(false, true, true, false)) return;
  mainPage->SetActive(false);
  sideButtons.get_Value()->Show(true);
}

void MainMenuController::OpenSideButtons() {
  if (!PassesGuards(true, false, false, true)) return;
  Click();
  chestModel->TurnToSideView();
  sideButtons.get_Value()->Show(true);
  centralPanel->SetActive(false);
  RefreshLobbyHint();
}

// The chest begins to turn at once, while the page itself appears a frame later in
// OpenSettingsPageRoutine, which also hides the central panel.
void MainMenuController::OpenSettingsPage() {
  if (!PassesGuards(true, true, true, false)) return;
  Click();
  chestModel->TurnToChestView();
  StartCoroutine(OpenSettingsPageRoutine());
}

// The central panel stays hidden meanwhile: from the controls page the back key leads to the
// settings page, not to the central one.
void MainMenuController::OpenControlsPage() {
  if (!PassesGuards(true, true, true, false)) return;
  Click();
  mainPage->SetActive(false);
  controlsPage->SetActive(true);
}

void MainMenuController::OpenInfoPanel() {
  if (!infoPanel || !PassesGuards(true, true, true, false)) return;
  Click();
  mainPage->SetActive(false);
  infoPanel->gameObject()->SetActive(true);
}

void MainMenuController::OpenProfileWindow() {
  if (!PassesGuards(false, true, true, true)) return;
  Click();
  PlayerPrefs::SetInt(kProfileVisitKey, 0);
  const Ref<ProfileWindow> window = ProfileWindow::get_Instance();
  if (!window) return Log::Warning("There is no profile window to open");
  if (IsMenuInputBlocked()) return;
  Click();
  centralPanel->transform()->root()->gameObject()->SetActive(false);
  // The profile's figure holds the carried weapon that the stage's figure holds.
  if (const Ref<LobbySceneObject> stage = LobbySceneObject::Instance; stage && stage->get_Preview())
    window->set_PreviewItemTag(stage->get_Preview()->get_WeaponTag());
  // The window carries its own way back: the callback runs ReturnFromProfile, which switches on
  // the root hidden above. Without it the menu would stay hidden once the profile closes.
  window->Show({[self = Ref<MainMenuController>(this)] {
    if (self) self->ReturnFromProfile();
  }});
  window->ShowPage(ProfileWindow::kMainPage);
}

// Adds the check that OpenProfileWindow leaves out, a window on its way; the armoury and the
// blocked input are checked in the call.
void MainMenuController::OnProfileButton() {
  if (!PassesGuards(true, false, false, false)) return;
  OpenProfileWindow();
}

void MainMenuController::ReturnFromProfile() {
  centralPanel->transform()->root()->gameObject()->SetActive(true);
}

// Also brings back the chest, which ReturnFromProfile does not touch.
void MainMenuController::ReturnFromWindow() {
  ReturnFromProfile();
  chestModel->gameObject()->SetActive(true);
}

void MainMenuController::OpenSocialRewardWindow() {
  if (!PassesGuards(true, false, false, false) || !PopupQueue::get_Instance()) return;
  socialRewardPanel.get_Value()->Show();
}

void MainMenuController::OpenPremiumWindow() {
  if (!PassesGuards(true, false, false, true)) return;
  PremiumWindow::Open(subwindowParent, "menu");
}

// The panel must be visible through all its parents, so a call made while the shop or the profile
// hides its root does nothing. An empty tab is handed on unchanged.
void MainMenuController::OpenLeaderboards(std::optional<int> tab) {
  if (!centralPanel->activeInHierarchy() || !PassesGuards(true, false, false, true)) return;
  StartCoroutine(OpenLeaderboardsRoutine(tab));
}

void MainMenuController::OpenStatsPanel() {
  if (!StoreInfo::RemoteSwitch) {
    if (const Ref<PopupQueue> queue = PopupQueue::get_Instance()) queue->Show(PopupKind::StorePrompt);
    return;
  }
  // The Records button stands over the open records, and a tap on it there closes them as their window's close does;
  // opening them again would take the button's place in the dock for the records' own.
  if (statsPanel->activeSelf()) return CloseStatsPanel();
  // The guards stand after the closing branch, so blocked input or a window on its way can keep
  // the records from opening but not from closing.
  if (!PassesGuards(true, true, true, false)) return;
  Click();
  openTrainingRewardPending = false;
  StartCoroutine(SetStatsPanelShownRoutine(true));
  chestModel->Freeze();
  // The button is lent to the records panel while that is open. Its parent has to be noted before
  // the move, or CloseStatsPanel would not know where to return it.
  statsContentParent = statsContentButton->transform()->parent();
  statsContentButton->transform()->SetParent(statsPanel->transform(), false);
  // Over the records' dimmer, lit in its own place while the rest of the dock is hidden: the way the records came.
  statsContentButton->transform()->SetAsLastSibling();

  // Adds up the counters stored under ProgressKeys::WinsKeys. If there were three of them holding
  // 4, 0 and 7, the label would show its caption, a colon and 11. A label that is not set is
  // skipped.
  int total = 0;
  for (const char* key : ProgressKeys::WinsKeys)
    total += Storage::GetInt(key);
  if (statsTotalLabel) statsTotalLabel->set_text(Text::Format("{0}: {1}", Localizer::Get(kStatsTotalTerm), total));
  if (statsCountLabel) {
    statsCountLabel->set_text(Text::Format("{0}: {1}", Localizer::Get(kStatsCountTerm),
                                           PlayerPrefs::GetInt(PreferenceKeys::get_BestArenaRunScorePrefKey())));
  }
}

// Undoes OpenStatsPanel: the chest is released and the button goes back to the noted parent. If no
// parent was noted or it is gone, the button stays where it is.
void MainMenuController::CloseStatsPanel() {
  StartCoroutine(ShowLevelBarLaterRoutine());
  StartCoroutine(SetStatsPanelShownRoutine(false));
  chestModel->Unfreeze();
  if (statsContentParent) statsContentButton->transform()->SetParent(statsContentParent, false);
}

// Releases the menu's input and closes the question before acting on the answer. A ticked toggle
// stores 1 under kOnlineChosenKey; an empty one leaves the stored value as it is.
void MainMenuController::OnOnlineButton() {
  DormantSwitches::MainMenuIgnoresInput = false;
  onlinePanel->SetActive(false);
  if (onlineToggle && onlineToggle->value()) PlayerPrefs::SetInt(kOnlineChosenKey, 1);
  if (startOnlineRequested) LoadConnectScene(false);
  if (openOnlineAfterStart) StartOnline();
}

// Closes the question without starting anything. The input switch has to be released here as well,
// or it would outlive the panel.
void MainMenuController::CancelOnline() {
  DormantSwitches::MainMenuIgnoresInput = false;
  onlinePanel->SetActive(false);
}

// Describes the match to come before the loading screen opens. Called with (false, false), as from
// OnSceneButton, it makes no click and sets IsInternetMatch to false. InOfflineArena is cleared
// because OpenArenaAt leaves it true.
void MainMenuController::LoadConnectScene(bool click, bool internet) {
  if (click) Click();
  MatchType::Current().IsMultiplayer = true;
  MatchType::Current().IsInternetMatch = internet;
  MatchType::Current().InOfflineArena = false;
  MusicManager::keepMusicOnNextLoad = true;
  MapLoadingScreen::Open(ConnectSceneNames::kConnect);
}

void MainMenuController::StartOnline() {
  MusicManager::keepMusicOnNextLoad = true;
  if (IsMenuInputBlocked()) return;
  Click();
  if (!startOnlineOnMenuStart) StartCoroutine(HideMenuRoutine());
  LoadConnectScene(false);
}

void MainMenuController::OnConnectButton() {
  if (!PassesGuards(false, true, true, false)) return;
  if (StoreInfo::RemoteSwitch) {
    LoadConnectScene(true);
  } else if (const Ref<PopupQueue> queue = PopupQueue::get_Instance()) {
    Click();
    queue->Show(PopupKind::StorePrompt);
  }
}

// The local network: the connect screen opens on the games found on this network, with a way to host one.
void MainMenuController::OnSceneButton() {
  if (!PassesGuards(false, true, true, false)) return;
  Click();
  PlayerPrefs::SetInt(PreferenceKeys::get_CameFromConnectPrefKey(), 0);
  MatchScores::set_MatchScore(0);
  MatchScores::set_MatchKills(0);
  // Raised before the scene is loaded, so that the connect screen finds it set when it comes up.
  // This way in does not depend on StoreInfo::RemoteSwitch, while OnConnectButton does.
  ConnectScreenController::pendingLocalNetwork = true;
  LoadConnectScene(false, false);
}

// Campaign play is three settings together: not multiplayer, no mode flags, not in the arena.
// OpenArenaAt differs from it in the third. Left unset, they would carry over from the last online
// match.
void MainMenuController::OpenCampaign() {
  MatchType::Current().IsMultiplayer = false;
  ModeFlags::Current().ClearModeFlags();
  MatchType::Current().InOfflineArena = false;
  MatchScores::set_MatchScore(0);
  if (ItemManager::sharedManager) ItemManager::sharedManager->LoadItemsNow();
  MusicManager::keepMusicOnNextLoad = true;
  HideLevelBarForSoloMode();
  MapLoadingScreen::Open(SceneNames::kChooseBox);
}

void MainMenuController::OpenArena() {
  const std::vector<std::string>& arenas = MapGroups::SoloMapSequence();
  MusicManager::keepMusicOnNextLoad = true;
  OpenArenaAt(Random::Range(0, static_cast<int>(arenas.size())));
}

// position is an index into MapGroups::SoloMapSequence and is kept in
// OfflinePlay::SoloMapPosition. With four maps, 0 to 3 are valid; at() throws std::out_of_range
// for anything else, and for any position if the sequence is empty.
void MainMenuController::OpenArenaAt(int position) {
  MatchType::Current().IsMultiplayer = false;
  ModeFlags::Current().ClearModeFlags();
  MatchType::Current().InOfflineArena = true;
  MatchScores::set_MatchScore(0);
  if (ItemManager::sharedManager) ItemManager::sharedManager->LoadItemsNow();
  const std::vector<std::string>& arenas = MapGroups::SoloMapSequence();
  OfflinePlay::SoloMapPosition = position;
  HideLevelBarForSoloMode();
  MapLoadingScreen::Open(arenas.at(position));
}

// The menu's level bar stays over every scene until someone hides it; the campaign's screens and the arena have their
// back button and the health hearts where it stands, and show no level of their own.
void MainMenuController::HideLevelBarForSoloMode() {
  PlayerExperience::SetLevelBarVisibleIfPresent(false);
}

void MainMenuController::StartCampaign() {
  Click();
  OpenCampaign();
}

void MainMenuController::StartArena() {
  Click();
  OpenArena();
}

void MainMenuController::OnCampaignButton() {
  if (!PassesGuards(false, true, true, false)) return;
  StartCampaign();
}

void MainMenuController::OnArenaButton() {
  if (!PassesGuards(false, true, true, false)) return;
  StartArena();
}

// Plays the click itself, because LoadSceneIfOnline and LoadSceneViaLoadingScreen make no sound.
void MainMenuController::OnFeatureButton() {
  if (!PassesGuards(false, true, true, false)) return;
  Click();
  LoadSceneIfOnline();
}

void MainMenuController::StartPendingOnline() {
  if (!PassesGuards(true, true, true, false)) return;
  Click();
  StartOnlineIfOnline();
}

void MainMenuController::OnInvokeButton() {
  if (PassesGuards(false, true, true, false)) InvokeWithClickSound();
}

void MainMenuController::OnClansButton() {
  if (!PassesGuards(false, true, true, false)) return;
  Click();
  if (!StoreInfo::RemoteSwitch) {
    if (const Ref<PopupQueue> queue = PopupQueue::get_Instance()) queue->Show(PopupKind::StorePrompt);
    return;
  }
  MusicManager::keepMusicOnNextLoad = true;
  MapLoadingScreen::Open(SceneNames::kClans);
}

void MainMenuController::LoadSceneViaLoadingScreen() {
  MusicManager::keepMusicOnNextLoad = true;
  MapLoadingScreen::Open(kFeatureScene);
}

// The switch decides between the scene and the store prompt. LoadConnectSceneIfOnline and
// StartOnlineIfOnline keep the same rule for their own targets. With the switch off and no popup
// queue, nothing happens.
void MainMenuController::LoadSceneIfOnline() {
  if (StoreInfo::RemoteSwitch) return LoadSceneViaLoadingScreen();
  if (const Ref<PopupQueue> queue = PopupQueue::get_Instance()) queue->Show(PopupKind::StorePrompt);
}

void MainMenuController::LoadConnectSceneIfOnline() {
  if (StoreInfo::RemoteSwitch) return LoadConnectScene(false);
  if (const Ref<PopupQueue> queue = PopupQueue::get_Instance()) queue->Show(PopupKind::StorePrompt);
}

void MainMenuController::StartOnlineIfOnline() {
  if (StoreInfo::RemoteSwitch) return StartOnline();
  if (const Ref<PopupQueue> queue = PopupQueue::get_Instance()) queue->Show(PopupKind::StorePrompt);
}

// An empty result means that the tap was refused and no page was requested; otherwise the caller
// gets what Application::OpenURL returned. The flag in PromoCounters is set before the request,
// whatever its result.
std::optional<UrlOpening> MainMenuController::OpenExternalPage() {
  if (IsHubOpenOnMenu() || IsMenuInputBlocked()) return std::nullopt;
  PromoCounters::get_Instance().set_OpenedExternalLink(true);
  return Application::OpenURL(GetExternalPageUrl());
}

void MainMenuController::ShowStoreOfferPopup() {
  if (const Ref<PopupQueue> queue = PopupQueue::get_Instance()) queue->Show(PopupKind::StoreOffer);
}

void MainMenuController::ShowRewardBoxPopup() {
  if (const Ref<PopupQueue> queue = PopupQueue::get_Instance()) queue->Show(PopupKind::RewardBox);
}

void MainMenuController::ShowMultiplierPopup() {
  if (const Ref<PopupQueue> queue = PopupQueue::get_Instance()) queue->Show(PopupKind::Multiplier);
}

// A signed-in player's friends list is fetched again at each menu start.
void MainMenuController::GrantSocialPostReward() {
  if (!FacebookManager::IsNotWindowsStore() || !FacebookManager::Instance || !FacebookManager::IsLoggedIn()) return;
  FacebookManager::Instance->RefreshFriends(nullptr, true);
}

// The variant picks the resource: true loads menus/main/item_preview_a, false
// menus/main/item_preview_b. If it cannot be loaded, a warning is logged and nothing is attached.
void MainMenuController::AttachItemPreview(bool variant) {
  const Ref<GameObject> prefab = Resources::Load<GameObject>(std::string(kItemPreviewPrefix) + (variant ? "a" : "b"));
  if (!prefab) return Log::Warning("No item preview to attach");
  const Ref<GameObject> preview = Instantiate(prefab);
  // The preview hangs under the page that is in front: the side page while it is active, otherwise
  // the central panel. Its layer comes from the central panel in both cases.
  const Ref<GameObject> parent = sideButtons.get_IsActive() ? sideButtons.get_Value()->gameObject() : centralPanel;
  preview->transform()->SetParent(parent->transform(), false);
  GameUtil::SetLayerRecursively(preview, centralPanel->layer());
  // Written after the parenting, since these values are relative to the new parent. They replace
  // the place, turn and size that the prefab's own root had.
  preview->transform()->set_localPosition({0, 0, kPreviewDepth});
  preview->transform()->set_localRotation(Quaternion::identity);
  preview->transform()->set_localScale(Vector3::one);
}

// What the armoury would stand on the showcase is the premium window; it is a screen, so it opens among the menu's
// windows. Asked by the idle loop (`automatic`), it comes only once after the player's last period has ended.
bool MainMenuController::AttachShowcaseModel(bool automatic) {
  // An automatic call needs both a pending notice and finished training: pending with training
  // unfinished gives false. A call with automatic false skips this test and goes straight to the
  // window.
  if (automatic && !(PremiumAccount::get_ExpiredNoticePending() && TrainingState::get_IsTrainingFinished())) {
    return false;
  }
  // The pending mark is cleared only once the window has opened, so a failed opening leaves it for
  // the next automatic call.
  if (!PremiumWindow::Open(subwindowParent, "")) return false;
  PremiumAccount::set_ExpiredNoticePending(false);
  return true;
}

// Notes the children that are active before hiding them. A child that was already hidden for
// another reason is not in the list, so RestoreCentralChildren does not show it by mistake.
void MainMenuController::HideCentralChildren() {
  hiddenChildren.clear();
  const Ref<Transform> panel = centralPanel->transform();
  for (int i = 0; i < panel->childCount(); ++i) {
    const Ref<GameObject> child = panel->GetChild(i)->gameObject();
    if (child->activeSelf()) {
      hiddenChildren.push_back(child);
      child->SetActive(false);
    }
  }
}

// With clear false the list is kept and the same children can be shown again later; with true it
// is emptied after use.
void MainMenuController::RestoreCentralChildren(bool clear) {
  for (const Ref<GameObject>& child : hiddenChildren) {
    if (child) child->SetActive(true);
  }
  if (clear) hiddenChildren.clear();
}

}  // namespace quenzo
