#include <algorithm>

#include "engine/net/network_view.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/modes/team_side.h"
#include "game/match/network/match_network_player.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/match_scores.h"
#include "game/match/state/mode_flags.h"

namespace quenzo {

namespace {

// A score beyond any match, from a peer, is not believed.
constexpr int kLargestCount = 1'000'000;

bool IsCount(int value) {
  return value >= MatchNetworkPlayer::kReset && value <= kLargestCount;
}

// Flags and points count most where they are the goal.
bool KillsFirst() {
  return ModeFlags::Current().isCaptureTheFlag || ModeFlags::Current().isCapturePoints || ModeFlags::Current().isDuel;
}

template <class Value>
void StableSort(std::vector<Ref<MatchNetworkPlayer>>& players, Value value) {
  std::ranges::stable_sort(players, [&](const Ref<MatchNetworkPlayer>& a, const Ref<MatchNetworkPlayer>& b) {
    const auto [aFirst, aSecond] = value(*a);
    const auto [bFirst, bSecond] = value(*b);
    if (aFirst != bFirst) return aFirst > bFirst;
    return aSecond > bSecond;
  });
}

std::pair<int, int> Keys(int score, int kills) {
  return KillsFirst() ? std::pair(kills, score) : std::pair(score, kills);
}

}  // namespace

void MatchNetworkPlayer::ArmCounter() {
  if (scoreSendTimer < 0) scoreSendTimer = 1;
}

void MatchNetworkPlayer::UpdateScoreTimer() {
  if (scoreSendTimer <= 0) return;
  scoreSendTimer -= Time::deltaTime();
  if (scoreSendTimer < 0) SendScoreToPlayer();
}

void MatchNetworkPlayer::ReloadScore() {
  score = MatchScores::Current().get_MatchScore();
  ArmCounter();
}

void MatchNetworkPlayer::ZeroScore() {
  kills = 0;
  SetScore(0);
  MatchScores::Current().set_MatchScore(0);
  MatchScores::Current().set_MatchKills(0);
}

// On the local network a call cannot be aimed at one player, so the latecomer hears it with everyone else.
void MatchNetworkPlayer::SendKillsToPlayer(NetworkPlayer player) {
  if (!networkView || !isMultiplayer) return;
  if (player && viaRoomService) {
    networkView->RPC(&MatchNetworkPlayer::ReceiveKills, player, kills, keptKills);
  } else {
    networkView->RPC(&MatchNetworkPlayer::ReceiveKills, RpcTarget::Others, kills, keptKills);
  }
}

void MatchNetworkPlayer::SendScoreToPlayer(NetworkPlayer player) {
  if (!networkView || !isMultiplayer) return;
  if (player && viaRoomService) {
    networkView->RPC(&MatchNetworkPlayer::ReceiveScore, player, score, keptScore);
  } else {
    networkView->RPC(&MatchNetworkPlayer::ReceiveScore, RpcTarget::Others, score, keptScore);
  }
}

void MatchNetworkPlayer::ReceiveKills(int current, int kept) {
  if (!IsCalledByOwner() || !IsCount(current) || !IsCount(kept)) return;
  kills = current;
  keptKills = kept;
}

void MatchNetworkPlayer::ReceiveScore(int current, int kept) {
  if (!IsCalledByOwner() || !IsCount(current) || !IsCount(kept)) return;
  SetScore(current);
  keptScore = kept;
}

void MatchNetworkPlayer::RankPlayers(std::vector<Ref<MatchNetworkPlayer>>& players) {
  std::erase_if(players, [](const Ref<MatchNetworkPlayer>& player) { return !player; });
  StableSort(players,
             [](const MatchNetworkPlayer& player) { return Keys(player.EffectiveScore(), player.EffectiveKills()); });
}

// Those of the local player's side ranked above it: higher keys, or the same keys and listed earlier, as a stable sort
// of the players by their keys would place them. Counted in one pass, since the HUD asks in every frame.
int MatchNetworkPlayer::LocalPlace() const {
  const std::vector<Ref<MatchNetworkPlayer>>& players = MatchSceneInitializer::networkPlayers;
  const Ref<MatchNetworkPlayer> local = Local();
  const auto at = local ? std::ranges::find(players, local) : players.end();
  if (at == players.end()) return 0;
  const auto sideOf = [](const MatchNetworkPlayer& player) {
    return TeamSide::IsSideOrNone(player.team) ? player.team : TeamSide::kNone;
  };
  const int side = sideOf(*local);
  const std::pair<int, int> keys = Keys(local->score, local->kills);
  int place = 0;
  for (auto player = players.begin(); player != players.end(); ++player) {
    if (!*player || player == at || sideOf(**player) != side) continue;
    const std::pair<int, int> theirs = Keys((*player)->score, (*player)->kills);
    if (theirs > keys || (theirs == keys && player < at)) ++place;
  }
  return place;
}

}  // namespace quenzo
