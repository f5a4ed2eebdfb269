#pragma once

#include <array>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/atmosphere.h"
#include "engine/render/image.h"

namespace quenzo::art {

// Draws triangles into a picture without a graphics device, so icons look the same everywhere and cost a headless
// run no context.
class Rasteriser {
 public:
  // In view space: x right, y up and z away from the eye.
  struct Vertex {
    Vector3 position;
    Vector2 uv;
    Color color;
  };
  using Triangle = std::array<Vertex, 3>;

  // `scale` is in pixels to a unit: at a distance of 1 with perspective, at any distance without.
  Rasteriser(int width, int height, float scale, bool perspective);

  // Front faces run clockwise. Translucent triangles are to be drawn last.
  void Draw(const Triangle& triangle, const Image* texture);

  // Every `factor` by `factor` pixels become one.
  Image Resolve(int factor) const;

  // Rows from the bottom.
  std::vector<Color> pixels;
  Fog fog{.enabled = false};

 private:
  void Fill(const Triangle& triangle, const Image* texture);
  void Plot(size_t index, float depth, Color color);

  int width;
  int height;
  float scale;
  bool perspective;
  std::vector<float> depths;
};

}  // namespace quenzo::art
