// The ways in which a picture covers a rectangle. `whole` always says where, with which texels and in what colour.
#pragma once

#include "engine/ui/drawing/ui_geometry.h"

namespace quenzo::PictureCover {

// The part of the quad between two shares of its width and height.
UIQuad Part(const UIQuad& whole, Vector2 from, Vector2 to);

// Keeps the borders (left, bottom, right, top) of a picture of `size` and stretches the rest. Where they do not fit,
// all four shrink alike, so that round corners stay round.
void Sliced(UIGeometry& geometry, const UIQuad& whole, Vector2 size, Vector4 border);
void Tiled(UIGeometry& geometry, const UIQuad& whole, Vector2 size);
// A sector that starts at the top.
void Radial(UIGeometry& geometry, const UIQuad& whole, float amount, bool clockwise);

}  // namespace quenzo::PictureCover
