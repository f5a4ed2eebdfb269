#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/math.h"

namespace quenzo {

// A picture in memory: RGBA texels, row by row from the bottom-left corner.
struct Image {
  static constexpr int kMaxSide = 4096;

  int width = 0;
  int height = 0;
  std::vector<Color32> texels;

  // Throws ArgumentError unless both sides are between 1 and kMaxSide.
  static Image Filled(int width, int height, Color32 color);
  // Reads PNG or JPEG; answers nothing for other bytes and for pictures beyond kMaxSide.
  static std::optional<Image> Decode(std::span<const uint8_t> bytes);

  std::vector<uint8_t> EncodePng() const;
  // Makes missing folders. Throws IoError.
  void SavePng(const std::filesystem::path& path) const;

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // Throw OutOfRange outside the picture.
  Color32& At(int x, int y);
  Color32 At(int x, int y) const;
  // Copies `source` with its bottom-left corner at (x, y); what falls outside is dropped.
  void Paste(const Image& source, int x, int y);
};

}  // namespace quenzo
