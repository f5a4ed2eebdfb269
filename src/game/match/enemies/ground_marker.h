#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/scene/scene.h"

namespace quenzo {

// A mark on the ground where a creature came into the scene. The clip it plays ends by hiding it.
class GroundMarker : public ScriptBehaviour {
 public:
  static void Describe(Schema<GroundMarker>& schema);

  // Sets it on whatever lies straight below the point and shows it; over empty space it stays where it was.
  void DropAt(Vector3 point);
  void Hide();
  static void SetActiveAndNotify(const Ref<GroundMarker>& marker, bool active, Event<>* callback);

  Event<> Hidden;
};

// The scene's ground markers, its inactive children, handed out in turn so that the oldest is reused once all are out.
// On devices with reduced effects it removes itself, and no marks are shown.
class GroundMarkerPool : public ScriptBehaviour {
 public:
  static inline Ref<GroundMarkerPool> Instance;

  static void Describe(Schema<GroundMarkerPool>& schema);

  Ref<GroundMarker> GetNext();

 private:
  void Awake() override { Instance = this; }
  void Start() override;

  std::vector<Ref<GroundMarker>> markers;
  int cursor = 0;
};

}  // namespace quenzo
