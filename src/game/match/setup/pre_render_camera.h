#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class Camera;
class RenderTexture;

// Draws each enemy that the level's waves may bring once, out of sight, as the level opens, so that the first of
// them to come on screen finds its textures and shaders ready rather than halting the frame to prepare them. It takes
// the visible part of each of the wave spawner's enemy prefabs, renders them into a tiny target below its camera, and
// then removes itself, its rig and whatever else the scene set up for it.
class PreRenderCamera : public ScriptBehaviour {
 public:
  static constexpr int kTargetSize = 32;
  static constexpr int kDepthBits = 24;
  static constexpr float kDrop = 20;  // How far below the camera the models stand.

  static void Describe(Schema<PreRenderCamera>& schema);

  // A clone's name without the first mark that cloning leaves in it.
  static std::string WithoutCloneSuffix(std::string name);

  void RenderOnce();

  Ref<Camera> renderCamera;
  Ref<RenderTexture> renderTarget;
  std::vector<Ref<GameObject>> cleanupObjects;

 private:
  void Awake() override;
  void Start() override { RenderOnce(); }
};

}  // namespace quenzo
