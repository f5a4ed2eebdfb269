/*
 * Turns encoded pictures into texels and back, and gives checked access to them. Decoding passes
 * through ever costlier gates: byte count, signature, stated size, and only then the full decode.
 * Memory keeps the bottom row first and files the top row first, so both directions go through the
 * same flip.
 */
#include "engine/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/base/errors.h"
#include "engine/base/files.h"

namespace quenzo {
namespace {

constexpr int kChannels = 4;
// 67,108,864 bytes, which fits an int, so the narrowing cast in Decode loses nothing.
constexpr size_t kMaxEncodedBytes = 64 << 20;

bool FitsLimits(int width, int height) {
  return width > 0 && height > 0 && width <= Image::kMaxSide && height <= Image::kMaxSide;
}

// Pictures come from peers, and the decoder knows more formats than we care to expose to them.
bool IsPngOrJpeg(std::span<const uint8_t> bytes) {
  // `starts_with` is false for a view shorter than the signature, so empty or cut-off input is
  // simply refused.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return text.starts_with("\x89PNG\r\n\x1a\n") || text.starts_with("\xff\xd8\xff");
}

// Files hold their top row first.
std::vector<Color32> FlipRows(const void* texels, int width, int height) {
  std::vector<Color32> flipped(static_cast<size_t>(width) * height);
  const size_t rowBytes = static_cast<size_t>(width) * kChannels;
  for (int y = 0; y < height; ++y) {
    // With three rows, row 0 is filled from row 2. The raw copy relies on Color32 being exactly
    // four bytes in RGBA order.
    std::memcpy(&flipped[y * width], static_cast<const uint8_t*>(texels) + (height - 1 - y) * rowBytes, rowBytes);
  }
  return flipped;
}

// The encoder may deliver its output in several pieces, so each call has to append.
void AppendBytes(void* context, void* data, int size) {
  auto& bytes = *static_cast<std::vector<uint8_t>*>(context);
  bytes.insert(bytes.end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

size_t IndexOf(const Image& image, int x, int y) {
  if (!image.Contains(x, y)) {
    throw OutOfRange(fmt::format("({}, {}) is outside a picture of {} x {}", x, y, image.width, image.height));
  }
  return static_cast<size_t>(y) * image.width + x;
}

}  // namespace

Image Image::Filled(int width, int height, Color32 color) {
  if (!FitsLimits(width, height)) throw ArgumentError(fmt::format("A picture cannot be {} x {}", width, height));
  return {width, height, std::vector<Color32>(static_cast<size_t>(width) * height, color)};
}

std::optional<Image> Image::Decode(std::span<const uint8_t> bytes) {
  if (bytes.size() > kMaxEncodedBytes || !IsPngOrJpeg(bytes)) return std::nullopt;
  const int size = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  // Reads only the header, so that an oversized picture is turned down before memory for its
  // texels is taken.
  if (stbi_info_from_memory(bytes.data(), size, &width, &height, &channels) == 0) return std::nullopt;
  if (!FitsLimits(width, height)) return std::nullopt;

  // Asking for kChannels makes the decoder expand grey or RGB files to RGBA; `channels` still
  // reports the file's own count and is not used. The unique_ptr frees the buffer even if the flip
  // throws.
  const std::unique_ptr<stbi_uc, void (*)(void*)> texels(
      stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, kChannels), &stbi_image_free);
  if (!texels) return std::nullopt;
  return Image{width, height, FlipRows(texels.get(), width, height)};
}

std::vector<uint8_t> Image::EncodePng() const {
  const std::vector<Color32> rows = FlipRows(texels.data(), width, height);
  std::vector<uint8_t> bytes;
  stbi_write_png_to_func(&AppendBytes, &bytes, width, height, kChannels, rows.data(), width * kChannels);
  return bytes;
}

void Image::SavePng(const std::filesystem::path& path) const {
  Files::WriteAtomically(path, EncodePng());
}

Color32& Image::At(int x, int y) {
  return texels[IndexOf(*this, x, y)];
}

Color32 Image::At(int x, int y) const {
  return texels[IndexOf(*this, x, y)];
}

void Image::Paste(const Image& source, int x, int y) {
  // The loop bounds do the clipping, so At never throws here. Pasting a source 5 wide at x = -2
  // copies its columns 2 to 4 into columns 0 to 2; with no overlap the loops do not run.
  for (int row = std::max(0, -y); row < std::min(source.height, height - y); ++row) {
    for (int column = std::max(0, -x); column < std::min(source.width, width - x); ++column) {
      At(x + column, y + row) = source.At(column, row);
    }
  }
}

}  // namespace quenzo
