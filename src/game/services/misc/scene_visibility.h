#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Shows or hides an object with its sub-tree, for the scene's static mesh combiner.
class HierarchyVisibility {
 public:
  // Showing wakes the tree down to the first level of each branch that has an active child; hiding switches off the
  // object alone and leaves the children's own flags as they were.
  static void SetVisibleDeep(const Ref<GameObject>& object, bool visible);
  static void ActivateTree(const Ref<Transform>& transform);
  static void SetActive(const Ref<GameObject>& object, bool active) { object->SetActive(active); }
};

// Takes its object away on two old device generations, which cannot draw it.
class OldDeviceHider : public ScriptBehaviour {
 public:
  static void Describe(Schema<OldDeviceHider>& schema);

 private:
  void Start() override;
};

// On a desktop, F5 switches between a 1280 by 720 window and the full screen.
class FullScreenToggle : public ScriptBehaviour {
 public:
  static void Describe(Schema<FullScreenToggle>& schema);

 private:
  void Update() override;
};

}  // namespace quenzo
