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
class HeadShotKillQuest : public HubCounterQuest {
 public:
  HeadShotKillQuest(const QuestDefinition& definition, QuestRecordPtr record);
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

// Kills of a player hidden by his cloak.
class CloakedVictimKillQuest : public HubCounterQuest {
 public:
  CloakedVictimKillQuest(const QuestDefinition& definition, QuestRecordPtr record);
};

class SpecialKillQuest : public HubCounterQuest {
 public:
  SpecialKillQuest(const QuestDefinition& definition, QuestRecordPtr record);
};

// Kills where the victim and the killer were both flying on their jetpacks.
class JetpackKillQuest : public HubCounterQuest {
 public:
  JetpackKillQuest(const QuestDefinition& definition, QuestRecordPtr record);
};

}  // namespace quenzo

namespace quenzo {

class PlayerController;
class QuestRoutine;

// The base of the kinds that listen to more than the hub: it keeps how to undo each connection, and undoes them all
// when disposed.
class ConnectedQuest : public Quest {
 public:
  using Quest::Quest;
  ~ConnectedQuest() override { ConnectedQuest::Dispose(); }
  void Dispose() override;

 protected:
  void OnDisconnect(std::function<void()> undo) { disconnects.push_back(std::move(undo)); }
  // Calls `check` now and whenever the stored value under the key changes.
  void FollowKey(const std::string& key, std::function<void()> check);
  // Calls `check` with the stored amount of the definition's currency now and whenever it changes; logs a definition
  // that names no currency.
  void FollowCurrency(std::function<void(int)> check);
  // Stepped once a frame until `step` answers false.
  std::shared_ptr<QuestRoutine> Run(std::function<bool()> step);
  void Stop(const std::shared_ptr<QuestRoutine>& routine);

 private:
  std::vector<std::function<void()>> disconnects;
};

// Growth of a currency balance while the game runs.
class StoredGainQuest : public ConnectedQuest {
 public:
  StoredGainQuest(const QuestDefinition& definition, QuestRecordPtr record);

 private:
  int last = -1;
};

// The count follows a currency balance upwards.
class StoredLevelQuest : public ConnectedQuest {
 public:
  StoredLevelQuest(const QuestDefinition& definition, QuestRecordPtr record);
};

// Joining clans: each new clan id counts.
class PlayerIdQuest : public ConnectedQuest {
 public:
  PlayerIdQuest(const QuestDefinition& definition, QuestRecordPtr record);
};

// Reaching the definition's league.
class RankQuest : public ConnectedQuest {
 public:
  RankQuest(const QuestDefinition& definition, QuestRecordPtr record);
};

// The count follows a stored int, never below the last reached target.
class StoredValueQuest : public ConnectedQuest {
 public:
  StoredValueQuest(const QuestDefinition& definition, QuestRecordPtr record);
};

// Every campaign level with both of its finds.
class CampaignListsQuest : public ConnectedQuest {
 public:
  struct CampaignListEntry {
    std::string levelId;
    bool coinFound = false;
    bool gemFound = false;
  };
  CampaignListsQuest(const QuestDefinition& definition, QuestRecordPtr record);

 private:
  void Check();
  std::vector<CampaignListEntry> entries;
};

// Kills with each of the six weapon categories.
class AllCategoriesKillQuest : public ConnectedQuest {
 public:
  AllCategoriesKillQuest(const QuestDefinition& definition, QuestRecordPtr record);
  static const std::vector<std::string>& CategoryNames();
};

// Kills while the player's health is down to one.
class LowHealthKillQuest : public ConnectedQuest {
 public:
  LowHealthKillQuest(const QuestDefinition& definition, QuestRecordPtr record);
};

// Reaching the arena waves of the targets.
class WaveQuest : public ConnectedQuest {
 public:
  WaveQuest(const QuestDefinition& definition, QuestRecordPtr record);
};

// Minutes spent flying, kept as seconds in the record.
class PlayTimeQuest : public ConnectedQuest {
 public:
  static constexpr char kSecondsKey[] = "playSeconds";
  PlayTimeQuest(const QuestDefinition& definition, QuestRecordPtr record);

 private:
  float pending = 0;
};

// Kills in one burst of fire; the best target reached counts.
class StateKillsQuest : public ConnectedQuest {
 public:
  StateKillsQuest(const QuestDefinition& definition, QuestRecordPtr record);

 private:
  int kills = 0;
  bool running = false;
};

// The time a player stays in an online match; the best target reached counts.
class PlayerMeasureQuest : public ConnectedQuest {
 public:
  PlayerMeasureQuest(const QuestDefinition& definition, QuestRecordPtr record);

 private:
  bool stop = false;
  std::shared_ptr<QuestRoutine> watch;
};

// Opening fire with a weapon of a listed category.
class CategoryStateQuest : public ConnectedQuest {
 public:
  CategoryStateQuest(const QuestDefinition& definition, QuestRecordPtr record);
};

// Coming back after days away.
class ReturnAfterDaysQuest : public ConnectedQuest {
 public:
  static constexpr char kLastCheckKey[] = "lastCheck";
  ReturnAfterDaysQuest(const QuestDefinition& definition, QuestRecordPtr record);

  // `now` in whole seconds of the server's clock; 0 or less while it is unknown.
  void CheckAt(int64_t now);

 private:
  void Check();
};

// The count follows the number of owned pets.
class CollectionCountQuest : public ConnectedQuest {
 public:
  CollectionCountQuest(const QuestDefinition& definition, QuestRecordPtr record);
};

// Each completed daily quest.
class ListsLoadedQuest : public ConnectedQuest {
 public:
  ListsLoadedQuest(const QuestDefinition& definition, QuestRecordPtr record);
};

// Owning a gadget of every category.
class AllUpgradeKindsQuest : public ConnectedQuest {
 public:
  AllUpgradeKindsQuest(const QuestDefinition& definition, QuestRecordPtr record);

 private:
  void Check();
};

// A kind that listens to the local player, whichever object that is at the moment.
class LocalPlayerQuest : public ConnectedQuest {
 public:
  LocalPlayerQuest(const QuestDefinition& definition, QuestRecordPtr record);
  // Its own connections name the player it holds.
  ~LocalPlayerQuest() override { Dispose(); }
  virtual void OnLocalPlayerFound(PlayerController& player) = 0;

 protected:
  Ref<PlayerController> current;

 private:
  std::size_t lastHash = 0;
};

class RespawnQuest : public LocalPlayerQuest {
 public:
  RespawnQuest(const QuestDefinition& definition, QuestRecordPtr record);
  void OnLocalPlayerFound(PlayerController& player) override;
};

class PetHatchQuest : public ConnectedQuest {
 public:
  PetHatchQuest(const QuestDefinition& definition, QuestRecordPtr record);
};

// Mounts broken from the flying one.
class MountBreakQuest : public LocalPlayerQuest {
 public:
  MountBreakQuest(const QuestDefinition& definition, QuestRecordPtr record);
  void OnLocalPlayerFound(PlayerController& player) override;
};

// Rises of a stored int.
class StoredCounterQuest : public ConnectedQuest {
 public:
  StoredCounterQuest(const QuestDefinition& definition, QuestRecordPtr record);

 private:
  int last = -1;
};

}  // namespace quenzo
