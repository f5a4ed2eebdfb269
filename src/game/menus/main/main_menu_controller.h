#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/task.h"
#include "game/core/flow/back_button_stack.h"
#include "game/core/generic/lazy_value.h"
#include "game/core/generic/prefab_instance.h"
#include "game/menus/main/main_menu_side_buttons.h"
#include "game/menus/main/social_reward_popup.h"
#include "game/menus/settings/controls_layout_window.h"
#include "game/online/services/link_offer_poller.h"

namespace quenzo {

class ButtonHandler;
class TrackedQuest;
class InfoPanel;
class LaunchAchievementReporter;
class LobbyHub;
class RewardChestModel;
class UILabel;
class UITexture;
class UIToggle;
class UIWidget;

// The main menu scene, the home of the game between matches: the central page with a button for each screen, the
// settings page and its touch-controls page, the windows and panels that open over the menu, the hand-over to the
// armoury and the currency shop, the reward chest and the figure in the background, the promotional elements and the
// back key. There is one live controller, reached through `instance` and the static utilities; its start-up wires
// the buttons, and every button handler passes the same guards, so that a tap never opens two things at once.
class MainMenuController : public ControlsLayoutWindow {
 public:
  static void Describe(Schema<MainMenuController>& schema);

  // Statics.
  static inline Ref<MainMenuController> instance;
  static inline bool promoLinkAvailable = false;
  static inline bool rewardBoxIdle = true;  // Cleared by the reward box window while it runs.
  static inline bool startupBusy = true;
  static inline bool openTrainingRewardPending = false;
  static inline bool startOnlineOnMenuStart = false;  // Set by the connect screen: online play starts again at once.
  static inline bool signInStarted = false;
  static inline Event<> MenuStarted;
  static inline Event<> MenuEnabled;
  static inline Event<bool> MenuActiveChanged;
  // Completed once: true when the saved items are loaded, false when there is nothing to restore.
  static Task<bool> get_MenuReadyTask() { return menuReadySource.task(); }
  static void FinishMenuLoading();
  // The preference that offers the restore of a cloud save, and whether a sign-in was started in this run.
  static constexpr char kCloudSaveOfferedKey[] = "menu.cloudSaveOffered";
  // Reported once an installation, at the first menu that the player reaches with the tutorial behind him.
  static constexpr char kTutorialBehindEvent[] = "Menu after the tutorial";
  // Fetches the saved items that wait, behind a blocking popup; the back key does nothing meanwhile.
  static Routine FetchPendingItemsRoutine(std::function<void()> onDone);
  // A completed daily quest is announced by a notice, wherever the player is.
  static void OnSavedListsLoaded(TrackedQuest* quest);

  // Guards and queries (main_menu_guards.cpp).
  static bool IsModalShown();
  static bool IsMenuInputBlocked();
  static bool IsHubOpenOnMenu();
  bool IsMenuInputFree() const;
  static bool HasShowcaseModel();
  static bool IsMenuIdle();
  static bool IsStoredCountBelowThree();
  bool IsOverlayWindowShown() const { return sideButtons.get_IsActive(); }
  // The cover stands over the menu while it starts, on every visit, not only the first.
  bool IsStartupCoverShown() const { return startupCover && startupCover->activeInHierarchy(); }
  // Whether a page or window of the menu's own shows over the central page.
  bool IsAnyWindowShown() const;
  bool get_WindowOpening() const { return windowOpening; }
  bool get_LevelBarOnShopClose() const { return levelBarOnShopClose; }
  void set_LevelBarOnShopClose(bool value) { levelBarOnShopClose = value; }

  // Scene hand-over: on a weak device through the loader scene first.
  static void LoadSceneThroughLoader(std::function<void()> callback, std::function<void()> alternative);
  static void OnSocialLoginButton();
  static void OnMicroblogLoginButton();
  void InvokeWithClickSound();
  static void SetMenuInputEnabled(bool enabled);
  static void RefreshWornDefaults();
  static int GetHighestNumberSuffix(const std::vector<std::string>& names);
  static bool HasRestoreMarker(int n);
  static std::string FormatStoredNumber(int n);
  static std::string GetExternalPageUrl();

  // Back handlers of screens shown over the menu; the last one registered gets the back key.
  void AddToRegisteredList(std::function<void()> handler);
  void RemoveFromRegisteredList();

  // Buttons and windows (main_menu_buttons.cpp).
  void OpenItemWindow(const std::string& tag);
  static void ShowSkinPopup();
  void OpenLobbyHub();
  void OnHubClosed();
  void OpenCurrencyShop();
  void OnShopButton() { OpenCurrencyShop(); }
  void OnShopWindowClosed();
  void OpenFullPagePanel();
  void OpenNewsPanel();
  void OpenSideButtonsFromSettings();
  void OpenSideButtons();
  void OpenSettingsPage();
  void OpenProfileWindow();
  void OnProfileButton();
  void OpenSocialRewardWindow();
  void OpenPremiumWindow();
  void OpenLeaderboards(std::optional<int> tab = std::nullopt);
  void OnLeaderboardsButton() { OpenLeaderboards(); }
  void OpenStatsPanel();
  void CloseStatsPanel();
  void OnOnlineButton();
  void CancelOnline();
  void StartOnline();
  void OnConnectButton();
  void OnSceneButton();
  static void StartCampaign();
  static void StartArena();
  void OnCampaignButton();
  void OnArenaButton();
  Ref<InfoPanel> get_InfoPanel() const { return infoPanel; }
  void OnFeatureButton();
  void StartPendingOnline();
  void OnInvokeButton();
  void OnClansButton();
  // Answers what became of the page; nothing is opened while the menu takes no input.
  static std::optional<UrlOpening> OpenExternalPage();
  void ShowStoreOfferPopup();
  void ShowRewardBoxPopup();
  void ShowMultiplierPopup();
  static void GrantSocialPostReward();
  void AttachItemPreview(bool variant);
  bool AttachShowcaseModel(bool automatic = false);
  void HideCentralChildren();
  void RestoreCentralChildren(bool clear);
  void ReturnFromProfile();
  void ReturnFromWindow();
  void OpenControlsPage();
  // The information window, in place of the settings page until it closes.
  void OpenInfoPanel();

  // Promotions (main_menu_promo.cpp).
  static bool IsPromoLinkEligible(const LinkOffer& record);
  void RefreshPromoLink(std::optional<LinkOffer> record);
  void OpenPromoLink();
  void RefreshOfferButton(bool offerAvailable);
  // The first of the event timers shows while the remote settings' feature is on.
  void RefreshFeatureTimerLabel();
  void SetEventPanelShown(bool shown);
  void RefreshEventBillboard();
  Ref<GameObject> get_CentralPanel() const { return centralPanel; }
  // The store offer's button, which the queue's offer popup hides.
  Ref<GameObject> get_OfferButton() const { return offerButton; }

  void Save() override;

  Ref<GameObject> newsBadge;  // The badge of unread news; the news download shows it too.

  // Where the connect screen, the campaign and the arena begin.
  static constexpr char kLanConnectScene[] = "Connect";
  static constexpr float kIdleTurnBackSeconds = 5;

  // Opens the arena at that place of the arenas' order, as the arena button does.
  static void OpenArenaAt(int position);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  // Lifecycle and back key (main_menu_controller.cpp).
  void Start() override;
  void OnLevelWasLoaded(int level) override;
  void OnBackButton();
  void RouteBackKey();
  void AskToQuit();
  // The Quit beside the dock.
  void OnQuitClicked();

  // The per-frame refresh (main_menu_refresh.cpp).
  void RefreshSocialButtons();
  void RefreshProfileObjects();
  void RefreshEventTimers();
  void TurnByDrag();
  void TurnBackAfterIdle();
  void ResetIdleTimer();
  bool IsDragAllowed() const;
  bool IsCentralViewFree() const;

  // Start-up and the routines it starts (main_menu_startup.cpp).
  void WireButtons();
  void WireButton(const Ref<GameObject>& button, void (MainMenuController::*handler)());
  void WireTrainingButton();
  void BindPopupQueue();
  void GrantPendingAdReward();
  void ApplyFirstSeenStamp();
  void LoadEventCaption();
  void OnLanguageChanged();
  void OnRemoteConfigUpdated();
  // The reward multiplier's panel comes and goes with its window.
  void OnMultiplierChanged(bool active) { SetEventPanelShown(active); }
  void OnStoreChanged();
  void OnSocialLoginFinished(bool succeeded);
  // A badge's condition may have changed: the sign-in gift's offer, or a sticker pack bought.
  void OnRewardOfferChanged(bool offered);
  void OnUnlocksChanged();
  void RefreshScreenButtons();
  Routine IdleShowcaseLoop();
  Routine AccountNoticeLoop();
  Routine HideMenuRoutine();
  Routine OpenSettingsPageRoutine();
  Routine SetStatsPanelShownRoutine(bool shown);
  static Routine ShowLevelBarLaterRoutine();
  Routine OpenLeaderboardsRoutine(std::optional<int> requestedTab);
  static Routine WaitForTaskThenInvoke(AnyTask task, std::function<void()> action);
  Routine StartupRoutine();
  Routine HoldCoverPictureRoutine();
  // The platform sign-in of the start-up, and the restore of a player's saved items (main_menu_sign_in.cpp).
  Routine PlatformSignInStep();
  static Routine EditorSignInRoutine();
  static Routine RegionalStoreSignInRoutine(std::function<void()> onSignedIn,
                                            Ref<LaunchAchievementReporter> signInManager);
  static Routine MainStoreSignInRoutine(std::function<void()> onSignedIn, Ref<LaunchAchievementReporter> signInManager);
  static void OnSaveServiceSignIn(bool signedIn, bool cloudEnabled, const std::function<void()>& onSignedIn);
  static void OnPendingItemsFetched(bool fetched);
  static void FinishMenuLoadingAfterRestore();
  static Routine RestoreProfileRoutine(std::function<void()> onDone);
  static const std::function<void()>& get_NameplateRefresh();
  Routine PromoBannerAfterLoad(int level);
  Routine ShowPromoBannerRoutine(std::string placement);
  static void OpenCampaign();
  static void OpenArena();
  static void HideLevelBarForSoloMode();
  static void LoadConnectScene(bool click, bool internet = true);
  static void LoadSceneViaLoadingScreen();
  void LoadSceneIfOnline();
  void LoadConnectSceneIfOnline();
  void StartOnlineIfOnline();
  bool PassesGuards(bool w, bool h, bool b, bool o) const;
  static void Click();
  // The lobby's reward box hint follows the page the menu shows.
  static void RefreshLobbyHint();

  // The social buttons of the settings page.
  Ref<GameObject> socialNetworkPanel;
  Ref<GameObject> microblogPanel;
  Ref<GameObject> socialLoggedInObject;
  Ref<GameObject> socialLoginButton;
  Ref<GameObject> socialLoginRewardButton;
  Ref<GameObject> microblogLoggedInObject;
  Ref<GameObject> microblogLoginButton;
  Ref<GameObject> microblogLoginRewardButton;

  // Subwindows, made from their prefabs on first use.
  Ref<GameObject> subwindowParent;
  std::string socialRewardPanelPrefab;
  PrefabInstance<SocialRewardPopup> socialRewardPanel;
  std::string sideButtonsPrefab;
  PrefabInstance<MainMenuSideButtons> sideButtons;
  // A window that takes the place of the main page; no content gives it one yet.
  std::string fullPagePanelPrefab;
  PrefabInstance<Transform> fullPagePanel;
  std::string newsPanelPrefab;
  PrefabInstance<Transform> newsPanel;

  // The central page and what follows the profile.
  Ref<UIToggle> premiumOfferSwitch;
  Ref<GameObject> premiumButton;
  Ref<UILabel> profileTimerLabel;
  Ref<GameObject> premiumOfferLabel;
  Ref<GameObject> premiumRunningPanel;
  std::vector<Ref<GameObject>> tierIcons;
  Ref<GameObject> shopClosedObject;
  Ref<Transform> showcaseAnchor;
  Ref<Transform> dragTarget;
  Ref<GameObject> disabledButtonCover;
  Ref<GameObject> startupCover;
  Ref<UITexture> backgroundTexture;
  Ref<RewardChestModel> chestModel;

  // The buttons; which handler each one calls is fixed in WireButtons, and which object is which, in the scene.
  Ref<GameObject> onlineButton;
  Ref<GameObject> statsButton;
  Ref<GameObject> armouryButton;
  Ref<GameObject> storeButton;  // The currency shop.
  Ref<GameObject> friendsButton;
  Ref<GameObject> campaignButton;
  Ref<GameObject> settingsButton;
  Ref<GameObject> lanButton;
  Ref<GameObject> trainingButton;  // The arena, open once the tutorial is over.
  Ref<GameObject> statsContentButton;
  Ref<GameObject> profileButton;
  Ref<GameObject> leaderboardsButton;
  Ref<GameObject> onlinePanel;
  Ref<GameObject> centralPanel;
  Ref<ButtonHandler> questsButton;
  Ref<ButtonHandler> clansButton;
  Ref<UIToggle> onlineToggle;
  Ref<GameObject> layeredRoot;
  Ref<GameObject> shopHiddenObject;
  Ref<GameObject> debugObject;
  Ref<Behaviour> menuInputBehaviour;
  std::vector<Ref<UILabel>> eventTimerLabels;
  Ref<GameObject> promoLinkButton;
  float eventTimerCheckTime = 0;
  Ref<LobbyHub> openHub;
  bool startOnlineRequested = false;
  bool openOnlineAfterStart = false;
  std::vector<Ref<GameObject>> hiddenChildren;
  std::vector<std::function<void()>> registeredHandlers;
  bool bannerShowing = false;
  // While the start-up cover stands as the game starts, the screen shows it and is drawn again only a few times a
  // second, but for what comes over it.
  bool coverHoldsPictures = false;
  Ref<Behaviour> eventBadge;
  std::string eventCaption;
  float profileTimerCheckTime = 0;
  BackButtonHandle backHandle;
  float lastDragCallTime = 0;
  float lastInteractionTime = 0;
  Ref<GameObject> offerButton;
  Ref<UILabel> offerLabel;
  Ref<UILabel> offerPriceTarget;
  bool offerShown = false;
  std::string promoLinkUrl = "https://example.org/quenzo";
  bool windowOpening = false;
  Ref<GameObject> eventPanel;
  Ref<UILabel> eventPanelLabel;
  bool eventPanelShown = false;
  Ref<GameObject> statsPanel;
  Ref<InfoPanel> infoPanel;
  Ref<UILabel> statsCountLabel;
  Ref<UILabel> statsTotalLabel;
  Ref<Transform> statsContentParent;
  bool levelBarOnShopClose = false;
  Ref<GameObject> newsButton;
  // Holds the badge that tells of clan invitations waiting.
  Ref<GameObject> statusButtonSource;
  LazyValue<Ref<GameObject>> statusButtonLookup{[this] { return FindStatusButton(); }};
  Ref<GameObject> FindStatusButton() const;
  void RefreshStatusButton();
  Ref<GameObject> statsCloseButton;

  static inline TaskCompletionSource<bool> menuReadySource;
};

}  // namespace quenzo
