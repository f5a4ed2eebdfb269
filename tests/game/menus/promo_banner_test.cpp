#include "game/menus/popups/promo_banner.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

TEST(PromoBanner, ThePictureSizeFollowsTheScreenHeight) {
  const struct {
    std::string address;
    int height;
    std::string expected;
  } cases[] = {
      {"/docs/promo/cup.png", 480, "/docs/promo/cup.png"},
      {"/docs/promo/cup.png", 500, "/docs/promo/cup_medium.png"},
      {"/docs/promo/cup.png", 768, "/docs/promo/cup_medium.png"},
      {"/docs/promo/cup.png", 900, "/docs/promo/cup_large.png"},
      {"/docs/promo/cup.png", 1536, "/docs/promo/cup_large.png"},
      {"https://example.org/a.b/cup.v2.png", 768, "https://example.org/a.b/cup.v2_medium.png"},
      // Without an extension there is no place for the size.
      {"https://example.org/a.b/cup", 1536, "https://example.org/a.b/cup"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PromoBanner::BuildPictureUrl(c.address, c.height), c.expected) << c.address << " at " << c.height;
  }
}

}  // namespace
}  // namespace quenzo
