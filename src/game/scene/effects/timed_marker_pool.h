#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

// A bullet hole that stays for a few seconds.
class TimedMarker : public ScriptBehaviour {
 public:
  static void Describe(Schema<TimedMarker>& schema);

  void Init() { Park(); }
  // The rotation turns up into the surface's normal.
  void PlayAt(bool reserve, Vector3 position, Quaternion rotation);

  bool reserved = false;

 private:
  void Update() override;
  void Park();

  float duration = 3;
  float lifetime = -1;
};

// Gathers the scene's tagged markers and hands them out in turn. On a low-end device it removes itself.
class TimedMarkerPool : public ScriptBehaviour {
 public:
  static constexpr char kMarkerTag[] = "BulletHole";
  static inline Ref<TimedMarkerPool> Instance;

  Ref<TimedMarker> NextFree(bool any = false);

 private:
  void Start() override;

  std::vector<Ref<TimedMarker>> markers;
  int cursor = 0;
};

}  // namespace quenzo
