/*
 * Creates or clones objects and passes them through one helper that puts them under their parent
 * with a reset pose, and picks between the two ways to destroy.
 */
#include "game/core/hierarchy/child_objects.h"

#include "engine/device/application.h"
#include "game/core/hierarchy/game_object_extensions.h"

namespace quenzo {
namespace {

Ref<GameObject> Adopt(const Ref<GameObject>& parent, const Ref<GameObject>& child) {
  // MoveUnder throws an ArgumentError for a missing parent or object, so both are tested first and
  // the child is otherwise returned untouched.
  return parent && child ? GameObjectExtensions::MoveUnder(parent, child, MovePoseMode::ResetLocal) : child;
}

}  // namespace

Ref<GameObject> ChildObjects::CreateChild(const Ref<GameObject>& parent) {
  return Adopt(parent, GameObject::Create());
}

Ref<GameObject> ChildObjects::InstantiateChild(const Ref<GameObject>& parent, const Ref<GameObject>& prefab) {
  return Adopt(parent, Instantiate(prefab));
}

void ChildObjects::DestroyForPlayMode(const Ref<Object>& object) {
  Destroy(object);
}

void ChildObjects::DestroyForEditor(const Ref<Object>& object) {
  if (Application::isEditor()) {
    DestroyImmediate(object);
  } else {
    Destroy(object);
  }
}

}  // namespace quenzo
