#include "game/match/results/match_result_sequence.h"

#include <fmt/format.h>

#include <limits>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/show.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/label_texts.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/definitions/rules/scoring_rules.h"
#include "game/items/inventory/item_manager.h"
#include "game/localization/localizer.h"
#include "game/match/hud/chat_window.h"
#include "game/match/hud/match_hud.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/modes/duel_controller.h"
#include "game/match/modes/duel_panel.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/participant_sides.h"
#include "game/match/network/participant_spawning.h"
#include "game/match/player/player_controller.h"
#include "game/match/player_parts/name_plate.h"
#include "game/match/results/league_reward_slot.h"
#include "game/match/results/match_gift.h"
#include "game/match/results/match_result_table.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/results/result_rewards.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/shop/currency_shop.h"
#include "game/progression/league/league_progress.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/scene/widgets/active_object_counter.h"
#include "game/services/social/platform_bridge.h"
#include "game/services/social/social_network_manager.h"
#include "game/startup/training_state.h"
#include "protocol/game_modes.h"

namespace quenzo {

namespace {

// The animator's parameters, by the names that the result's controllers give them.
constexpr char startParam[] = "start";
constexpr char rewardsParam[] = "rewards";
constexpr char continueParam[] = "continue";
constexpr char flyRewardsParam[] = "flyRewards";
constexpr char closeParam[] = "close";
constexpr char leagueStepParam[] = "leagueStep";
constexpr char hasResultParam[] = "hasResult";
constexpr char currencyHiddenParam[] = "currencyHidden";
constexpr char promotedParam[] = "promoted";
constexpr char demotedParam[] = "demoted";
constexpr char pointsInTierParam[] = "pointsInTier";
constexpr char pointsUnchangedParam[] = "pointsUnchanged";
constexpr char pointsOnlyParam[] = "pointsOnly";
constexpr char leagueStepDoneParam[] = "leagueStepDone";
constexpr char rewardsShownParam[] = "rewardsShown";
constexpr char teamModeParam[] = "teamMode";
constexpr char lastStandingParam[] = "lastStanding";
constexpr char noDamageParam[] = "noDamage";
constexpr char standardResultParam[] = "standardResult";

constexpr char kVictoryTerm[] = "result.victory";
constexpr char kDefeatTerm[] = "result.defeat";
constexpr char kTeamDefeatTerm[] = "result.team_defeat";
constexpr char kDrawTerm[] = "result.draw";
constexpr char kVersusWaitingTerm[] = "result.versus_waiting";
constexpr char kNoDamageTerm[] = "result.no_damage";
constexpr char kGainFormat[] = "+{}";
constexpr char kLossFormat[] = "{}";
constexpr char kThresholdSeparator[] = " / ";
constexpr float kTeamMarkShift = 55;
constexpr Color kGainColour{1, 235 / 255.f, 4 / 255.f, 1};
constexpr Color kLossColour{1, 0, 0, 1};
constexpr Color kFaded{1, 1, 1, 0};

void ShowAll(const std::vector<Ref<GameObject>>& objects, bool shown) {
  for (const Ref<GameObject>& object : objects)
    Show(object, shown);
}

int PlayerLevel() {
  return PlayerExperience::Instance ? PlayerExperience::Instance->get_CurrentLevel() : 1;
}

bool IsTeamMode() {
  return GameMode::IsTeamMode(MatchModeState::get_CurrentMode());
}

Ref<MatchNetworkPlayer> LocalNetworkPlayer() {
  return ItemManager::sharedManager ? ItemManager::sharedManager->myNetworkPlayer : nullptr;
}

// The plates over the other players' heads, which would else stand over the result's title and lines.
void ShowNamePlates(bool shown) {
  if (const Ref<NamePlatePool> pool = NamePlatePool::instance) Show(pool->gameObject(), shown);
}

void Count(const Ref<ActiveObjectCounter>& counter) {
  if (counter) counter->Count();
}

}  // namespace

QUENZO_REGISTER(MatchResultSequence);

void MatchResultSequence::Describe(Schema<MatchResultSequence>& schema) {
  schema.Required("screen", &MatchResultSequence::screen)
      .Required("animator", &MatchResultSequence::animator)
      .Field("defaultAnimatorController", &MatchResultSequence::defaultAnimatorController)
      .Field("versusAnimatorController", &MatchResultSequence::versusAnimatorController)
      .Field("titleLabels", &MatchResultSequence::titleLabels)
      .Field("winObjects", &MatchResultSequence::winObjects)
      .Field("teamLossObjects", &MatchResultSequence::teamLossObjects)
      .Field("otherResultObjects", &MatchResultSequence::otherResultObjects)
      .Field("teamAScoreLabels", &MatchResultSequence::teamAScoreLabels)
      .Field("teamBScoreLabels", &MatchResultSequence::teamBScoreLabels)
      .Field("leaguePointsUpIcon", &MatchResultSequence::leaguePointsUpIcon)
      .Field("leaguePointsDownIcon", &MatchResultSequence::leaguePointsDownIcon)
      .Field("leaguePointsChangedObject", &MatchResultSequence::leaguePointsChangedObject)
      .Field("tierUpObject", &MatchResultSequence::tierUpObject)
      .Field("leagueBadgeBefore", &MatchResultSequence::leagueBadgeBefore)
      .Field("leagueBadgeAfter", &MatchResultSequence::leagueBadgeAfter)
      .Field("leagueBarBack", &MatchResultSequence::leagueBarBack)
      .Field("leagueBarFront", &MatchResultSequence::leagueBarFront)
      .Field("leaguePointsLabel", &MatchResultSequence::leaguePointsLabel)
      .Field("pointsChangeLabels", &MatchResultSequence::pointsChangeLabels)
      .Field("leagueNameLabels", &MatchResultSequence::leagueNameLabels)
      .Field("shareToggle", &MatchResultSequence::shareToggle)
      .Field("teamAMark", &MatchResultSequence::teamAMark)
      .Field("teamBMark", &MatchResultSequence::teamBMark)
      .Field("resultCloseButton", &MatchResultSequence::resultCloseButton)
      .Required("currencyFlyIcon", &MatchResultSequence::currencyFlyIcon)
      .Required("experienceFlyIcon", &MatchResultSequence::experienceFlyIcon)
      .Required("currencyTarget", &MatchResultSequence::currencyTarget)
      .Required("experienceTarget", &MatchResultSequence::experienceTarget)
      .Field("rewardIconCounter", &MatchResultSequence::rewardIconCounter)
      .Field("leagueRewardSlots", &MatchResultSequence::leagueRewardSlots)
      .Field("leagueRewardExtra", &MatchResultSequence::leagueRewardExtra)
      .Field("unpaidLabel", &MatchResultSequence::unpaidLabel)
      .Method("EndIntro", &MatchResultSequence::EndIntro)
      .Method("SkipLeagueStep", &MatchResultSequence::SkipLeagueStep)
      .Method("FinishLeagueStep", &MatchResultSequence::FinishLeagueStep)
      .Method("TriggerLeagueStep", &MatchResultSequence::TriggerLeagueStep)
      .Method("MarkRewardsShown", &MatchResultSequence::MarkRewardsShown)
      .Method("StartRewardFlight", &MatchResultSequence::StartRewardFlight)
      .Method("StartLeagueBar", &MatchResultSequence::StartLeagueBar)
      .Method("OfferContinue", &MatchResultSequence::OfferContinue)
      .Method("Continue", &MatchResultSequence::Continue)
      .Method("OnContinuePressed", &MatchResultSequence::OnContinuePressed)
      .Method("CloseResult", &MatchResultSequence::CloseResult);
}

// The duel plays the result under its own controller.
void MatchResultSequence::Awake() {
  const Ref<RuntimeAnimatorController> controller =
      MatchTableScreen::MatchMode() == GameMode::kDuel ? versusAnimatorController : defaultAnimatorController;
  if (controller) animator->set_runtimeAnimatorController(controller);
}

void MatchResultSequence::StopResult() {
  resultRoutine.Stop();
  resultOnItsWay = false;
  animator->speed = 1;
}

void MatchResultSequence::MarkStep() {
  lastStepAt = Time::unscaledTime();
}

bool MatchResultSequence::IsGiftOpen() const {
  return screen->IsGiftOpen();
}

// The result's ways on, in unscaled time. Its animation is what offers Continue; should the animation lose its place
// and stop short of it, whatever the player had open as the match ended, Continue is offered all the same.
void MatchResultSequence::Update() {
  const double now = Time::unscaledTime();
  if (resultOnItsWay && !continueArmed && now - lastStepAt > kStallSeconds) {
    Log::Warning("The result's animation has not offered Continue: it is offered now");
    // The waits of the result's own steps end with it, so that its rewards still show.
    introRunning = false;
    if (waitingForLeague) FinishLeagueStep();
    OfferContinue();
  }
}

// The minute's end: the result goes on by itself, unless the gift's window stands over it, which it waits for.
void MatchResultSequence::ContinueByItself() {
  if (IsGiftOpen()) return Invoke(&MatchResultSequence::ContinueByItself, 1);
  Continue();
}

void MatchResultSequence::StartResultRoutine(MatchResult result) {
  resultRoutine.Stop();
  resultRoutine = StartCoroutine(RunMatchResult(std::move(result)));
}

void MatchResultSequence::StartDuelResultRoutine(MatchResult result) {
  resultRoutine.Stop();
  resultRoutine = StartCoroutine(RunVersusResult(std::move(result)));
}

void MatchResultSequence::ShowLeftResult(const std::string& text, LeagueChange change) {
  StartResultRoutine({.titleText = text, .league = change});
}

bool MatchResultSequence::IsVersus() const {
  return MatchTableScreen::MatchMode() == GameMode::kDuel;
}

// The player stops, the HUD and the chat go away, and the table takes the screen. A player whose body is gone, or not
// yet built, has only the HUD and the chat to put away.
void MatchResultSequence::FreezeMatchForResult() {
  if (const Ref<PlayerController> player = PlayerController::Local()) player->DisablePlayer();
  ShowNamePlates(false);
  if (MatchHud::Instance) MatchHud::Instance->gameObject()->SetActive(false);
  if (ChatWindow::instance) Destroy(ChatWindow::instance->gameObject());
}

// What both sequences do in their first frame, up to the share box: the animator's flags and the league display.
void MatchResultSequence::PrepareResult(const MatchResult& result, bool versus) {
  const LeagueChange& league = result.league;
  const int gained = league.get_PointsGained();
  const bool promoted = league.get_IsPromoted();
  const bool demoted = league.get_IsDemoted();
  // Every result plays from the animation's first state, wherever the last one was left: one that stopped at the ways
  // on of a last standing or a peaceful map, or was hidden for the next match before it closed, still waits there for
  // a Continue, and would not hear this one's start.
  animator->set_runtimeAnimatorController(animator->runtimeAnimatorController());
  animator->ResetTrigger(closeParam);
  animator->ResetTrigger(flyRewardsParam);
  animator->speed = 1;
  if (versus) animator->ResetTrigger(leagueStepParam);
  animator->SetBool(hasResultParam, result.rewarded || gained != 0);
  animator->SetBool(currencyHiddenParam,
                    result.currency == 0 || (PlayerLevel() == PlayerExperience::kMaxLevel && result.currency > 0));
  animator->SetBool(promotedParam, promoted);
  animator->SetBool(demotedParam, demoted);
  animator->SetBool(pointsInTierParam, gained != 0 && !promoted && !demoted);
  animator->SetBool(pointsUnchangedParam, gained == 0);
  animator->SetBool(pointsOnlyParam, gained != 0 && result.currency == 0 && result.experience == 0);
  animator->SetBool(leagueStepDoneParam, false);
  animator->SetBool(rewardsShownParam, false);
  if (!versus) {
    animator->SetBool(teamModeParam, IsTeamMode());
    animator->SetBool(lastStandingParam, MatchTableScreen::MatchMode() == GameMode::kLastStanding);
    animator->SetBool(noDamageParam, MatchNetworkPlayer::OnPeacefulMap());
    animator->SetBool(standardResultParam, true);
  }
  leagueStepSkipped = false;
  rewardsHeldForPromotion = false;
  // The result answers the back key from its first frame, through its title and league too, with or without the
  // player's body.
  screen->TakeBackKey();
  continueArmed = false;
  resultOnItsWay = true;
  MarkStep();
  screen->rewards->AwaitResult();
  rewardedResult = result.rewarded;
  ShowLeague(league);
}

void MatchResultSequence::ShowLeague(const LeagueChange& league) {
  shownLeague = league;
  leaguePointsGained = league.get_PointsGained();
  const int gained = leaguePointsGained;
  Show(screen->leaguePanel, gained != 0);
  Show(leaguePointsUpIcon, gained > 0);
  Show(leaguePointsDownIcon, gained < 0);
  Show(leaguePointsChangedObject, gained != 0);
  if (leagueBadgeBefore)
    leagueBadgeBefore->set_spriteName(LeagueProgress::GetBadgeSprite(league.leagueBefore, league.stepBefore));
  if (leagueBadgeAfter)
    leagueBadgeAfter->set_spriteName(LeagueProgress::GetBadgeSprite(league.leagueAfter, league.stepAfter));

  leagueFillBefore = league.get_ProgressBefore();
  leagueFillAfter = league.get_ProgressAfter();
  const bool lost = gained < 1;
  for (const Ref<UISprite>& bar : {leagueBarBack, leagueBarFront})
    if (bar) bar->set_fillAmount(lost ? leagueFillAfter : leagueFillBefore);
  if (leagueBarFront) leagueBarFront->set_color(lost ? kLossColour : kGainColour);
  leaguePromoted = league.leagueBefore < league.leagueAfter;

  std::string points = std::to_string(league.pointsAfter);
  const int next = league.get_NextStepTarget();
  if (next != std::numeric_limits<int>::max()) points += kThresholdSeparator + std::to_string(next);
  if (leaguePointsLabel) leaguePointsLabel->set_text(points);

  Show(tierUpObject, league.get_IsPromoted());
  const std::string change = gained >= 1 ? fmt::format(kGainFormat, gained) : fmt::format(kLossFormat, gained);
  for (const Ref<UILabel>& label : pointsChangeLabels) {
    if (!label) continue;
    Show(label->gameObject(), gained != 0);
    label->set_text(change);
  }
  const std::string name = LeagueProgress::GetTitle(league.leagueAfter, league.stepAfter);
  SetTexts(leagueNameLabels, name);
}

Routine MatchResultSequence::RunMatchResult(MatchResult result) {
  const LeagueChange league = result.league;
  const int gained = league.get_PointsGained();
  const bool teamMode = IsTeamMode();
  const bool lastStanding = MatchTableScreen::MatchMode() == GameMode::kLastStanding;
  SetTexts(teamAScoreLabels, std::to_string(result.teamAScore));
  SetTexts(teamBScoreLabels, std::to_string(result.teamBScore));
  screen->scoreTable->teamATotal = result.teamAScore;
  screen->scoreTable->teamBTotal = result.teamBScore;
  PrepareResult(result, false);

  if (shareToggle) {
    const bool signedIn = FacebookManager::IsLoggedIn() || PlatformBridge::IsLoggedIn();
    shareToggle->set_value(result.shareAllowed && result.rewarded && signedIn);
    Show(shareToggle->gameObject(), shareToggle->value());
  }
  if (teamAMark && teamAMarkHome == Vector3::zero) teamAMarkHome = teamAMark->localPosition();
  if (teamBMark && teamBMarkHome == Vector3::zero) teamBMarkHome = teamBMark->localPosition();
  const bool shifted = teamMode && result.teamResult != TeamOutcome::None;
  if (teamAMark)
    teamAMark->set_localPosition(teamAMarkHome + (shifted ? Vector3(kTeamMarkShift, 0, 0) : Vector3::zero));
  if (teamBMark)
    teamBMark->set_localPosition(teamBMarkHome - (shifted ? Vector3(kTeamMarkShift, 0, 0) : Vector3::zero));
  if (lastStanding) {
    screen->ShowTable();
    screen->HideScoreTable();
  }

  // The result is the player's whether or not his body is there as the match ends: dead and taken away, in the
  // lobby between matches, or not yet built, he is shown his title and what the match paid as anyone is.
  FreezeMatchForResult();
  animator->SetTrigger(startParam);
  if (const Ref<Collider> collider = resultCloseButton ? resultCloseButton->GetComponent<Collider>() : nullptr)
    collider->set_enabled(MatchNetworkPlayer::OnPeacefulMap());
  const bool teamDraw = GameMode::IsTeamMode(MatchTableScreen::MatchMode()) && result.teamResult == TeamOutcome::None;
  SetResultTitle(result.won, teamDraw);
  ShowUnpaidReason(result);
  introRunning = true;
  while (introRunning)
    co_await NextFrame();

  BeginRewards(result, gained);
  if (MatchNetworkPlayer::OnPeacefulMap()) SetTexts(titleLabels, result.titleText);
  ShowLevelBarBeforeTheGain();
  if (const Ref<MatchNetworkPlayer> own = LocalNetworkPlayer()) own->spawning->RemoveOwnAvatar();
  if (result.rewarded) {
    screen->rewards->ShowTableRewards(result.titleText, result.currency, result.experience, result.customRoom,
                                      result.teamResult);
  } else {
    screen->ShowMatchResult(result.titleText, result.teamResult, false);
  }
  // The standings wait under the title until the result is over.
  if (screen->titlePanel->activeSelf()) screen->HideScoreTable();
  if (lastStanding) {
    for (const Ref<GameObject>& object : {screen->lastStandingPanel, screen->lastStandingInfo, screen->nextMatchButton,
                                          screen->exitToMenuButton, screen->spectateButton})
      Show(object, false);
  }
  ShowLeaguePromotion();

  waitingForLeague = gained != 0;
  while (waitingForLeague)
    co_await NextFrame();
  if (lastStanding) {
    for (const Ref<GameObject>& object : {screen->lastStandingPanel, screen->lastStandingInfo, screen->spectateButton})
      Show(object, true);
  }
  HideLeagueRewards();
  if (!result.rewarded) co_return;
  ShowFlyIcons(result.currency);
}

// Hides the flying icons and, when the match paid or moved the league, starts the rewards part with what is to fly.
void MatchResultSequence::BeginRewards(const MatchResult& result, int gained) {
  Show(currencyFlyIcon->gameObject(), false);
  Show(experienceFlyIcon->gameObject(), false);
  experienceToFly = currencyToFly = 0;
  experienceShown = {};
  if (result.rewarded || gained != 0) {
    animator->SetTrigger(rewardsParam);
    // A custom room shows what the match would pay, and pays nothing. What the match paid is saved already: the
    // icons fly what was stored, and a player at the top level stores no experience.
    if (result.rewarded && !result.customRoom) {
      experienceShown = result.experienceGain;
      experienceToFly = experienceShown.amount;
      currencyToFly = result.currency;
    }
  }
  screen->resultHasRewards = result.rewarded || gained != 0;
}

Routine MatchResultSequence::RunVersusResult(MatchResult result) {
  const LeagueChange league = result.league;
  const int gained = league.get_PointsGained();
  PrepareResult(result, true);
  if (shareToggle) shareToggle->set_value(false);

  FreezeMatchForResult();
  animator->SetTrigger(startParam);
  if (const Ref<Collider> collider = resultCloseButton ? resultCloseButton->GetComponent<Collider>() : nullptr)
    collider->set_enabled(false);
  SetResultTitle(result.won, result.versusDraw);
  ShowUnpaidReason(result);
  introRunning = true;
  while (introRunning)
    co_await NextFrame();

  BeginRewards(result, gained);
  ShowLevelBarBeforeTheGain();
  if (const Ref<MatchNetworkPlayer> own = LocalNetworkPlayer()) own->spawning->RemoveOwnAvatar();
  if (result.rewarded) {
    screen->rewards->ShowTableRewards(result.titleText, result.currency, result.experience, result.customRoom,
                                      TeamOutcome::None);
  } else {
    screen->ShowMatchResult("", TeamOutcome::None, false);
  }
  if (const Ref<DuelPanel> duelPanel = DuelController::instance ? DuelController::instance->get_Panel() : nullptr) {
    duelPanel->ShowResult(result.currency, result.experience, result.won, result.versusDraw);
  }
  if (screen->titlePanel->activeSelf()) screen->HideScoreTable();
  ShowLeaguePromotion();

  waitingForLeague = gained != 0;
  while (waitingForLeague)
    co_await NextFrame();
  HideLeagueRewards();
  if (!result.rewarded) co_return;
  ShowFlyIcons(result.currency);
}

// A new league: its egg, once per league, and what it unlocks, each in a slot of the promotion panel.
void MatchResultSequence::ShowLeaguePromotion() {
  if (!leaguePromoted) {
    Show(screen->leagueRewardPanel, false);
    Show(screen->rewardIconsGroup, false);
    Show(leagueRewardExtra, false);
    return;
  }
  Show(screen->leagueRewardPanel, true);
  rewardsHeldForPromotion = screen->rewardsPanel->activeSelf();
  Show(screen->rewardsPanel, false);
  const std::string eggId = ResultRewards::AwardLeagueEgg();
  const std::vector<Ref<Texture2D>> prefabs = ResultRewards::CollectLeagueRewardPrefabs(eggId);
  for (size_t i = 0; i < leagueRewardSlots.size(); ++i) {
    const Ref<LeagueRewardSlot>& slot = leagueRewardSlots[i];
    if (!slot) continue;
    Show(slot->gameObject(), i < prefabs.size());
    if (i < prefabs.size()) slot->ShowReward(prefabs[i]);
  }
  const bool anyRewardShown =
      !leagueRewardSlots.empty() && leagueRewardSlots[0] && leagueRewardSlots[0]->gameObject()->activeSelf();
  Show(screen->rewardIconsGroup, anyRewardShown);
  Show(leagueRewardExtra, anyRewardShown);
  Count(rewardIconCounter);
  Invoke(&MatchResultSequence::FinishLeagueStep, ScoringRules::Get().resultContinueSeconds);
}

// The league's unlocks leave with their caption and panel, and the rewards' row that waited for them comes back.
void MatchResultSequence::HideLeagueRewards() {
  for (const Ref<LeagueRewardSlot>& slot : leagueRewardSlots)
    if (slot) Show(slot->gameObject(), false);
  Show(leagueRewardExtra, false);
  Show(screen->leagueRewardPanel, false);
  if (std::exchange(rewardsHeldForPromotion, false)) Show(screen->rewardsPanel, true);
}

// The level bar comes back as it stood before the match paid: the experience that the match stored shows when its
// icon lands.
void MatchResultSequence::ShowLevelBarBeforeTheGain() {
  PlayerExperience::SetLevelBarVisibleIfPresent(true);
  const Ref<ExperienceController> levels = ExperienceController::Instance;
  if (levels && experienceToFly > 0)
    levels->ShowStanding(experienceShown.levelBefore, experienceShown.experienceBefore);
}

void MatchResultSequence::ShowFlyIcons(int currency) {
  currencyFlyIcon->set_color(Color::white);
  experienceFlyIcon->set_color(Color::white);
  Show(currencyFlyIcon->gameObject(), currency > 0 && currencyToFly > 0);
  Show(experienceFlyIcon->gameObject(), PlayerLevel() < PlayerExperience::kMaxLevel && experienceToFly > 0);
  Show(screen->rewardIconsGroup,
       currencyFlyIcon->gameObject()->activeSelf() || experienceFlyIcon->gameObject()->activeSelf());
  Count(rewardIconCounter);
}

void MatchResultSequence::SetResultTitle(bool won, bool draw) {
  Show(screen->titlePanel, true);
  const bool teamMode = IsTeamMode();
  const bool noDamage = MatchNetworkPlayer::OnPeacefulMap();
  const char* term = nullptr;
  if (noDamage) {
    term = kNoDamageTerm;
  } else if (draw) {
    term = IsVersus() && MatchSceneInitializer::players.size() < 2 ? kVersusWaitingTerm : kDrawTerm;
  } else {
    term = won ? kVictoryTerm : teamMode ? kTeamDefeatTerm : kDefeatTerm;
  }
  const std::string text = Localizer::Get(term);
  ShowAll(otherResultObjects, !noDamage && ((!won && !teamMode) || draw));
  ShowAll(winObjects, !noDamage && won && !draw);
  ShowAll(teamLossObjects, !noDamage && teamMode && !won && !draw);
  SetTexts(titleLabels, text);
  if (!titleLabels.empty() && titleLabels[0]) Show(titleLabels[0]->gameObject(), true);
}

// A match that pays nothing says why under its title, until the player goes on.
void MatchResultSequence::ShowUnpaidReason(const MatchResult& result) {
  const bool shown = !result.rewarded && !result.unpaidReason.empty();
  if (shown && unpaidLabel) unpaidLabel->set_text(result.unpaidReason);
  Show(screen->unpaidPanel, shown);
}

// ---- Called by the animator's clip events ----

void MatchResultSequence::EndIntro() {
  introRunning = false;
  MarkStep();
}

void MatchResultSequence::SkipLeagueStep() {
  MarkStep();
  if (std::exchange(leagueStepSkipped, true)) return;
  if (leaguePromoted) return;
  waitingForLeague = false;
  animator->SetBool(leagueStepDoneParam, true);
}

void MatchResultSequence::FinishLeagueStep() {
  MarkStep();
  CancelInvoke(&MatchResultSequence::FinishLeagueStep);
  waitingForLeague = false;
  animator->SetBool(leagueStepDoneParam, true);
}

void MatchResultSequence::TriggerLeagueStep() {
  // A new league's unlocks are shown at their own pace, even after a hurry; the back key hurries them anew.
  animator->speed = 1;
  MarkStep();
  animator->SetTrigger(leagueStepParam);
}

void MatchResultSequence::MarkRewardsShown() {
  MarkStep();
  animator->SetBool(rewardsShownParam, true);
}

void MatchResultSequence::StartLeagueBar() {
  StartCoroutine(AnimateLeagueBar());
}

Routine MatchResultSequence::AnimateLeagueBar() {
  if (leaguePointsGained == 0 || !leagueBarFront) co_return;
  for (float t = 0; t < 1; t += Time::deltaTime()) {
    leagueBarFront->set_fillAmount(Mathf::Lerp(leagueFillBefore, leagueFillAfter, std::min(t, 1.f)));
    co_await NextFrame();
  }
}

// The result waits for the player, or for a minute.
void MatchResultSequence::OfferContinue() {
  animator->speed = 1;
  resultOnItsWay = false;
  if (MatchNetworkPlayer::OnPeacefulMap()) return;
  const bool lastStanding = MatchTableScreen::MatchMode() == GameMode::kLastStanding;
  if (lastStanding && experienceToFly <= 0 && currencyToFly <= 0) {
    Show(screen->continueButton, false);
    Show(screen->nextMatchButton, true);
    Show(screen->exitToMenuButton, true);
    return;
  }
  if (IsVersus()) {
    continueArmed = true;
    Continue();
    return;
  }
  Invoke(&MatchResultSequence::ContinueByItself, ScoringRules::Get().resultContinueSeconds);
  continueArmed = true;
  Show(screen->continueButton, true);
  if (lastStanding) {
    for (const Ref<GameObject>& object : {screen->lastStandingPanel, screen->lastStandingInfo, screen->nextMatchButton,
                                          screen->exitToMenuButton, screen->spectateButton})
      Show(object, false);
  }
}

void MatchResultSequence::Continue() {
  if (!continueArmed) return;
  if (!IsVersus() && !screen->continueButton->activeSelf()) return;
  CancelInvoke(&MatchResultSequence::ContinueByItself);
  animator->SetTrigger(continueParam);
  if (experienceToFly > 0 || currencyToFly > 0) animator->SetTrigger(flyRewardsParam);
  Show(screen->continueButton, false);
  // The animation hands the table back once the icons have flown. Whatever holds it up, the player who went on is
  // not left before a result with no way on.
  Invoke(&MatchResultSequence::HandBackIfHeld, kHandBackSeconds);
}

// The back key before the result offers to go on: the title, the league and the rewards play at once up to a new
// league's unlocks or to Continue, which the next press takes.
void MatchResultSequence::HurryResult() {
  if (!resultOnItsWay || continueArmed) return;
  Log::Info("The back key hurries the result to its Continue");
  animator->speed = kHurriedSpeed;
}

void MatchResultSequence::HandBackIfHeld() {
  if (!continueArmed) return;
  Log::Info("The result's animation has not handed the table back: it is handed back now");
  CloseResult();
}

void MatchResultSequence::OnContinuePressed() {
  if (!continueArmed) return;
  if (shareToggle && shareToggle->value() && (experienceToFly > 0 || currencyToFly > 0)) screen->rewards->ShareResult();
  Continue();
}

void MatchResultSequence::StartRewardFlight() {
  StartCoroutine(FlyRewards());
}

// Each icon flies to its counter and fades; when it lands, the counter shows what the match's end saved.
Routine MatchResultSequence::FlyRewards() {
  Count(rewardIconCounter);
  while (ArmouryVisibility::IsLobbyShown() ||
         (CurrencyShop::get_Instance() && CurrencyShop::get_Instance()->IsWindowOpen()))
    co_await NextFrame();
  float t = 0;
  if (experienceToFly > 0) {
    const Ref<Transform> icon = experienceFlyIcon->transform();
    const Vector3 start = icon->localPosition();
    for (; t < 1; t += Time::deltaTime() / kFlightSeconds) {
      const float k = std::min(t, 1.f);
      icon->set_localPosition(Vector3::Lerp(start, experienceTarget->transform()->localPosition(), k));
      experienceFlyIcon->set_color(Color::Lerp(Color::white, kFaded, k));
      co_await NextFrame();
    }
    if (PlayerExperience::Instance) PlayerExperience::Instance->ShowGain(experienceShown);
    experienceToFly = 0;
  }
  Show(experienceFlyIcon->gameObject(), false);
  t = 0;
  if (currencyToFly > 0) {
    const Ref<Transform> icon = currencyFlyIcon->transform();
    const Vector3 start = icon->localPosition();
    for (; t < 1; t += Time::deltaTime() / kFlightSeconds) {
      const float k = std::min(t, 1.f);
      if (MatchTableScreen::MatchMode() != GameMode::kLastStanding)
        icon->set_localPosition(Vector3::Lerp(start, currencyTarget->transform()->localPosition(), k));
      currencyFlyIcon->set_color(Color::Lerp(Color::white, kFaded, k));
      co_await NextFrame();
    }
    StartCoroutine(CurrencyShop::TellCoinsGranted());
    currencyToFly = 0;
  }
  Show(currencyFlyIcon->gameObject(), false);
}

// The table again, for the next match.
void MatchResultSequence::CloseResult() {
  if (resultCloseButton) {
    if (const Ref<UIButton> button = resultCloseButton->GetComponent<UIButton>()) button->set_isEnabled(true);
    if (const Ref<Collider> collider = resultCloseButton->GetComponent<Collider>()) collider->set_enabled(true);
  }
  animator->SetTrigger(closeParam);
  const bool lastStanding = MatchTableScreen::MatchMode() == GameMode::kLastStanding;
  if (!continueArmed && !lastStanding) return;
  CancelInvoke(&MatchResultSequence::HandBackIfHeld);
  ShowNamePlates(true);
  Show(screen->unpaidPanel, false);
  leaguePointsGained = 0;
  continueArmed = false;
  Show(screen->exitToMenuButton, MatchTableScreen::MayLeaveToMenu());
  screen->resultHasRewards = false;
  // After a duel the rematch is the duel panel's, for both players at once.
  Show(screen->nextMatchButton, MatchNetworkPlayer::IsMultiplayer() && !IsVersus());
  Show(screen->playButton, MatchNetworkPlayer::IsMultiplayer() && !IsVersus());
  if (IsVersus()) {
    Show(screen->titlePanel, false);
    screen->ShowTableAfterResult();
    // Back at the duel's panel, where a rematch is offered.
    if (DuelController::instance) DuelController::instance->ShowEndView(false);
  } else if (lastStanding) {
    for (const Ref<GameObject>& object : {screen->lastStandingPanel, screen->lastStandingInfo, screen->spectateButton})
      Show(object, true);
  } else {
    Show(screen->titlePanel, false);
    screen->ResetScreen();
    // The rows go on listing those who played the match while they are in the room, also once they have begun the
    // next one.
    screen->lastMatchShown = true;
    screen->ShowTableAfterResult();
    if (const Ref<MatchNetworkPlayer> own = LocalNetworkPlayer()) own->sides->StartPlaying();
  }
  const Ref<MatchNetworkPlayer> own = LocalNetworkPlayer();
  if (!own) {
    StartCoroutine(DestroyNextFrame());
  } else {
    own->rewardsGranted = false;
  }
}

Routine MatchResultSequence::DestroyNextFrame() {
  co_await NextFrame();
  if (MatchTableScreen::instance) Destroy(MatchTableScreen::instance->gameObject());
}

}  // namespace quenzo
