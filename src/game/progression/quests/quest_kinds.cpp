/*
 * Quest kinds that count events of the shared hub. Their constructors subscribe, and each event
 * that fits adds 1 through AddProgress, which leads on to stages and the Changed event. The
 * handlers capture the quest's own pointer, so Dispose must run before a quest is destroyed, or
 * the hub would call into a dead object.
 */
#include "game/progression/quests/quest_kinds.h"

namespace quenzo {

namespace {

QuestEventSource& Hub() {
  return QuestMediator::get_Instance();
}

}  // namespace

// Serves all the kinds below by clearing this quest from every hub event they use, whichever one
// it joined. A kind that listens to a further hub event needs that event added here.
void HubCounterQuest::Dispose() {
  QuestEventSource& hub = Hub();
  hub.EnemyKilled.RemoveAll(this);
  hub.OpponentKilled.RemoveAll(this);
  hub.MatchWon.RemoveAll(this);
  hub.LobbyShown.RemoveAll(this);
  hub.PlayerJumped.RemoveAll(this);
  hub.SpecialKill.RemoveAll(this);
  hub.JetpackKill.RemoveAll(this);
}

EnemyKillQuest::EnemyKillQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : HubCounterQuest(definition, std::move(record)) {
  Hub().EnemyKilled.Add(this, [this] { AddProgress(1); });
}

OpponentKillQuest::OpponentKillQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : HubCounterQuest(definition, std::move(record)) {
  Hub().OpponentKilled.Add(this, [this] { AddProgress(1); });
}

CategoryKillQuest::CategoryKillQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : HubCounterQuest(definition, std::move(record)) {
  // Checked once at construction: without a category the quest never subscribes, and its count
  // stays as stored.
  if (!definition.WeaponCategory) {
    LogParameterError("weapon category");
    return;
  }
  Hub().OpponentKilled.Add(this, [this](const OpponentKilledEventArgs& args) {
    // Reads the quest's own copy of the definition, because the constructor's parameter may no
    // longer exist when a kill arrives.
    if (args.WeaponCategory == get_Definition().WeaponCategory) AddProgress(1);
  });
}

HeadShotKillQuest::HeadShotKillQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : HubCounterQuest(definition, std::move(record)) {
  // One kill can move several quests: a head shot on a cloaked victim counts here, in
  // CloakedVictimKillQuest and in OpponentKillQuest.
  Hub().OpponentKilled.Add(this, [this](const OpponentKilledEventArgs& args) {
    if (args.IsHeadShotKill) AddProgress(1);
  });
}

MatchWinQuest::MatchWinQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : HubCounterQuest(definition, std::move(record)) {
  Hub().MatchWon.Add(this, [this] { AddProgress(1); });
}

ModeWinQuest::ModeWinQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : HubCounterQuest(definition, std::move(record)) {
  Hub().MatchWon.Add(this, [this](const MatchWonEventArgs& args) {
    // Tested when a win arrives, before the mode is read below; a definition without a mode logs
    // on each win and counts none.
    if (!get_Definition().Mode) {
      LogParameterError("mode");
      return;
    }
    if (args.Mode == *get_Definition().Mode) AddProgress(1);
  });
}

LobbyVisitQuest::LobbyVisitQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : HubCounterQuest(definition, std::move(record)) {
  Hub().LobbyShown.Add(this, [this] { AddProgress(1); });
}

JumpQuest::JumpQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : HubCounterQuest(definition, std::move(record)) {
  Hub().PlayerJumped.Add(this, [this] { AddProgress(1); });
}

CloakedVictimKillQuest::CloakedVictimKillQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : HubCounterQuest(definition, std::move(record)) {
  Hub().OpponentKilled.Add(this, [this](const OpponentKilledEventArgs& args) {
    if (args.VictimCloaked) AddProgress(1);
  });
}

SpecialKillQuest::SpecialKillQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : HubCounterQuest(definition, std::move(record)) {
  Hub().SpecialKill.Add(this, [this] { AddProgress(1); });
}

JetpackKillQuest::JetpackKillQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : HubCounterQuest(definition, std::move(record)) {
  Hub().JetpackKill.Add(this, [this](const JetpackKillEventArgs& args) {
    // Both sides must be on a jetpack; a flying killer with a victim on the ground adds nothing.
    if (args.VictimOnJetpack && args.KillerOnJetpack) AddProgress(1);
  });
}

}  // namespace quenzo
