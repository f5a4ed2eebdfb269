#pragma once

namespace quenzo {

// What kind of match is chosen or running.
struct MatchType {
  static inline bool IsMultiplayer = false;
  static inline bool IsInternetMatch = true;  // False: the local network. Read only with IsMultiplayer.
  static inline bool InOfflineArena = false;  // The offline arena.
  static inline bool OnPeacefulMap = false;   // The peaceful maps, where nobody takes damage.
};

}  // namespace quenzo
