#include "game/match/connect/match_connect_window_localized.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void MatchConnectWindowLocalized::JoinFriendMatch(int, const std::string&, const std::string&) {
  Unbuilt();
}

}  // namespace quenzo
