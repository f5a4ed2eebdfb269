#include "game/match/results/match_table_screen.h"

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/definitions/global_definitions.h"
#include "game/items/inventory/item_manager.h"
#include "game/localization/localizer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"
#include "game/match/results/match_menu.h"
#include "game/match/results/match_result_table.h"
#include "game/scene/audio/click_sound.h"
#include "game/startup/training_state.h"

namespace quenzo {

QUENZO_REGISTER(MatchTableScreen);

namespace {

constexpr char kBackContext[] = "MatchTable";
constexpr char kModeTermPrefix[] = "hud.mode.";

void Show(const Ref<GameObject>& object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

Ref<MatchNetworkPlayer> LocalNetworkPlayer() {
  return ItemManager::sharedManager ? ItemManager::sharedManager->myNetworkPlayer : nullptr;
}

}  // namespace

void MatchTableScreen::Describe(Schema<MatchTableScreen>& schema) {
  schema.Required("scoreTable", &MatchTableScreen::scoreTable)
      .Required("tablePanel", &MatchTableScreen::tablePanel)
      .Required("waitingPanel", &MatchTableScreen::waitingPanel)
      .Required("playButton", &MatchTableScreen::playButton)
      .Required("closeButton", &MatchTableScreen::closeButton)
      .Required("exitToMenuButton", &MatchTableScreen::exitToMenuButton)
      .Field("modeLabel", &MatchTableScreen::modeLabel)
      .Field("lastStandingLabel", &MatchTableScreen::lastStandingLabel)
      .Field("playerInfoPanel", &MatchTableScreen::playerInfoPanel)
      .Field("playerInfoName", &MatchTableScreen::playerInfoName)
      .Field("teamWinBanner", &MatchTableScreen::teamWinBanner)
      .Field("teamLossBanner", &MatchTableScreen::teamLossBanner)
      .Required("animator", &MatchTableScreen::animator)
      .Required("titlePanel", &MatchTableScreen::titlePanel)
      .Required("titleLabel", &MatchTableScreen::titleLabel)
      .Field("winObjects", &MatchTableScreen::winObjects)
      .Field("lossObjects", &MatchTableScreen::lossObjects)
      .Required("leaguePanel", &MatchTableScreen::leaguePanel)
      .Required("leagueBar", &MatchTableScreen::leagueBar)
      .Required("leaguePointsLabel", &MatchTableScreen::leaguePointsLabel)
      .Required("pointsChangeLabel", &MatchTableScreen::pointsChangeLabel)
      .Required("rewardsPanel", &MatchTableScreen::rewardsPanel)
      .Required("currencyLabel", &MatchTableScreen::currencyLabel)
      .Required("experienceLabel", &MatchTableScreen::experienceLabel)
      .Required("currencyFlyIcon", &MatchTableScreen::currencyFlyIcon)
      .Required("experienceFlyIcon", &MatchTableScreen::experienceFlyIcon)
      .Required("currencyTarget", &MatchTableScreen::currencyTarget)
      .Required("experienceTarget", &MatchTableScreen::experienceTarget)
      .Required("continueButton", &MatchTableScreen::continueButton)
      .Method("Play", &MatchTableScreen::Play)
      .Method("LeaveToMenu", &MatchTableScreen::LeaveToMenu)
      .Method("OnCloseButton", &MatchTableScreen::OnCloseButton)
      .Method("ClosePlayerInfo", &MatchTableScreen::ClosePlayerInfo)
      .Method("EndIntro", &MatchTableScreen::EndIntro)
      .Method("SkipLeagueStep", &MatchTableScreen::SkipLeagueStep)
      .Method("FinishLeagueStep", &MatchTableScreen::FinishLeagueStep)
      .Method("MarkRewardsShown", &MatchTableScreen::MarkRewardsShown)
      .Method("StartRewardFlight", &MatchTableScreen::StartRewardFlight)
      .Method("StartLeagueBar", &MatchTableScreen::StartLeagueBar)
      .Method("OfferContinue", &MatchTableScreen::OfferContinue)
      .Method("Continue", &MatchTableScreen::Continue)
      .Method("CloseResult", &MatchTableScreen::CloseResult);
}

bool MatchTableScreen::IsPanelActive() {
  return instance && instance->tablePanel->activeSelf();
}

bool MatchTableScreen::IsRewardsActive() {
  return instance && instance->rewardsPanel->activeSelf();
}

void MatchTableScreen::Awake() {
  instance = this;
  for (const Ref<GameObject>& panel : {tablePanel, waitingPanel, titlePanel, leaguePanel, rewardsPanel, continueButton})
    panel->SetActive(false);
  Show(playerInfoPanel, false);
  Show(teamWinBanner, false);
  Show(teamLossBanner, false);
}

void MatchTableScreen::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

void MatchTableScreen::OnEnable() {
  TakeBackKey();
}

// Whatever registered since, the open table answers the back key first.
void MatchTableScreen::TakeBackKey() {
  backHandle = {};
  backHandle = BackButtonStack::get_Instance()->Register(this, &MatchTableScreen::OnBackPressed, kBackContext);
}

void MatchTableScreen::OnDisable() {
  backHandle = {};
}

// The back key closes a sub-panel first, then the table, and during a result it goes on.
void MatchTableScreen::OnBackPressed() {
  if (HandleBack()) return;
  if (continueButton->activeInHierarchy()) return Continue();
  if (closeButton->activeInHierarchy()) OnCloseButton();
}

// ---- The table ----

void MatchTableScreen::ShowScoreTable(bool liveUpdate) {
  Show(tablePanel, true);
  scoreTable->liveUpdate = liveUpdate;
  if (liveUpdate) scoreTable->RefreshLive();
}

void MatchTableScreen::HideScoreTable() {
  scoreTable->liveUpdate = false;
  Show(tablePanel, false);
}

// Before the player enters play: the table, with a way in and a way out.
void MatchTableScreen::ShowTableForMode() {
  const std::string mode = std::to_string(MatchModeState::CurrentMode);
  if (modeLabel) modeLabel->set_text(Localizer::Get(kModeTermPrefix + mode));
  Show(titlePanel, false);
  Show(waitingPanel, false);
  Show(closeButton, false);
  Show(playButton, true);
  Show(exitToMenuButton, TrainingState::get_IsTrainingFinished() && MatchModeState::CurrentMode != 3);
  ShowScoreTable(true);
}

// During play, from the HUD: the table over the match until it is closed.
void MatchTableScreen::ShowWaitingPanel() {
  TakeBackKey();
  ShowScoreTable(true);
  Show(playButton, false);
  Show(exitToMenuButton, false);
  Show(closeButton, true);
  if (const Ref<MatchHud> hud = MatchHud::Instance) hud->gameObject()->SetActive(false);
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
  const Ref<PlayerController> player = PlayerController::Local();
  if (player && player->menuOverlayOpen) player->CloseOverlay();
}

bool MatchTableScreen::HandleBack() {
  if (playerInfoPanel && playerInfoPanel->activeSelf()) {
    ClosePlayerInfo();
    return true;
  }
  return false;
}

void MatchTableScreen::ShowMatchResult(const std::string& text, TeamOutcome teamOutcome, bool liveUpdate) {
  if (MatchModeState::IsTeamMode()) {
    Show(teamWinBanner, teamOutcome == TeamOutcome::Won);
    Show(teamLossBanner, teamOutcome == TeamOutcome::Lost);
  }
  resultText = text;
  Show(closeButton, false);
  Show(playButton, false);
  Show(tablePanel, true);
  scoreTable->liveUpdate = liveUpdate;
  if (!liveUpdate) scoreTable->ShowFinal();
}

void MatchTableScreen::HideResult() {
  resultRoutine.Stop();
  for (const Ref<GameObject>& panel : {tablePanel, titlePanel, leaguePanel, rewardsPanel, continueButton, waitingPanel})
    Show(panel, false);
  Show(playerInfoPanel, false);
  Show(teamWinBanner, false);
  Show(teamLossBanner, false);
  scoreTable->liveUpdate = false;
}

void MatchTableScreen::ResetScreen() {
  Log::Info("The table is reset for a new match");
  HideResult();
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

// Next-map suggestions need the map catalogue's cards; the table offers the way back to the menu in their place.
void MatchTableScreen::ShowMapChoices(bool) {
  Show(exitToMenuButton, true);
}

void MatchTableScreen::SetLastStandingText(const std::string& text) {
  if (!lastStandingLabel) return;
  lastStandingLabel->gameObject()->SetActive(!text.empty());
  lastStandingLabel->set_text(text);
}

void MatchTableScreen::ShowPlayerInfo(const std::string&, const std::string& playerName) {
  if (!playerInfoPanel) return;
  HideScoreTable();
  if (playerInfoName) playerInfoName->set_text(playerName);
  playerInfoPanel->SetActive(true);
}

void MatchTableScreen::ClosePlayerInfo() {
  Show(playerInfoPanel, false);
  ShowScoreTable(true);
}

// Into play, on the side with fewer players in a team mode.
void MatchTableScreen::Play() {
  const Ref<MatchNetworkPlayer> own = LocalNetworkPlayer();
  if (!own) return;
  ClickSound::Play();
  own->ResetForNewMatch(MatchModeState::IsTeamMode() ? own->ChooseTeam() : 0);
}

void MatchTableScreen::LeaveToMenu() {
  if (const Ref<MatchNetworkPlayer> own = LocalNetworkPlayer()) {
    ClickSound::Play();
    own->LeaveMatch();
    return;
  }
  if (const Ref<MatchMenu> menu = MatchMenu::get_Instance()) menu->LeaveMatch();
}

}  // namespace quenzo
