#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class Camera;
class Renderer;
class Texture;

// An arrow that floats near the top of the view and turns towards a target in the world; it steps out of sight while
// the target stands close by or in sight nearby. The prefab hints/target_pointer belongs directly under a camera.
class TargetPointer : public ScriptBehaviour {
 public:
  static void Describe(Schema<TargetPointer>& schema);

  // Red picks the red arrow, and any other colour the usual one.
  void Show(const Ref<Transform>& newTarget, Color colour);
  void ShowDefault(const Ref<Transform>& newTarget) { Show(newTarget, Color::green); }
  void Hide();
  // What the arrow turns to, while it is drawn on the screen; nothing when it is hidden or stands too close to it.
  Ref<Transform> ShownTarget() const;

  // The arrows that no pointer is showing.
  static Ref<GameObject> TakeFromPool();
  static void ReturnToPool(const Ref<GameObject>& arrow);
  // Makes one ahead of time, if none is waiting. False without the prefab.
  static bool EnsurePooled();

 private:
  void Update() override;
  void ShowUnlessClose(const Ref<Camera>& camera);
  bool IsTargetInSight(const Ref<Camera>& camera) const;

  static inline std::vector<Ref<GameObject>> pool;
  Ref<GameObject> anchorObject;
  Ref<Texture> textureDefault;
  Ref<Texture> textureRed;
  float tiltAngle = 30;
  float height = 1.5f;
  Ref<Transform> pointer;
  Ref<Transform> target;
  std::vector<Ref<Renderer>> renderers;
};

}  // namespace quenzo
