#pragma once

#include "engine/net/network_stream.h"
#include "engine/scene/scene.h"

namespace quenzo {

// Makes the copies of a small networked object glide after the one that its owner moves.
class RoomTransformSync : public ScriptBehaviour, public StreamObserver {
 public:
  static void Describe(Schema<RoomTransformSync>& schema);

  float speed = 5;  // Of the smoothing, a second.

 private:
  void Awake() override;
  void Update() override;
  void OnSerializeView(NetworkStream& stream, const MessageInfo& info) override;

  Vector3 targetPosition;
  Quaternion targetRotation = Quaternion::identity;
};

}  // namespace quenzo
