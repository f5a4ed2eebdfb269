#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/render/atmosphere.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"

namespace quenzo {

class RenderTexture;

QUENZO_ENUM(CameraClearFlags, Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4);

// Draws the layers in its mask, looking along its object's forward axis. Enabled cameras draw every frame, from the
// lowest depth to the highest. Screen points are pixels and viewport points run from 0 to 1, both from the
// bottom-left; their z is the distance in front of the camera.
class Camera : public Behaviour {
 public:
  static constexpr std::string_view kMainTag = "MainCamera";

  static void Describe(Schema<Camera>& schema);

  // The first enabled camera tagged kMainTag.
  static Ref<Camera> main();
  // The camera that is drawing now.
  static Ref<Camera> current();
  // The enabled cameras of active objects, by depth.
  static std::vector<Ref<Camera>> allCameras();

  // Draws now, enabled or not, into `targetTexture` or else the screen.
  void Render();
  // Draws each shader that a material has asked for so far, and those the engine draws with itself, untextured and
  // with each way of sampling a texture, on textures whose sides are powers of two and on textures whose sides are
  // not, with this camera's lights, into a target of a few texels that is never shown. The software renderer compiles
  // code for each mix of state the first time it is drawn, which halts that frame; a scene that calls this behind its
  // loading screen, once its content is read, leaves none of that for its first shots and newcomers. A shader already
  // drawn by an earlier warm-up is left out, so a second one costs only what was asked for since.
  void WarmUp();

  bool Sees(int layer) const { return cullingMask.Contains(layer); }
  Rect pixelRect() const;
  int pixelWidth() const { return static_cast<int>(pixelRect().width); }
  int pixelHeight() const { return static_cast<int>(pixelRect().height); }

  // These three follow the viewport, the transform and the lens until they are set, and again once they are reset.
  float aspect() const;
  void set_aspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_.reset(); }
  // Camera space looks along -z.
  Matrix4x4 worldToCameraMatrix() const;
  void set_worldToCameraMatrix(const Matrix4x4& matrix) { view_ = matrix; }
  void ResetWorldToCameraMatrix() { view_.reset(); }
  Matrix4x4 projectionMatrix() const;
  void set_projectionMatrix(const Matrix4x4& matrix) { projection_ = matrix; }
  void ResetProjectionMatrix() { projection_.reset(); }

  Vector3 WorldToViewportPoint(Vector3 point) const;
  Vector3 WorldToScreenPoint(Vector3 point) const;
  Vector3 ViewportToWorldPoint(Vector3 point) const;
  Vector3 ScreenToWorldPoint(Vector3 point) const;
  Vector3 ScreenToViewportPoint(Vector3 point) const;
  Vector3 ViewportToScreenPoint(Vector3 point) const;
  // Rays start on the near plane.
  Ray ViewportPointToRay(Vector3 point) const;
  Ray ScreenPointToRay(Vector3 point) const;

  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.1f, 0.14f, 0.24f, 1};
  LayerMask cullingMask = -1;
  float depth = 0;
  Rect rect{0, 0, 1, 1};       // The part of the target that it draws on.
  float fieldOfView = 60;      // Vertical, in degrees.
  bool orthographic = false;   // An orthographic camera sees no fog.
  float orthographicSize = 5;  // Half the height of the view.
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool useOcclusionCulling = true;
  Ref<RenderTexture> targetTexture;
  // Lights what it sees in place of the scene's lights, and without fog: for previews and icons.
  std::optional<Lighting> lighting;

 private:
  void OnEnable() override;
  void OnDisable() override;

  std::optional<float> aspect_;
  std::optional<Matrix4x4> view_;
  std::optional<Matrix4x4> projection_;

  // What ViewportPointToRay reads besides the point, and the matrices it made from them: the look under a resting
  // pointer asks each event camera for its ray in every frame, and the view's inverse was most of the asking.
  struct RayInputs {
    // Two set matrices and their flags at most.
    std::array<float, 34> read{};
    size_t count = 0;
    Matrix4x4 projection;
    Matrix4x4 toWorld;
  };
  const RayInputs& RayMatrices() const;
  mutable RayInputs rayInputs_;
};

}  // namespace quenzo
