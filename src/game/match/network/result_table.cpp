#include "game/match/network/result_table.h"

#include <algorithm>
#include <iterator>

#include "game/match/modes/team_side.h"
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
    if (!TeamSide::IsSideOrNone(side)) continue;
    std::vector<ResultRow>& rows = table.sides.at(side);
    const bool isLocal = player == local;
    if (isLocal) table.localPlace = static_cast<int>(rows.size());
    rows.push_back({.name = player->nickname,
                    .score = player->EffectiveScore(),
                    .kills = player->EffectiveKills(),
                    .level = player->level,
                    .serverPlayerId = player->serverPlayerId,
                    .clanLogo = player->clanLogo,
                    .leftToResults = side == TeamSide::kNone && player->leftToResults,
                    .isLocal = isLocal});
  }
  return table;
}

ResultTable ResultTable::BetweenMatches(const ResultTable& last, const ResultTable& now) {
  ResultTable table = last;
  // A player is known by his server id and his name; two who share both are told apart by their count.
  std::vector<ResultRow*> unmatched;
  for (std::vector<ResultRow>& side : table.sides)
    for (ResultRow& row : side)
      unmatched.push_back(&row);
  std::vector<ResultRow> waiting;
  for (const std::vector<ResultRow>& side : now.sides) {
    for (const ResultRow& row : side) {
      const auto played = std::ranges::find_if(unmatched, [&](const ResultRow* kept) {
        return kept->serverPlayerId == row.serverPlayerId && kept->name == row.name;
      });
      if (played != unmatched.end()) {
        // His line stands as the match left it, with the level he has now: the one that the match's pay brought him.
        (*played)->level = row.level;
        unmatched.erase(played);
        continue;
      }
      ResultRow newcomer = row;
      newcomer.score = 0;
      newcomer.kills = 0;
      waiting.push_back(std::move(newcomer));
    }
  }
  std::ranges::move(waiting, std::back_inserter(table.sides[TeamSide::kNone]));
  return table;
}

bool ResultTable::IsEmpty() const {
  return std::ranges::all_of(sides, [](const std::vector<ResultRow>& side) { return side.empty(); });
}

const ResultRow* ResultTable::TopPlayer() const {
  const ResultRow* top = nullptr;
  for (const ResultRow& row : sides[TeamSide::kNone]) {
    if (row.kills > (top ? top->kills : 0)) top = &row;
  }
  return top;
}

bool ResultTable::IsTopShared() const {
  const ResultRow* top = TopPlayer();
  if (!top) return false;
  return std::ranges::count_if(sides[TeamSide::kNone], [&](const ResultRow& row) { return row.kills == top->kills; }) >
         1;
}

}  // namespace quenzo
