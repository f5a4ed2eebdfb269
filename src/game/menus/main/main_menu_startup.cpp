#include <fmt/format.h>

#include <cmath>

#include "engine/base/date_time.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/base/time_span.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/device/settings.h"
#include "engine/render/display.h"
#include "engine/scene/game_time.h"
#include "engine/scene/layers.h"
#include "engine/scene/lifetime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_texture.h"
#include "game/core/components/button_handler.h"
#include "game/core/definitions/connect_scene_names.h"
#include "game/core/definitions/dormant_switches.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/diagnostics/device_log.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/platform_info.h"
#include "game/core/text/word_filter.h"
#include "game/core/util/game_util.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/ownership_refresh.h"
#include "game/items/offers/item_offer_entry.h"
#include "game/items/pets/record_sync.h"
#include "game/localization/localizer.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/matchmaking/promo_rules.h"
#include "game/match/setup/resource_preloader.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/item_card_grid.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/main_menu_side_buttons.h"
#include "game/menus/main/main_menu_startup_waits.h"
#include "game/menus/main/menu_badges.h"
#include "game/menus/main/social_reward_popup.h"
#include "game/menus/news/news_panel.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/popups/popup_window.h"
#include "game/menus/popups/promo_banner.h"
#include "game/menus/settings/rating_dialog.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/shop/purchase_controller.h"
#include "game/menus/widgets/unlock_kinds.h"
#include "game/online/clans/clan_invites_panel.h"
#include "game/online/config/remote_config.h"
#include "game/online/friends/friends_window_host.h"
#include "game/online/leaderboards/leaderboards_controller.h"
#include "game/online/leaderboards/leaderboards_window.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_downloads.h"
#include "game/online/services/online_services.h"
#include "game/progression/daily/quest_window.h"
#include "game/progression/daily/tracked_quest.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/quests/quest_progress_sync.h"
#include "game/progression/rewards/reward_chest_model.h"
#include "game/progression/skins/skins_sync.h"
#include "game/services/achievements/achievements_service.h"
#include "game/services/ads/ad_scheduler.h"
#include "game/services/ads/promo_counters.h"
#include "game/services/analytics/analytics_events.h"
#include "game/services/social/platform_bridge.h"
#include "game/services/social/social_network_manager.h"
#include "game/startup/app_store_info.h"
#include "game/startup/busy_overlay.h"
#include "game/startup/training_state.h"
#include "game/storage/cloud/progress_memento_sync.h"
#include "game/storage/records/saved_lists.h"
#include "game/storage/storage.h"
#include "game/storage/timed_item_service.h"

namespace quenzo {
namespace {

constexpr char kBannerPlacement[] = "main menu";
constexpr char kEventCaptionTerm[] = "menu.eventEnds";
constexpr char kAccountReplacedTerm[] = "online.accountReplaced";
constexpr char kMenuModelLayer[] = "UI";
constexpr char kShowcasePrefix[] = "menus/main/showcase_";
constexpr char kFirstSeenNumberKey[] = "menu.firstSeenSlot";
constexpr char kFirstSeenUnset[] = "none";
constexpr char kRewardSource[] = "menu";
// The application identifier of the realtime service for a player who has played for a day, in place of the one
// for newcomers; settings, so that they can be changed without a build.
constexpr char kAppIdSetting[] = "rooms.appId";
constexpr char kReturningPlayerAppIdSetting[] = "rooms.secondAppId";
// The start-up cover is still: its picture, drawn once, stands until the cover goes, redrawn this often at most.
constexpr float kCoverPictureSeconds = 0.25f;
constexpr int kLevelBarFrames = 8;

constexpr char kArenaTerm[] = "menu.arena";
constexpr char kArenaLockedTerm[] = "menu.arena.locked";

void SetEnabled(const Ref<GameObject>& button, bool enabled) {
  if (!button) return;
  if (const Ref<UIButton> look = button->GetComponent<UIButton>()) look->set_isEnabled(enabled);
  if (const Ref<ButtonHandler> handler = button->GetComponent<ButtonHandler>()) handler->isEnabled = enabled;
}

}  // namespace

void MainMenuController::WireButton(const Ref<GameObject>& button, void (MainMenuController::*handler)()) {
  if (!button) return;
  if (const Ref<ButtonHandler> clicks = button->GetComponent<ButtonHandler>()) clicks->Clicked.Add(this, handler);
}

// The one table of which handler each button of the central page calls.
void MainMenuController::WireButtons() {
  WireButton(onlineButton, &MainMenuController::OnConnectButton);
  WireButton(armouryButton, &MainMenuController::OpenLobbyHub);
  if (AppStoreInfo::get_IsStandardStore()) {
    WireButton(storeButton, &MainMenuController::OnShopButton);
  } else if (storeButton) {
    storeButton->SetActive(false);
  }
  WireButton(campaignButton, &MainMenuController::OnCampaignButton);
  WireButton(settingsButton, &MainMenuController::OpenSettingsPage);
  WireButton(lanButton, &MainMenuController::OnSceneButton);
}

void MainMenuController::WireTrainingButton() {
  if (!trainingButton) return;
  WireButton(trainingButton, &MainMenuController::OnArenaButton);
  const bool open = TrainingState::get_IsTrainingFinished();
  SetEnabled(trainingButton, open);
  // While it is shut, the button says when it opens: with the level-up that ends the first matches.
  const Ref<Transform> caption = trainingButton->transform()->Find("Label");
  const Ref<UILabel> label = caption ? caption->GetComponent<UILabel>() : nullptr;
  if (!label) return;
  std::string text = Localizer::Get(kArenaTerm);
  if (!open) {
    const int level = PlayerExperience::Instance ? PlayerExperience::Instance->get_CurrentLevel() : 1;
    text += "\n" + fmt::format(fmt::runtime(Localizer::Get(kArenaLockedTerm)), level + 1);
  }
  label->set_text(text);
}

// A screen that is not in this build leaves its button disabled; it enables itself once the screen is there.
void MainMenuController::RefreshScreenButtons() {
  SetEnabled(onlineButton, SceneManager::Exists(ConnectSceneNames::kConnect));
  SetEnabled(lanButton, SceneManager::Exists(ConnectSceneNames::kConnect));
  SetEnabled(campaignButton, SceneManager::Exists(SceneNames::kChooseBox));
  SetEnabled(armouryButton, static_cast<bool>(LobbyHub::Instance));
  SetEnabled(friendsButton, SceneManager::Exists(SceneNames::kFriends));
  SetEnabled(profileButton, static_cast<bool>(ProfileWindow::get_Instance()));
  SetEnabled(leaderboardsButton, static_cast<bool>(LeaderboardsController::get_Instance()));
  if (questsButton) SetEnabled(questsButton->gameObject(), static_cast<bool>(QuestWindowHost::get_Instance()));
  if (clansButton) SetEnabled(clansButton->gameObject(), SceneManager::Exists(SceneNames::kClans));
  if (disabledButtonCover && lanButton) {
    const Ref<UIButton> look = lanButton->GetComponent<UIButton>();
    disabledButtonCover->SetActive(look && !look->isEnabled());
  }
}

void MainMenuController::BindPopupQueue() {
  // The queue finds its caller, the menu, through `instance`.
}

void MainMenuController::GrantPendingAdReward() {
  // A video whose show was cut short by the end of the game still pays.
  if (Storage::GetInt(AdScheduler::kPendingRewardKey) > 0) AdScheduler::GrantReward();
}

void MainMenuController::LoadEventCaption() {
  eventCaption = Localizer::Get(kEventCaptionTerm);
}

void MainMenuController::OnLanguageChanged() {
  LoadEventCaption();
}

void MainMenuController::OnRewardOfferChanged(bool) {
  MenuBadgeCarousel::RefreshAll();
}

void MainMenuController::OnUnlocksChanged() {
  MenuBadgeCarousel::RefreshAll();
}

// A sale that begins or ends, or new discounts: the event panel and the badge row follow.
void MainMenuController::OnRemoteConfigUpdated() {
  RefreshFeatureTimerLabel();
  SetEventPanelShown(RemoteConfig::Instance && RemoteConfig::Instance->get_IsMultiplierActive());
  MenuBadgeCarousel::RefreshAll();
}

void MainMenuController::OnStoreChanged() {
  RefreshOfferButton(false);
}

// A sign-in from the reward popup has earned its reward: the popup has done its job, and the badges follow.
void MainMenuController::OnSocialLoginFinished(bool succeeded) {
  if (succeeded && socialRewardPanel.get_IsActive()) socialRewardPanel.get_Value()->Close();
  MenuBadgeCarousel::RefreshAll();
}

Routine MainMenuController::StartupRoutine() {
  // Step 1.
  if (startupBusy) {
    Display::LimitPictures(kCoverPictureSeconds);
    coverHoldsPictures = true;
    StartCoroutine(&MainMenuController::HoldCoverPictureRoutine);
  }
  DeviceLog::DisableUnlessForced();
  RefreshEventBillboard();
  MatchModeState::matchPlayed = false;
  if (Storage::HasKey(ProgressKeys::get_TutorialFinishedKey())) AnalyticsEvents::LogOnce(kTutorialBehindEvent);
  const std::string nickname = ProfileWindow::GetNickname();
  std::string filtered = WordFilter::Filter(nickname);
  if (Text::Trim(filtered).empty()) filtered = ProfileWindow::GetDefaultNickname();
  if (filtered != nickname) PlayerPrefs::SetString(ProfileWindow::kNicknameKey, filtered);
  Storage::SetInt(ProgressKeys::get_MenuHintRunsKey(), 3, false);
  SocialRewardPopup::LoginFinished.Add(this, &MainMenuController::OnSocialLoginFinished);
  FacebookManager::RewardOfferChanged.Add(this, &MainMenuController::OnRewardOfferChanged);
  UnlockKinds::Changed.Add(this, &MainMenuController::OnUnlocksChanged);
  // A sign-in finished after the loader's scene change earns its reward here.
  PlatformBridge::GrantLoginReward(kRewardSource);
  FacebookManager::GrantLoginReward(kRewardSource);
  GrantSocialPostReward();
  // The clan invitations waiting for the player, for the clans button's badge; the friends poll asks again.
  if (OnlineServices::Instance && !OnlineServices::Instance->AccountId.empty())
    ClanInvitesPanel::Refresh(OnlineServices::Instance->AccountId);
  OwnershipRefresh::RefreshPlayerLevel();
  PlayerPrefs::SetInt(PromoCounters::kMenuVisitPrefKey, PlayerPrefs::GetInt(PromoCounters::kMenuVisitPrefKey) + 1);
  if (profileTimerLabel) profileTimerLabel->gameObject()->SetActive(true);
  BindPopupQueue();
  if (debugObject) debugObject->SetActive(false);
  offerButton->SetActive(false);
  RefreshPromoLink(std::nullopt);
  eventPanel->SetActive(false);
  ControlsLayoutWindow::Awake();
  lastInteractionTime = Time::realtimeSinceStartup();
  DormantSwitches::MainMenuIgnoresInput = false;
  centralPanel->SetActive(true);
  if (mainPage) mainPage->SetActive(false);
  if (newsPanel.get_IsActive()) newsPanel.get_Value()->gameObject()->SetActive(false);
  if (sideButtons.get_IsActive()) sideButtons.get_Value()->Show(false);
  if (controlsPage) controlsPage->SetActive(false);
  instance = this;

  WireButtons();
  GrantPendingAdReward();
  if (PlayerPrefs::GetInt(PreferenceKeys::get_OpenArmouryPrefKey()) == 1) {
    OpenLobbyHub();
    PlayerPrefs::SetInt(PreferenceKeys::get_OpenArmouryPrefKey(), 0);
    PlayerPrefs::Save();
  }
  WireTrainingButton();
  // The quests button opens its window itself (QuestButton).
  WireButton(friendsButton, &MainMenuController::OnFeatureButton);
  if (clansButton) clansButton->Clicked.Add(this, &MainMenuController::OnClansButton);
  WireButton(leaderboardsButton, &MainMenuController::OnLeaderboardsButton);
  WireButton(profileButton, &MainMenuController::OnProfileButton);
  WireButton(statsContentButton, &MainMenuController::OpenStatsPanel);
  WireButton(newsButton, &MainMenuController::OpenNewsPanel);
  RefreshScreenButtons();

  // On the first visit the scene's shop may not have started yet, and so is not the instance.
  Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (!shop) shop = FindObjectOfType<CurrencyShop>();
  if (shop) {
    DontDestroyOnLoad(shop->transform()->root()->gameObject());
  } else {
    Log::Warning("The menu finds no currency shop");
  }
  if (openTrainingRewardPending) OpenStatsPanel();
  co_await WaitForSeconds(kStartupWait);

  // Step 2: a tapped item card opens the armoury at its item.
  ItemOfferPress::OfferClicked.Add(this, &MainMenuController::OpenItemWindow);
  co_await WaitForSeconds(kStartupWait);

  // Step 3.
  if (startOnlineOnMenuStart) {
    StartPendingOnline();
    co_await NextFrame();
  }
  startupBusy = false;
  startupCover->SetActive(false);
  // The menu's own picture follows in this frame.
  if (std::exchange(coverHoldsPictures, false)) Display::LimitPictures(0);
  // The weapons that start-up left unread, for the armoury and the offers, a few milliseconds a frame.
  if (ItemManager::sharedManager) ItemManager::sharedManager->LoadRemainingPrefabsBehind();
  // And what every match keeps loaded, and the armoury's cards.
  ResourcePreloader::LoadBehind();
  if (LobbyHub::Instance) LobbyHub::Instance->get_CardGrid()->MakeCardsBehind();
  BusyOverlay::Show(false);
  Log::Info("The main menu is ready");
  // The saved-record syncs, then the platform's sign-in, once a run.
  ProgressMementoSync::get_Host()->Sync();
  SkinsSync::get_Instance().Sync();
  QuestProgressSync::get_Instance().Sync();
  RecordSync::Sync();
  co_await PlatformSignInStep();

  // Step 4.
  if (layeredRoot) GameUtil::SetLayerRecursively(layeredRoot, LayerMask::NameToLayer(kMenuModelLayer));
  RemoteConfig::SaleUpdated.Add(this, &MainMenuController::OnRemoteConfigUpdated);
  RefreshFeatureTimerLabel();
  PurchaseController::PurchasesChanged.Add(this, &MainMenuController::OnStoreChanged);
  RefreshOfferButton(false);
  RemoteConfig::ConfigApplied.Add(this, &MainMenuController::OnRemoteConfigUpdated);
  RemoteConfig::MultiplierChanged.Add(this, &MainMenuController::OnMultiplierChanged);
  SetEventPanelShown(RemoteConfig::Instance && RemoteConfig::Instance->get_IsMultiplierActive());
  ApplyFirstSeenStamp();
  StartCoroutine(IdleShowcaseLoop());
  StartCoroutine(AccountNoticeLoop());
  Localizer::LanguageChanged.Add(this, &MainMenuController::OnLanguageChanged);
  LoadEventCaption();
  if (startOnlineOnMenuStart) {
    centralPanel->transform()->root()->gameObject()->SetActive(false);
    startOnlineOnMenuStart = false;
  }
  if (newsBadge) newsBadge->SetActive(PlayerPrefs::GetInt(OnlineDownloads::NewsUnreadFlagKey) == 1);
  MenuStarted.Raise();
  MenuEnabled.Raise();
  if (const Ref<SavedLists> lists = SavedLists::get_Instance()) {
    lists->Loaded.Remove(&MainMenuController::OnSavedListsLoaded);
    lists->Loaded.Add(&MainMenuController::OnSavedListsLoaded);
  }
  // A player who has played enough is asked once for a rating: here, and not again on the connect screen after.
  MatchModeState::returningFromMatch = false;
  if (const Ref<RatingDialog> rating = RatingDialog::get_Instance()) rating->TryShow();
}

// A server that did not know the player's account has given him another: he is told so once, when nothing else is in
// front, with the id that he now goes by.
Routine MainMenuController::AccountNoticeLoop() {
  while (true) {
    co_await WaitForSecondsRealtime(1);
    const Ref<OnlineServices> online = OnlineServices::Instance;
    if (!online || !PlayerPrefs::HasKey(OnlineServices::replacedAccountKey)) continue;
    if (PopupWindow::IsModal() || BusyOverlay::get_IsShown() || startupCover->activeInHierarchy()) continue;
    // Nor over the armoury, the settings or another of the menu's windows that the player has open.
    if (!IsMenuInputFree() || IsAnyWindowShown()) continue;
    const Ref<PopupQueue> queue = PopupQueue::get_Instance();
    if (queue && queue->get_HasCurrent()) continue;
    const std::string previous = PlayerPrefs::GetString(OnlineServices::replacedAccountKey);
    PlayerPrefs::DeleteKey(OnlineServices::replacedAccountKey);
    PlayerPrefs::Save();
    PopupWindow::ShowMessage(Text::Format(Localizer::Get(kAccountReplacedTerm), previous, online->AccountId));
  }
}

// A notice or a message over the cover moves, and is drawn in every frame while it is there.
Routine MainMenuController::HoldCoverPictureRoutine() {
  while (coverHoldsPictures) {
    if (PopupWindow::IsModal() || PopupWindow::IsNoticeShown()) Display::RequestPicture();
    co_await NextFrame();
  }
}

void MainMenuController::OnSavedListsLoaded(TrackedQuest* quest) {
  if (!quest) return;
  try {
    PopupWindow::ShowQuestNotice("", QuestCatalog::Describe(*quest));
  } catch (const std::exception& error) {
    Log::Info("The completed quest {} is not announced: {}", quest->get_Id(), error.what());
  }
}

void MainMenuController::ApplyFirstSeenStamp() {
  const std::string key = FormatStoredNumber(Storage::GetInt(kFirstSeenNumberKey));
  const std::string text = Storage::GetString(key);
  if (!Storage::HasKey(key) || text.empty() || text == kFirstSeenUnset) return;
  const int64_t now = DateTime::UtcNow().Ticks() >> 1;
  int64_t firstSeen = 0;
  if (const std::optional<int64_t> stored = TryParse<int64_t>(text)) {
    firstSeen = std::min(*stored, now);
    Storage::SetString(key, std::to_string(firstSeen));
  } else {
    // An unreadable stamp starts again from now, so that it cannot open the gate at once.
    firstSeen = now;
    Storage::SetString(key, std::to_string(now));
  }
  const TimeSpan elapsed(now - firstSeen);
  const bool gatePassed = BuildEdition::get_IsTestBuild() ? elapsed.TotalMinutes() >= 3 : elapsed.TotalDays() >= 1;
  if (gatePassed && PlatformInfo::get_Platform() != PlatformInfo::kIos && Settings::Has(kReturningPlayerAppIdSetting)) {
    Settings::Set(kAppIdSetting, Settings::GetString(kReturningPlayerAppIdSetting));
    Log::Info("Rooms will use the returning players' application identifier");
  }
}

Routine MainMenuController::IdleShowcaseLoop() {
  while (!OnlineServices::Instance || !TimedItemService::instance)
    co_await NextFrame();
  while (true) {
    co_await WaitForSecondsRealtime(1);
    try {
      if (ArmouryVisibility::IsLobbyShown() || !AdScheduler::IsIdleOrMissing()) continue;
      const Ref<PopupQueue> queue = PopupQueue::get_Instance();
      if (queue && queue->get_HasCurrent()) continue;
      const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
      if (shop && shop->IsWindowOpen()) continue;
      if (mainPage->activeInHierarchy() || sideButtons.get_IsActive() || fullPagePanel.get_IsActive()) continue;
      const Ref<ProfileWindow> profile = ProfileWindow::get_Instance();
      if (profile && profile->get_IsOpen()) continue;
      if (FriendsWindowHost::Instance && FriendsWindowHost::Instance->IsOpen()) continue;
      if (startupCover->activeInHierarchy() || statsPanel->activeSelf() || onlinePanel->activeInHierarchy()) continue;
      if (controlsPage->activeInHierarchy()) continue;
      const Ref<LeaderboardsController> leaderboards = LeaderboardsController::get_Instance();
      if (leaderboards && leaderboards->get_IsOpen()) continue;
      const Ref<ExperienceController> levels = ExperienceController::get_Instance();
      if (levels && levels->get_IsLevelUpWindowShown()) continue;
      if (showcaseAnchor->childCount() != 0) continue;
      if (IsStoredCountBelowThree()) {
        const int n = Storage::GetInt(ProgressKeys::get_MenuHintRunsKey(), false);
        const Ref<GameObject> model = Instantiate(Resources::Load<GameObject>(kShowcasePrefix + std::to_string(n + 1)));
        model->transform()->SetParent(showcaseAnchor, false);
        GameUtil::SetLayerRecursively(model, LayerMask::NameToLayer(kMenuModelLayer));
        model->transform()->set_localPosition({0, 0, -130});
        model->transform()->set_localRotation(Quaternion::identity);
        model->transform()->set_localScale(Vector3::one);
      } else if (Storage::GetInt(ProgressKeys::get_PremiumOfferEnabledKey(), false) == 1) {
        AttachShowcaseModel(true);
      }
    } catch (const std::exception& error) {
      Log::Warning("The showcase failed: {}", error.what());
    }
  }
}

Routine MainMenuController::HideMenuRoutine() {
  co_await NextFrame();
  chestModel->gameObject()->SetActive(false);
  if (centralPanel) centralPanel->transform()->root()->gameObject()->SetActive(false);
}

Routine MainMenuController::OpenSettingsPageRoutine() {
  co_await NextFrame();
  mainPage->SetActive(true);
  centralPanel->SetActive(false);
  RefreshLobbyHint();
}

Routine MainMenuController::SetStatsPanelShownRoutine(bool shown) {
  levelBarOnShopClose = shown;
  centralPanel->SetActive(!shown);
  statsPanel->SetActive(shown);
  PlayerExperience::SetLevelBarVisibleIfPresent(shown && !startupCover->activeSelf());
  if (!shown) co_return;
  const Ref<UIButton> button = statsButton->GetComponent<UIButton>();
  if (button) button->set_isEnabled(false);
  co_await NextFrame();
  if (button) button->set_isEnabled(true);
}

Routine MainMenuController::ShowLevelBarLaterRoutine() {
  for (int frames = 0; frames <= kLevelBarFrames; ++frames)
    co_await NextFrame();
  if (PlayerExperience::Instance) PlayerExperience::Instance->SetLevelBarVisible(true);
}

// The window is laid out unseen until its tabs are ready, then takes the central panel's place until it is closed.
Routine MainMenuController::OpenLeaderboardsRoutine(std::optional<int> requestedTab) {
  windowOpening = true;
  // While the window is laid out unseen the indicator says that it comes, and the menu under it takes no tap and no
  // back key. Its input comes back however the routine ends: finished, refused, or stopped while it waits.
  BusyOverlay::Show(true);
  struct UnlockOnExit {
    Ref<MainMenuController> menu;
    ~UnlockOnExit() {
      if (menu) menu->windowOpening = false;
      BusyOverlay::Show(false);
    }
  } const unlock{this};
  const Ref<LeaderboardsController> controller = LeaderboardsController::get_Instance();
  if (controller) controller->Show();
  const Ref<LeaderboardsWindow> window = controller ? controller->get_Window() : nullptr;
  if (!centralPanel || !window || !centralPanel->activeInHierarchy() || window->gameObject()->activeInHierarchy())
    co_return;
  const Task<bool> closed = controller->GetClosedTask();
  StartCoroutine(WaitForTaskThenInvoke(closed, [self = Ref<MainMenuController>(this), window] {
    if (window) window->gameObject()->SetActive(false);
    if (self) self->centralPanel->SetActive(true);
  }));
  controller->RefreshOwnEntry();

  window->gameObject()->SetActive(true);
  const Ref<UIPanel> panel = controller->get_Panel();
  if (panel) panel->set_alpha(std::nextafter(0.0f, 1.0f));
  while (window && !window->get_IsLayoutReady())
    co_await NextFrame();
  // A window gone while it was laid out leaves the menu as it is, in view.
  if (!window) co_return;
  window->SelectTab(requestedTab.value_or(LeaderboardsWindow::StoredTab()));
  centralPanel->SetActive(false);
  if (panel) panel->set_alpha(1);
}

Routine MainMenuController::WaitForTaskThenInvoke(AnyTask task, std::function<void()> action) {
  if (!task) throw ArgumentError("task: there is no task to wait for");
  if (!action) co_return;
  while (!task.IsCompleted())
    co_await NextFrame();
  action();
}

Routine MainMenuController::PromoBannerAfterLoad(int) {
  // Scenes are numbered by name here, so the menu is recognised by its name.
  if (SceneLoader::get_ActiveSceneName() != SceneNames::kMainMenu) co_return;
  co_await WaitForSeconds(1);
  std::string skipReason;
  if (PlatformInfo::get_Platform() != PlatformInfo::kWindowsStore) {
    PromoCounters& counters = PromoCounters::get_Instance();
    if (counters.get_OpenedExternalLink()) {
      counters.set_OpenedExternalLink(false);
      skipReason = "the player has just come back from an outside page";
    } else if (!PromoBanner::get_Instance()) {
      skipReason = "there is no promotional banner";
    } else if (AdScheduler::IsIdleOrMissing()) {
      skipReason = PromoRules::GetEventUnavailableText();
      if (skipReason.empty()) {
        PromoBanner::CountUp();
        StartCoroutine(&MainMenuController::ShowPromoBannerRoutine, std::string(kBannerPlacement));
      }
    } else {
      skipReason = "an advert is on its way";
    }
  }
  if (!skipReason.empty() && BuildEdition::get_IsTestBuild()) {
    if (Application::isEditor()) {
      Log::Info("No promotional banner in the menu: {}", skipReason);
    } else {
      Log::Info("The menu shows no banner: {}", skipReason);
    }
  }
  GrantSocialPostReward();
}

Routine MainMenuController::ShowPromoBannerRoutine(std::string placement) {
  bannerShowing = true;
  // Also when the routine is stopped while it waits.
  const std::shared_ptr<void> done(nullptr, [this](void*) { bannerShowing = false; });
  const Ref<PromoBanner> banner = PromoBanner::get_Instance();
  if (!banner) throw NullReference("the promotional banner has gone");
  if (!banner->get_Busy() && !banner->IsReady()) banner->Prepare();
  while (true) {
    if (banner->IsReady()) {
      co_await WaitForSeconds(0.5f);
      break;
    }
    if (!banner->get_Busy()) co_return;
    co_await NextFrame();
  }
  const Ref<PopupQueue> queue = PopupQueue::get_Instance();
  if (AdScheduler::IsIdleOrMissing() && (!queue || !queue->get_HasCurrent())) {
    PromoBanner::Show(placement);
    banner->ForgetPicture();
  }
}

}  // namespace quenzo
