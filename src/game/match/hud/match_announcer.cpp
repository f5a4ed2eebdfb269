/*
 * Takes score events and turns each into points, a message line and an icon. Points and lines
 * change at once, while icons wait in a queue that Update empties one at a time, handing each to
 * the HUD with its sound. Update also runs down the seconds that each line has left.
 */
#include "game/match/hud/match_announcer.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/net/network_view.h"
#include "engine/ui/controls/ui_tools.h"
#include "game/core/definitions/rules/scoring_rules.h"
#include "game/core/definitions/sound_options.h"
#include "game/items/inventory/item_manager.h"
#include "game/localization/localizer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"
#include "game/match/scoring/score_event_table.h"
#include "game/match/state/match_scores.h"

namespace quenzo {

QUENZO_REGISTER(MatchAnnouncer);

namespace {

Ref<MatchNetworkPlayer> LocalRecord() {
  return ItemManager::sharedManager ? ItemManager::sharedManager->myNetworkPlayer : nullptr;
}

}  // namespace

void MatchAnnouncer::Start() {
  if (MatchHud::IsMultiplayer() && !GetComponent<NetworkView>()->isMine()) return set_enabled(false);
  for (const auto& [icon, sound] : ScoreEventTable::soundByIcon()) {
    if (const auto clip = Resources::Load<AudioClip>(sound)) iconClips[icon] = clip;
  }
}

void MatchAnnouncer::AddScoreEvent(ScoreEvent event, float multiplier) {
  if (!IsDefined(event) || event == ScoreEvent::None) return;
  const ScoreEventRecord& record = ScoreEventTable::Of(Escalate(event));
  // The cast drops the fraction: 15 points at 1.5 give 22. An event that comes to 0 points adds no
  // line, but its icon is still queued.
  const int points = static_cast<int>(static_cast<float>(record.points) * multiplier);
  if (points != 0) AddPoints(points, record.term);
  if (!record.icon.empty() && MatchHud::Instance) QueueIcon(record.icon);
}

ScoreEvent MatchAnnouncer::Escalate(ScoreEvent event) {
  if (event != ScoreEvent::HeadShot) return event;
  // Every head shot restarts the measure, so a third one soon after the second counts as double
  // too.
  const float previous = std::exchange(lastKillTime, Time::time());
  return ScoringRules::Get().IsDoubleHeadShot(Time::time() - previous) ? ScoreEvent::DoubleHeadShot : event;
}

void MatchAnnouncer::AddPoints(int points, const std::string& term) {
  const Ref<MatchNetworkPlayer> record = LocalRecord();
  // The player's network record, where there is one, is the base rather than the last pending
  // score. The total stops at 0: 5 with -10 gives 0, though the line still says -10.
  pendingScore = std::max(0, (record ? std::max(record->GetScore(), 0) : pendingScore) + points);
  if (!term.empty()) PushLine(fmt::format("{:+} {}", points, Localizer::Get(term)), points);
  if (!MatchHud::IsMultiplayer()) return;

  MatchScores::Current().set_MatchScore(pendingScore);
  if (!record) return;
  record->SetScore(pendingScore);
  record->ArmCounter();
}

void MatchAnnouncer::PushLine(std::string text, int points) {
  // The sum grows while its line still has time, and starts afresh after that. With the default
  // times, +10 and then +25 within 4 seconds show 35 on top, then the +25 line, then the +10 line
  // with whatever time it had left.
  comboPoints = lineTimers[0] > 0 ? comboPoints + points : points;
  lines = {std::to_string(comboPoints), std::move(text), lines[1]};
  lineTimers = {topLineTime, newLineTime, lineTimers[1]};
}

void MatchAnnouncer::QueueIcon(const std::string& icon) {
  // During a streak, the streak's own icon says more than that of a plain kill.
  const Ref<PlayerController> player = PlayerController::Local();
  if (player && player->tallies.killStreak > 0 && icon == ScoreEventTable::Of(ScoreEvent::Kill).icon) return;
  // An icon already waiting is not queued twice; the one on show has left the queue and may come
  // again.
  if (std::ranges::find(iconQueue, icon) == iconQueue.end()) iconQueue.push_back(icon);
}

void MatchAnnouncer::Update() {
  // The timer also runs while the queue is empty, so an icon that comes after a quiet spell need
  // not wait out the interval.
  iconTimer += Time::deltaTime();
  if (iconTimer > iconInterval && !iconQueue.empty()) ShowNextIcon();
  for (float& timer : lineTimers) {
    if (timer > 0) timer -= Time::deltaTime();
  }
}

void MatchAnnouncer::ShowNextIcon() {
  // Copied, since the pop destroys the queue's own string. The caller has checked that the queue
  // is not empty.
  const std::string icon = iconQueue.front();
  iconQueue.pop_front();
  iconTimer = 0;
  if (const Ref<MatchHud> hud = MatchHud::Instance) {
    hud->announcerIconTimer = hud->announcerIconDuration;
    hud->announcerIconSprite = icon;
  }
  const auto clip = iconClips.find(icon);
  if (clip != iconClips.end() && SoundOptions::SoundEnabled) NGUITools::PlaySound(clip->second);
}

}  // namespace quenzo
