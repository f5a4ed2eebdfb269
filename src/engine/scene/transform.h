#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace quenzo {

enum class Space { World, Self };

class Transform;

// Hears when a transform's world pose may have changed: once, when it first goes out of date after being read, so
// that whoever follows many transforms can visit only those that moved. Read the pose again to hear the next move.
class TransformWatcher {
 public:
  TransformWatcher() = default;
  TransformWatcher(const TransformWatcher&) = delete;
  TransformWatcher& operator=(const TransformWatcher&) = delete;

  // Watches one transform at a time, in place of any other.
  void Watch(Transform& transform);
  void Unwatch();

 protected:
  ~TransformWatcher() { Unwatch(); }
  virtual void TransformMoved() = 0;

 private:
  friend class Transform;

  Transform* watched_ = nullptr;
  TransformWatcher* next_ = nullptr;
};

// A game object's pose and its place in the hierarchy.
class Transform final : public Component {
 public:
  ~Transform() override;

  Vector3 localPosition() const { return local.position; }
  Quaternion localRotation() const { return local.rotation; }
  Vector3 localScale() const { return local.scale; }
  Vector3 localEulerAngles() const { return local.rotation.eulerAngles(); }
  void set_localPosition(Vector3 value);
  void set_localRotation(Quaternion value);
  void set_localScale(Vector3 value);
  void set_localEulerAngles(Vector3 degrees) { set_localRotation(Quaternion::Euler(degrees)); }

  Vector3 position() const { return World().position; }
  Quaternion rotation() const { return World().rotation; }
  Vector3 lossyScale() const { return World().scale; }
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void set_position(Vector3 value);
  void set_rotation(Quaternion value);
  void set_eulerAngles(Vector3 degrees) { set_rotation(Quaternion::Euler(degrees)); }

  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  void set_forward(Vector3 direction);

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  // Changes whenever the world pose may have: compare it with a remembered value to follow a transform cheaply.
  uint32_t version() const {
    if (stale) World();
    return worldVersion;
  }

  Vector3 TransformPoint(Vector3 point) const { return localToWorldMatrix().MultiplyPoint(point); }
  Vector3 TransformVector(Vector3 vector) const { return localToWorldMatrix().MultiplyVector(vector); }
  Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
  Vector3 InverseTransformPoint(Vector3 point) const;
  Vector3 InverseTransformVector(Vector3 vector) const;
  Vector3 InverseTransformDirection(Vector3 direction) const { return Quaternion::Inverse(rotation()) * direction; }

  void Translate(Vector3 offset, Space space = Space::Self);
  void Rotate(Vector3 degrees, Space space = Space::Self);
  void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void LookAt(Vector3 point, Vector3 worldUp = Vector3(0, 1, 0));
  void LookAt(const Ref<Transform>& target);

  Ref<Transform> parent() const { return parentTransform; }
  Ref<Transform> root() const;
  void set_parent(Ref<Transform> value) { SetParent(std::move(value)); }
  // Becomes the last child. Keeps the world pose, or with `worldPositionStays` false the local one.
  void SetParent(Ref<Transform> value, bool worldPositionStays = true);
  void DetachChildren();
  // Also true of itself.
  bool IsChildOf(const Ref<Transform>& ancestor) const;

  int childCount() const { return static_cast<int>(childTransforms.size()); }
  Ref<Transform> GetChild(int index) const;
  // A copy, so that the loop over it may move or destroy children.
  std::vector<Ref<Transform>> children() const { return childTransforms; }
  // The list itself, for loops that change nothing.
  const std::vector<Ref<Transform>>& liveChildren() const { return childTransforms; }

  // A child by name or "a/b" path, active or not.
  Ref<Transform> Find(std::string_view path) const;
  // The shallowest descendant at which the name or path matches.
  Ref<Transform> FindDescendant(std::string_view path) const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

 private:
  friend class GameObject;
  friend class TransformWatcher;

  struct Pose {
    Vector3 position{0, 0, 0};
    Quaternion rotation = Quaternion::identity;
    Vector3 scale{1, 1, 1};
  };

  const Pose& World() const;
  void Invalidate();
  std::vector<Ref<Transform>>& Siblings() const;

  Pose local;
  mutable Pose world;
  mutable Matrix4x4 worldMatrix;
  mutable uint32_t worldVersion = 0;
  mutable bool stale = true;  // If so, all descendants are too.
  Ref<Transform> parentTransform;
  std::vector<Ref<Transform>> childTransforms;
  TransformWatcher* watchers = nullptr;
};

}  // namespace quenzo
