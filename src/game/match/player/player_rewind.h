#pragma once

#include <utility>

#include "engine/scene/scene.h"
#include "game/match/player/rewind_trail.h"

namespace quenzo {

class PlayerController;

// The rewind gadget's trail, beside the player's PlayerController: the last spots he stood at, recorded each frame on
// the owner's device while he is alive and in the map, and the jump back to the oldest, after which the view springs
// open from a pinhole.
class PlayerRewind : public ScriptBehaviour {
 public:
  static void Describe(Schema<PlayerRewind>& schema);

  void RecordPositionHistory();
  void Rewind();
  bool ConsumeRewindPending() { return std::exchange(rewindPending, false); }

  RewindTrail rewindTrail;
  bool rewindPending = false;  // The copies jump to the spot rather than slide there.

 private:
  Routine OpenViewAfterRewind();

  Ref<PlayerController> player;
};

}  // namespace quenzo
