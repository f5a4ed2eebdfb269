// Rectangles between spaces, and measurements over whole trees of widgets.
#pragma once

#include "engine/ui/ui_widget.h"

namespace quenzo::UIMath {

// The box around the enabled widgets on and under `content`, in the local space of `relativeTo`. A clipping panel
// under `content` counts as its window. Empty, at the origin, when there are none.
Bounds CalculateRelativeWidgetBounds(Ref<Transform> relativeTo, Ref<Transform> content, bool includeInactive = false);
Bounds CalculateRelativeWidgetBounds(Ref<Transform> content, bool includeInactive = false);
// The same in world space.
Bounds CalculateAbsoluteWidgetBounds(Ref<Transform> content);

Corners CornersOf(const Rect& rect);
// The upright box around some corners.
Rect BoxAround(const Corners& corners);
// From one local space to another; a null `to` is the world.
Corners Convert(Corners corners, const Ref<Transform>& from, const Ref<Transform>& to);
Rect Convert(const Rect& rect, const Ref<Transform>& from, const Ref<Transform>& to);

}  // namespace quenzo::UIMath
