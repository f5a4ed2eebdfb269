/*
 * Places two objects at a fixed inset from one side edge and keeps them there. Place does all the
 * moving: it runs at the start, when the layout side changes, and from LateUpdate once the
 * screen's size differs from the one last placed for.
 */
#include "game/menus/settings/layout_side_edge_placer.h"

#include "engine/render/screen.h"
#include "engine/ui/ui_root.h"
#include "game/core/definitions/control_options.h"
#include "game/menus/settings/settings_window.h"

namespace quenzo {

QUENZO_REGISTER(LayoutSideEdgePlacer);

void LayoutSideEdgePlacer::Describe(Schema<LayoutSideEdgePlacer>& schema) {
  schema.Field("rowTarget", &LayoutSideEdgePlacer::rowTarget)
      .Field("toggleTarget", &LayoutSideEdgePlacer::toggleTarget)
      .Method("Place", &LayoutSideEdgePlacer::Place)
      .Method("Refresh", &LayoutSideEdgePlacer::Refresh);
}

// With a root 768 units high, a screen of 1024 by 768 has a half width of 512, so the result is
// -482 for the standard side and 482 for the mirrored one.
float LayoutSideEdgePlacer::EdgeX(bool standardSide, int screenWidth, int screenHeight) {
  const float side = standardSide ? -1 : 1;
  const float halfWidth = static_cast<float>(screenWidth) * UIRoot::UnitsHigh(screenWidth, screenHeight) /
                          static_cast<float>(screenHeight) * 0.5f;
  return side * (halfWidth - kEdgeInset);
}

void LayoutSideEdgePlacer::Place() {
  // The size is noted before the height is checked, so an unusable size is not tried again each
  // frame; a height of zero would divide by zero in EdgeX.
  placedWidth = Screen::width();
  placedHeight = Screen::height();
  if (placedHeight <= 0) return;
  const float x = EdgeX(ControlOptions::controlsOnRight, placedWidth, placedHeight);
  for (const Ref<Transform>& target : {rowTarget, toggleTarget}) {
    if (!target) continue;
    const Vector3 at = target->localPosition();
    target->set_localPosition({x, at.y, at.z});
  }
}

void LayoutSideEdgePlacer::Start() {
  Place();
  SettingsWindow::LayoutSideChanged.Add(this, &LayoutSideEdgePlacer::OnLayoutSideChanged);
}

// A window that changes its shape moves the edges with it.
void LayoutSideEdgePlacer::LateUpdate() {
  if (Screen::width() != placedWidth || Screen::height() != placedHeight) Place();
}

void LayoutSideEdgePlacer::OnDestroy() {
  // The event belongs to the class SettingsWindow, not to this object, so the handler must go
  // before the object does.
  SettingsWindow::LayoutSideChanged.Remove(this, &LayoutSideEdgePlacer::OnLayoutSideChanged);
}

void LayoutSideEdgePlacer::OnLayoutSideChanged() {
  Place();
}

}  // namespace quenzo
