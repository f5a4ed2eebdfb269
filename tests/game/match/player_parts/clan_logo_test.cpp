/*
 * Runs DecodeClanLogo over a table of texts, two holding acceptable pictures and six that must
 * give no texture, and checks the filter mode of each texture that comes back.
 */
#include "game/match/player_parts/clan_logo.h"

#include <gtest/gtest.h>

#include "engine/base/bytes.h"
#include "engine/render/texture_2d.h"

namespace quenzo {
namespace {

std::string PngOfSide(int side) {
  const auto picture = Create<Texture2D>(side, side);
  picture->SetPixel(0, 0, Color(1, 0, 0, 1));
  return Base64::Encode(picture->EncodeToPNG());
}

// A chat line carries the logo that its sender claims: only a small picture is shown.
TEST(ClanLogo, OnlyASmallPictureFromAPeerBecomesALogo) {
  // The sides 64 and 65 stand on either side of the size limit. The 9000 letters all belong to the
  // Base64 alphabet, so a check of the characters alone would let them through.
  const struct {
    std::string data;
    bool shown;
    const char* what;
  } cases[] = {
      {PngOfSide(32), true, "a logo"},
      {PngOfSide(64), true, "the largest logo"},
      {"", false, "no logo"},
      {"not Base64 at all!", false, "not Base64"},
      {Base64::Encode(Bytes{1, 2, 3, 4, 5, 6, 7, 8}), false, "no picture"},
      {PngOfSide(65), false, "too large a picture"},
      {std::string(9000, 'A'), false, "too long a text"},
      {PngOfSide(32).substr(0, 40) + "==", false, "a cut picture"},
  };
  for (const auto& logo : cases) {
    const Ref<Texture2D> texture = DecodeClanLogo(logo.data);
    EXPECT_EQ(static_cast<bool>(texture), logo.shown) << logo.what;
    if (texture) EXPECT_EQ(texture->filterMode, FilterMode::Point) << logo.what;
  }
}

}  // namespace
}  // namespace quenzo
