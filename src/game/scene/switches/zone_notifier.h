#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class Collider;

// The base of components that want to know when their collider enters and leaves a ZoneNotifier.
class ZoneReceiver : public ScriptBehaviour {
 public:
  virtual void OnZoneEnter(Ref<GameObject> zone) = 0;
  virtual void OnZoneExit(Ref<GameObject> zone) = 0;
};

// A trigger volume that tells the ZoneReceivers that pass through it.
class ZoneNotifier : public ScriptBehaviour {
 private:
  void Start() override;
  void OnTriggerEnter(Ref<Collider> other) override;
  void OnTriggerExit(Ref<Collider> other) override;
  void OnDisable() override;

  std::vector<Ref<ZoneReceiver>> receivers;
};

// A trigger volume that others know by its tag.
class TriggerTagZone : public ScriptBehaviour {
 public:
  static constexpr char kTag[] = "Zone";

 private:
  void Start() override;
};

}  // namespace quenzo
