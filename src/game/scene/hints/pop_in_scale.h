#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Starts its object small whenever it is enabled, and eases it to full size on the real clock.
class PopInScale : public ScriptBehaviour {
 public:
  static constexpr float kStartScale = 0.3f;

  // One frame of the easing.
  static void Grow(const Ref<Transform>& target);

 private:
  void OnEnable() override { transform()->set_localScale(Vector3::one * kStartScale); }
  void Update() override { Grow(transform()); }
};

}  // namespace quenzo
