/*
 * Picks the HUD panels that fit the match's mode and keeps their standings and notices current.
 * Awake takes the match kind and the mode, Start shows the fixed panels from them, and the three
 * Update methods then read the live state again on each call. An offline match gets the campaign
 * or the arena panel and a networked one the panel of its mode, so the wave notice and the
 * standings never run in the same match.
 */
#include "game/match/hud/hud_mode_panels.h"

#include "engine/scene/game_time.h"
#include "engine/scene/show.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_basic_sprite.h"
#include "engine/ui/ui_label.h"
#include "game/items/inventory/item_manager.h"
#include "game/localization/localizer.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/hud/match_hud.h"
#include "game/match/modes/match_timer.h"
#include "game/match/modes/team_side.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/participant_sides.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/mode_flags.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/match/waves/scene_kill_goals.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/startup/training_state.h"
#include "protocol/game_modes.h"

namespace quenzo {

namespace {

// Once every enemy of the scene is down: in a campaign level, in any other offline scene, and while the boss is up.
constexpr char kLevelClearedTerm[] = "hud.wave.level_cleared";
constexpr char kSceneClearedTerm[] = "hud.wave.scene_cleared";
constexpr char kBossTerm[] = "hud.wave.boss";
constexpr char kGoTerm[] = "hud.go";
// The boss's arrival is news for a moment; then the fight is watched, not read about.
constexpr float kBossNoticeSeconds = 4;

}  // namespace

QUENZO_REGISTER(HudModePanels);

// Only `hud` is required, and UpdateLastStandingCountdown follows it without a test. The rest may
// be left out of a scene, which is why labels and optional objects are tested before they are
// followed.
void HudModePanels::Describe(Schema<HudModePanels>& schema) {
  schema.Required("hud", &HudModePanels::hud)
      .Field("freeForAllPanel", &HudModePanels::freeForAllPanel)
      .Field("peacefulModePanel", &HudModePanels::peacefulModePanel)
      .Field("coopPanel", &HudModePanels::coopPanel)
      .Field("teamFightPanel", &HudModePanels::teamFightPanel)
      .Field("lastStandingPanel", &HudModePanels::lastStandingPanel)
      .Field("captureTheFlagPanel", &HudModePanels::captureTheFlagPanel)
      .Field("capturePointsPanel", &HudModePanels::capturePointsPanel)
      .Field("duelPanel", &HudModePanels::duelPanel)
      .Field("nonDuelPanel", &HudModePanels::nonDuelPanel)
      .Field("capableDeviceObject", &HudModePanels::capableDeviceObject)
      .Field("weakDeviceOrDuelObject", &HudModePanels::weakDeviceOrDuelObject)
      .Field("campaignPanel", &HudModePanels::campaignPanel)
      .Field("arenaPanel", &HudModePanels::arenaPanel)
      .Field("trainingHiddenObject", &HudModePanels::trainingHiddenObject)
      .Field("marker", &HudModePanels::marker)
      .Field("flagHint", &HudModePanels::flagHint)
      .Field("carryIndicator", &HudModePanels::carryIndicator)
      .Field("waitingForTeamsObject", &HudModePanels::waitingForTeamsObject)
      .Field("capturePanel", &HudModePanels::capturePanel)
      .Field("capturePanelLabel", &HudModePanels::capturePanelLabel)
      .Field("capturePanelBar", &HudModePanels::capturePanelBar)
      .Field("capturePanelFill", &HudModePanels::capturePanelFill)
      .Field("waveStartPanel", &HudModePanels::waveStartPanel)
      .Field("waveEndPanel", &HudModePanels::waveEndPanel)
      .Field("waveLabel", &HudModePanels::waveLabel)
      .Field("centerLabel", &HudModePanels::centerLabel)
      .Field("waveLabelObject", &HudModePanels::waveLabelObject)
      .Field("lastStandingCountdownLabel", &HudModePanels::lastStandingCountdownLabel)
      .Field("lastTwoStandingObject", &HudModePanels::lastTwoStandingObject)
      .Field("teamPresentObject", &HudModePanels::teamPresentObject)
      .Field("teamLeadingObject", &HudModePanels::teamLeadingObject)
      .Field("teamTrailingObject", &HudModePanels::teamTrailingObject)
      .Field("firstPlaceObjects", &HudModePanels::firstPlaceObjects)
      .Field("placeLabels", &HudModePanels::placeLabels);
}

// Both flags have to be set before Start, since ShowModePanel and the hiding of the wave label
// there read them.
void HudModePanels::Awake() {
  isMultiplayer = MatchHud::IsMultiplayer();
  isLastStandingMode = ModeFlags::Current().isLastStanding;
  // Hidden in the training alone: a player who meets a match before it still sees the mode he plays.
  if (TrainingState::get_IsTrainingRunning()) Show(trainingHiddenObject, false);
}

void HudModePanels::Start() {
  // A desktop is never a weak device.
  Show(capableDeviceObject, !ModeFlags::Current().isDuel);
  // The two objects follow the same flag in opposite senses, so a duel shows this one and any
  // other mode the one above.
  Show(weakDeviceOrDuelObject, ModeFlags::Current().isDuel);
  ShowModePanel();
  // UpdateWaveLabel returns early in a networked match and would never hide the label, so it is
  // put away once here.
  if (isMultiplayer) Show(waveLabelObject, false);
}

void HudModePanels::ShowModePanel() {
  // All eight go dark first, so a second call cannot leave the panel of an earlier mode beside the
  // new one. nonDuelPanel is not among them: it stays as the scene has it until a duel hides it.
  for (const Ref<GameObject>& panel : {freeForAllPanel, peacefulModePanel, coopPanel, teamFightPanel, lastStandingPanel,
                                       captureTheFlagPanel, capturePointsPanel, duelPanel})
    Show(panel, false);
  // The try-out range is offline, but no campaign.
  const bool offline = !isMultiplayer && !SpawnedObjectHolder::IsActive();
  // Offline, just one of these two shows. In a networked match and on the try-out range `offline`
  // is false and both are hidden.
  Show(campaignPanel, offline && !MatchHud::InOfflineArena());
  Show(arenaPanel, offline && MatchHud::InOfflineArena());
  // Without a network match the eight mode panels stay hidden, whatever the mode flags say.
  if (!isMultiplayer) return;
  switch (ModeFlags::Current().Mode()) {
    case GameMode::kFreeForAll:
      return Show(MatchHud::OnPeacefulMap() ? peacefulModePanel : freeForAllPanel, true);
    case GameMode::kDuel:
      Show(nonDuelPanel, false);
      return Show(duelPanel, true);
    case GameMode::kCoop:
      return Show(coopPanel, true);
    case GameMode::kTeamFight:
      return Show(teamFightPanel, true);
    case GameMode::kLastStanding:
      return Show(lastStandingPanel, true);
    case GameMode::kCaptureTheFlag:
      return Show(captureTheFlagPanel, true);
    case GameMode::kCapturePoints:
      return Show(capturePointsPanel, true);
    // A mode without a panel of its own leaves all eight hidden.
    default:
      return;
  }
}

void HudModePanels::SetMarkerVisible(bool visible) {
  Show(marker, visible);
}

// Last standing: before the round its countdown, red, then the go word, green, which stays while the round's banner
// does; once two are left after the first ten seconds, a notice says so in the announcer's place.
void HudModePanels::UpdateLastStandingCountdown() {
  if (!lastStandingCountdownLabel) return;
  // The lookup is repeated on each call until a timer exists, and then the found one is kept.
  // Until then the branch below hides both the countdown and the notice.
  if (isLastStandingMode && !lastStandingRound) lastStandingRound = MatchTimer::Instance;
  const Ref<MatchTimer> round = lastStandingRound;
  if (!isLastStandingMode || !round) {
    Show(lastTwoStandingObject, false);
    return Show(lastStandingCountdownLabel->gameObject(), false);
  }
  // The play time has to pass the limit, not just reach it: at 10.0 seconds there is no notice
  // yet, at 10.1 there is. That keeps the notice away from the opening of a round that starts with
  // two players. Without a local player there is no play time to read, and so no notice.
  const bool lastTwo = std::ssize(MatchSceneInitializer::players) == 2 && round->matchRunning && hud->player &&
                       hud->player->lastStandingPlayTime > kTwoPlayerNoticeAfter;
  Show(lastTwoStandingObject, lastTwo);
  // Repeated on each call while the notice is up, so an icon shown in the meantime is put away
  // again. Nothing here brings it back afterwards.
  if (lastTwo && hud->announcerIconObject) Show(hud->announcerIconObject->gameObject(), false);
  // A running round sets the text but no colour: the label keeps the one that the countdown below
  // gave it last.
  if (round->matchRunning) {
    Show(lastStandingCountdownLabel->gameObject(), round->startBannerShown);
    if (round->startBannerShown) lastStandingCountdownLabel->set_text(Localizer::Get(kGoTerm));
    return;
  }
  Show(lastStandingCountdownLabel->gameObject(), true);
  // Rounded down, so 3.9 seconds read "3", and from 0.9 on the floor is 0 and the go word shows in
  // green, though the round is not running yet. A value below zero takes the same path.
  const int seconds = Mathf::FloorToInt(round->getReadyCountdown);
  lastStandingCountdownLabel->set_text(seconds > 0 ? std::to_string(seconds) : Localizer::Get(kGoTerm));
  lastStandingCountdownLabel->set_color(seconds > 0 ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1));
}

// The notice over the view that the scene's enemies are all down, offline and outside the arena.
void HudModePanels::UpdateWaveLabel() {
  // The object and its label are both needed; if either is missing the method ends without
  // touching the notice.
  const Ref<UILabel> clearedNotice = waveLabelObject ? waveLabelObject->GetComponent<UILabel>() : nullptr;
  if (!clearedNotice || isMultiplayer) return;
  const Ref<WaveSpawner> spawner = WaveSpawner::Instance;
  if (!spawner) return;
  // The test is for equality: the notice holds only while the counter stands exactly at the
  // scene's goal.
  const bool cleared = spawner->GetProtectedCounter() == SceneKillGoals::GetActiveSceneValue();
  // The weapon marker goes first: while it is visible in the scene the notice waits.
  bool shown = cleared && !MatchHud::InOfflineArena() && !(marker && marker->activeInHierarchy());
  // In the training the notice answers the shooting lesson: it goes when the next lesson's hint comes, and does not
  // stand under it.
  if (shown && TrainingState::get_IsTrainingRunning()) {
    // The stage is stored on the first call that would show the notice and is not cleared here.
    // Once the training moves to another stage the comparison fails and the notice goes.
    if (!waveNoticeStage) waveNoticeStage = TrainingState::taughtStage;
    shown = waveNoticeStage == TrainingState::taughtStage;
  }
  // The deadline is set once, on the first call that would show the notice with the boss up, so
  // time spent behind the marker does not count. First seen at 100, the boss is announced until
  // just before 104; later calls leave the deadline alone, and the notice stays away while the
  // boss is active.
  if (shown && spawner->bossActive) {
    if (bossNoticeUntil < 0) bossNoticeUntil = Time::time() + kBossNoticeSeconds;
    shown = Time::time() < bossNoticeUntil;
  }
  Show(waveLabelObject, shown);
  if (!shown) return;
  // The boss goes before the level: a campaign level whose boss is up gets the boss's text. A
  // level number of 0 means that no campaign level is being played.
  const char* term = spawner->bossActive                         ? kBossTerm
                     : CampaignLevelState::GetLevelNumber() != 0 ? kLevelClearedTerm
                                                                 : kSceneClearedTerm;
  clearedNotice->set_text(Localizer::Get(term));
}

// Needs the local player's network object, and until that exists the standings stay as they are.
// Team modes show which side leads and return; the others show the player's own place.
void HudModePanels::UpdateStandings() {
  if (!MatchHud::IsMultiplayer() || !ItemManager::sharedManager) return;
  const Ref<MatchNetworkPlayer> own = ItemManager::sharedManager->myNetworkPlayer;
  if (!own) return;
  const int mode = ModeFlags::Current().Mode();
  if (GameMode::IsTeamMode(mode)) {
    const int leading = own->sides->LeadingTeam();
    const int team = own->EffectiveTeam();
    Show(teamPresentObject, team > TeamSide::kNone);
    // While LeadingTeam gives kNone, neither the leading nor the trailing object shows.
    Show(teamLeadingObject, leading != TeamSide::kNone && leading == team);
    Show(teamTrailingObject, leading != TeamSide::kNone && leading != team);
    return;
  }
  // These matches show no place, so the labels and the first-place objects are left untouched.
  if (MatchHud::OnPeacefulMap() || mode == GameMode::kLastStanding) return;
  // Places count from 0 here and from 1 on the screen: place 2 is written as "3", and place 0 is
  // the one that lights the first-place objects.
  const int place = own->LocalPlace();
  // The text is made again only when the place changes.
  if (place != placeTextCache.first) placeTextCache = {place, std::to_string(place + 1)};
  for (const Ref<UILabel>& label : placeLabels) {
    if (label && !placeTextCache.second.empty() && label->text() != placeTextCache.second)
      label->set_text(placeTextCache.second);
  }
  for (const Ref<GameObject>& object : firstPlaceObjects)
    Show(object, place == 0);
}

}  // namespace quenzo
