#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class Camera;
class RenderTexture;

// Draws its camera's view into a tiny texture when asked, which readies a model before it is first seen.
class RenderOnceCamera : public ScriptBehaviour {
 public:
  static void Describe(Schema<RenderOnceCamera>& schema);

  void RenderOnce();

 protected:
  int textureSize = 32;
  Ref<RenderTexture> texture;

 private:
  void Start() override { Prepare(); }
  void Prepare();

  Ref<Camera> camera;
};

// Takes one picture, and then removes the rig that is its parent.
class SnapshotCamera : public RenderOnceCamera {
 public:
  SnapshotCamera() { textureSize = 512; }

  Ref<RenderTexture> TakeSnapshot();
};

}  // namespace quenzo
