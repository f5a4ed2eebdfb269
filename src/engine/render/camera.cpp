/*
 * Keeps the list of enabled cameras and makes the matrices that carry points between world,
 * camera, viewport and screen space. A world point goes through the view matrix, then the
 * projection, then pixelRect to reach pixels, and the opposite conversions undo those steps in
 * reverse. A view, projection or aspect that has been set replaces the computed one. Drawing is
 * handed to CameraPass.
 */
#include "engine/render/camera.h"

#include <cstring>

#include "engine/render/pipeline/camera_pass.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"

namespace quenzo {
namespace {

// In order of enabling: OnEnable appends and OnDisable erases, so a camera that is enabled again
// goes to the end.
std::vector<Ref<Camera>> activeCameras;

// Where the line of sight through a viewport point crosses the plane at that distance, in camera space.
Vector3 Unproject(const Matrix4x4& projection, Vector3 point) {
  const float z = -point.z;
  // The clip-space w at this depth: the distance itself under a plain perspective, 1 under an
  // orthographic projection. Solving the projection's x and y rows for the point assumes that
  // neither row mixes x with y. With x = 0.75 at distance 10 in perspective, w is 10 and the
  // result is 0.5 * 10 / projection(0, 0).
  const float w = projection(3, 2) * z + projection(3, 3);
  return {((point.x * 2 - 1) * w - projection(0, 2) * z - projection(0, 3)) / projection(0, 0),
          ((point.y * 2 - 1) * w - projection(1, 2) * z - projection(1, 3)) / projection(1, 1), z};
}

}  // namespace

QUENZO_REGISTER(Camera);

void Camera::Describe(Schema<Camera>& schema) {
  schema.Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("depth", &Camera::depth)
      .Field("rect", &Camera::rect)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("lighting", &Camera::lighting)
      .Cloned(&Camera::targetTexture);
}

Ref<Camera> Camera::main() {
  const auto found =
      std::ranges::find_if(activeCameras, [](const auto& camera) { return camera->CompareTag(kMainTag); });
  return found == activeCameras.end() ? nullptr : *found;
}

Ref<Camera> Camera::current() {
  return CameraPass::Current() ? CameraPass::Current()->camera() : nullptr;
}

std::vector<Ref<Camera>> Camera::allCameras() {
  std::vector<Ref<Camera>> cameras = activeCameras;
  // Stable, so cameras of equal depth stay in order of enabling. The copy is sorted, which leaves
  // the order that main() searches untouched.
  std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) { return camera->depth; });
  return cameras;
}

void Camera::OnEnable() {
  activeCameras.emplace_back(this);
}

void Camera::OnDisable() {
  std::erase(activeCameras, this);
}

void Camera::WarmUp() {
  CameraPass::WarmUp(this);
}

void Camera::Render() {
  CameraPass::Render(this);
}

Rect Camera::pixelRect() const {
  const float width = targetTexture ? targetTexture->width() : Screen::width();
  const float height = targetTexture ? targetTexture->height() : Screen::height();
  // Edges are rounded, not sizes, so that neighbouring rects meet without a gap or an overlap. On
  // a target 101 wide, halves split at 0.5 become 0 to 51 and 51 to 101.
  const auto toPixels = [](float share, float size) { return std::round(Mathf::Clamp01(share) * size); };
  return Rect::MinMaxRect(toPixels(rect.xMin(), width), toPixels(rect.yMin(), height), toPixels(rect.xMax(), width),
                          toPixels(rect.yMax(), height));
}

float Camera::aspect() const {
  if (aspect_) return *aspect_;
  const Rect pixels = pixelRect();
  // At least one pixel each way, so an empty rect does not divide by zero.
  return std::max(pixels.width, 1.f) / std::max(pixels.height, 1.f);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  if (view_) return *view_;
  // Read from right to left: move the camera to the origin, undo its rotation, then flip z,
  // because the object looks along +z and camera space along -z. The object's scale plays no part.
  return Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::Rotate(Quaternion::Inverse(transform()->rotation())) *
         Matrix4x4::Translate(-transform()->position());
}

Matrix4x4 Camera::projectionMatrix() const {
  if (projection_) return *projection_;
  if (!orthographic) return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
  const float halfWidth = orthographicSize * aspect();
  return Matrix4x4::Ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
  const Vector3 seen = worldToCameraMatrix().MultiplyPoint3x4(point);
  const Vector4 clip = projectionMatrix() * Vector4(seen, 1);
  // Under a perspective projection, w is 0 for a point level with the camera, which has no place
  // in the viewport.
  if (clip.w == 0) return Vector3::zero;
  return {(clip.x / clip.w + 1) / 2, (clip.y / clip.w + 1) / 2, -seen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 point) const {
  return ViewportToScreenPoint(WorldToViewportPoint(point));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
  return worldToCameraMatrix().inverse().MultiplyPoint3x4(Unproject(projectionMatrix(), point));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 point) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(point));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 point) const {
  const Rect pixels = pixelRect();
  return {(point.x - pixels.x) / std::max(pixels.width, 1.f), (point.y - pixels.y) / std::max(pixels.height, 1.f),
          point.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 point) const {
  const Rect pixels = pixelRect();
  return {pixels.x + point.x * pixels.width, pixels.y + point.y * pixels.height, point.z};
}

// Gathers whatever the two matrices depend on and rebuilds them only when that differs from last
// time. Anything new that projectionMatrix or worldToCameraMatrix comes to read must be added
// here, or rays will go on using stale matrices. The result refers to the one cached copy, which a
// later call may overwrite.
const Camera::RayInputs& Camera::RayMatrices() const {
  std::array<float, std::tuple_size_v<decltype(RayInputs::read)>> read;
  size_t count = 0;
  const auto add = [&](std::initializer_list<float> values) {
    for (const float value : values)
      read[count++] = value;
  };
  const auto addMatrix = [&](const std::optional<Matrix4x4>& matrix) {
    // The flag tells a set matrix from a computed one. With neither set, 15 values are gathered;
    // with both, 34, which fills the array.
    add({matrix ? 1.f : 0.f});
    if (!matrix) return;
    for (const float value : matrix->m)
      read[count++] = value;
  };
  addMatrix(view_);
  if (!view_) {
    const Vector3 position = transform()->position();
    const Quaternion rotation = transform()->rotation();
    add({position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w});
  }
  addMatrix(projection_);
  if (!projection_)
    add({orthographic ? 1.f : 0.f, fieldOfView, aspect(), nearClipPlane, farClipPlane, orthographicSize});
  // Compared bit for bit: the same inputs make the same matrices.
  if (count != rayInputs_.count || std::memcmp(read.data(), rayInputs_.read.data(), count * sizeof(float)) != 0) {
    rayInputs_.projection = projectionMatrix();
    rayInputs_.toWorld = worldToCameraMatrix().inverse();
    rayInputs_.read = read;
    rayInputs_.count = count;
  }
  return rayInputs_;
}

Ray Camera::ViewportPointToRay(Vector3 point) const {
  const RayInputs& matrices = RayMatrices();
  const Matrix4x4& projection = matrices.projection;
  const Matrix4x4& toWorld = matrices.toWorld;
  const Vector3 start = Unproject(projection, {point.x, point.y, nearClipPlane});
  // A second point one unit deeper gives the direction for both kinds of lens: the two spread
  // apart in perspective and differ only in depth in a plain orthographic view.
  const Vector3 further = Unproject(projection, {point.x, point.y, nearClipPlane + 1});
  return {toWorld.MultiplyPoint3x4(start), toWorld.MultiplyVector(further - start)};
}

Ray Camera::ScreenPointToRay(Vector3 point) const {
  return ViewportPointToRay(ScreenToViewportPoint(point));
}

}  // namespace quenzo
