#pragma once

#include "engine/net/network_stream.h"
#include "engine/scene/scene.h"

namespace quenzo {

class PlayerController;

// On the local network, moves a player's copies after the owner, mirrors its dead flag, and keeps dead or hidden
// copies under the map. It switches itself off in every other kind of match.
class LegacyTransformSync : public ScriptBehaviour, public StreamObserver {
 public:
  static void Describe(Schema<LegacyTransformSync>& schema);

  void Hide() { hidden = true; }

  bool syncedDead = false;
  bool wasDead = false;
  Ref<PlayerController> player;
  bool hidden = false;
  Vector3 targetPosition{0, -10000, 0};
  Quaternion targetRotation = Quaternion::identity;

 private:
  void Start() override;
  void Update() override;
  void OnSerializeView(NetworkStream& stream, const MessageInfo& info) override;
  bool IsOwnedHere() const;

  Ref<Transform> cachedTransform;
};

// On the local network, gives the copies of an object the owner's local rotation as it comes.
class LegacyRotationSync : public ScriptBehaviour, public StreamObserver {
 public:
  static void Describe(Schema<LegacyRotationSync>& schema);

  Quaternion targetRotation = Quaternion::identity;

 private:
  void Start() override;
  void Update() override;
  void OnSerializeView(NetworkStream& stream, const MessageInfo& info) override;
};

}  // namespace quenzo
