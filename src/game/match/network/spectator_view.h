#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class MatchNetworkPlayer;
class PlayerController;

// Watching the others, beside the local participant's MatchNetworkPlayer: through the view of one player after another,
// scope included, and back to the overview when there is nobody left to watch.
class SpectatorView : public ScriptBehaviour {
 public:
  static void Describe(Schema<SpectatorView>& schema);

  // 1 for the next player, -1 for the previous and 0 for any.
  void SpectateNext(int direction);
  void SetSpectating(bool value);
  // Each frame, on the local participant.
  void UpdateSpectating();

 private:
  void Watch(const Ref<PlayerController>& player);
  void StopWatching();
  void MirrorAim();

  Ref<MatchNetworkPlayer> participant;
  int spectatedId = 0;
  bool aimMirrored = false;
};

}  // namespace quenzo
