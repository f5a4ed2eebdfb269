#pragma once

#include "game/progression/quests/quest.h"
#include "game/progression/quests/quest_mediator.h"

namespace quenzo {

// The kinds that count one event of the quest event hub, some of them after a test of its details. Each leaves the
// hub when disposed.
class HubCounterQuest : public Quest {
 public:
  using Quest::Quest;
  ~HubCounterQuest() override { HubCounterQuest::Dispose(); }
  void Dispose() override;
};

class EnemyKillQuest : public HubCounterQuest {
 public:
  EnemyKillQuest(const QuestDefinition& definition, QuestRecordPtr record);
};

class OpponentKillQuest : public HubCounterQuest {
 public:
  OpponentKillQuest(const QuestDefinition& definition, QuestRecordPtr record);
};

// Kills with the definition's weapon category.
class CategoryKillQuest : public HubCounterQuest {
 public:
  CategoryKillQuest(const QuestDefinition& definition, QuestRecordPtr record);
};

// Head shots.
class KindTwoKillQuest : public HubCounterQuest {
 public:
  KindTwoKillQuest(const QuestDefinition& definition, QuestRecordPtr record);
};

class MatchWinQuest : public HubCounterQuest {
 public:
  MatchWinQuest(const QuestDefinition& definition, QuestRecordPtr record);
};

// Wins in the definition's mode.
class ModeWinQuest : public HubCounterQuest {
 public:
  ModeWinQuest(const QuestDefinition& definition, QuestRecordPtr record);
};

class LobbyVisitQuest : public HubCounterQuest {
 public:
  LobbyVisitQuest(const QuestDefinition& definition, QuestRecordPtr record);
};

class JumpQuest : public HubCounterQuest {
 public:
  JumpQuest(const QuestDefinition& definition, QuestRecordPtr record);
};

// Kills of a flag carrier.
class FlaggedVictimKillQuest : public HubCounterQuest {
 public:
  FlaggedVictimKillQuest(const QuestDefinition& definition, QuestRecordPtr record);
};

class SpecialKillQuest : public HubCounterQuest {
 public:
  SpecialKillQuest(const QuestDefinition& definition, QuestRecordPtr record);
};

// Kills where both the victim's and the killer's flag are set.
class KillDetailsQuest : public HubCounterQuest {
 public:
  KillDetailsQuest(const QuestDefinition& definition, QuestRecordPtr record);
};

}  // namespace quenzo
