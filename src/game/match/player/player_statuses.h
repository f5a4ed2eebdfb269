#pragma once

#include <vector>

#include "engine/net/network_player.h"
#include "engine/scene/scene.h"
#include "game/match/player/player_conditions.h"

namespace quenzo {

class AudioClip;
class PlayerController;

// The timed statuses of a player, beside his PlayerController: burning, stunned, shielded and the others. Each is told
// to every device, which shows its notice, sound or marker until its time runs out; one without a time only shows.
class PlayerStatuses : public ScriptBehaviour {
 public:
  static void Describe(Schema<PlayerStatuses>& schema);

  // On every device.
  void ApplyStatusRpc(StatusKind kind, float duration);
  // On that player's device only.
  void SendStatusTo(NetworkPlayer player, StatusKind kind, float duration);
  // A running status is renewed rather than repeated; an unknown kind or a duration beyond belief is ignored.
  void ApplyStatusLocal(StatusKind kind, float duration);
  bool HasTimedStatus(StatusKind kind) const;
  void EndStatusNow(StatusKind kind);
  // Each frame.
  void ExpireTimedStatuses();

  // The slow-down of a hit: the player's speed is multiplied by `slowFactor` for that many seconds, on his owner's
  // device.
  void SendSlow(float slowFactor, float slowDuration);
  void ApplySlowLocal(float slowFactor, float slowDuration);
  // Each frame on the local player: the speed comes back once the slow-down has run out.
  void RunDownSlow();

  std::vector<TimedStatus> timedStatuses;
  bool isStunned = false;

 private:
  void StartStatusEffect(StatusKind kind, float duration);
  void EndTimedStatus(StatusKind kind);

  Ref<PlayerController> player;
  Ref<GameObject> flames;  // Borrowed from a pool while a copy burns.
  Ref<GameObject> shieldMarker;
  Ref<GameObject> reviveSparkle;
  Ref<GameObject> rewindSparkle;
  Ref<AudioClip> groundSlamClip;
  Ref<AudioClip> stunClip;
  Ref<AudioClip> fireSweepClip;
  Ref<AudioClip> rewindClip;
  float slowDownSecondsLeft = 0;
};

}  // namespace quenzo
