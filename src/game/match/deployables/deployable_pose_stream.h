#pragma once

#include "engine/base/vector.h"
#include "engine/net/network_stream.h"
#include "engine/scene/scene.h"

namespace quenzo {

class NetworkView;
class NetworkedDeployable;

// Beside a deployable: once it stands on its own, the owner's copy streams where it lies, and the other copies follow
// where the owner's fell.
class DeployablePoseStream : public ScriptBehaviour, public StreamObserver {
 public:
  static void Describe(Schema<DeployablePoseStream>& schema);

  // On a copy of another player's deployable: moves a step of this frame towards the pose last heard.
  void Follow();
  // Heard poses are dropped, as when the copy is taken out of the way.
  void Forget() { heard = false; }

 private:
  void Awake() override;
  void OnSerializeView(NetworkStream& stream, const MessageInfo& info) override;

  Ref<NetworkedDeployable> deployable;
  Ref<NetworkView> view;
  Vector3 heardPosition;
  Quaternion heardRotation = Quaternion::identity;
  bool heard = false;
};

}  // namespace quenzo
