#pragma once

#include <vector>

#include "engine/render/gl/painter.h"
#include "engine/render/pipeline/draw_queue.h"
#include "engine/render/pipeline/scene_lights.h"

namespace quenzo {

class Renderer;

// One camera drawing one picture. A callback may start another pass in the middle of it, as a mirror does.
class CameraPass {
 public:
  static void Render(Ref<Camera> camera);
  // See Camera::WarmUp.
  static void WarmUp(Ref<Camera> camera);
  // The innermost pass under way, or null.
  static const CameraPass* Current();

  const Ref<Camera>& camera() const { return camera_; }
  const gl::View& view() const { return view_; }

 private:
  struct SeenRenderer {
    Ref<Renderer> renderer;
    float distance;
    Bounds bounds;  // In the world.
  };

  explicit CameraPass(Ref<Camera> camera);
  ~CameraPass();

  void Run();
  void SetUpView();
  std::vector<SeenRenderer> Cull() const;
  DrawQueue Collect(const std::vector<SeenRenderer>& seen) const;
  void Clear(const gl::Painter& painter) const;
  void DrawSky() const;
  void RunImageEffects() const;

  Ref<Camera> camera_;
  const CameraPass* outer_;
  SceneLights lights_;
  gl::View view_;
};

}  // namespace quenzo
