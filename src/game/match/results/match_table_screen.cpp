#include "game/match/results/match_table_screen.h"

#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/scene/game_time.h"
#include "engine/scene/layers.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/show.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/dormant_switches.h"
#include "game/items/inventory/item_manager.h"
#include "game/localization/localizer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/network/in_match_armoury.h"
#include "game/match/network/match_leaving.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/participant_sides.h"
#include "game/match/network/participant_spawning.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_menus.h"
#include "game/match/player_parts/name_plate.h"
#include "game/match/results/map_info_widget.h"
#include "game/match/results/match_gift.h"
#include "game/match/results/match_result_sequence.h"
#include "game/match/results/match_result_table.h"
#include "game/match/results/result_rewards.h"
#include "game/match/results/table_player_panel.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/mode_flags.h"
#include "game/match/touch/key_bindings.h"
#include "game/menus/armoury/after_match_offer.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/pause/match_menu.h"
#include "game/menus/popups/popup_window.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/config/experiment_cohort.h"
#include "game/online/services/online_services.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/experience_view.h"
#include "game/progression/rating/match_rating.h"
#include "game/progression/rating/performance_balancer.h"
#include "game/scene/audio/click_sound.h"
#include "game/scene/hints/hint_overlay.h"
#include "game/services/social/platform_bridge.h"
#include "game/services/social/social_network_manager.h"
#include "game/storage/storage.h"

namespace quenzo {

QUENZO_REGISTER(MatchTableScreen);

namespace {

constexpr char kBackContext[] = "MatchTable";
constexpr char kModeTermPrefix[] = "hud.mode.";
constexpr char kPeacefulTerm[] = "peaceful";
constexpr float kTeamPanelShift = 50;

bool IsShown(const Ref<GameObject>& object) {
  return object && object->activeSelf();
}

Ref<MatchNetworkPlayer> LocalNetworkPlayer() {
  return ItemManager::sharedManager ? ItemManager::sharedManager->myNetworkPlayer : nullptr;
}

bool IsTeamMode() {
  return GameMode::IsTeamMode(MatchModeState::get_CurrentMode());
}

}  // namespace

void MatchTableScreen::Describe(Schema<MatchTableScreen>& schema) {
  schema.Required("result", &MatchTableScreen::result)
      .Required("rewards", &MatchTableScreen::rewards)
      .Required("playerPanel", &MatchTableScreen::playerPanel)
      .Required("scoreTable", &MatchTableScreen::scoreTable)
      .Required("tablePanel", &MatchTableScreen::tablePanel)
      .Required("tableBody", &MatchTableScreen::tableBody)
      .Field("collapsedView", &MatchTableScreen::collapsedView)
      .Field("openTableButton", &MatchTableScreen::openTableButton)
      .Field("expandedView", &MatchTableScreen::expandedView)
      .Field("nextMatchButton", &MatchTableScreen::nextMatchButton)
      .Required("waitingPanel", &MatchTableScreen::waitingPanel)
      .Required("playButton", &MatchTableScreen::playButton)
      .Required("closeButton", &MatchTableScreen::closeButton)
      .Required("exitToMenuButton", &MatchTableScreen::exitToMenuButton)
      .Field("modeLabel", &MatchTableScreen::modeLabel)
      .Field("lastStandingLabel", &MatchTableScreen::lastStandingLabel)
      .Field("shareGroup", &MatchTableScreen::shareGroup)
      .Field("shareSocialButton", &MatchTableScreen::shareSocialButton)
      .Field("shareMicroblogButton", &MatchTableScreen::shareMicroblogButton)
      .Field("spectateButton", &MatchTableScreen::spectateButton)
      .Field("lastStandingPanel", &MatchTableScreen::lastStandingPanel)
      .Field("lastStandingInfo", &MatchTableScreen::lastStandingInfo)
      .Field("mapChoicePanel", &MatchTableScreen::mapChoicePanel)
      .Field("mapChoiceWidgets", &MatchTableScreen::mapChoiceWidgets)
      .Field("teamShiftedPanel", &MatchTableScreen::teamShiftedPanel)
      .Field("nextMatchShift", &MatchTableScreen::nextMatchShift)
      .Field("offerSlot", &MatchTableScreen::offerSlot)
      .Field("versusPanelObject", &MatchTableScreen::versusPanelObject)
      .Field("normalModeObject", &MatchTableScreen::normalModeObject)
      .Field("noDamageModeObject", &MatchTableScreen::noDamageModeObject)
      .Field("noDamageLabels", &MatchTableScreen::noDamageLabels)
      .Field("teamWinBanner", &MatchTableScreen::teamWinBanner)
      .Field("teamLossBanner", &MatchTableScreen::teamLossBanner)
      .Required("titlePanel", &MatchTableScreen::titlePanel)
      .Required("leaguePanel", &MatchTableScreen::leaguePanel)
      .Required("rewardsPanel", &MatchTableScreen::rewardsPanel)
      .Field("rewardIconsGroup", &MatchTableScreen::rewardIconsGroup)
      .Field("leagueRewardPanel", &MatchTableScreen::leagueRewardPanel)
      .Required("continueButton", &MatchTableScreen::continueButton)
      .Field("unpaidPanel", &MatchTableScreen::unpaidPanel)
      .Method("Play", &MatchTableScreen::Play)
      .Method("LeaveToMenu", &MatchTableScreen::LeaveToMenu)
      .Method("OnCloseButton", &MatchTableScreen::OnCloseButton)
      .Method("ShowTable", &MatchTableScreen::ShowTable)
      .Method("HideTable", &MatchTableScreen::HideTable);
}

bool MatchTableScreen::IsPanelActive() {
  return instance && instance->tablePanel && instance->tablePanel->activeSelf();
}

bool MatchTableScreen::IsLeaving() {
  return instance && instance->leavingToMenu;
}

bool MatchTableScreen::ShowsTheLastMatch() {
  return instance && instance->lastMatchShown;
}

bool MatchTableScreen::IsRewardsActive() {
  return instance && instance->rewardsPanel && instance->rewardsPanel->activeSelf();
}

bool MatchTableScreen::IsInteractionBlocked() {
  const Ref<ExperienceController> levels = ExperienceController::get_Instance();
  if (levels && (levels->get_IsLevelUpWindowShown() || levels->get_IsBusy())) return true;
  return ArmouryVisibility::IsLobbyShown();
}

void MatchTableScreen::Awake() {
  instance = this;
  for (const Ref<GameObject>& panel : {tablePanel, waitingPanel, titlePanel, leaguePanel, rewardsPanel, continueButton})
    panel->SetActive(false);
  for (const Ref<GameObject>& panel : {playerPanel->playerInfoPanel, playerPanel->reportPanel, teamWinBanner,
                                       teamLossBanner, shareGroup, leagueRewardPanel, rewardIconsGroup, unpaidPanel})
    Show(panel, false);
}

namespace {

// New by the balancing in use: the balancer's new-player schedule, or the match rating's first matches. The other of
// the two is not told when the training ends, so its state would keep a player new for ever.
bool IsNewPlayer() {
  if (!ExperimentCohort::UseBalancer) return MatchRating::get_Instance().state == MatchRating::State::Newcomer;
  const Ref<PerformanceBalancer> balancer = PerformanceBalancer::get_Instance();
  return balancer && balancer->mode == PerformanceBalancer::Mode::NewPlayer;
}

bool GiftPromised() {
  return Storage::GetInt(MatchGift::kHintKey, false) == 1;
}

}  // namespace

Ref<HintOverlay> MatchTableScreen::GetHintOverlay() {
  if (const Ref<HintOverlay> own = GetComponentInChildren<HintOverlay>(true)) return own;
  return HintOverlay::get_Instance();
}

void MatchTableScreen::Start() {
  // A player new to online matches is promised the gift on his first table, once; while he is new, the gift waits and
  // the table's hint says so.
  if (IsNewPlayer() && !Storage::HasKey(MatchGift::kPromisedKey)) Storage::SetInt(MatchGift::kHintKey, 1, false);
  if (IsNewPlayer() && GiftPromised()) {
    if (const Ref<HintOverlay> overlay = GetHintOverlay()) overlay->Show(MatchGift::kHintName, 0);
  }
  // The screen's own camera comes first among its children: hiding that would leave the table drawn by another camera,
  // in front of the level window that the hiding makes room for.
  for (const Ref<Transform>& child : transform()->liveChildren()) {
    if (child->GetComponent<Camera>()) continue;
    contentRoot = child->gameObject();
    break;
  }
  StartCoroutine(OfferLoop());
  if (IsTeamMode()) {
    if (teamShiftedPanel) {
      const Ref<Transform> panel = teamShiftedPanel->transform();
      panel->set_localPosition(panel->localPosition() + Vector3(0, -kTeamPanelShift, 0));
    }
    if (nextMatchButton && nextMatchShift != 0 && MatchNetworkPlayer::IsUnrankedMatch()) {
      const Ref<Transform> button = nextMatchButton->transform();
      button->set_localPosition(button->localPosition() + Vector3(0, nextMatchShift, 0));
    }
  }
}

// Once a second, while nothing else holds the player's eye, the slot is given an item to offer when the armoury has
// one. The offer itself decides whether one is due.
Routine MatchTableScreen::OfferLoop() {
  // The offers come from the item lists, which the services and the item manager hold.
  while (!OnlineServices::Instance || !ItemManager::sharedManager)
    co_await NextFrame();
  while (true) {
    co_await OnlineServices::WaitRealtime(1);
    Guard(this, "offering an item", [&] {
      const Ref<ExperienceController> levels = ExperienceController::get_Instance();
      const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
      if (ArmouryVisibility::IsLobbyShown() || (shop && shop->IsWindowOpen())) return;
      if (levels && (levels->get_IsLevelUpWindowShown() || levels->get_IsBusy())) return;
      if (result->introRunning || result->waitingForLeague || !offerSlot || offerSlot->childCount() > 0) return;
      if (PerformanceBalancer::get_Instance() && !IsNewPlayer() && GiftPromised()) {
        HandGift();
        return;
      }
      AfterMatchOffer::ShowItemOffer(tablePanel && tablePanel->activeSelf(), offerSlot, kUiLayer);
    });
  }
}

bool MatchTableScreen::IsGiftOpen() const {
  return offerSlot && offerSlot->GetComponentInChildren<MatchGift>(true);
}

// The gift promised while the player was new takes the offer's place, once.
void MatchTableScreen::HandGift() {
  try {
    const Ref<GameObject> object = Instantiate(Resources::Load<GameObject>(MatchGift::kPrefab), offerSlot);
    object->SetLayerRecursively(LayerMask::NameToLayer(kUiLayer));
    object->transform()->set_localPosition({0, 0, -130});
    object->transform()->set_localRotation(Quaternion::identity);
    object->transform()->set_localScale(Vector3::one);
    if (const Ref<HintOverlay> overlay = GetHintOverlay()) overlay->Hide(MatchGift::kHintName);
    object->GetComponent<MatchGift>()->Hand();
  } catch (const std::exception& error) {
    Log::Error("The gift could not be handed over: {}", error.what());
  }
}

void MatchTableScreen::Update() {
  // The way out is named for where it leads, as the match was entered: the rooms of the connect screen, the main menu
  // or the clans.
  if (exitToMenuButton && exitToMenuButton->activeInHierarchy()) {
    if (!exitLabel) exitLabel = exitToMenuButton->GetComponentInChildren<UILabel>();
    if (const std::string term = MatchModeState::ReturnTerm(); exitLabel && exitLabel->term() != term)
      exitLabel->set_term(term);
  }
  // The score table's key closes the table that it opened in play, as its Close does; not in the frame it opened.
  const auto open = [](const Ref<GameObject>& object) { return object && object->activeInHierarchy(); };
  if (open(closeButton) && !open(playerPanel->reportPanel) && !open(playerPanel->playerInfoPanel) &&
      !ArmouryVisibility::IsLobbyShown() && Time::frameCount() != waitingPanelFrame &&
      KeyBindings::Pressed(KeyBindings::Action::ScoreTable)) {
    OnCloseButton();
  }
  // Notices slide in at the top, where the result's title and crown, the table's title and a level window's star
  // stand.
  PopupWindow::HoldNotices(contentCovered || titlePanel->activeInHierarchy() ||
                           (tableBody && tableBody->activeInHierarchy()));
  if (const Ref<ExperienceController> levels = ExperienceController::get_Instance(); levels && levels->view) {
    // Switched only as a window comes or goes, so that the table's own showing and hiding stand in between.
    const bool covered = levels->view->IsAnyWindowOpen();
    if (covered != std::exchange(contentCovered, covered)) {
      if (covered) contentShownBeforeCover = IsShown(contentRoot);
      Show(contentRoot, !covered && contentShownBeforeCover);
      // The gift's window goes with the table under a level's window, and comes back over it with the table.
      if (offerSlot) Show(offerSlot->gameObject(), !covered);
    }
  }
  if ((ModeFlags::Current().isLastStanding || DormantSwitches::isSpectating) && IsShown(spectateButton) &&
      MatchSceneInitializer::networkPlayers.empty()) {
    Show(spectateButton, false);
    Show(openTableButton, false);
    ShowScoreTable(false);
  }
  // Whether the player is signed in is asked first: without it the day's posts are not counted, in every frame.
  const bool social = FacebookManager::IsNotWindowsStore() && FacebookManager::IsLoggedIn() &&
                      !FacebookManager::IsQuotaUsedOrInMatchRoom();
  const bool microblog =
      PlatformBridge::IsNotWindowsStore() && PlatformBridge::IsLoggedIn() && !PlatformBridge::IsQuotaUsed();
  Show(shareSocialButton, social);
  Show(shareMicroblogButton, microblog);
  Show(shareGroup, IsShown(shareSocialButton) || IsShown(shareMicroblogButton));
}

void MatchTableScreen::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
  // The plates that the result hid come back with the world.
  if (const Ref<NamePlatePool> pool = NamePlatePool::instance) Show(pool->gameObject(), true);
}

void MatchTableScreen::OnEnable() {
  TakeBackKey();
}

void MatchTableScreen::TakeBackKey() {
  backHandle = {};
  backHandle = BackButtonStack::get_Instance()->Register(this, &MatchTableScreen::OnBackPressed, kBackContext);
}

void MatchTableScreen::OnDisable() {
  backHandle = {};
  PopupWindow::HoldNotices(false);
}

// The back key closes the gift's window first, which stands over the result, then the report panel, then the player's
// info, then the armoury; during a result it goes on. A gift's window put away under a level's window is still open:
// the key is the level window's then, and the result does not go on from under the gift.
void MatchTableScreen::OnBackPressed() {
  if (const Ref<MatchGift> gift = offerSlot ? offerSlot->GetComponentInChildren<MatchGift>(true) : nullptr) {
    if (gift->gameObject()->activeInHierarchy()) gift->Close();
    return;
  }
  const Ref<GameObject>& report = playerPanel->reportPanel;
  const Ref<GameObject>& info = playerPanel->playerInfoPanel;
  if (report && report->activeInHierarchy()) return playerPanel->TryCloseReportPanel();
  if (info && info->activeInHierarchy()) return playerPanel->TryClosePlayerInfo();
  if (ArmouryVisibility::IsLobbyShown()) {
    if (const Ref<MatchNetworkPlayer> own = LocalNetworkPlayer()) own->armoury->OnInMatchLobbyClosed();
    return;
  }
  if (continueButton->activeInHierarchy()) return result->OnContinuePressed();
  // Gone on, and the animation still owes the table: the key does not wait for it.
  if (result->continueArmed && titlePanel->activeInHierarchy()) return result->HandBackIfHeld();
  // Still on its way to Continue: the key hurries it there.
  if (result->resultOnItsWay && titlePanel->activeInHierarchy()) return result->HurryResult();
  if (closeButton->activeInHierarchy()) return OnCloseButton();
  // The table between matches: the back key goes where its Menu button does.
  if (exitToMenuButton->activeInHierarchy()) LeaveToMenu();
}

// Whoever reached a match's table came to it from the menus, and may go back there: a newcomer who left the training
// or the armoury's first visit before its end is in a match of the menus too, and would else find no way out of the
// table but into play. The level-up that ends the first matches only finishes the training's record.
bool MatchTableScreen::MayLeaveToMenu() {
  return true;
}

// ---- The table ----

void MatchTableScreen::ShowScoreTable(bool liveUpdate) {
  Show(tablePanel, true);
  Show(scoreTable->gameObject(), true);
  scoreTable->liveUpdate = liveUpdate;
  if (liveUpdate) scoreTable->RefreshLive();
}

void MatchTableScreen::HideScoreTable() {
  scoreTable->liveUpdate = false;
  Show(tablePanel, false);
}

void MatchTableScreen::ShowTable() {
  peeking = false;
  // The HUD, and with it its own table button, is hidden whenever this table is open.
  Show(collapsedView, false);
  Show(expandedView, true);
  Show(openTableButton, false);
  Show(nextMatchButton, true);
  ShowScoreTable(true);
}

void MatchTableScreen::HideTable() {
  Show(collapsedView, true);
  Show(expandedView, false);
  Show(openTableButton, true);
  Show(shareGroup, false);
  Show(nextMatchButton, false);
  HideScoreTable();
}

void MatchTableScreen::ShowTableAfterResult() {
  peeking = false;
  resultHasRewards = false;
  Show(rewardIconsGroup, false);
  Show(tableBody, true);
  Show(tablePanel, true);
  ShowScoreTable(true);
}

void MatchTableScreen::ShowVersusPanel() {
  peeking = false;
  Show(tablePanel, false);
  Show(tableBody, false);
  HideScoreTable();
  Show(versusPanelObject, true);
}

// The duel's end view stands in place of the table's rows, in the table's window and beside its ways out; the rows
// come back whenever the table is shown again.
void MatchTableScreen::MakeRoomForVersusEnd() {
  scoreTable->liveUpdate = false;
  Show(scoreTable->gameObject(), false);
  for (const Ref<GameObject>& panel : {titlePanel, leaguePanel, leagueRewardPanel, rewardsPanel, unpaidPanel})
    Show(panel, false);
}

// Before the player enters play: the table, with a way in and a way out.
void MatchTableScreen::ShowTableForMode() {
  peeking = false;
  // A peaceful map is named as the HUD names it, whatever mode its match runs under.
  const std::string mode = MatchNetworkPlayer::OnPeacefulMap() ? std::string(kPeacefulTerm)
                                                               : std::to_string(MatchModeState::get_CurrentMode());
  if (modeLabel) modeLabel->set_text(Localizer::Get(kModeTermPrefix + mode));
  // A duel shows its own panel in place of the table, with its own way out.
  if (ModeFlags::Current().isDuel) return ShowVersusPanel();
  Show(titlePanel, false);
  Show(waitingPanel, false);
  Show(closeButton, false);
  Show(playButton, true);
  Show(exitToMenuButton, MayLeaveToMenu() && MatchModeState::get_CurrentMode() != GameMode::kLastStanding);
  ShowScoreTable(true);
}

// During play, from the HUD: the table over the match until it is closed.
void MatchTableScreen::ShowWaitingPanel() {
  peeking = false;
  TakeBackKey();
  waitingPanelFrame = Time::frameCount();
  // The duel's panel stood in for the window before play; in play the window shows the two of them.
  Show(tableBody, true);
  ShowScoreTable(true);
  Show(playButton, false);
  Show(exitToMenuButton, false);
  Show(closeButton, true);
  if (const Ref<MatchHud> hud = MatchHud::Instance) hud->gameObject()->SetActive(false);
}

void MatchTableScreen::PeekScoreTable(bool shown) {
  if (!shown) {
    if (std::exchange(peeking, false)) HideScoreTable();
    return;
  }
  if (peeking || IsShown(tablePanel)) return;
  peeking = true;
  Show(tableBody, true);
  Show(playButton, false);
  Show(exitToMenuButton, false);
  Show(closeButton, false);
  ShowScoreTable(true);
}

void MatchTableScreen::HideWaitingPanel(bool hideScoreTable) {
  if (hideScoreTable) HideScoreTable();
  Show(waitingPanel, false);
}

void MatchTableScreen::OnCloseButton() {
  ClickSound::Play();
  CloseTable(true);
}

void MatchTableScreen::CloseTable(bool hideScoreTable) {
  if (HandleBack()) return;
  HideWaitingPanel(hideScoreTable);
  Show(closeButton, false);
  // A closed table gives the back key back to the match, whose pause it is again; the result takes it anew.
  backHandle = {};
  const Ref<PlayerController> player = PlayerController::Local();
  if (player && player->menus->scoreTableOpen) player->menus->CloseScoreTable();
}

int MatchTableScreen::MatchMode() {
  return ModeFlags::Current().Mode();
}

bool MatchTableScreen::HandleBack() {
  if (IsShown(playerPanel->reportPanel)) {
    playerPanel->CloseReportPanel();
    return true;
  }
  if (IsShown(playerPanel->playerInfoPanel)) {
    playerPanel->ClosePlayerInfo();
    return true;
  }
  return false;
}

void MatchTableScreen::ShowMatchResult(const std::string& text, TeamOutcome teamOutcome, bool liveUpdate) {
  peeking = false;
  lastMatchShown = false;
  if (IsTeamMode()) {
    Show(teamWinBanner, teamOutcome == TeamOutcome::Won);
    Show(teamLossBanner, teamOutcome == TeamOutcome::Lost);
  }
  if (const Ref<HintOverlay> overlay = GetHintOverlay()) overlay->Hide(MatchGift::kHintName);
  pendingTitle = text;
  TakeBackKey();
  Show(closeButton, false);
  Show(playButton, false);
  Show(tablePanel, true);
  Show(scoreTable->gameObject(), true);
  scoreTable->liveUpdate = liveUpdate;
  if (!liveUpdate) scoreTable->ShowFinal();
}

void MatchTableScreen::ResetScreen() {
  Log::Info("The table is reset for a new match");
  HideResult();
}

void MatchTableScreen::HideResult() {
  result->StopResult();
  for (const Ref<GameObject>& panel :
       {tablePanel, titlePanel, leaguePanel, rewardsPanel, continueButton, waitingPanel, playerPanel->playerInfoPanel,
        playerPanel->reportPanel, teamWinBanner, teamLossBanner, leagueRewardPanel, rewardIconsGroup, unpaidPanel})
    Show(panel, false);
  scoreTable->liveUpdate = false;
}

void MatchTableScreen::HidePanel() {
  HideScoreTable();
}

// After leaving to the results of last player standing: the table, then the way back.
void MatchTableScreen::SwitchResultPanels() {
  if (titlePanel->activeSelf()) return ShowScoreTable(true);
  Show(titlePanel, true);
  Show(exitToMenuButton, true);
}

// Two maps for the next match, while the player's tier is the one that the room was found for: a random one, and one
// of the mode's other maps that the player may play. A tap leaves the room for one that plays it.
void MatchTableScreen::ShowMapChoices(bool checkTier) {
  const bool hidden = !checkTier || MatchModeState::connectTier != ExperienceController::GetTierFromLiveLevel();
  for (const Ref<MapInfoWidget>& widget : mapChoiceWidgets)
    if (widget) Show(widget->gameObject(), !hidden);
  Show(mapChoicePanel, !hidden);
  if (hidden) return;
  const MapList* list =
      MapCatalogue::Instance ? MapCatalogue::Instance->FindMapList(MatchModeState::modeCategory) : nullptr;
  const std::vector<Ref<MapEntry>> candidates = list ? list->maps : std::vector<Ref<MapEntry>>{};
  std::vector<Ref<MapEntry>> chosen;
  for (size_t i = 0; i < mapChoiceWidgets.size(); ++i) {
    const Ref<MapInfoWidget>& widget = mapChoiceWidgets[i];
    if (!widget) continue;
    if (i == 0) {
      widget->SetMap(nullptr);
      continue;
    }
    const Ref<MapEntry> entry = PickNextMap(candidates, chosen);
    Show(widget->gameObject(), static_cast<bool>(entry));
    if (!entry) continue;
    chosen.push_back(entry);
    widget->SetMap(entry);
  }
}

// From a random place in the list on, the first map that is not chosen already, not this one, not peaceful, and open
// to the player.
Ref<MapEntry> MatchTableScreen::PickNextMap(const std::vector<Ref<MapEntry>>& candidates,
                                            const std::vector<Ref<MapEntry>>& chosen) {
  const int count = static_cast<int>(candidates.size());
  const int start = count > 0 ? Random::Range(0, count) : 0;
  for (int tries = 0; tries < count; ++tries) {
    const Ref<MapEntry>& entry = candidates[static_cast<size_t>((start + tries) % count)];
    if (!entry || std::ranges::count(chosen, entry) > 0) continue;
    if (MapCatalogue::GetEntryName(entry) == SceneManager::ActiveSceneName()) continue;
    if (entry->kind == MapEntry::kPeaceful || !entry->IsUsable()) continue;
    return entry;
  }
  Log::Warning("No other map of the mode can be offered for the next match");
  return nullptr;
}

void MatchTableScreen::SetLastStandingText(const std::string& text) {
  if (!lastStandingLabel) return;
  lastStandingLabel->gameObject()->SetActive(!text.empty());
  lastStandingLabel->set_text(text);
}

// Into play, on the side with fewer players in a team mode.
void MatchTableScreen::Play() {
  const Ref<MatchNetworkPlayer> own = LocalNetworkPlayer();
  if (!own) return;
  ClickSound::Play();
  // The next match is this room's: the other maps are offered no more.
  Show(mapChoicePanel, false);
  lastMatchShown = false;
  own->spawning->ResetForNewMatch(IsTeamMode() ? own->sides->ChooseTeam() : 0);
}

void MatchTableScreen::LeaveToMenu() {
  if (const Ref<MatchNetworkPlayer> own = LocalNetworkPlayer()) {
    ClickSound::Play();
    // An open sub-panel is closed by the first tap, and the match is left by the next.
    leavingToMenu = !IsShown(playerPanel->reportPanel) && !IsShown(playerPanel->playerInfoPanel);
    own->leaving->LeaveMatch();
    return;
  }
  if (const Ref<MatchMenu> menu = MatchMenu::get_Instance()) menu->LeaveMatch();
}

}  // namespace quenzo
