/*
 * Runs the offline fights from loading to the last kill. Waking picks the rosters and loads their
 * prefabs, a coroutine then spawns batches on a timer, and each kill report moves the shared
 * counts. Those counts steer everything: kills plus living enemies tell the spawn loop when to
 * stop, and kills alone tell when the goal is met. Meeting it leads to a boss, to the next arena
 * wave or to open exits. In the arena the loop parks on waveSpawnComplete until the countdown to
 * the next wave clears that flag, so the two coroutines must keep agreeing on it.
 */
#include "game/match/enemies/wave_spawner.h"

#include <algorithm>
#include <limits>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "engine/device/player_prefs.h"
#include "engine/physics/physics.h"
#include "engine/scene/show.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/rules/wave_rules.h"
#include "game/core/definitions/sound_options.h"
#include "game/core/flow/scene_loader.h"
#include "game/localization/localizer.h"
#include "game/match/enemies/creature.h"
#include "game/match/enemies/creature_strength.h"
#include "game/match/enemies/enemy_tables.h"
#include "game/match/enemies/prefab_spawning.h"
#include "game/match/hud/hud_mode_panels.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/match_type.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/match/waves/scene_kill_goals.h"
#include "game/menus/widgets/hub_counter.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/progression/quests/quest_mediator.h"
#include "game/scene/cameras/render_once_camera.h"
#include "game/scene/hints/target_pointer.h"
#include "game/startup/training_state.h"
#include "game/storage/stored_json_lists.h"

namespace quenzo {
namespace {

// Compared with squared distances, so a zone must lie more than 15 units from the player to be
// picked by distance.
constexpr float kBossMinDistanceSquared = 15 * 15;
constexpr float kBossHeightTolerance = 2.5f;
constexpr float kIntroSeconds = 2;
constexpr Vector3 kSpecialSupplyPoint = {-7.83f, 0.46f, -2.44f};
constexpr Vector3 kSupplyPoint = {0, 1, 0};
// Far away from the origin along z, so that the posed copies stand well apart from anything near
// it.
constexpr Vector3 kPortraitRigPoint = {0, 0, -10000};
constexpr Vector3 kPortraitBossOffset = {0, 0, 2.7f};
constexpr Vector3 kPortraitDropOffset = {1.5f, 0, 3};
constexpr char kIntroFormat[] = "{}  1";
constexpr char kWaveFormat[] = "{} {}";
constexpr char kMinionFormat[] = "{}{}";

std::string ActiveScene() {
  return SceneLoader::get_ActiveSceneName();
}

Ref<TargetPointer> LocalPointer() {
  const Ref<PlayerController> player = PlayerController::Local();
  return player ? player->myTransform->GetComponentInChildren<TargetPointer>(true) : nullptr;
}

Ref<UILabel> HudCentreLabel() {
  return MatchHud::Instance ? MatchHud::Instance->modes->centerLabel : nullptr;
}

}  // namespace

QUENZO_REGISTER(WaveSpawner);

void WaveSpawner::Describe(Schema<WaveSpawner>& schema) {
  schema.Field("spawnInterval", &WaveSpawner::spawnInterval);
}

// The arena's goal ignores the scene, while outside the arena it comes from the scene's own value.
// SpawnLoop, BatchSize and OnEnemyKilled all measure against this one number.
int WaveSpawner::GetKillGoal() {
  return InOfflineArena() ? GetArenaGoal() : SceneKillGoals::GetActiveSceneValue();
}

int WaveSpawner::GetKillGoalForScene(const std::string& sceneName) {
  return InOfflineArena() ? GetArenaGoal() : SceneKillGoals::GetSceneValue(sceneName);
}

// A level that is not found, or whose goal is zero or negative, takes the general goal from the
// wave rules.
int WaveSpawner::GetCampaignLevelGoal() {
  const CampaignLevel* level = CampaignBoxes::TryFindLevel(CampaignLevelState::currentLevelName);
  return level && level->killGoal > 0 ? level->killGoal : WaveRules::Get().levelKillGoal;
}

bool WaveSpawner::InOfflineArena() {
  return MatchType::Current().InOfflineArena;
}

bool WaveSpawner::IsMultiplayer() {
  return MatchType::Current().IsMultiplayer;
}

// An override counts as soon as it is set, even at 0, since value_or looks at whether a value is
// present and not at its size.
int WaveSpawner::GetArenaGoal() {
  return arenaGoalOverride.value_or(WaveRules::Get().arenaWaveKills);
}

const std::vector<WaveSpawner::Roster>& WaveSpawner::LevelRosters() {
  return EnemyTables::Get().levelRosters;
}

const std::vector<WaveSpawner::Roster>& WaveSpawner::ArenaRosters(bool specialScene) {
  return specialScene ? EnemyTables::Get().specialArenaRosters : EnemyTables::Get().arenaRosters;
}

const WaveSpawner::Roster& WaveSpawner::DefaultRoster() {
  return EnemyTables::Get().defaultRoster;
}

// The zone must not be null. The box is centred on the zone's position and stretched by its local
// scale: with size.x 10, scale 2 and position.x 5 the width is 20, so x falls between -5 and 15. A
// zone without a box has no width or depth and yields its own position.
Vector3 WaveSpawner::RandomPointInZone(const Ref<GameObject>& zone) {
  const Ref<Transform> place = zone->transform();
  const Ref<BoxCollider> box = zone->GetComponent<BoxCollider>();
  const Vector3 size = box ? box->size() : Vector3::zero;
  const float width = size.x * place->localScale().x;
  const float depth = size.z * place->localScale().z;
  const Vector3 position = place->position();
  const float x = position.x - width / 2 + Random::Range(0.f, width);
  const float z = position.z - depth / 2 + Random::Range(0.f, depth);
  return {x, position.y, z};
}

void WaveSpawner::SetLayerRecursively(const Ref<GameObject>& object, int layer) {
  if (!object) return;
  object->set_layer(layer);
  for (const Ref<Transform>& child : object->transform()->children()) {
    SetLayerRecursively(child->gameObject(), layer);
  }
}

// Set-up.

void WaveSpawner::Awake() {
  // An inert spawner does not become Instance, and Start, StartSpawning, OnEnemyKilled and the
  // score saving in OnDestroy all return early on this flag.
  if (MatchType::Current().IsMultiplayer) {
    inert = true;
    return;
  }
  if (InOfflineArena()) {
    arenaWaveRosters = ArenaRosters(ActiveScene() == kSpecialArena);
    for (const Roster& roster : arenaWaveRosters) {
      for (const std::string& kind : roster) {
        // The set and the ordered list are static and outlive a scene. Adding a kind only when the
        // set did not hold it yet keeps a second arena visit from listing, and so loading, the
        // same prefab twice.
        if (arenaKinds.insert(kind).second) arenaKindOrder.push_back(kind);
      }
    }
  }
  oneEnemyLeft = false;
  Instance = this;
  // Level number 0 stands for a scene that is not a campaign level; real levels count from 1.
  const int level = CampaignLevelState::GetLevelNumber();
  if (!InOfflineArena() && level != 0) PrepareCampaignLevel(level);

  // The order matters: LoadEnemyPrefabs reads levelRosters, or the arena kinds gathered above, and
  // SelectWavePrefabs then filters what it loaded.
  levelRosters = LevelRosters();
  LoadEnemyPrefabs();
  if (InOfflineArena()) SelectWavePrefabs();
  // This list is static too, so the unlocks of an earlier match have to go before those of the
  // first wave are added.
  allowedItemTags.clear();
  UnlockWaveItems();
  ResetSpawnInterval();
  StartCoroutine(&WaveSpawner::ArenaIntro);
}

// Builds the boss and its minions at load time and keeps them hidden, so that SpawnBoss later has
// only to place them and switch them on. For level 3 the path is "bosses/Boss3". If no such prefab
// exists, currentBoss is left as it was and the minion list ends up empty when there is no boss.
void WaveSpawner::PrepareCampaignLevel(int level) {
  const std::string bossPath = fmt::format("{}/{}{}", kBossFolder, kBossPrefix, level);
  if (const Ref<GameObject> bossPrefab = Resources::Load<GameObject>(bossPath)) currentBoss = Instantiate(bossPrefab);
  PrepareBossMinions(currentBoss);
  Show(currentBoss, false);
  if (const std::string* drop = EnemyTables::Get().LevelBonus(ActiveScene())) {
    pendingDropPrefab = PrefabSpawning::LoadPrefab(*drop);
  }
  StartCoroutine(&WaveSpawner::RenderBossPortrait);
  bossMusic = Resources::Load<AudioClip>(kBossMusic);
}

void WaveSpawner::Start() {
  if (inert) return;
  multiplayerAtStart = MatchType::Current().IsMultiplayer;
  // The references are gathered before the exits are hidden, because FinishLevel and ReachGoal use
  // this list to show them again.
  finishObjects = GameObject::FindGameObjectsWithTag(kFinishTag);
  for (const Ref<GameObject>& finish : finishObjects)
    finish->SetActive(false);
  if (multiplayerAtStart) return;
  spawnZones = GameObject::FindGameObjectsWithTag(kZoneTag);
  // Awake has already put the rules' first interval here; outside the arena it is held to at least
  // one second.
  if (!InOfflineArena()) spawnInterval = std::max(1.f, spawnInterval);
}

void WaveSpawner::OnDestroy() {
  // A newer spawner may have taken the place already, and its entry must stay.
  if (Instance == this) Instance = nullptr;
  if (inert || !InOfflineArena()) return;
  // The last score is written each time, the best score and best wave only when beaten. waveIndex
  // starts at 0 and rises as a wave is won, so the value saved is the number of waves won: 3 after
  // leaving during the fourth.
  PlayerPrefs::SetInt(PreferenceKeys::get_ArenaLastScorePrefKey(), score);
  if (PlayerPrefs::GetInt(PreferenceKeys::get_ArenaBestScorePrefKey(), 0) < score) {
    PlayerPrefs::SetInt(PreferenceKeys::get_ArenaBestScorePrefKey(), score);
  }
  HubCounter::set_Value(waveIndex);
  if (PlayerPrefs::GetInt(PreferenceKeys::get_ArenaBestWavePrefKey(), 0) < waveIndex) {
    PlayerPrefs::SetInt(PreferenceKeys::get_ArenaBestWavePrefKey(), waveIndex);
  }
}

// Rosters and prefabs.

void WaveSpawner::LoadEnemyPrefabs() {
  enemyPrefabs.clear();
  const int level = CampaignLevelState::GetLevelNumber();
  const Roster& names = InOfflineArena() ? arenaKindOrder : level != 0 ? levelRosters.at(level - 1) : DefaultRoster();
  for (const std::string& kind : names) {
    enemyPrefabs.push_back(Resources::Load<GameObject>(kEnemyFolder + kind));
    if (!enemyPrefabs.back()) Log::Warning("The enemy '{}' has no prefab", kind);
  }
}

// Cuts off as many characters as the enemy tag has, then keeps what comes before the first space:
// "EnemyWolf (Clone)" gives "Wolf". A name without a space keeps its whole rest, and one shorter
// than the tag gives an empty kind instead of making substr throw. The prefix itself is not
// checked.
std::string WaveSpawner::KindOfPrefab(const std::string& objectName) {
  const std::string rest = objectName.substr(std::min(objectName.size(), std::string_view(kEnemyTag).size()));
  return rest.substr(0, rest.find(kKindSeparator));
}

void WaveSpawner::SelectWavePrefabs() {
  wavePrefabs.clear();
  if (arenaWaveRosters.empty()) return;
  // Waves past the end of the table repeat its last roster: with 5 rosters, waveIndex 7 uses index
  // 4. ActiveRoster clamps in the same way, and the two must match, because SpawnBatch combines
  // its length with the prefabs chosen here.
  const Roster& roster = arenaWaveRosters[std::min<size_t>(waveIndex, arenaWaveRosters.size() - 1)];
  for (const Ref<GameObject>& prefab : enemyPrefabs) {
    if (prefab && std::ranges::count(roster, KindOfPrefab(prefab->name())) > 0) wavePrefabs.push_back(prefab);
  }
}

// Adds to the tags unlocked by earlier waves, so kinds stay unlocked. Waves beyond the table add
// nothing.
void WaveSpawner::UnlockWaveItems() {
  const auto& unlocks = EnemyTables::Get().arenaItemTags;
  if (waveIndex >= std::ssize(unlocks)) return;
  std::ranges::copy(unlocks[waveIndex], std::back_inserter(allowedItemTags));
}

void WaveSpawner::ResetSpawnInterval() {
  batchCount = 0;
  spawnInterval = WaveRules::Get().ArenaBatchSeconds(batchCount);
}

const WaveSpawner::Roster& WaveSpawner::ActiveRoster() const {
  if (InOfflineArena() && !arenaWaveRosters.empty()) {
    return arenaWaveRosters[std::min<size_t>(waveIndex, arenaWaveRosters.size() - 1)];
  }
  const int level = CampaignLevelState::GetLevelNumber();
  return level != 0 ? levelRosters.at(level - 1) : DefaultRoster();
}

// Spawning.

void WaveSpawner::StartSpawning() {
  if (inert) return;
  if (InOfflineArena()) UpdateWaveLabel();
  StartCoroutine(&WaveSpawner::SpawnLoop);
}

// The second argument is how many enemies the goal still lacks once the living are counted as
// future kills: goal 20 with 8 killed and 5 alive leaves 7.
int WaveSpawner::BatchSize() const {
  return WaveRules::Get().WaveBatch(aliveCount, GetKillGoal() - killCount - aliveCount);
}

// The roster serves only for its length here; the kind drawn is an index into the prefabs. In the
// arena the batch goes round the zones in order, so 5 enemies over 3 zones take zones 0, 1, 2, 0,
// 1, while elsewhere each enemy draws its own zone. An empty zone or prefab costs its enemy, so a
// batch can come out smaller than its size.
void WaveSpawner::SpawnBatch() {
  const int size = BatchSize();
  if (spawnZones.empty()) return;
  const Roster& roster = ActiveRoster();
  const std::vector<Ref<GameObject>>& prefabs = InOfflineArena() ? wavePrefabs : enemyPrefabs;
  // A kind that failed to load shortens the list; the draw then keeps within it.
  const int kinds = static_cast<int>(std::min(roster.size(), prefabs.size()));
  if (kinds == 0) return;
  for (int i = 0; i < size; ++i) {
    const int kind = Random::Range(0, kinds);
    const int zoneCount = static_cast<int>(spawnZones.size());
    const Ref<GameObject>& zone =
        InOfflineArena() ? spawnZones[i % zoneCount] : spawnZones[Random::Range(0, zoneCount)];
    if (!zone || !prefabs[kind]) continue;
    Instantiate(prefabs[kind], RandomPointInZone(zone), Quaternion::identity);
  }
}

// Spawns first and waits afterwards. In a level the loop ends for good once kills and living
// enemies together reach the goal. In the arena it runs on: having reached the goal it idles frame
// by frame until BeginNextWave clears waveSpawnComplete, then waits the interval that method has
// just reset before the new wave's first batch.
Routine WaveSpawner::SpawnLoop() {
  while (true) {
    SpawnBatch();
    if (InOfflineArena() && killCount + aliveCount >= GetKillGoal()) {
      waveSpawnComplete = true;
      while (waveSpawnComplete)
        co_await WaitForEndOfFrame();
    }
    co_await WaitForSeconds(spawnInterval);
    if (InOfflineArena()) {
      batchCount += 1;
      spawnInterval = WaveRules::Get().ArenaBatchSeconds(batchCount);
    } else if (killCount + aliveCount >= GetKillGoal()) {
      co_return;
    }
  }
}

// Kills.

void WaveSpawner::OnEnemyKilled(int newKillCount) {
  if (inert) return;
  // While a boss is out, a report ends the fight whatever number it carries, and killCount is left
  // alone. The flag is cleared first, so later reports are counted in the ordinary way again.
  if (bossActive) {
    bossActive = false;
    if (InOfflineArena()) {
      score += 1;
      aliveCount -= 1;
      AdvanceWave();
    } else {
      FinishLevel();
    }
    return;
  }

  // The report is a running total, not an increment: with killCount 7, a report of 8 gives a delta
  // of 1. The same delta moves the score and the living count, which keeps all three in step.
  const int delta = newKillCount - killCount;
  killCount = newKillCount;
  score += delta;
  aliveCount -= delta;
  const int goal = GetKillGoal();
  if (!InOfflineArena() && WaveRules::Get().PointsAtLastEnemies(goal - killCount)) PointAtNearestCreature();
  if (!InOfflineArena()) {
    killsSinceSpeedUp += delta;
    const WaveRules& rules = WaveRules::Get();
    // The interval is worked out from the count that may have just reached a speed-up step, so the
    // count is set back only after that.
    spawnInterval = rules.LevelBatchSeconds(spawnInterval, killsSinceSpeedUp);
    if (rules.IsLevelSpeedUp(killsSinceSpeedUp)) killsSinceSpeedUp = 0;
    if (IsLastEnemyPending()) LastEnemyLeft.Raise();
  }
  if (InOfflineArena() && goal == killCount + 1) oneEnemyLeft = true;
  if (killCount >= goal) ReachGoal();
}

// A level with a bonus sends the arrow to the loot and leaves the exits hidden; any other level
// opens them and points at the first. When there is neither loot nor exit, the arrow is not
// touched.
void WaveSpawner::FinishLevel() {
  LevelCompleted.Raise();
  Ref<Transform> target;
  if (EnemyTables::Get().LevelBonus(ActiveScene())) {
    if (const Ref<LevelLoot> loot = FindObjectOfType<LevelLoot>()) target = loot->transform();
  } else {
    for (const Ref<GameObject>& finish : finishObjects)
      finish->SetActive(true);
    if (!finishObjects.empty() && finishObjects.front()) target = finishObjects.front()->transform();
  }
  if (target) PointAt(target, false);
}

// Compares squared distances, which gives the same nearest creature without a square root. Dead
// creatures may still be listed, hence the health test. The old arrow is hidden before the result
// is known, so it does not linger on a target when nobody is left alive.
void WaveSpawner::PointAtNearestCreature() {
  if (MatchSceneInitializer::creatureObjects.empty()) return;
  const Ref<PlayerController> player = PlayerController::Local();
  if (!player) return;
  const Vector3 from = player->myTransform->position();
  Ref<Transform> nearest;
  float best = std::numeric_limits<float>::max();
  for (const Ref<GameObject>& object : MatchSceneInitializer::creatureObjects) {
    const Ref<Creature> creature = object ? object->GetComponent<Creature>() : nullptr;
    if (!creature || creature->health <= 0) continue;
    const float distance = (object->transform()->position() - from).sqrMagnitude();
    if (distance < best) {
      best = distance;
      nearest = object->transform();
    }
  }
  const Ref<TargetPointer> pointer = LocalPointer();
  if (!pointer) return;
  pointer->Hide();
  if (nearest) pointer->ShowDefault(nearest);
}

void WaveSpawner::PointAt(const Ref<Transform>& target, bool red) {
  const Ref<TargetPointer> pointer = LocalPointer();
  if (!pointer) return;
  pointer->Hide();
  if (red) {
    pointer->Show(target, Color::red);
  } else {
    pointer->ShowDefault(target);
  }
}

// Three outcomes: an arena wave brings its boss or moves on, a campaign level brings its boss, and
// any other scene opens its exits, marking the fight stage as completed if the training is
// running. In the campaign the boss comes before the music is looked up, so a missing track or
// source does not hold it back.
void WaveSpawner::ReachGoal() {
  if (InOfflineArena()) {
    if (BossWave(waveIndex)) {
      SpawnBoss();
    } else {
      AdvanceWave();
    }
    return;
  }
  if (CampaignLevelState::GetLevelNumber() != 0) {
    SpawnBoss();
    if (!bossMusic) return;
    const Ref<GameObject> music = GameObject::FindWithTag(kMusicTag);
    const Ref<AudioSource> source = music ? music->GetComponent<AudioSource>() : nullptr;
    if (!source) return;
    source->Stop();
    source->clip = bossMusic;
    // The clip and the music mark are set even with music switched off; only playing depends on
    // the option.
    source->music = true;
    if (SoundOptions::MusicEnabled) source->Play();
    return;
  }
  for (const Ref<GameObject>& finish : finishObjects) {
    if (TrainingState::get_IsTrainingRunning()) {
      TrainingState::completedStage = TrainingStage::Fight;
    }
    if (finish) finish->SetActive(true);
  }
}

// Arena waves.

void WaveSpawner::AdvanceWave() {
  // The index moves on at once, but the counts and prefabs stay those of the finished wave until
  // BeginNextWave runs after the countdown.
  waveIndex += 1;
  QuestMediator::NotifyWaveStarted(waveIndex);
  StartCoroutine(&WaveSpawner::CountdownThen);
  const Vector3 point = ActiveScene() == kSpecialArena ? kSpecialSupplyPoint : kSupplyPoint;
  MatchSceneInitializer::SpawnBonus(CampaignBonus::Coin, point);
}

// Runs without a wait in between, so the spawn loop does not see a half-reset wave. Neither
// aliveCount nor score is reset: enemies still standing count toward the new wave, and the score
// spans the whole run.
void WaveSpawner::BeginNextWave() {
  ResetSpawnInterval();
  killCount = 0;
  killsSinceSpeedUp = 0;
  SelectWavePrefabs();
  UnlockWaveItems();
  waveSpawnComplete = false;
  oneEnemyLeft = false;
  UpdateWaveLabel();
}

// The banners that end one wave and open the next share a spot: when a wave is won while the last one's count still
// runs, the later banner takes the place of the one on show.
Routine WaveSpawner::CountdownThen() {
  const Ref<MatchHud> hud = MatchHud::Instance;
  if (hud) {
    Show(hud->modes->waveStartPanel, false);
    Show(hud->modes->waveEndPanel, true);
  }
  co_await WaitForSeconds(WaveRules::Get().waveRestSeconds);
  // The HUD is fetched anew after each wait, and the label tested again, since either can be gone
  // by then.
  if (MatchHud::Instance) Show(MatchHud::Instance->modes->waveEndPanel, false);
  if (const Ref<UILabel> label = HudCentreLabel()) {
    label->gameObject()->SetActive(true);
    // With a value of 3 this shows 3, 2 and 1 for a second each. Without a label the count and its
    // seconds are skipped, yet the next wave still begins.
    for (int second = WaveRules::Get().waveCountdownSeconds; second > 0; --second) {
      if (label) label->set_text(std::to_string(second));
      co_await WaitForSeconds(1);
    }
    if (label) label->gameObject()->SetActive(false);
  }
  if (MatchHud::Instance) {
    Show(MatchHud::Instance->modes->waveEndPanel, false);
    Show(MatchHud::Instance->modes->waveStartPanel, true);
  }
  BeginNextWave();
  co_await WaitForSeconds(1);
  if (MatchHud::Instance) Show(MatchHud::Instance->modes->waveStartPanel, false);
}

Routine WaveSpawner::ArenaIntro() {
  if (!InOfflineArena()) co_return;
  while (!MatchHud::Instance)
    co_await NextFrame();
  const Ref<UILabel> label = HudCentreLabel();
  if (!label) co_return;
  label->gameObject()->SetActive(true);
  label->set_text(fmt::format(kIntroFormat, Localizer::GetWaveTerm()));
  co_await WaitForSeconds(kIntroSeconds);
  if (label) label->gameObject()->SetActive(false);
}

// The caption under the status panel names the wave for as long as it lasts; the panel that opens a wave says the
// same for its first second.
void WaveSpawner::UpdateWaveLabel() {
  if (!MatchHud::Instance) return;
  // waveIndex counts from 0 and players from 1, so index 0 is shown as wave 1.
  const std::string text = fmt::format(kWaveFormat, Localizer::GetWaveTerm(), waveIndex + 1);
  if (MatchHud::Instance->modes->waveLabel) MatchHud::Instance->modes->waveLabel->set_text(text);
  const Ref<GameObject> startPanel = MatchHud::Instance->modes->waveStartPanel;
  if (const Ref<UILabel> banner = startPanel ? startPanel->GetComponent<UILabel>() : nullptr) banner->set_text(text);
}

// Gives the boss number paired with the wave, or nothing when the wave has none. ReachGoal tests
// only whether there is a value, so a boss number of 0 would still count as a boss wave.
std::optional<int> WaveSpawner::BossWave(int wave) {
  const auto found = std::ranges::find(bossWaves, wave, &std::pair<int, int>::first);
  return found == bossWaves.end() ? std::nullopt : std::optional(found->second);
}

// The boss.

void WaveSpawner::SpawnBoss() {
  // Looks for the nearest zone that is neither too close to the player nor on another level of the
  // map. With zones 10, 18 and 30 units away at the player's height, the squares are 100, 324 and
  // 900: the first fails the minimum of 225 and the second wins. If none qualifies, the first zone
  // serves. With no player or no zone it returns before changing anything.
  const Ref<GameObject> player = GameObject::FindWithTag(PlayerController::kPlayerTag);
  if (!player) return;
  const Vector3 at = player->transform()->position();
  Ref<GameObject> chosen;
  float best = std::numeric_limits<float>::max();
  for (const Ref<GameObject>& zone : spawnZones) {
    if (!zone) continue;
    const Vector3 position = zone->transform()->position();
    const float distance = (position - at).sqrMagnitude();
    if (distance > kBossMinDistanceSquared && std::abs(position.y - at.y) < kBossHeightTolerance && distance < best) {
      best = distance;
      chosen = zone;
    }
  }
  if (!chosen && !spawnZones.empty()) chosen = spawnZones.front();
  if (!chosen) return;
  Vector3 point = RandomPointInZone(chosen);

  Ref<GameObject> boss = currentBoss;
  if (boss) {
    // A boss prepared at load time prefers the scene's marked point to the random one, and its
    // minions gather around the same place.
    if (const Ref<GameObject> marker = GameObject::FindWithTag(kBossPointTag)) point = marker->transform()->position();
    boss->transform()->set_position(point);
    boss->transform()->set_rotation(Quaternion::identity);
    boss->SetActive(true);
    ActivateBossMinions(point);
  } else if (const std::optional<int> number = InOfflineArena() ? BossWave(waveIndex) : std::nullopt) {
    const std::string path = fmt::format("{}/{}{}", kBossFolder, kBossPrefix, *number);
    if (const Ref<GameObject> prefab = Resources::Load<GameObject>(path)) {
      boss = Instantiate(prefab, point, Quaternion::identity);
    }
  }
  if (boss && !InOfflineArena()) PointAt(boss->transform(), true);
  // This field holds a boss still waiting to appear; the local reference above has served its
  // purpose by now.
  currentBoss = nullptr;
  bossActive = true;
}

void WaveSpawner::PrepareBossMinions(const Ref<GameObject>& boss) {
  bossMinions.clear();
  const Ref<Creature> creature = boss ? boss->GetComponent<Creature>() : nullptr;
  if (!creature || creature->minionPrefabs.empty()) return;
  for (size_t i = 0; i < creature->minionPrefabs.size(); ++i) {
    const Ref<GameObject>& prefab = creature->minionPrefabs[i];
    if (!prefab) {
      // An empty entry keeps the later minions at the same index as their prefabs. Names count
      // from 1, so the prefab at index 0 becomes "Minion1".
      bossMinions.emplace_back();
      continue;
    }
    const Ref<GameObject> minion = Instantiate(prefab);
    minion->set_name(fmt::format(kMinionFormat, kMinionMarker, i + 1));
    minion->SetActive(false);
    bossMinions.push_back(minion);
  }
}

void WaveSpawner::ActivateBossMinions(Vector3 point) {
  for (const Ref<GameObject>& minion : bossMinions) {
    if (!minion) continue;
    minion->transform()->set_position(CreatureStrength::OffsetRandomly(point));
    minion->transform()->set_rotation(Quaternion::identity);
    minion->SetActive(true);
  }
}

// Poses copies in front of a separate camera, draws them once and discards the lot. The boss
// itself is hidden at this time, so its first child is copied and the copy switched on.
Routine WaveSpawner::RenderBossPortrait() {
  const Ref<GameObject> rigPrefab = Resources::Load<GameObject>(kRenderRig);
  if (!rigPrefab) co_return;
  const Ref<GameObject> rig = Instantiate(rigPrefab, kPortraitRigPoint, Quaternion::identity);
  const Ref<RenderOnceCamera> camera = rig->GetComponentInChildren<RenderOnceCamera>(true);
  if (!camera) {
    Destroy(rig);
    co_return;
  }
  // Hanging the models under the camera makes the offsets relative to its view, and ties them to
  // the rig that is destroyed at the end. They also take on the layer of the camera's object,
  // children included.
  const auto pose = [&camera](const Ref<GameObject>& shown, Vector3 offset) {
    shown->transform()->SetParent(camera->transform(), false);
    shown->transform()->set_localPosition(offset);
    SetLayerRecursively(shown, camera->gameObject()->layer());
  };
  if (currentBoss && currentBoss->transform()->childCount() > 0) {
    const Ref<GameObject> body = Instantiate(currentBoss->transform()->GetChild(0)->gameObject());
    body->SetActive(true);
    pose(body, kPortraitBossOffset);
  }
  if (pendingDropPrefab) pose(PrefabSpawning::SpawnAt(pendingDropPrefab, Vector3::zero, 1), kPortraitDropOffset);
  // The models get a frame to settle before the single drawing, and the camera may have gone in
  // the meantime.
  co_await NextFrame();
  if (camera) camera->RenderOnce();
  Destroy(rig);
}

}  // namespace quenzo
