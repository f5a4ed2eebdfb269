#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Turns a part of another player's copy with a transform of that copy. On this device's own it switches itself off.
// The parent has the view. A remote copy's object is sent the message "OnRemoteCopy".
class RemoteCopySwitch : public ScriptBehaviour {
 public:
  static void Describe(Schema<RemoteCopySwitch>& schema);

 protected:
  virtual Quaternion WantedRotation() const { return rotationSource->rotation(); }

  Ref<Transform> rotationSource;

 private:
  void Start() override;
  void Update() override { transform()->set_rotation(WantedRotation()); }
};

// The same, with the pitch alone.
class RemotePitchFollower : public RemoteCopySwitch {
 private:
  Quaternion WantedRotation() const override;
};

}  // namespace quenzo
