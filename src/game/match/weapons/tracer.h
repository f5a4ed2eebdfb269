#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class Renderer;

// The streak that flies where a shot went.
class Tracer : public ScriptBehaviour {
 public:
  static void Describe(Schema<Tracer>& schema);

  // From `startPoint` towards `endPoint`. One that is still flying starts again.
  void Launch();
  void Hide();

  Vector3 startPoint;
  Vector3 endPoint;
  bool isFlying = false;

 private:
  void Awake() override { Hide(); }
  void Update() override;

  float lifetime = 0.5f;
  float speed = 200;
  float maxDistance = 100;
  Ref<Renderer> streakRenderer;
};

// Hands out the scene's tracers of each kind in turn, flying or not.
class TracerPool : public ScriptBehaviour {
 public:
  static void Describe(Schema<TracerPool>& schema);

  static inline Ref<TracerPool> instance;

  // Empty for a kind that there is none of.
  Ref<GameObject> Get(int kind);

 private:
  void Awake() override;

  std::vector<Ref<Transform>> kindParents;
  std::vector<int> nextIndex;
};

}  // namespace quenzo
