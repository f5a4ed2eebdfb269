/*
 * Runs the main menu from waking to leaving: it starts the menu in steps behind a cover, routes
 * the back key and switches between pages and windows. Awake raises the cover and prepares the
 * subwindows, Start launches StartupRoutine, and that coroutine publishes instance, wires the
 * buttons, lifts the cover and raises MenuStarted after the platform sign-in. A back press goes to
 * the newest of registeredHandlers or, without one, sets closeRequested, which Update hands to
 * RouteBackKey. The openers share openHub and windowOpening, which they test through PassesGuards.
 * Subscriptions bound to this object and the picture limit reach beyond the menu, so OnDestroy has
 * to undo them.
 */
#include "game/menus/main/main_menu_controller.h"

#include <fmt/format.h>

#include <charconv>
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
#include "engine/scene/layers.h"
#include "engine/scene/lifetime.h"
#include "engine/ui/ui_texture.h"
#include "game/core/definitions/dormant_switches.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/diagnostics/device_log.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/platform_info.h"
#include "game/core/text/word_filter.h"
#include "game/core/util/game_util.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/ownership_refresh.h"
#include "game/items/offers/item_offer_entry.h"
#include "game/items/pets/record_sync.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/localization/localizer.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/setup/resource_preloader.h"
#include "game/match/state/match_state.h"
#include "game/match/state/match_type.h"
#include "game/match/state/mode_flags.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/item_card_grid.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/lobby_widgets.h"
#include "game/menus/info/info_panel.h"
#include "game/menus/main/lobby_scene_object.h"
#include "game/menus/main/main_menu_side_buttons.h"
#include "game/menus/main/main_menu_startup_waits.h"
#include "game/menus/main/menu_badges.h"
#include "game/menus/main/menu_exits.h"
#include "game/menus/main/menu_guards.h"
#include "game/menus/main/menu_leaderboards_opening.h"
#include "game/menus/main/menu_page_buttons.h"
#include "game/menus/main/menu_premium_button.h"
#include "game/menus/main/menu_promotions.h"
#include "game/menus/main/menu_records_panel.h"
#include "game/menus/main/menu_shop_window.h"
#include "game/menus/main/menu_showcase.h"
#include "game/menus/main/menu_sign_in.h"
#include "game/menus/main/menu_social_buttons.h"
#include "game/menus/main/menu_stage_turning.h"
#include "game/menus/popups/item_offer_popup.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/popups/popup_window.h"
#include "game/menus/settings/rating_dialog.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/widgets/unlock_kinds.h"
#include "game/online/clans/clan_invites_panel.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_downloads.h"
#include "game/online/services/online_services.h"
#include "game/progression/appearance/character_preview.h"
#include "game/progression/daily/tracked_quest.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/quests/quest_progress_sync.h"
#include "game/progression/rewards/link_reward_button.h"
#include "game/progression/rewards/reward_box.h"
#include "game/progression/rewards/reward_chest_model.h"
#include "game/progression/skins/skins_sync.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/ads/ad_scheduler.h"
#include "game/services/ads/promo_counters.h"
#include "game/services/analytics/analytics_events.h"
#include "game/services/social/platform_bridge.h"
#include "game/services/social/social_network_manager.h"
#include "game/startup/busy_overlay.h"
#include "game/startup/training_state.h"
#include "game/storage/cloud/progress_memento_sync.h"
#include "game/storage/records/saved_lists.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kBackContext[] = "MainMenu";

constexpr char kProfileVisitKey[] = "menu.profileVisits";

constexpr char kQuitQuestionTerm[] = "menu.quitQuestion";

// A shop that does not exist counts as closed, so the back key goes on to the next window.
bool ShopWindowOpen() {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  return shop && shop->IsWindowOpen();
}

constexpr char kAccountReplacedTerm[] = "online.accountReplaced";
constexpr char kMenuModelLayer[] = "UI";
// Holds an integer, not the stamp itself: ApplyFirstSeenStamp formats it into the storage key
// under which the stamp lies.
constexpr char kFirstSeenNumberKey[] = "menu.firstSeenSlot";
// A stamp with this text is treated like an empty one: ApplyFirstSeenStamp leaves it alone and
// changes no setting.
constexpr char kFirstSeenUnset[] = "none";
constexpr char kRewardSource[] = "menu";
// The application identifier of the realtime service for a player who has played for a day, in place of the one
// for newcomers; settings, so that they can be changed without a build.
constexpr char kAppIdSetting[] = "rooms.appId";
constexpr char kReturningPlayerAppIdSetting[] = "rooms.secondAppId";
// The start-up cover is still: its picture, drawn once, stands until the cover goes, redrawn this often at most.
constexpr float kCoverPictureSeconds = 0.25f;
// ShowLevelBarLaterRoutine counts from 0 up to and including this number, so 8 makes nine frames
// of waiting.
constexpr int kLevelBarFrames = 8;

}  // namespace

QUENZO_REGISTER(MainMenuController);

// The strings are the registered names, separate from the C++ identifiers, so renaming a member
// does not rename its entry. Parts such as chestModel and startupCover are Required and used
// without a null test; debugObject, newsBadge, layeredRoot and infoPanel are plain Fields, and the
// code tests them before use.
void MainMenuController::Describe(Schema<MainMenuController>& schema) {
  schema.Extends<ControlsLayoutWindow>()
      .Required("promotions", &MainMenuController::promotions)
      .Required("stageTurning", &MainMenuController::stageTurning)
      .Required("showcase", &MainMenuController::showcase)
      .Required("records", &MainMenuController::records)
      .Required("premium", &MainMenuController::premium)
      .Required("socialButtons", &MainMenuController::socialButtons)
      .Required("exits", &MainMenuController::exits)
      .Required("leaderboardsOpening", &MainMenuController::leaderboardsOpening)
      .Required("shopWindow", &MainMenuController::shopWindow)
      .Required("pageButtons", &MainMenuController::pageButtons)
      .Required("subwindowParent", &MainMenuController::subwindowParent)
      .Field("sideButtonsPrefab", &MainMenuController::sideButtonsPrefab)
      .Field("fullPagePanelPrefab", &MainMenuController::fullPagePanelPrefab)
      .Field("newsPanelPrefab", &MainMenuController::newsPanelPrefab)
      .Required("startupCover", &MainMenuController::startupCover)
      .Field("backgroundTexture", &MainMenuController::backgroundTexture)
      .Required("chestModel", &MainMenuController::chestModel)
      .Required("centralPanel", &MainMenuController::centralPanel)
      .Field("newsBadge", &MainMenuController::newsBadge)
      .Field("layeredRoot", &MainMenuController::layeredRoot)
      .Field("debugObject", &MainMenuController::debugObject)
      .Field("menuInputBehaviour", &MainMenuController::menuInputBehaviour)
      .Field("infoPanel", &MainMenuController::infoPanel)
      .Method("OpenSideButtons", &MainMenuController::OpenSideButtons)
      .Method("OpenSideButtonsFromSettings", &MainMenuController::OpenSideButtonsFromSettings)
      .Method("OnQuitClicked", &MainMenuController::OnQuitClicked)
      .Method("OpenControlsPage", &MainMenuController::OpenControlsPage)
      .Method("OpenInfoPanel", &MainMenuController::OpenInfoPanel)
      .Method("RequestClose", &MainMenuController::RequestClose)
      .Method("Save", &MainMenuController::Save)
      .Method("ResetLayout", &MainMenuController::ResetLayout);
}

// The base class saves first, then both holders of a level bar are told to show it. Either may be
// missing, so each is tested separately.
void MainMenuController::Save() {
  ControlsLayoutWindow::Save();
  if (PlayerExperience::Instance) PlayerExperience::Instance->SetLevelBarVisible(true);
  if (const Ref<ExperienceController> levels = ExperienceController::get_Instance()) levels->ShowLevelBar(true);
}

// The handlers form a stack in which the newest one gets the back key. An addition is paired with
// a later RemoveFromRegisteredList.
void MainMenuController::AddToRegisteredList(std::function<void()> handler) {
  registeredHandlers.push_back(std::move(handler));
}

// Takes off the newest handler, whoever asks, so windows that register here have to close in the
// reverse order of their opening. An empty list is left alone, since pop_back on it is undefined.
void MainMenuController::RemoveFromRegisteredList() {
  if (!registeredHandlers.empty()) registeredHandlers.pop_back();
}

void MainMenuController::OnBackButton() {
  if (!registeredHandlers.empty()) {
    // The handler may unregister itself.
    const std::function<void()> last = registeredHandlers.back();
    // Runs through the copy. If the handler removes itself, the list destroys its own function
    // object while the copy, with everything it captured, lives on to the end of the call.
    last();
    return;
  }
  // Only noted here and acted on in the next Update. Being a flag, it makes several presses before
  // that Update count as one.
  closeRequested = true;
}

namespace {

// A level of the campaign or the arena loads only the weapons that it hands out; back in the menu, the player carries
// his own loadout again, before the stage's figure and the armoury read it. The kind of match that the connect screen
// offers first is left as it was chosen.
void CarryTheMenusWeapons() {
  // An online match has IsMultiplayer true and InOfflineArena false, and returns here. The
  // campaign leaves IsMultiplayer false and the arena leaves InOfflineArena true, so after either
  // of them the method goes on to reload the weapons.
  if (MatchType::Current().IsMultiplayer && !MatchType::Current().InOfflineArena) return;
  // Returns before the reset, so a training in progress keeps its match state and its weapons.
  if (TrainingState::get_IsTrainingRunning()) return;
  // Read before MatchState::Reset and written back after it, so that this one choice survives the
  // reset.
  const bool capturePoints = ModeFlags::Current().isCapturePoints;
  MatchState::Reset();
  ModeFlags::Current().isCapturePoints = capturePoints;
  if (const Ref<ItemManager> manager = ItemManager::sharedManager) manager->LoadItemsNow();
}

}  // namespace

// The cover goes up first, so that reloading the weapons happens behind it. The base class's Awake
// is not called here: StartupRoutine calls it in its first step.
void MainMenuController::Awake() {
  startupCover->SetActive(true);
  CarryTheMenusWeapons();
  sideButtons = PrefabInstance<MainMenuSideButtons>(sideButtonsPrefab, subwindowParent);
  newsPanel = PrefabInstance<Transform>(newsPanelPrefab, subwindowParent);
  fullPagePanel = PrefabInstance<Transform>(fullPagePanelPrefab, subwindowParent);
}

void MainMenuController::Start() {
  StartCoroutine(&MainMenuController::StartupRoutine);
}

void MainMenuController::OnEnable() {
  ControlsLayoutWindow::OnEnable();
  // Gives up an earlier registration before making a new one, so that enabling the menu again
  // cannot leave two entries for it in the back-button stack.
  backHandle.Dispose();
  backHandle = BackButtonStack::get_Instance()->Register(this, &MainMenuController::OnBackButton, kBackContext);
  // The page-visit buttons on hidden pages follow the sign-in too.
  for (const Ref<LinkRewardButton>& button : GetComponentsInChildren<LinkRewardButton>(true))
    button->Refresh();
  // While the armoury is shown, this bar is left as it is; OnHubClosed brings it back after the
  // armoury has gone.
  if (PlayerExperience::Instance && !ArmouryVisibility::IsLobbyShown())
    PlayerExperience::Instance->SetLevelBarVisible(true);
  if (const Ref<ExperienceController> levels = ExperienceController::get_Instance()) levels->ShowLevelBar(true);
  MenuActiveChanged.Raise(true);
  MenuEnabled.Raise();
}

void MainMenuController::OnDisable() {
  backHandle.Dispose();
  MenuActiveChanged.Raise(false);
}

// Both events are static and would otherwise go on calling a menu that no longer exists. The
// picture limit is lifted here in case the menu goes before its cover does. instance is cleared
// only if it still points here, because a newer menu may have put itself there.
void MainMenuController::OnDestroy() {
  UnlockKinds::Changed.Remove(this, &MainMenuController::OnUnlocksChanged);
  ItemOfferPress::OfferClicked.Remove(this, &MainMenuController::OpenItemWindow);
  if (coverHoldsPictures) Display::LimitPictures(0);
  if (instance == this) instance = nullptr;
}

// The first three arguments choose which states may refuse the call: a window on its way, the open
// armoury, blocked input. With (false, true, true, false) a tap gets through while windowOpening
// is set, but not over the armoury or with input blocked. The fourth argument has no effect.
bool MainMenuController::PassesGuards(bool w, bool h, bool b, bool) const {
  if (w && windowOpening) return false;
  if (h && openHub) return false;
  if (b && MenuGuards::IsMenuInputBlocked()) return false;
  return true;
}

void MainMenuController::Click() {
  if (ClickSound::instance) ClickSound::instance->PlayClick();
}

// Besides direct calls, this answers ItemOfferPress::OfferClicked from the second start-up step
// on, so a tapped offer card arrives here with its tag.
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
    category = ItemRegistry::GetCategory(tag);
  } catch (const KeyNotFound& error) {
    Log::Error("No category for {}: {}", tag, error.what());
  }
  // Covers both a lookup that threw and a registry that returned kUnknown. Without a category
  // there is no item to choose, so the armoury is not opened.
  if (category == ItemCategory::kUnknown) return;
  LobbyHub::Instance->get_Choice()->ChooseForNextShow({tag, category});
  OpenLobbyHub();
}

// The menu counts as the origin only if the offer is the queue's current popup right after Show.
// If another popup is still current, OpenedFromMenu becomes false.
void MainMenuController::ShowSkinPopup() {
  const Ref<PopupQueue> queue = PopupQueue::get_Instance();
  if (!queue) return;
  queue->Show(PopupKind::ItemOffer);
  // A purchase in it is then reported as made from the menu; closing it forgets that.
  ItemOfferPopup::OpenedFromMenu = queue->IsCurrent(PopupKind::ItemOffer);
}

// StartupRoutine calls this as well, with the armoury pref still at 1; that is how the opening
// without a tap stays silent.
void MainMenuController::OpenLobbyHub() {
  if (!PassesGuards(false, true, true, false)) return;
  if (PlayerPrefs::GetInt(PreferenceKeys::get_OpenArmouryPrefKey()) != 1) Click();
  openHub = LobbyHub::Instance;
  if (!openHub) {
    Log::Warning("There is no armoury to open");
    return;
  }
  MenuGuards::RefreshWornDefaults();
  openHub->applyToPlayer = false;
  ArmouryVisibility::SetLobbyShown(true);
  openHub->returnAction = [menu = Ref<MainMenuController>(this)] {
    if (menu) menu->OnHubClosed();
  };
}

// Clearing openHub is what lets the guards pass again. The level bar does not return at once but
// through ShowLevelBarLaterRoutine, some frames after the armoury is hidden.
void MainMenuController::OnHubClosed() {
  if (openHub) {
    ArmouryVisibility::SetLobbyShown(false);
    openHub->returnAction = nullptr;
    openHub = nullptr;
    StartCoroutine(ShowLevelBarLaterRoutine());
  }
  if (SpawnedObjectHolder::instance) SpawnedObjectHolder::instance->DestroyRange();
}

void MainMenuController::OpenFullPagePanel() {
  mainPage->SetActive(false);
  fullPagePanel.get_Value()->gameObject()->SetActive(true);
}

// The news panel and the central panel take turns. RouteBackKey swaps them back, and
// StartupRoutine hides a news panel that it finds active.
void MainMenuController::OpenNewsPanel() {
  if (!PassesGuards(true, true, true, true)) return;
  Click();
  newsPanel.get_Value()->gameObject()->SetActive(true);
  centralPanel->SetActive(false);
}

void MainMenuController::RefreshLobbyHint() {
  if (const Ref<LobbyWidgets> widgets = LobbyWidgets::Instance) widgets->RefreshRewardBoxHint();
}

void MainMenuController::OpenSideButtonsFromSettings() {
  if (!PassesGuards(false, true, true, false)) return;
  mainPage->SetActive(false);
  sideButtons.get_Value()->Show(true);
}

// Neither the open armoury nor blocked input refuses this call. The turn to the side view lasts
// until the back key closes the page and calls TurnToRest.
void MainMenuController::OpenSideButtons() {
  if (!PassesGuards(true, false, false, true)) return;
  Click();
  chestModel->TurnToSideView();
  sideButtons.get_Value()->Show(true);
  centralPanel->SetActive(false);
  RefreshLobbyHint();
}

void MainMenuController::OpenSettingsPage() {
  if (!PassesGuards(true, true, true, false)) return;
  Click();
  chestModel->TurnToChestView();
  StartCoroutine(OpenSettingsPageRoutine());
}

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
  if (MenuGuards::IsMenuInputBlocked()) return;
  Click();
  // Each return above leaves the root active, so a missing window or blocked input cannot strand
  // the player on an empty screen. From here on the way back depends on the callback given to
  // Show.
  centralPanel->transform()->root()->gameObject()->SetActive(false);
  // The profile's figure holds the carried weapon that the stage's figure holds.
  if (const Ref<LobbySceneObject> stage = LobbySceneObject::Instance; stage && stage->get_Preview())
    window->set_PreviewItemTag(stage->get_Preview()->get_WeaponTag());
  window->Show({[self = Ref<MainMenuController>(this)] {
    if (self) self->ReturnFromProfile();
  }});
  window->ShowPage(ProfileWindow::kMainPage);
}

void MainMenuController::OnProfileButton() {
  if (!PassesGuards(true, false, false, false)) return;
  OpenProfileWindow();
}

void MainMenuController::ReturnFromProfile() {
  centralPanel->transform()->root()->gameObject()->SetActive(true);
}

void MainMenuController::ReturnFromWindow() {
  ReturnFromProfile();
  chestModel->gameObject()->SetActive(true);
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

// With children A and C active and B hidden, the list receives A and C, and restoring leaves B
// hidden. Restore before hiding again: a second hide would empty the list first and find nothing
// active to put in it.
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

// Each reference is tested because a child may have been destroyed while it was hidden.
void MainMenuController::RestoreCentralChildren(bool clear) {
  for (const Ref<GameObject>& child : hiddenChildren) {
    if (child) child->SetActive(true);
  }
  if (clear) hiddenChildren.clear();
}

// Free means no armoury over the menu and no block on its input; a window on its way is not
// considered here.
bool MainMenuController::IsMenuInputFree() const {
  return !openHub && !MenuGuards::IsMenuInputBlocked();
}

bool MainMenuController::IsAnyWindowShown() const {
  // These four count only when they are visible through all their parents, so a page that is
  // switched on under a hidden root is not taken for an open window. A missing one is skipped.
  for (const Ref<GameObject>& window : {mainPage, controlsPage, records->statsPanel, exits->onlinePanel}) {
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

void MainMenuController::Update() {
  if (closeRequested) RouteBackKey();
}

// True while the controls page, the settings page, the overlay windows and the records are all out
// of the way. A page that is not set counts as closed.
bool MainMenuController::IsCentralViewFree() const {
  if (controlsPage && controlsPage->activeInHierarchy()) return false;
  if ((mainPage && mainPage->activeInHierarchy()) || IsOverlayWindowShown()) return false;
  return !(records->statsPanel && records->statsPanel->activeInHierarchy());
}

// Closes at most one thing for a press, from the most specific to the least: controls page, side
// page, news, popup, settings, records, and at last the question about quitting. Each branch
// returns, so moving one changes which of two open windows closes first.
void MainMenuController::RouteBackKey() {
  // Cleared before any branch, so that whichever way the method returns, the same press is not
  // handled again in the next Update.
  closeRequested = false;
  // The controls page is opened from the settings page and hides it, so closing it leads one level
  // back instead of to the central panel.
  if (controlsPage && controlsPage->activeSelf()) {
    controlsPage->SetActive(false);
    mainPage->SetActive(true);
    return;
  }
  if (sideButtons.get_IsActive()) {
    // With the armoury open or input blocked, the press is swallowed: the side page stays, and the
    // return below keeps the press from closing anything behind it.
    if (!openHub && !MenuGuards::IsMenuInputBlocked()) {
      centralPanel->SetActive(true);
      sideButtons.get_Value()->Show(false);
      chestModel->TurnToRest();
      RefreshLobbyHint();
    }
    return;
  }
  if (newsPanel.get_IsActive()) {
    newsPanel.get_Value()->gameObject()->SetActive(false);
    centralPanel->SetActive(true);
    return;
  }
  // Asked before the settings page, so that a popup standing over the settings goes first and the
  // page needs a press of its own.
  const Ref<PopupQueue> queue = PopupQueue::get_Instance();
  if (queue && queue->get_HasCurrent()) return queue->HideCurrentAndShowNext();
  if (mainPage && mainPage->activeInHierarchy()) {
    // The settings page closes to the central page.
    mainPage->SetActive(false);
    centralPanel->SetActive(true);
    chestModel->TurnToRest();
    RefreshLobbyHint();
    return;
  }
  // The press ends here while the shop or the armoury is up, and just below for the profile.
  // Without these returns it would reach the question about quitting behind an open window.
  if (ShopWindowOpen() || ArmouryVisibility::IsLobbyShown()) return;
  const Ref<ProfileWindow> profile = ProfileWindow::get_Instance();
  if (profile && profile->get_IsOpen()) return;
  if (records->statsPanel->activeSelf()) return records->CloseStatsPanel();
  // Nothing is open: the back key would leave the game, which a stray press must not do unasked, nor one made while a
  // window is on its way.
  if (windowOpening) return;
  AskToQuit();
}

// The back key with nothing open, and the menu's Quit: the game asks first.
void MainMenuController::AskToQuit() {
  // A popup window that is already up, this question included, is not replaced by a second press.
  if (PopupWindow::IsVisible()) return;
  PopupWindow::ShowWithCallback(Localizer::Get(kQuitQuestionTerm), [] {
    // The prefs are written out before the quit, so that the latest changes do not depend on how
    // the game shuts down.
    PlayerPrefs::Save();
    Application::Quit();
  });
}

void MainMenuController::OnQuitClicked() {
  ClickSound::Play();
  AskToQuit();
}

void MainMenuController::BindPopupQueue() {
  // The queue finds its caller, the menu, through `instance`.
}

void MainMenuController::GrantPendingAdReward() {
  // A video whose show was cut short by the end of the game still pays.
  if (Storage::GetInt(AdScheduler::kPendingRewardKey) > 0) AdScheduler::GrantReward();
}

// Subscribed to UnlockKinds::Changed in the first start-up step and removed in OnDestroy.
void MainMenuController::OnUnlocksChanged() {
  MenuBadgeCarousel::RefreshAll();
}

// Works in four steps with waits between them. The first brings the menu to a known state and
// wires it, the second accepts item taps, the third lifts the cover and starts the background
// loading, and the fourth, after the sign-in, begins what runs alongside the open menu. Code that
// needs the menu through instance can count on it only after the first step has set it.
Routine MainMenuController::StartupRoutine() {
  // Step 1.
  if (startupBusy) {
    Display::LimitPictures(kCoverPictureSeconds);
    coverHoldsPictures = true;
    StartCoroutine(&MainMenuController::HoldCoverPictureRoutine);
  }
  DeviceLog::DisableUnlessForced();
  promotions->RefreshEventBillboard();
  MatchModeState::matchPlayed = false;
  if (Storage::HasKey(ProgressKeys::get_TutorialFinishedKey())) AnalyticsEvents::LogOnce(kTutorialBehindEvent);
  const std::string nickname = ProfileWindow::GetNickname();
  // If the filter leaves only blanks, as when the name comes back as three spaces, the trimmed
  // text is empty and the default nickname is used. The pref is written only when the result
  // differs from the stored name.
  std::string filtered = WordFilter::Filter(nickname);
  if (Text::Trim(filtered).empty()) filtered = ProfileWindow::GetDefaultNickname();
  if (filtered != nickname) PlayerPrefs::SetString(ProfileWindow::kNicknameKey, filtered);
  Storage::SetInt(ProgressKeys::get_MenuHintRunsKey(), 3, false);
  socialButtons->Follow();
  UnlockKinds::Changed.Add(this, &MainMenuController::OnUnlocksChanged);
  // A sign-in finished after the loader's scene change earns its reward here.
  PlatformBridge::GrantLoginReward(kRewardSource);
  FacebookManager::GrantLoginReward(kRewardSource);
  MenuSocialButtons::GrantSocialPostReward();
  // The clan invitations waiting for the player, for the clans button's badge; the friends poll asks again.
  if (OnlineServices::Instance && !OnlineServices::Instance->AccountId.empty())
    ClanInvitesPanel::Refresh(OnlineServices::Instance->AccountId);
  OwnershipRefresh::RefreshPlayerLevel();
  PlayerPrefs::SetInt(PromoCounters::kMenuVisitPrefKey, PlayerPrefs::GetInt(PromoCounters::kMenuVisitPrefKey) + 1);
  premium->ShowTimeLeft();
  BindPopupQueue();
  if (debugObject) debugObject->SetActive(false);
  promotions->HideUntilDue();
  // The base class's Awake runs here, ahead of the lines that bring the pages to their starting
  // state, so what it does to those pages does not have the last word.
  ControlsLayoutWindow::Awake();
  stageTurning->ResetIdleTimer();
  // The switch is global, so a menu left while it was raised would otherwise hand it on and the
  // new menu would ignore its input.
  DormantSwitches::MainMenuIgnoresInput = false;
  centralPanel->SetActive(true);
  if (mainPage) mainPage->SetActive(false);
  if (newsPanel.get_IsActive()) newsPanel.get_Value()->gameObject()->SetActive(false);
  if (sideButtons.get_IsActive()) sideButtons.get_Value()->Show(false);
  if (controlsPage) controlsPage->SetActive(false);
  // From here on the popup queue can find the menu as its caller. It has to come before the
  // buttons are wired and before the armoury or the records are opened below.
  instance = this;

  pageButtons->WireButtons();
  GrantPendingAdReward();
  if (PlayerPrefs::GetInt(PreferenceKeys::get_OpenArmouryPrefKey()) == 1) {
    // The pref is reset after the call, because OpenLobbyHub reads it to leave out the click. Left
    // at 1, it would open the armoury on the next menu start too.
    OpenLobbyHub();
    PlayerPrefs::SetInt(PreferenceKeys::get_OpenArmouryPrefKey(), 0);
    PlayerPrefs::Save();
  }
  pageButtons->WireTrainingButton();
  pageButtons->WireDockButtons();
  pageButtons->RefreshScreenButtons();

  // On the first visit the scene's shop may not have started yet, and so is not the instance.
  Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (!shop) shop = FindObjectOfType<CurrencyShop>();
  if (shop) {
    // Keeps the shop, from its root down, alive across scene changes, so that later scenes find
    // the same one.
    DontDestroyOnLoad(shop->transform()->root()->gameObject());
  } else {
    Log::Warning("The menu finds no currency shop");
  }
  // Opens the records without a tap when a training reward is waiting to be shown there.
  if (openTrainingRewardPending) records->OpenStatsPanel();
  co_await WaitForSeconds(kStartupWait);

  // Step 2: a tapped item card opens the armoury at its item.
  ItemOfferPress::OfferClicked.Add(this, &MainMenuController::OpenItemWindow);
  co_await WaitForSeconds(kStartupWait);

  // Step 3.
  if (MenuExits::startOnlineOnMenuStart) {
    // A start that goes straight online asks for it while the cover is still up, and the wait
    // after it gives that request a frame before the cover goes.
    exits->StartPendingOnline();
    co_await NextFrame();
  }
  startupBusy = false;
  // The cover goes before the picture limit is lifted, with no wait in between, so the first
  // unrestricted picture already shows the menu. Taking coverHoldsPictures back to false also ends
  // HoldCoverPictureRoutine.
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
  // Everything in the fourth step waits until this has finished, so listeners of MenuStarted are
  // not called before the sign-in step is over.
  co_await MenuSignIn::PlatformSignInStep();

  // Step 4.
  if (layeredRoot) GameUtil::SetLayerRecursively(layeredRoot, LayerMask::NameToLayer(kMenuModelLayer));
  promotions->Follow();
  ApplyFirstSeenStamp();
  showcase->Begin();
  StartCoroutine(AccountNoticeLoop());
  promotions->LoadEventCaption();
  // The flag was needed up to this point, as the third step reads it too. It is cleared here, so
  // that the next menu start shows the menu again instead of going online.
  if (MenuExits::startOnlineOnMenuStart) {
    centralPanel->transform()->root()->gameObject()->SetActive(false);
    MenuExits::startOnlineOnMenuStart = false;
  }
  if (newsBadge) newsBadge->SetActive(PlayerPrefs::GetInt(OnlineDownloads::NewsUnreadFlagKey) == 1);
  MenuStarted.Raise();
  // OnEnable raises this event as well, so a listener has to cope with more than one call for the
  // same menu.
  MenuEnabled.Raise();
  if (const Ref<SavedLists> lists = SavedLists::get_Instance()) {
    // Removing first keeps a single registration when the same lists serve several menu starts;
    // otherwise one completed quest would be announced several times. The handler is registered
    // without an object, so it does not depend on this menu staying alive.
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
  // Looks once a second in real time. A test that fails merely puts the notice off, because the
  // stored key remains until the message is about to be shown.
  while (true) {
    co_await WaitForSecondsRealtime(1);
    const Ref<OnlineServices> online = OnlineServices::Instance;
    if (!online || !PlayerPrefs::HasKey(OnlineServices::replacedAccountKey)) continue;
    if (PopupWindow::IsModal() || BusyOverlay::get_IsShown() || startupCover->activeInHierarchy()) continue;
    // Nor over the armoury, the settings or another of the menu's windows that the player has open.
    if (!IsMenuInputFree() || IsAnyWindowShown()) continue;
    const Ref<PopupQueue> queue = PopupQueue::get_Instance();
    if (queue && queue->get_HasCurrent()) continue;
    // The old id is read, then its key is deleted and saved, and only then does the message
    // appear, so it is not repeated even if the game ends while it stands. The text names both
    // ids, the stored one and the current AccountId.
    const std::string previous = PlayerPrefs::GetString(OnlineServices::replacedAccountKey);
    PlayerPrefs::DeleteKey(OnlineServices::replacedAccountKey);
    PlayerPrefs::Save();
    PopupWindow::ShowMessage(Text::Format(Localizer::Get(kAccountReplacedTerm), previous, online->AccountId));
  }
}

// A notice or a message over the cover moves, and is drawn in every frame while it is there.
Routine MainMenuController::HoldCoverPictureRoutine() {
  // The limit of 0.25 seconds allows at most four pictures a second, too few for something that
  // moves. Asking again in each frame gets round it for as long as the message or notice is up.
  while (coverHoldsPictures) {
    if (PopupWindow::IsModal() || PopupWindow::IsNoticeShown()) Display::RequestPicture();
    co_await NextFrame();
  }
}

// A null quest means that there is nothing to announce. A quest that cannot be described is logged
// by its id, and the exception goes no further, so it does not reach the code that raised the
// event.
void MainMenuController::OnSavedListsLoaded(TrackedQuest* quest) {
  if (!quest) return;
  try {
    PopupWindow::ShowQuestNotice("", QuestCatalog::Describe(*quest));
  } catch (const std::exception& error) {
    Log::Info("The completed quest {} is not announced: {}", quest->get_Id(), error.what());
  }
}

// The stamp is found in two steps: a stored number gives the key, and the key gives the text.
// Without a key, with an empty text or with the unset mark, the method returns and the realtime
// service's identifier stays as it was; it does not create a stamp in that case.
void MainMenuController::ApplyFirstSeenStamp() {
  const std::string key = MenuGuards::FormatStoredNumber(Storage::GetInt(kFirstSeenNumberKey));
  const std::string text = Storage::GetString(key);
  if (!Storage::HasKey(key) || text.empty() || text == kFirstSeenUnset) return;
  const int64_t now = DateTime::UtcNow().Ticks() >> 1;
  int64_t firstSeen = 0;
  if (const std::optional<int64_t> stored = TryParse<int64_t>(text)) {
    // A stamp later than now, as after the device's clock was set back, is pulled to now. With 900
    // stored and now at 700 it becomes 700, so the elapsed time is 0 and cannot be negative. The
    // corrected value is written back.
    firstSeen = std::min(*stored, now);
    Storage::SetString(key, std::to_string(firstSeen));
  } else {
    // An unreadable stamp starts again from now, so that it cannot open the gate at once.
    firstSeen = now;
    Storage::SetString(key, std::to_string(now));
  }
  const TimeSpan elapsed(now - firstSeen);
  const bool gatePassed = BuildEdition::get_IsTestBuild() ? elapsed.TotalMinutes() >= 3 : elapsed.TotalDays() >= 1;
  // The gate alone is not enough: the platform must not be iOS, and the second identifier must be
  // present in the settings. Without it the newcomers' identifier stays in force.
  if (gatePassed && PlatformInfo::get_Platform() != PlatformInfo::kIos && Settings::Has(kReturningPlayerAppIdSetting)) {
    // Overwrites the identifier under its usual name, so code that reads that setting needs to
    // know nothing of the second one. Code that has read it earlier keeps the old value.
    Settings::Set(kAppIdSetting, Settings::GetString(kReturningPlayerAppIdSetting));
    Log::Info("Rooms will use the returning players' application identifier");
  }
}

// Shows the page and hides the central panel in the same frame, so there is no frame in which both
// are missing. The lobby hint is refreshed last, when the new page is in place.
Routine MainMenuController::OpenSettingsPageRoutine() {
  co_await NextFrame();
  mainPage->SetActive(true);
  centralPanel->SetActive(false);
  RefreshLobbyHint();
}

// Waits nine frames, for the counter values 0 to 8, before the level bar returns. It serves the
// closing of the armoury.
Routine MainMenuController::ShowLevelBarLaterRoutine() {
  for (int frames = 0; frames <= kLevelBarFrames; ++frames)
    co_await NextFrame();
  // Looked up after the wait, not before it, because the instance may have changed or gone during
  // those frames.
  if (PlayerExperience::Instance) PlayerExperience::Instance->SetLevelBarVisible(true);
}

}  // namespace quenzo
