/*
 * Turns Base64 text into a point-filtered texture, or into null when a check or a decoding step
 * fails.
 */
#include "game/match/player_parts/clan_logo.h"

#include "engine/base/bytes.h"
#include "engine/render/texture_2d.h"
#include "game/core/definitions/resource_paths.h"

namespace quenzo {

Ref<Texture2D> DecodeClanLogo(const std::string& data) {
  constexpr size_t kLongestData = 8192;
  constexpr int kLargestSide = 64;
  // The length is checked before any decoding: 8192 characters of Base64 hold at most 6144 bytes.
  const auto png = data.empty() || data.size() > kLongestData ? std::nullopt : Base64::TryDecode(data);
  if (!png) return nullptr;

  const auto logo = Create<Texture2D>(ResourcePaths::PlaceholderTextureSize, ResourcePaths::PlaceholderTextureSize);
  if (!logo->LoadImage(*png) || logo->width() > kLargestSide || logo->height() > kLargestSide) return nullptr;
  logo->filterMode = FilterMode::Point;
  return logo;
}

}  // namespace quenzo
