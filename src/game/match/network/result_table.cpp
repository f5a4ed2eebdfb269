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
                    .sideToTake = player->team == MatchNetworkPlayer::kReset,
                    .isLocal = isLocal});
  }
  return table;
}

ResultTable ResultTable::BetweenMatches(const ResultTable& last, const ResultTable& now) {
  // Each line by the side it goes on, in the order of the last match's standings; newcomers after them.
  struct Line {
    int side;
    ResultRow row;
  };
  std::vector<Line> lines;
  std::vector<bool> matched;
  for (int side = 0; side < static_cast<int>(last.sides.size()); ++side) {
    for (const ResultRow& row : last.sides[side]) {
      lines.push_back({side, row});
      matched.push_back(false);
    }
  }
  std::vector<ResultRow> waiting;
  for (int side = 0; side < static_cast<int>(now.sides.size()); ++side) {
    for (const ResultRow& row : now.sides[side]) {
      // A player is known by his server id and his name; two who share both are told apart by their count.
      std::size_t kept = 0;
      while (kept < lines.size() && (matched[kept] || lines[kept].row.serverPlayerId != row.serverPlayerId ||
                                     lines[kept].row.name != row.name))
        ++kept;
      if (kept < lines.size()) {
        // His line keeps what he scored in the match that ended, with the level that its pay brought him, on the side
        // he has taken for the next one: the side he will play. Another who has yet to take one waits without a side,
        // whatever side the local player has taken meanwhile: where he finished may be the local player's column now,
        // with those he fought against. The local player stands where he finished until he takes his.
        matched[kept] = true;
        lines[kept].row.level = row.level;
        if (row.sideToTake && !row.isLocal) {
          lines[kept].side = TeamSide::kNone;
        } else if (side != TeamSide::kNone) {
          lines[kept].side = side;
        }
        continue;
      }
      ResultRow newcomer = row;
      newcomer.score = 0;
      newcomer.kills = 0;
      if (side == TeamSide::kNone) {
        waiting.push_back(std::move(newcomer));
      } else {
        lines.push_back({side, std::move(newcomer)});
        matched.push_back(true);
      }
    }
  }
  // One who has left the room since, to the menus or to a room of another map, has no place at this one's table: where
  // he finished may be the local player's column now.
  ResultTable table;
  table.localPlace = last.localPlace;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!matched[i] && !lines[i].row.isLocal) continue;
    std::vector<ResultRow>& rows = table.sides[lines[i].side];
    if (lines[i].row.isLocal) table.localPlace = static_cast<int>(rows.size());
    rows.push_back(std::move(lines[i].row));
  }
  std::ranges::move(waiting, std::back_inserter(table.sides[TeamSide::kNone]));
  return table;
}

ResultTable ResultTable::WithSidesTaken() const {
  ResultTable table;
  for (std::size_t side = 0; side < sides.size(); ++side) {
    for (const ResultRow& row : sides[side]) {
      const bool waits = side != TeamSide::kNone && row.sideToTake && !row.isLocal;
      if (row.isLocal) table.localPlace = static_cast<int>(table.sides[side].size());
      table.sides[waits ? TeamSide::kNone : side].push_back(row);
    }
  }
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
