#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Makes objects at the origin and on the layer of a parent. Without a parent they stay as they were made.
class ChildObjects {
 public:
  static Ref<GameObject> CreateChild(const Ref<GameObject>& parent);
  static Ref<GameObject> InstantiateChild(const Ref<GameObject>& parent, const Ref<GameObject>& prefab);

  static void DestroyForPlayMode(const Ref<Object>& object);
  // At once in the editor, else at the end of the frame.
  static void DestroyForEditor(const Ref<Object>& object);
};

}  // namespace quenzo
