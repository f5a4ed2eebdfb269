#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Marks the objects of the menu prefabs that code finds by component rather than by name: A the title's anchor,
// B the anchor of the side panel. They have no behaviour.
class MenuMarkerA : public MonoBehaviour {
 public:
  static void Describe(Schema<MenuMarkerA>&) {}
};

class MenuMarkerB : public MonoBehaviour {
 public:
  static void Describe(Schema<MenuMarkerB>&) {}
};

}  // namespace quenzo
