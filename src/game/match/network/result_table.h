#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/ref.h"

namespace quenzo {

class MatchNetworkPlayer;
class Texture;

// One player's line in a table.
struct ResultRow {
  std::string name;
  int score = 0;
  int kills = 0;
  int level = 1;
  std::string serverPlayerId;
  Ref<Texture> clanLogo;
  bool leftToResults = false;
  // Between two matches: he has not yet taken a side for the next one, and the side he is listed on is the one he
  // finished on.
  bool sideToTake = false;
  bool isLocal = false;
};

// The standings of a match at one moment. They stay as they are when players leave or begin the next match.
struct ResultTable {
  // Of everyone who is in the match now.
  static ResultTable Current();
  // `ranked` is best first.
  static ResultTable Build(const std::vector<Ref<MatchNetworkPlayer>>& ranked);
  // The table between two matches: the last match's standings of those still in the room (`now`), each line on the
  // side its player has taken for the next match. The local player stands where he finished until he takes one;
  // another who has yet to take one waits among those without a team; one who has left the room, whichever way, is
  // gone from it, as he is from the table in play. Everyone in `now` who did not play in the last match follows,
  // without a score, on his side or waiting.
  static ResultTable BetweenMatches(const ResultTable& last, const ResultTable& now);

  // The table in play: as this one, but another player who has yet to take his side for the next match, as one who
  // still reads the last match's result, waits among those without a team rather than on the side he finished on.
  ResultTable WithSidesTaken() const;

  bool IsEmpty() const;

  // The first of the players without a team who have the most kills; null if none has any.
  const ResultRow* TopPlayer() const;
  bool IsTopShared() const;

  // By team, best first; entry 0 holds the players without one.
  std::array<std::vector<ResultRow>, 3> sides;
  int localPlace = 0;  // Within the local player's side, from 0.
};

}  // namespace quenzo
