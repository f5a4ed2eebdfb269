#pragma once

namespace quenzo {

// What kind of match is set up or running: a part of `MatchState`.
struct MatchType {
  bool IsMultiplayer = false;
  bool IsInternetMatch = true;  // False: the local network. Read only with IsMultiplayer.
  bool InOfflineArena = false;  // The offline arena.
  bool OnPeacefulMap = false;   // The peaceful maps, where nobody takes damage.

  // The kind of the match set up or running.
  static MatchType& Current();
};

}  // namespace quenzo
