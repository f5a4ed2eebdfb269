#pragma once

#include <array>
#include <vector>

#include "engine/art/maps/occluders.h"
#include "engine/art/shapes/blueprint.h"

namespace quenzo::art {

// The light that falls on the surfaces of a map: sun and lamps with their shadows, and sky light that fades in
// corners. Safe to query from several threads.
class LightField {
 public:
  using Points = std::array<Vector3, 4>;

  explicit LightField(const Blueprint& blueprint);

  // The mean over four points that lie close together on a surface; their spread softens the edge of a shadow.
  Color Measure(const Points& points, Vector3 normal) const;
  // Whether one body covers the whole of the surface between four corners.
  bool IsBuried(const Points& corners, Vector3 normal) const;

 private:
  Color LampLight(Vector3 point, Vector3 normal) const;

  Lighting lighting;
  std::vector<Lamp> lamps;
  Occluders occluders;
};

// The light on a surface that nothing shades, as the lit shaders have it.
Color SkyLight(const Lighting& lighting, Vector3 normal);
Color SunLight(const Lighting& lighting, Vector3 normal);

}  // namespace quenzo::art
