#pragma once

#include <memory>

#include "game/match/state/local_player_flags.h"
#include "game/match/state/match_scores.h"
#include "game/match/state/match_type.h"
#include "game/match/state/mode_flags.h"

namespace quenzo {

class AsyncOperation;

// The state of the match, one object: the kind of match (`kind`), its mode (`mode`), its local player's flags
// (`localPlayer`) and the scores (`scores`). Each part is reached on its own, as `MatchType::Current().IsMultiplayer`,
// so that a file includes only the part it reads; each is a member of this object and of no other.
//
// Its life follows the match. The menus set the kind and the mode as they send the player to one (the connect screen,
// the campaign, the arena, the training), and `Reset` puts them back as the menus expect them as they take him back;
// the results screen, which follows the match's scene, still reads them. The local player's flags are made anew as
// each match's scene ends (`MatchSceneInitializer`), so that no match starts with those of the one before.
//
// What outlives a match is kept apart, where it is chosen: the mode chosen in the menu, which the connect screen opens
// on again, is `MatchModeState::get_CurrentMode()`; the way to a match and back (`MatchTravel`), set before a match
// and read after it, and the choices of offline play (`OfflinePlay`) are the menus'.
class MatchState {
 public:
  MatchType kind;
  ModeFlags mode;
  LocalPlayerFlags localPlayer;
  MatchScores scores;

  // The match set up or running.
  static MatchState& Current();

  // Puts the kind and the mode as the menus expect them: multiplayer, with no game mode, outside the arena; whether
  // the match is played on the local network and on a peaceful map stay as they were.
  static void Reset();
  // Does likewise, keeping capture points, and returns to the main menu by way of the loading scene.
  static std::shared_ptr<AsyncOperation> LeaveToLobbyScene();
  // The local player's flags as a match starts; his match's scene puts them so as it ends.
  void ResetLocalPlayer() { localPlayer = LocalPlayerFlags(); }
};

}  // namespace quenzo
