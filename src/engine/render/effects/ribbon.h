#pragma once

#include <span>

#include "engine/render/dynamic_mesh.h"

namespace quenzo {

class Camera;

struct RibbonPoint {
  Vector3 position;
  float width = 1;
  Color color = Color::white;
};

// Adds a strip through the points that turns its face to the camera. The texture runs once along it.
void AddRibbon(DynamicMesh& mesh, std::span<const RibbonPoint> points, const Camera& camera);

// The box around a ribbon that is at most `width` wide. There must be a point.
Bounds RibbonBounds(std::span<const RibbonPoint> points, float width);

}  // namespace quenzo
