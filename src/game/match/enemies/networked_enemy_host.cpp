/*
 * Runs the creature batches of a co-op match and settles who led it. A device follows the match
 * clock in `Update`, but only the owner of the network view sends batches: the time passed gives
 * the band of kinds, the number of players the size, and a random zone the place.
 * `PickLeadingPlayer` compares the scores and sends the leader's name and owner id to all; one
 * receiver ends the match, the other counts the win on the leader's own device. A second component
 * streams an object's position.
 */
#include "game/match/enemies/networked_enemy_host.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/physics/physics.h"
#include "game/core/definitions/rules/mode_rules.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/match_settlement.h"
#include "game/match/network/network_time_sync.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/online/services/online_reports.h"
#include "game/online/services/online_services.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"

namespace quenzo {
namespace {

// Where the next batch stands on the timeline once the host starts. It sends nothing before its first run, which
// starts the timeline and the batches again from 0, so that the first batch comes as soon as there are players.
constexpr float kFirstBatchAt = 5;
constexpr float kNobodyScore = -100;

// By the kind numbers of the rosters: E1, E39, E2, E12, E44, E19, E59, E41, E25, E13, E50, and on the special maps
// E80, E85, E82, E86, E78, E81, E76, E75, E87, E74, E77.
const std::vector<std::string> kKinds = {"Shambler",    "Reactorbot",  "Sprinter",  "Ghoul",
                                         "SentryDrone", "Pumpkinhead", "Shardling", "Crab",
                                         "Stackbrute",  "Bonehead",    "Sludge"};
const std::vector<std::string> kSpecialKinds = {"Cloudhopper", "Stalker",    "Skyslinger",   "Juggernaut",
                                                "Kitebot",     "Fogwalker",  "Galehawk",     "Stormbot",
                                                "Swarmer",     "Cloudguard", "Thundercaller"};

bool IsSparseLevel(const std::string& scene) {
  const CampaignLevel* level = CampaignBoxes::TryFindLevel(scene);
  return level && level->number == ModeRules::Get().coopSparseLevel;
}

}  // namespace

QUENZO_REGISTER(NetworkedEnemyHost);
QUENZO_REGISTER(EnemyPositionStream);

void NetworkedEnemyHost::Describe(Schema<NetworkedEnemyHost>& schema) {
  schema.Remote("ReceiveLeader", &NetworkedEnemyHost::ReceiveLeader)
      .Remote("ReceiveLeaderId", &NetworkedEnemyHost::ReceiveLeaderId);
}

// The bounds index the lists of kinds, so reordering a list changes when its kinds appear. At 50
// percent an ordinary map gets {1, 7}, which is Reactorbot to Shardling, and a special one {1, 6},
// which is Stalker to Fogwalker. A share right on a limit belongs to the later band: 15 gives {0,
// 4}.
std::pair<int, int> NetworkedEnemyHost::KindBand(float percent, bool specialScene) {
  if (percent < 15) return {0, specialScene ? 3 : 2};
  if (percent < 30) return {0, 4};
  if (percent < 45) return {0, 5};
  if (percent < 60) return {1, specialScene ? 6 : 7};
  if (percent < 75) return {specialScene ? 1 : 3, specialScene ? 8 : 9};
  return {3, 10};
}

double NetworkedEnemyHost::TimelineSeconds() {
  return ModeRules::Get().coopMatchMinutes * 60.0;
}

void NetworkedEnemyHost::Awake() {
  const std::string scene = SceneLoader::get_ActiveSceneName();
  isSpecialScene = scene == WaveSpawner::kSpecialArena || scene == kGlacierArenaScene;
  for (const std::string& kind : isSpecialScene ? kSpecialKinds : kKinds) {
    prefabPaths.push_back(WaveSpawner::kEnemyFolder + kind);
  }
}

// Outside a co-op match the object removes itself before it becomes `instance`, which is why
// `OnDestroy` clears that reference only when it points to this object.
void NetworkedEnemyHost::Start() {
  if (!MatchNetworkPlayer::IsMultiplayer() || MatchNetworkPlayer::MatchMode() != GameMode::kCoop) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  nextSpawnAt = kFirstBatchAt;
  zones = GameObject::FindGameObjectsWithTag(WaveSpawner::kZoneTag);
  networkView = GetComponent<NetworkView>();
}

void NetworkedEnemyHost::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void NetworkedEnemyHost::Update() {
  const int players = static_cast<int>(MatchSceneInitializer::networkPlayers.size());
  if (players > 0 && !running) {
    running = true;
    elapsed = 0;
    nextSpawnAt = 0;
  } else if (players == 0 && running) {
    running = false;
    elapsed = 0;
    nextSpawnAt = 0;
    return;
  }
  if (!running) return;
  // The clock counts down, so the time passed is the whole length less what is left. Without a
  // clock `elapsed` stays where it was, at 0 after a fresh start, and no batch falls due.
  if (NetworkTimeSync::instance) elapsed = TimelineSeconds() - NetworkTimeSync::instance->timeLeft;
  if (elapsed <= nextSpawnAt || !networkView || !networkView->isMine()) return;
  const ModeRules& rules = ModeRules::Get();
  // A full match leaves `nextSpawnAt` alone, so the batch is put off, not dropped, and goes out
  // once there is room.
  if (rules.IsCoopFull(static_cast<int>(MatchSceneInitializer::creatureObjects.size()))) return;
  // Counted from the due time, not from now, so a delay does not shift the later batches; overdue
  // ones follow at one per frame.
  nextSpawnAt += rules.CoopBatchSeconds(elapsed);
  const int count = BatchCreatures(SceneLoader::get_ActiveSceneName(), players);
  Log::Info("Sending {} creatures", count);
  SpawnSeveral(count);
}

int NetworkedEnemyHost::BatchCreatures(const std::string& scene, int players) {
  const int fewer = IsSparseLevel(scene) ? 2 : 1;
  // If the limit allows, four players get 3 creatures, or 2 on the sparse level, and a lone player
  // still gets 1. The limit must be at least 1, as `std::clamp` needs its bounds in order.
  return std::clamp(players - fewer, 1, ModeRules::Get().coopMostCreatures);
}

void NetworkedEnemyHost::SpawnSeveral(int count) {
  for (int i = 0; i < count; ++i)
    SpawnOne();
}

void NetworkedEnemyHost::SpawnOne() {
  if (zones.empty() || prefabPaths.empty()) return;
  const Ref<GameObject>& zone = zones[Random::Range(0, static_cast<int>(zones.size()))];
  if (!zone) return;
  const Vector3 point = WaveSpawner::RandomPointInZone(zone);
  const float percent = static_cast<float>(elapsed / TimelineSeconds() * 100);
  const auto [from, to] = KindBand(percent, isSpecialScene);
  // The band's upper bound is exclusive; the minimum keeps the index inside the list should a band
  // reach past its end.
  const int index = std::min(Random::Range(from, to), static_cast<int>(prefabPaths.size()) - 1);
  Multiplayer::InstantiateSceneObject(prefabPaths[index], point, Quaternion::identity);
}

void NetworkedEnemyHost::PickLeadingPlayer() {
  if (!networkView || !networkView->isMine()) return;
  if (const Ref<NetworkTimeSync> clock = NetworkTimeSync::instance) {
    // The flag on the clock lets the result go out once, however often this is called.
    if (clock->timeUpHandled) return;
    clock->timeUpHandled = true;
  }
  running = false;
  elapsed = 0;
  const std::vector<Ref<GameObject>> players = GameObject::FindGameObjectsWithTag(MatchNetworkPlayer::kTag);
  float best = kNobodyScore;
  int leader = 0;
  std::string leaderName;
  for (size_t i = 0; i < players.size(); ++i) {
    const Ref<MatchNetworkPlayer> record = players[i]->GetComponent<MatchNetworkPlayer>();
    // Strictly greater, so on a tie the player found first keeps the lead: with scores of 30, 50
    // and 50 the second one leads.
    if (!record || static_cast<float>(record->GetScore()) <= best) continue;
    best = static_cast<float>(record->GetScore());
    leader = static_cast<int>(i);
    leaderName = record->nickname;
  }
  networkView->RPC(&NetworkedEnemyHost::ReceiveLeader, RpcTarget::All, leaderName);
  if (players.empty()) return;
  // Nicknames need not be unique, so the win is counted by the owner id and not by the name.
  const Ref<NetworkView> view = players[leader]->GetComponent<NetworkView>();
  if (view) networkView->RPC(&NetworkedEnemyHost::ReceiveLeaderId, RpcTarget::All, view->ownerId());
}

void NetworkedEnemyHost::ReceiveLeader(const std::string& name) {
  // Only the master's word counts; a call from another client is dropped, here and in
  // `ReceiveLeaderId`.
  if (!Multiplayer::CurrentMessage().senderIsMaster) return;
  if (!PlayerController::Local()) return;
  if (const Ref<MatchNetworkPlayer> record = ItemManager::sharedManager->myNetworkPlayer)
    record->settlement->EndMatch(name, 0, 0, 0);
}

void NetworkedEnemyHost::ReceiveLeaderId(int ownerId) {
  if (!Multiplayer::CurrentMessage().senderIsMaster) return;
  const Ref<MatchNetworkPlayer> record =
      ItemManager::sharedManager ? ItemManager::sharedManager->myNetworkPlayer : nullptr;
  const Ref<NetworkView> view = record ? record->GetComponent<NetworkView>() : nullptr;
  // The call reaches all devices, but only the one whose own player has this id goes on to count a
  // win.
  if (!view || view->ownerId() != ownerId) return;
  Storage::SetInt(kLeaderWinsKey, Storage::GetInt(kLeaderWinsKey) + 1);
  if (OnlineReports::Instance) OnlineReports::Instance->IncrementCounterEntry();
}

void EnemyPositionStream::Awake() {
  // Only a room match streams it; on the local network nothing reads it.
  if (!MatchNetworkPlayer::IsMultiplayer() || !MatchNetworkPlayer::IsInternetMatch()) set_enabled(false);
}

void EnemyPositionStream::OnSerializeView(NetworkStream& stream, const MessageInfo&) {
  if (stream.isWriting()) {
    Vector3 position = transform()->position();
    stream.Serialize(position);
  } else {
    // Kept apart from the transform: receiving a position does not move the object.
    stream.Serialize(receivedPosition);
  }
}

}  // namespace quenzo
