// The result at the end of a match: the title, the league bar and the rewards, in step with the result animator.

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/definitions/global_definitions.h"
#include "game/items/inventory/item_manager.h"
#include "game/localization/localizer.h"
#include "game/match/hud/chat_window.h"
#include "game/match/hud/match_hud.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"
#include "game/match/results/match_result_table.h"
#include "game/match/results/match_table_screen.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/shop/currency_shop.h"
#include "game/progression/levels/player_experience.h"

namespace quenzo {

namespace {

// The animator's parameters.
constexpr char kStart[] = "start";
constexpr char kRewards[] = "rewards";
constexpr char kContinue[] = "continue";
constexpr char kFlyRewards[] = "flyRewards";
constexpr char kClose[] = "close";
constexpr char kHasResult[] = "hasResult";
constexpr char kPromoted[] = "promoted";
constexpr char kDemoted[] = "demoted";
constexpr char kPointsUnchanged[] = "pointsUnchanged";
constexpr char kLeagueStepDone[] = "leagueStepDone";
constexpr char kRewardsShown[] = "rewardsShown";
constexpr char kTeamMode[] = "teamMode";

constexpr char kVictoryTerm[] = "result.victory";
constexpr char kDefeatTerm[] = "result.defeat";
constexpr char kTeamDefeatTerm[] = "result.team_defeat";
constexpr char kDrawTerm[] = "result.draw";
constexpr char kRewardFormat[] = "+{}";
// From this level on, a result that pays coins carries no experience in its flight; RunMatchResult
// applies this when it sets experienceToFly.
constexpr int kHighestPaidLevel = 31;
constexpr Color kGainColour{1, 235 / 255.f, 4 / 255.f, 1};

void Show(const Ref<GameObject>& object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

int PlayerLevel() {
  return PlayerExperience::Instance ? PlayerExperience::Instance->get_CurrentLevel() : 1;
}

bool IsShopOrHubOpen() {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  return LobbyHub::IsLobbyShown() || (shop && shop->IsWindowOpen());
}

}  // namespace

// A new result replaces one still running: the old routine is stopped first, so that two sequences
// do not drive the animator and the shared flags together.
void MatchTableScreen::StartResultRoutine(MatchResult result) {
  resultRoutine.Stop();
  resultRoutine = StartCoroutine(RunMatchResult(std::move(result), false));
}

void MatchTableScreen::StartDuelResultRoutine(MatchResult result) {
  resultRoutine.Stop();
  resultRoutine = StartCoroutine(RunMatchResult(std::move(result), true));
}

void MatchTableScreen::ShowLeftResult(const std::string& text, LeagueChange change) {
  StartResultRoutine({.text = text, .leagueChange = change});
}

// The player stops, the HUD and the chat go away, and the table takes the screen.
void MatchTableScreen::FreezeMatchForResult() {
  const Ref<PlayerController> player =
      ItemManager::sharedManager ? ItemManager::sharedManager->myPlayerController : nullptr;
  if (!player) return;
  player->DisablePlayer();
  if (MatchHud::Instance) MatchHud::Instance->gameObject()->SetActive(false);
  if (ChatWindow::instance) Destroy(ChatWindow::instance->gameObject());
}

// Runs in three stages: the title and its intro, the league step, then the reward icons. It waits
// on introRunning and waitingForLeague, which are cleared from outside the routine. The result is
// taken by value because the routine outlives the call that starts it, and `league` refers into
// that copy.
Routine MatchTableScreen::RunMatchResult(MatchResult result, bool duel) {
  const LeagueChange& league = result.leagueChange;
  const bool rewarded = result.rewardsGranted && !result.unranked;
  const int gained = league.get_PointsGained();
  const bool teamMode = !duel && MatchModeState::IsTeamMode();
  scoreTable->teamScoreA = result.team1Value;
  scoreTable->teamScoreB = result.team2Value;

  // A trigger that was set but not consumed stays pending, so leftovers of the last result are
  // dropped before this one starts.
  animator->ResetTrigger(kClose);
  animator->ResetTrigger(kFlyRewards);
  animator->SetBool(kTeamMode, teamMode);
  animator->SetBool(kHasResult, rewarded || gained != 0);
  animator->SetBool(kPromoted, league.get_IsPromoted());
  animator->SetBool(kDemoted, league.get_IsDemoted());
  animator->SetBool(kPointsUnchanged, gained == 0);
  animator->SetBool(kLeagueStepDone, false);
  animator->SetBool(kRewardsShown, false);
  leagueStepSkipped = false;
  continueArmed = false;
  ShowLeague(league);

  if (ItemManager::sharedManager && ItemManager::sharedManager->myPlayerController) {
    FreezeMatchForResult();
    animator->SetTrigger(kStart);
    // A duel reads its draw from `tie`, a team mode from an outcome of None; any other mode has no
    // draw.
    const bool draw = duel ? result.tie : teamMode && result.teamOutcome == TeamOutcome::None;
    SetResultTitle(result.text, result.won || result.teamOutcome == TeamOutcome::Won, draw);
    introRunning = true;
  }
  while (introRunning)
    co_await NextFrame();

  Show(currencyFlyIcon->gameObject(), false);
  Show(experienceFlyIcon->gameObject(), false);
  experienceToFly = currencyToFly = 0;
  if (rewarded || gained != 0) {
    animator->SetTrigger(kRewards);
    // Example: at level 31 with 10 coins and 50 experience, the coins fly and the experience is
    // set to 0; with 0 coins the 50 experience still flies.
    experienceToFly = PlayerLevel() >= kHighestPaidLevel && result.coins > 0 ? 0 : result.experience;
    currencyToFly = result.coins;
  }
  // A league change alone also fires the rewards trigger, so without rewards the amounts are
  // cleared here and nothing is credited later.
  if (!rewarded) experienceToFly = currencyToFly = 0;
  resultHasRewards = rewarded || gained != 0;
  if (rewarded) ShowRewards(result.coins, result.experience);
  ShowMatchResult(result.text, result.teamOutcome, false);
  // The standings wait under the title until the result is over.
  if (titlePanel->activeSelf()) HideScoreTable();

  // With no points gained or lost there is no league step and the loop is passed at once.
  // Otherwise SkipLeagueStep or FinishLeagueStep ends it.
  waitingForLeague = gained != 0;
  // A promotion ends by itself after this time, because SkipLeagueStep can refuse to end it.
  if (league.get_IsPromoted()) Invoke(&MatchTableScreen::FinishLeagueStep, kContinueAfterSeconds);
  while (waitingForLeague)
    co_await NextFrame();
  if (!rewarded) co_return;

  // FlyIcon leaves the icons faded, so they need their full colour back before they are shown
  // again.
  currencyFlyIcon->set_color(Color::white);
  experienceFlyIcon->set_color(Color::white);
  Show(currencyFlyIcon->gameObject(), currencyToFly > 0);
  Show(experienceFlyIcon->gameObject(), experienceToFly > 0);
}

// A draw outranks a win: it picks its own term and hides both the win and the loss objects. Among
// losses, team modes have a separate term.
void MatchTableScreen::SetResultTitle(const std::string& text, bool won, bool draw) {
  Show(titlePanel, true);
  const bool teamMode = MatchModeState::IsTeamMode();
  const char* term = draw ? kDrawTerm : won ? kVictoryTerm : teamMode ? kTeamDefeatTerm : kDefeatTerm;
  for (const Ref<GameObject>& object : winObjects)
    Show(object, won && !draw);
  for (const Ref<GameObject>& object : lossObjects)
    Show(object, !won && !draw);
  // The match's own words are for the peaceful maps, where nobody wins by fighting.
  titleLabel->set_text(GlobalDefinitions::InDesignatedScene && !text.empty() ? text : Localizer::Get(term));
}

// Stores the points and fills that SkipLeagueStep and AnimateLeagueBar read later, so it must run
// before the animator's events start those steps.
void MatchTableScreen::ShowLeague(const LeagueChange& league) {
  leaguePointsGained = league.get_PointsGained();
  leagueFillBefore = league.get_ProgressBefore();
  leagueFillAfter = league.get_ProgressAfter();
  Show(leaguePanel, leaguePointsGained != 0);
  const bool lost = leaguePointsGained < 1;
  // A gain starts from the old fill, ready to grow; a loss shows the new fill at once, in red.
  leagueBar->set_fillAmount(lost ? leagueFillAfter : leagueFillBefore);
  leagueBar->set_color(lost ? Color(1, 0, 0, 1) : kGainColour);
  leaguePointsLabel->set_text(std::to_string(league.pointsAfter));
  // A negative number brings its own sign: 12 becomes "+12" and -7 stays "-7".
  pointsChangeLabel->set_text(leaguePointsGained > 0 ? fmt::format("+{}", leaguePointsGained)
                                                     : std::to_string(leaguePointsGained));
}

void MatchTableScreen::ShowRewards(int currency, int experience) {
  Show(rewardsPanel, true);
  currencyLabel->set_text(fmt::format(kRewardFormat, currency));
  experienceLabel->set_text(fmt::format(kRewardFormat, experience));
  currencyLabel->transform()->parent()->gameObject()->SetActive(currency > 0);
}

// ---- Called by the animator's clip events ----

void MatchTableScreen::SkipLeagueStep() {
  // The flag is set on the first call even if the next line refuses, so later calls for the same
  // result do nothing.
  if (std::exchange(leagueStepSkipped, true)) return;
  // Points were won but the bar ends lower, as from 0.9 to 0.1: it has wrapped round, so the step
  // is not cut short here and FinishLeagueStep must end it.
  if (leaguePointsGained > 0 && leagueFillAfter < leagueFillBefore) return;
  waitingForLeague = false;
  animator->SetBool(kLeagueStepDone, true);
}

// Ends the league step unconditionally and drops the timer that a promotion may have set, so that
// it does not fire again later.
void MatchTableScreen::FinishLeagueStep() {
  CancelInvoke(&MatchTableScreen::FinishLeagueStep);
  waitingForLeague = false;
  animator->SetBool(kLeagueStepDone, true);
}

void MatchTableScreen::MarkRewardsShown() {
  animator->SetBool(kRewardsShown, true);
}

void MatchTableScreen::StartLeagueBar() {
  StartCoroutine(AnimateLeagueBar());
}

Routine MatchTableScreen::AnimateLeagueBar() {
  if (leaguePointsGained == 0) co_return;
  // Takes about one second, as t grows by the frame time. From 0.2 to 0.6 the bar stands at 0.4
  // when t is 0.5.
  for (float t = 0; t < 1; t += Time::deltaTime()) {
    leagueBar->set_fillAmount(Mathf::Lerp(leagueFillBefore, leagueFillAfter, std::min(t, 1.f)));
    co_await NextFrame();
  }
  leagueBar->set_fillAmount(leagueFillAfter);
}

// The result waits for the player, or for a minute.
void MatchTableScreen::OfferContinue() {
  if (GlobalDefinitions::InDesignatedScene) return;
  continueArmed = true;
  Show(continueButton, true);
  Invoke(&MatchTableScreen::Continue, kContinueAfterSeconds);
}

void MatchTableScreen::Continue() {
  // The button is hidden at the end, so a second call, by tap or by timer, stops here.
  // continueArmed stays set because CloseResult needs it.
  if (!continueArmed || !continueButton->activeSelf()) return;
  CancelInvoke(&MatchTableScreen::Continue);
  animator->SetTrigger(kContinue);
  if (experienceToFly > 0 || currencyToFly > 0) animator->SetTrigger(kFlyRewards);
  Show(continueButton, false);
}

void MatchTableScreen::StartRewardFlight() {
  if (std::exchange(flying, true)) return;
  StartCoroutine(FlyRewards());
}

// Each icon flies to its counter and fades; what it carries is credited when it lands, and only then.
Routine MatchTableScreen::FlyRewards() {
  while (IsShopOrHubOpen())
    co_await NextFrame();
  if (experienceToFly > 0) {
    co_await StartCoroutine(FlyIcon(experienceFlyIcon, experienceTarget));
    if (PlayerExperience::Instance) PlayerExperience::Instance->AddExperience(std::exchange(experienceToFly, 0));
  }
  Show(experienceFlyIcon->gameObject(), false);
  if (currencyToFly > 0) {
    co_await StartCoroutine(FlyIcon(currencyFlyIcon, currencyTarget));
    // The amount is zeroed as it is handed over, so a second flight has no currency left to pay.
    CurrencyShop::AddFirstCurrency(std::exchange(currencyToFly, 0));
  }
  Show(currencyFlyIcon->gameObject(), false);
  flying = false;
}

// Both positions are local, so the icon and the target must share one parent space for the icon to
// land on its counter.
Routine MatchTableScreen::FlyIcon(Ref<UISprite> icon, Ref<GameObject> target) {
  const Vector3 start = icon->transform()->localPosition();
  const Vector3 end = target->transform()->localPosition();
  for (float t = 0; t < 1; t += Time::deltaTime() / kFlightSeconds) {
    icon->transform()->set_localPosition(Vector3::Lerp(start, end, t));
    icon->set_color(Color::Lerp(Color::white, Color(1, 1, 1, 0), t));
    co_await NextFrame();
  }
  icon->transform()->set_localPosition(start);
}

// The table again, for the next match.
void MatchTableScreen::CloseResult() {
  animator->SetTrigger(kClose);
  // A second close, or one before Continue was offered, ends here with only the trigger fired.
  if (!continueArmed) return;
  continueArmed = false;
  leaguePointsGained = 0;
  resultHasRewards = false;
  Show(titlePanel, false);
  Show(rewardsPanel, false);
  Show(leaguePanel, false);
  Show(exitToMenuButton, true);
  Show(playButton, GlobalDefinitions::IsMultiplayer);
  ShowScoreTable(false);
  scoreTable->ShowFinal();
}

}  // namespace quenzo
