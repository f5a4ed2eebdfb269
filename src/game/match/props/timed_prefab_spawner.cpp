/*
 * Spawns copies of the prefab on a coroutine begun in Start: a plain wait offline, a watch on the
 * room's clock in a networked match.
 */
#include "game/match/props/timed_prefab_spawner.h"

#include <cmath>

#include "engine/net/rooms/realtime_network.h"
#include "game/match/network/match_network_player.h"

namespace quenzo {

QUENZO_REGISTER(TimedPrefabSpawner);

void TimedPrefabSpawner::Describe(Schema<TimedPrefabSpawner>& schema) {
  schema.Field("period", &TimedPrefabSpawner::period).Required("prefab", &TimedPrefabSpawner::prefab);
}

// Both values lose their fractions first: 250.7 seconds with a period of 120.5 give 250 / 120 = 2.
// A period under one second gives 0, which also avoids dividing by zero.
int TimedPrefabSpawner::PeriodIndex(double sharedSeconds, float period) {
  const int whole = static_cast<int>(std::trunc(period));
  if (whole <= 0) return 0;
  return static_cast<int>(std::trunc(sharedSeconds)) / whole;
}

void TimedPrefabSpawner::Start() {
  StartCoroutine(&TimedPrefabSpawner::SpawnLoop);
}

Routine TimedPrefabSpawner::SpawnLoop() {
  if (!MatchNetworkPlayer::IsMultiplayer()) {
    while (true) {
      co_await WaitForSeconds(period);
      Instantiate(prefab);
    }
  }
  lastPeriodIndex = PeriodIndex(RoomNetwork::time(), period);
  while (true) {
    co_await NextFrame();
    const int now = PeriodIndex(RoomNetwork::time(), period);
    // Several periods passed at once still make one copy.
    if (now <= lastPeriodIndex) continue;
    lastPeriodIndex = now;
    Instantiate(prefab);
  }
}

}  // namespace quenzo
