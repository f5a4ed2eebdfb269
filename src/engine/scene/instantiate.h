#pragma once

#include "engine/scene/game_object.h"

namespace quenzo {

inline constexpr std::string_view kCloneSuffix = "(Clone)";

namespace detail {

struct Placement {
  Ref<Transform> parent;
  std::optional<std::pair<Vector3, Quaternion>> worldPose;
  bool dormant = false;
};

Ref<Object> Clone(const Ref<Object>& original, const Placement& placement);

}  // namespace detail

// Clones a game object with its children, or a component's whole object, into the scene. Described fields are copied,
// and references into the original then point into the clone. The clone's name gains kCloneSuffix. Awake and OnEnable
// have run when it returns, Start has not. Throws NullReference without an original.
//
// Under a parent the clone keeps the original's local pose.
template <class T>
Ref<T> Instantiate(const Ref<T>& original, const Ref<Transform>& parent = nullptr) {
  return detail::Clone(original, {.parent = parent}).template As<T>();
}

template <class T>
Ref<T> Instantiate(const Ref<T>& original, Vector3 position, Quaternion rotation,
                   const Ref<Transform>& parent = nullptr) {
  return detail::Clone(original, {.parent = parent, .worldPose = {{position, rotation}}}).template As<T>();
}

// A clone that can be set up before anything in it wakes; GameObject::EnterScene finishes the job.
inline Ref<GameObject> InstantiateDormant(const Ref<GameObject>& original) {
  return detail::Clone(original, {.dormant = true}).As<GameObject>();
}

}  // namespace quenzo
