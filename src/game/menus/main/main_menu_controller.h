#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/core/flow/back_button_stack.h"
#include "game/core/generic/prefab_instance.h"
#include "game/menus/main/main_menu_side_buttons.h"
#include "game/menus/settings/controls_layout_window.h"

namespace quenzo {

class TrackedQuest;
class InfoPanel;
class MenuExits;
class MenuLeaderboardsOpening;
class MenuPageButtons;
class MenuPremiumButton;
class MenuPromotions;
class MenuRecordsPanel;
class MenuShopWindow;
class MenuShowcase;
class MenuSocialButtons;
class MenuStageTurning;
class LobbyHub;
class RewardChestModel;
class UITexture;

// The main menu scene, the home of the game between matches: the central page with a button for each screen, the
// settings page and its touch-controls page, the windows and panels that open over the menu, the hand-over to the
// armoury, the reward chest and the figure in the background, and the back key. There is one live controller, reached
// through `instance`; its start-up brings the parts beside it on its object up in their order, and every button
// handler passes the same guards (`PassesGuards`), so that a tap never opens two things at once.
class MainMenuController : public ControlsLayoutWindow {
 public:
  static void Describe(Schema<MainMenuController>& schema);

  static inline Ref<MainMenuController> instance;
  static inline bool rewardBoxIdle = true;  // Cleared by the reward box window while it runs.
  static inline bool startupBusy = true;
  static inline bool openTrainingRewardPending = false;
  static inline Event<> MenuStarted;
  static inline Event<> MenuEnabled;
  static inline Event<bool> MenuActiveChanged;
  // Reported once an installation, at the first menu that the player reaches with the tutorial behind him.
  static constexpr char kTutorialBehindEvent[] = "Menu after the tutorial";
  // A completed daily quest is announced by a notice, wherever the player is.
  static void OnSavedListsLoaded(TrackedQuest* quest);

  bool IsMenuInputFree() const;
  bool IsOverlayWindowShown() const { return sideButtons.get_IsActive(); }
  // The cover stands over the menu while it starts, on every visit, not only the first.
  bool IsStartupCoverShown() const { return startupCover && startupCover->activeInHierarchy(); }
  // Whether a page or window of the menu's own shows over the central page.
  bool IsAnyWindowShown() const;
  // Neither the settings, the touch controls, the records nor a window over the menu hides its middle.
  bool IsCentralViewFree() const;
  bool get_WindowOpening() const { return windowOpening; }
  void set_WindowOpening(bool opening) { windowOpening = opening; }
  // Guards: W no window is opening, H the armoury is not open over the menu, B input is not blocked, O the connecting
  // overlay is not shown (it is not part of this build, so O always passes).
  bool PassesGuards(bool w, bool h, bool b, bool o) const;
  static void Click();
  // The lobby's reward box hint follows the page the menu shows.
  static void RefreshLobbyHint();
  static Routine ShowLevelBarLaterRoutine();

  // Back handlers of screens shown over the menu; the last one registered gets the back key.
  void AddToRegisteredList(std::function<void()> handler);
  void RemoveFromRegisteredList();

  // The windows and pages over the menu.
  void OpenItemWindow(const std::string& tag);
  static void ShowSkinPopup();
  void OpenLobbyHub();
  void OnHubClosed();
  void OpenFullPagePanel();
  void OpenNewsPanel();
  void OpenSideButtonsFromSettings();
  void OpenSideButtons();
  void OpenSettingsPage();
  void OpenProfileWindow();
  void OnProfileButton();
  Ref<InfoPanel> get_InfoPanel() const { return infoPanel; }
  void ShowStoreOfferPopup();
  void ShowRewardBoxPopup();
  void ShowMultiplierPopup();
  void HideCentralChildren();
  void RestoreCentralChildren(bool clear);
  void ReturnFromProfile();
  void ReturnFromWindow();
  void OpenControlsPage();
  // The information window, in place of the settings page until it closes.
  void OpenInfoPanel();
  Ref<GameObject> get_CentralPanel() const { return centralPanel; }

  void Save() override;

  // The parts, beside the controller on its object.
  Ref<MenuPageButtons> pageButtons;
  Ref<MenuExits> exits;
  Ref<MenuShopWindow> shopWindow;
  Ref<MenuRecordsPanel> records;
  Ref<MenuLeaderboardsOpening> leaderboardsOpening;
  Ref<MenuPromotions> promotions;
  Ref<MenuPremiumButton> premium;
  Ref<MenuSocialButtons> socialButtons;
  Ref<MenuShowcase> showcase;
  Ref<MenuStageTurning> stageTurning;

  Ref<GameObject> newsBadge;  // The badge of unread news; the news download shows it too.
  // What the parts share of the menu.
  Ref<GameObject> subwindowParent;
  PrefabInstance<MainMenuSideButtons> sideButtons;
  PrefabInstance<Transform> fullPagePanel;
  Ref<GameObject> startupCover;
  Ref<RewardChestModel> chestModel;
  Ref<GameObject> centralPanel;
  Ref<Behaviour> menuInputBehaviour;
  Ref<LobbyHub> openHub;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Start() override;
  void OnBackButton();
  void RouteBackKey();
  void AskToQuit();
  // The Quit beside the dock.
  void OnQuitClicked();

  void BindPopupQueue();
  void GrantPendingAdReward();
  void ApplyFirstSeenStamp();
  void OnUnlocksChanged();
  Routine AccountNoticeLoop();
  Routine OpenSettingsPageRoutine();
  Routine StartupRoutine();
  Routine HoldCoverPictureRoutine();

  // Subwindows, made from their prefabs on first use.
  std::string sideButtonsPrefab;
  // A window that takes the place of the main page; no content gives it one yet.
  std::string fullPagePanelPrefab;
  std::string newsPanelPrefab;
  PrefabInstance<Transform> newsPanel;
  Ref<UITexture> backgroundTexture;
  Ref<GameObject> layeredRoot;
  Ref<GameObject> debugObject;
  std::vector<Ref<GameObject>> hiddenChildren;
  std::vector<std::function<void()>> registeredHandlers;
  // While the start-up cover stands as the game starts, the screen shows it and is drawn again only a few times a
  // second, but for what comes over it.
  bool coverHoldsPictures = false;
  BackButtonHandle backHandle;
  bool windowOpening = false;
  Ref<InfoPanel> infoPanel;
};

}  // namespace quenzo
