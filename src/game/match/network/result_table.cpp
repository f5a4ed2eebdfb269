#include "game/match/network/result_table.h"

#include "game/match/network/match_network_player.h"
#include "game/match/setup/match_scene_initializer.h"

namespace quenzo {

ResultTable ResultTable::Current() {
  std::vector<Ref<MatchNetworkPlayer>> players = MatchSceneInitializer::networkPlayers;
  MatchNetworkPlayer::RankPlayers(players);
  return Build(players);
}

ResultTable ResultTable::Build(const std::vector<Ref<MatchNetworkPlayer>>& ranked) {
  ResultTable table;
  const Ref<MatchNetworkPlayer> local = MatchNetworkPlayer::Local();
  for (const Ref<MatchNetworkPlayer>& player : ranked) {
    if (!player) continue;
    const int side = player->EffectiveTeam();
    if (side < 0 || side > 2) continue;
    std::vector<ResultRow>& rows = table.sides.at(side);
    const bool isLocal = player == local;
    if (isLocal) table.localPlace = static_cast<int>(rows.size());
    rows.push_back({.name = player->nickname,
                    .score = player->EffectiveScore(),
                    .kills = player->EffectiveKills(),
                    .level = player->level,
                    .serverPlayerId = player->serverPlayerId,
                    .clanLogo = player->clanLogo,
                    .leftToResults = side == 0 && player->leftToResults,
                    .isLocal = isLocal});
  }
  return table;
}

const ResultRow* ResultTable::TopPlayer() const {
  const ResultRow* top = nullptr;
  for (const ResultRow& row : sides[0]) {
    if (row.kills > (top ? top->kills : 0)) top = &row;
  }
  return top;
}

bool ResultTable::IsTopShared() const {
  const ResultRow* top = TopPlayer();
  if (!top) return false;
  return std::ranges::count_if(sides[0], [&](const ResultRow& row) { return row.kills == top->kills; }) > 1;
}

}  // namespace quenzo
