#pragma once

#include "engine/net/network_stream.h"
#include "engine/scene/scene.h"
#include "game/match/network/state_playback.h"

namespace quenzo {

class PlayerAppearance;
class PlayerController;

// Sends where a player stands, how it moves and whether it lives, or makes its copy follow that. A copy that is dead or
// not yet set up is parked far below the map.
class PlayerStateSync : public ScriptBehaviour, public StreamObserver {
 public:
  static void Describe(Schema<PlayerStateSync>& schema);

  void Hide() { hidden = true; }

  bool hidden = false;
  MovementPose characterMode = MovementPose::Idle;  // The owner's movement pose, or the one last shown on a copy.
  bool snapRequested = false;                       // Copies jump to the next state rather than slide there.
  Ref<PlayerController> player;

 private:
  void Awake() override;
  void Update() override;
  void OnSerializeView(NetworkStream& stream, const MessageInfo& info) override;

  bool IsFromOwner(const MessageInfo& info) const;
  void Write(NetworkStream& stream);
  void Read(NetworkStream& stream);
  void Follow();
  void Place(const PoseSample& sample);
  void Park();

  Ref<PlayerAppearance> appearance;
  bool interpolate = true;

  StatePlayback playback;
  bool isLocal = false;
  bool syncedDead = false;
  bool wasDead = false;
  bool placed = false;  // Once from the playback; until then the copy waits out of sight.
  bool skipNextRecord = true;
};

}  // namespace quenzo
