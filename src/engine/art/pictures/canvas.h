#pragma once

#include <functional>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/image.h"

namespace quenzo::art {

// A small picture being painted. Its patterns wrap round the edges, so the result tiles.
class Canvas {
 public:
  // Starts clear. Throws FormatError for a size that no texture may have.
  Canvas(int width, int height);

  // Lays the colour over the texel; a colour without any alpha erases it.
  void Put(int x, int y, Color color);
  void Shade(int x, int y, float factor);
  void ForEach(const std::function<void(int x, int y)>& visit) const;

  // Brightens and darkens blocks of texels by up to `amount`.
  void Noise(float amount, int blockWidth, int blockHeight);
  // Soft-edged patches about `size` texels across, over that share of the picture.
  void Blotches(Color color, float share, int size);
  // Bevelled blocks between joints; every other row is shifted by `stagger` texels.
  void Blocks(int blockWidth, int blockHeight, int stagger, Color joint, float variation);
  // Irregular stones about `size` texels across.
  void Stones(int size, Color joint, float variation);
  void MirrorLeftHalf();

  // From 0 to 1, fixed for a place until the next Reseed.
  float Chance(int x, int y) const;
  void Reseed() { ++seed; }

  int width() const { return width_; }
  int height() const { return height_; }
  Image ToImage() const;

 private:
  Color& At(int x, int y);

  int width_;
  int height_;
  std::vector<Color> texels;
  uint32_t seed = 0;
};

}  // namespace quenzo::art
