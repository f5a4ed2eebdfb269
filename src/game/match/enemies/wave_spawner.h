#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class AudioClip;

// Sends the enemies of the offline modes in batches from the map's enemy zones, and keeps the counts of those alive
// and killed. In a campaign level a fixed number of kills brings the level's boss, whose death finishes the level; in
// the arena the waves go on without end, each needing its own number of kills. In a networked match it does nothing.
class WaveSpawner : public ScriptBehaviour {
 public:
  using Roster = std::vector<std::string>;

  // The local player's arrow turns to the target: red for a foe, the usual colour for a place or a pickup.
  static void PointAt(const Ref<Transform>& target, bool red);

  static constexpr char kTag[] = "WaveSpawner";
  static constexpr char kZoneTag[] = "EnemyZone";
  static constexpr char kFinishTag[] = "LevelExit";
  static constexpr char kBossPointTag[] = "BossPoint";
  static constexpr char kMusicTag[] = "SceneMusic";
  // Enemy prefabs are "enemies/EnemyKIND", so that their objects' names are the enemy tag and the kind.
  static constexpr char kEnemyFolder[] = "enemies/Enemy";
  static constexpr char kEnemyTag[] = "Enemy";
  static constexpr char kKindSeparator[] = " ";
  // Bosses are "bosses/BossN", by level number; a boss's object name begins with the prefix.
  static constexpr char kBossFolder[] = "bosses";
  static constexpr char kBossPrefix[] = "Boss";
  // A minion's object name holds this.
  static constexpr char kMinionMarker[] = "Minion";
  static constexpr char kBossMusic[] = "music/boss";
  static constexpr char kRenderRig[] = "enemies/portrait_rig";
  static constexpr char kSpecialArena[] = "ArenaSkyfort";

  static void Describe(Schema<WaveSpawner>& schema);

  static inline Ref<WaveSpawner> Instance;
  // One kill is left before the campaign level's goal.
  static inline Event<> LastEnemyLeft;
  // The campaign level's boss has died.
  static inline Event<> LevelCompleted;

  // Arena waves need the rules' kills, unless overridden.
  static int GetArenaGoal();
  // Whether the waves are the offline arena's rather than a campaign level's, and whether the creatures are those of a
  // networked match.
  static bool InOfflineArena();
  static bool IsMultiplayer();
  static void SetArenaGoalOverride(int goal) { arenaGoalOverride = goal; }
  // The kills that end the running wave or level.
  static int GetKillGoal();
  static int GetKillGoalForScene(const std::string& sceneName);
  // The level table's goal for the campaign level being played, else 4.
  static int GetCampaignLevelGoal();

  // Item kinds that the arena's waves have unlocked so far, for the zone item spawner.
  static inline std::vector<std::string> allowedItemTags;

  // A point in the zone's box at the zone's height, leaving out its rotation and the box's offset.
  static Vector3 RandomPointInZone(const Ref<GameObject>& zone);
  static void SetLayerRecursively(const Ref<GameObject>& object, int layer);

  // The match set-up calls this once the training is done.
  void StartSpawning();
  // An enemy's kill report: the kills so far plus one.
  void OnEnemyKilled(int newKillCount);
  int GetProtectedCounter() const { return killCount; }  // The kills toward the present goal.
  int get_AliveCount() const { return aliveCount; }
  void set_AliveCount(int count) { aliveCount = count; }
  bool IsLastEnemyPending() const { return killCount + 1 == GetKillGoal() && !bossActive; }
  const std::vector<Ref<GameObject>>& get_BossMinions() const { return bossMinions; }
  void set_BossMinions(std::vector<Ref<GameObject>> minions) { bossMinions = std::move(minions); }

  // The rosters of the 21 campaign levels, the arena's waves, and the scene that is neither.
  static const std::vector<Roster>& LevelRosters();
  static const std::vector<Roster>& ArenaRosters(bool specialScene);
  static const Roster& DefaultRoster();

  Ref<GameObject> currentBoss;
  Ref<GameObject> pendingDropPrefab;  // The level's bonus; whoever drops it clears this.
  int waveIndex = 0;                  // From 0; enemies grow stronger with it.
  std::vector<Ref<GameObject>> wavePrefabs;
  bool waveSpawnComplete = false;
  int score = 0;  // Kills since the spawner woke: the arena's score.
  Ref<AudioClip> bossMusic;
  int batchCount = 0;  // Of the arena's wave.
  std::vector<Ref<GameObject>> finishObjects;
  bool bossActive = false;    // The next kill report ends the level, or the arena wave.
  bool oneEnemyLeft = false;  // Arena: one more kill ends the wave.
  std::vector<Ref<GameObject>> enemyPrefabs;
  bool multiplayerAtStart = false;
  int aliveCount = 0;
  int killCount = 0;
  int killsSinceSpeedUp = 0;
  float spawnInterval = 10;
  std::vector<Ref<GameObject>> spawnZones;
  std::vector<Roster> levelRosters;
  std::vector<Ref<GameObject>> bossMinions;

 private:
  static inline std::optional<int> arenaGoalOverride;
  static inline std::vector<Roster> arenaWaveRosters;
  static inline std::set<std::string> arenaKinds;
  static inline std::vector<std::string> arenaKindOrder;  // The set's entries in the order they were added.
  // Arena waves that bring a boss, by wave index; none does.
  static inline std::vector<std::pair<int, int>> bossWaves;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void PrepareCampaignLevel(int level);
  void LoadEnemyPrefabs();
  void SelectWavePrefabs();
  void UnlockWaveItems();
  void ResetSpawnInterval();
  const Roster& ActiveRoster() const;
  int BatchSize() const;

  Routine SpawnLoop();
  void SpawnBatch();
  Routine ArenaIntro();
  Routine CountdownThen();
  Routine RenderBossPortrait();

  void AdvanceWave();
  void BeginNextWave();
  void UpdateWaveLabel();
  void FinishLevel();
  void PointAtNearestCreature();
  void ReachGoal();
  void SpawnBoss();
  void PrepareBossMinions(const Ref<GameObject>& boss);
  void ActivateBossMinions(Vector3 point);
  static std::optional<int> BossWave(int wave);
  static std::string KindOfPrefab(const std::string& objectName);

  bool inert = false;
};

}  // namespace quenzo
