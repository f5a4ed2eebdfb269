// How the quest event hub's events count on the daily quests that the slots show.
#include <typeinfo>

#include "engine/base/log.h"
#include "game/core/platform/build_edition.h"
#include "game/progression/daily/quest_progress_tracker.h"
#include "protocol/game_modes.h"

namespace quenzo {

namespace {

// Only a quest of exactly this class counts.
template <class T>
T* Exactly(TrackedQuest* quest) {
  // The null test must come first, because typeid on a dereferenced null pointer throws. A
  // subclass of T fails the comparison, unlike with dynamic_cast, and equal types are what make
  // the static_cast below valid.
  if (!quest || typeid(*quest) != typeid(T)) return nullptr;
  return static_cast<T*>(quest);
}

void Trace(std::string_view text) {
  if (BuildEdition::get_IsTestBuild()) Log::Info("Daily quests heard {}", text);
}

}  // namespace

// One win can count on both quests. Each comparison is handed to AddProgress as its condition,
// next to the amount of 1.
void QuestProgressTracker::OnMatchWon(const MatchWonEventArgs& args) {
  Trace("a won match");
  if (auto* quest = Exactly<MapCounterQuest>(FindQuest(QuestCatalog::WinOnMap)))
    quest->AddProgress(quest->get_MapName() == args.SceneName, 1);
  if (auto* quest = Exactly<ModeCounterQuest>(FindQuest(QuestCatalog::WinInMode)))
    quest->AddProgress(quest->get_Mode() == args.Mode, 1);
}

// A single kill may advance up to five quests, as each id is looked up and tested on its own.
void QuestProgressTracker::OnOpponentKilled(const OpponentKilledEventArgs& args) {
  Trace("a kill");
  if (auto* quest = Exactly<ModeCounterQuest>(FindQuest(QuestCatalog::KillInMode)))
    quest->AddProgress(quest->get_Mode() == args.Mode, 1);
  if (auto* quest = Exactly<CategoryCounterQuest>(FindQuest(QuestCatalog::KillWithWeaponCategory)))
    quest->AddProgress(quest->get_WeaponCategory() == args.WeaponCategory, 1);
  // These three accept any kind of counter quest, not one exact class. All are looked up before
  // the first of them advances, so what that progress sets off cannot change which quests this
  // kill reaches.
  auto* headShotKills = dynamic_cast<CounterQuest*>(FindQuest(QuestCatalog::HeadShotKill));
  auto* blastJumpKills = dynamic_cast<CounterQuest*>(FindQuest(QuestCatalog::BlastJumpKill));
  auto* marked = dynamic_cast<CounterQuest*>(FindQuest(QuestCatalog::MarkedVictimKill));
  if (headShotKills) headShotKills->AddProgress(args.IsHeadShotKill, 1);
  if (blastJumpKills) blastJumpKills->AddProgress(args.IsBlastJumpKill, 1);
  if (marked) marked->AddProgress(args.VictimMarked, 1);
}

void QuestProgressTracker::OnFlagCarrierKilled() {
  Trace("a flag carrier's death");
  if (auto* quest = Exactly<PlainCounterQuest>(FindQuest(QuestCatalog::KillFlagCarrier))) quest->AddProgress(1);
}

// The mode tells the captures apart. It can match only one of the two conditions, so one capture
// never counts for both flags and points.
void QuestProgressTracker::OnPlayerAction(const PlayerActionEventArgs& args) {
  Trace("a capture");
  auto* flags = dynamic_cast<CounterQuest*>(FindQuest(QuestCatalog::CaptureFlags));
  auto* points = dynamic_cast<CounterQuest*>(FindQuest(QuestCatalog::CapturePoints));
  if (points) points->AddProgress(args.Mode == GameMode::kCapturePoints, 1);
  if (flags) flags->AddProgress(args.Mode == GameMode::kCaptureTheFlag, 1);
}

void QuestProgressTracker::OnEnemyKilled(const EnemyKilledEventArgs& args) {
  Trace("a creature's death");
  // Only this quest depends on the campaign flag; the weapon quest below compares just the
  // category.
  if (auto* quest = Exactly<PlainCounterQuest>(FindQuest(QuestCatalog::OfflineEnemyKill)))
    quest->AddProgress(args.InCampaign, 1);
  if (auto* quest = Exactly<CategoryCounterQuest>(FindQuest(QuestCatalog::EnemyKillWithWeaponCategory)))
    quest->AddProgress(quest->get_WeaponCategory() == args.WeaponCategory, 1);
}

void QuestProgressTracker::OnSpareEvent() {
  Trace("the spare event");
  if (auto* quest = Exactly<PlainCounterQuest>(FindQuest(QuestCatalog::SpareEventCount))) quest->AddProgress(1);
}

void QuestProgressTracker::OnKillStreak() {
  Trace("a kill streak");
  if (auto* quest = Exactly<PlainCounterQuest>(FindQuest(QuestCatalog::KillStreakCount))) quest->AddProgress(1);
}

// The event's details are ignored: each wave started adds 1, whatever its number.
void QuestProgressTracker::OnWaveStarted(const WaveStartedEventArgs&) {
  Trace("a wave");
  if (auto* quest = Exactly<PlainCounterQuest>(FindQuest(QuestCatalog::WaveCount))) quest->AddProgress(1);
}

// FindChainQuest looks only at the first unrewarded chain quest, so a lobby visit counts only
// while this task is at the front of the chain.
void QuestProgressTracker::OnLobbyShown() {
  Trace("the lobby");
  const std::string id = QuestCatalog::LobbyChainQuestId;
  if (auto* quest = Exactly<PlainCounterQuest>(FindChainQuest(&id))) quest->AddProgress(1);
}

// The event's text is itself the quest id. Text that differs from the front chain quest's id finds
// nothing and is dropped.
void QuestProgressTracker::OnSocialInteraction(const SocialInteractionEventArgs& args) {
  if (BuildEdition::get_IsTestBuild()) Log::Info("Daily quests heard the task {}", args.Text);
  if (auto* quest = Exactly<PlainCounterQuest>(FindChainQuest(&args.Text))) quest->AddProgress(1);
}

}  // namespace quenzo
