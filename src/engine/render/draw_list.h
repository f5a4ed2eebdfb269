#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/dynamic_mesh.h"

namespace quenzo {

class Camera;
class Material;
class Texture;
class Transform;

// Two opposite corners, in world space, of the screen-aligned rectangle outside which nothing is drawn.
struct ClipRect {
  Vector3 bottomLeft;
  Vector3 topRight;
};

// One draw call. Opaque batches come first; the rest follow by sorting order, then render queue, then from back to
// front, then in the order in which they were added.
struct Batch {
  static constexpr int kAllIndices = -1;

  const DynamicMesh* mesh = nullptr;  // Must stay as it is until the camera has finished.
  int firstIndex = 0;
  int indexCount = kAllIndices;
  Ref<Material> material;  // None: the "Overlay" shader, in the transparent queue.
  Ref<Texture> texture;    // None: the material's.
  Matrix4x4 localToWorld = Matrix4x4::identity;
  Color tint{1, 1, 1, 1};
  int sortingOrder = 0;
  std::optional<ClipRect> clip;
  int layer = 0;       // Decides which lights reach it.
  float distance = 0;  // From the camera; leave it 0 to be drawn in the order of adding.
};

// Makes the renderers below `root` part of the interface: opaque or not, they are drawn at `sortingOrder`, after the
// batches of that order, and clipped. Of several roots above a renderer the nearest counts.
struct ModelPlacement {
  Ref<Transform> root;
  int sortingOrder = 0;
  std::optional<ClipRect> clip;
  bool hidden = false;
};

// What one camera is to draw.
struct DrawList {
  void Add(Batch batch) { batches.push_back(std::move(batch)); }
  void PlaceModels(ModelPlacement placement) { placements.push_back(std::move(placement)); }

  std::vector<Batch> batches;
  std::vector<ModelPlacement> placements;
};

// Lets a module draw without renderers: `const DrawHook kHook(DrawHook::Stage::Scene, &SubmitPanels);` at namespace
// scope. Hooks are called only for frames that are drawn, which in a headless run means for screenshots, so they must
// change nothing that the game can see.
class DrawHook {
 public:
  enum class Stage {
    Scene,          // For each camera, in world space. The hook checks `camera->Sees(layer)` itself.
    CameraOverlay,  // For each camera after its scene, in pixels from the bottom-left of its viewport.
    ScreenOverlay,  // Once after all cameras, in pixels from the bottom-left of the screen; `camera` is none.
  };
  using Function = void (*)(Ref<Camera> camera, DrawList& list);

  DrawHook(Stage stage, Function function);

  static void Run(Stage stage, Ref<Camera> camera, DrawList& list);

  // Counts the pictures begun: each screen drawn whole, and each camera rendered on its own. Between the cameras of
  // one picture only drawing runs, so what a hook gathered for one may serve the next.
  static uint64_t picture() { return pictures_; }

  // Holds one picture open while it lives; one opened inside another is part of it.
  class Picture {
   public:
    Picture();
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
  };

 private:
  static inline uint64_t pictures_ = 0;
  static inline int openPictures_ = 0;
};

}  // namespace quenzo
