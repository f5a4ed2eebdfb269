#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Mark the objects of the menu prefabs that code finds by component rather than by name: the title's anchor and the
// side panel's. They have no behaviour.
class TitleAnchorMarker : public ScriptBehaviour {
 public:
  static void Describe(Schema<TitleAnchorMarker>&) {}
};

class SidePanelAnchorMarker : public ScriptBehaviour {
 public:
  static void Describe(Schema<SidePanelAnchorMarker>&) {}
};

}  // namespace quenzo
