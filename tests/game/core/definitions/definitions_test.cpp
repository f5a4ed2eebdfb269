
/*
 * Checks the ordering of names, the map and layer tables against the content, and the player's
 * options. The options share state outside the tests: stored preferences, the weak-device flag and
 * the open profile. The tests therefore set the flag or open the profile they need before reading
 * an option.
 */
#include "engine/base/content_node.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/device/profile.h"
#include "engine/scene/layers.h"
#include "game/core/definitions/frame_rate_option.h"
#include "game/core/definitions/layer_names.h"
#include "game/core/definitions/map_groups.h"
#include "game/core/definitions/player_options.h"
#include "game/core/platform/device_class.h"
#include "game/core/text/natural_order.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

TEST(NaturalOrder, ComparesRunsOfDigitsAsNumbers) {
  // In the first pair 9 comes before 10 although the character 9 sorts after 1. Berry shows that
  // case is ignored, item that a prefix comes first, and the last pair has numbers too large for
  // 32 bits.
  const std::pair<const char*, const char*> ascending[] = {
      {"a9", "a10"}, {"abc", "abd"}, {"apple", "Berry"}, {"item", "item2"}, {"v99999999999", "v100000000000"}};
  for (const auto& [lower, higher] : ascending) {
    EXPECT_LT(NaturalOrder::CompareNatural(lower, higher), 0) << lower;
    EXPECT_GT(NaturalOrder::CompareNatural(higher, lower), 0) << lower;
    EXPECT_EQ(NaturalOrder::CompareNatural(lower, lower), 0) << lower;
  }
}

TEST(MapGroups, AgreesWithTheContent) {
  EXPECT_EQ(MapGroups::SoloMapSequence().size(), 8u);
  EXPECT_FALSE(MapGroups::MapItemSets().empty());
  EXPECT_FALSE(MapGroups::get_LockedMapPrices().empty());
  EXPECT_EQ(LayerMask::NameToLayer(LayerNames::kHeldWeapon), LayerNames::kHeldWeaponLayer);
  EXPECT_EQ(LayerMask::NameToLayer(LayerNames::kOwnBody), LayerNames::kOwnBodyLayer);
}

TEST(PlayerOptions, StartFromTheirDefaultsAndWriteThrough) {
  // Must be read before the setter below, while nothing is stored and the default still shows.
  EXPECT_EQ(PlayerOptions::get_LookSensitivity(), 12);
  PlayerOptions::set_LookSensitivity(7);
  EXPECT_EQ(PlayerPrefs::GetFloat("option.sensitivity"), 7);

  EXPECT_FALSE(PlayerOptions::get_RoomsByVariant());
  PlayerOptions::set_HardPressByDefault(false);
  EXPECT_FALSE(PlayerOptions::get_HardPressJumps());

  // Without pressure touch, a stored choice must not take away the only way to fire.
  PlayerPrefs::SetInt("option.fireAndJumpButtons", 0);
  EXPECT_TRUE(PlayerOptions::get_PressureTouchEnabled());

  DeviceClass::IsLowEndDevice = false;
  EXPECT_TRUE(FrameRateOption::get_HighFrameRate());
  FrameRateOption::set_HighFrameRate(false);
  // The choice takes effect at once, not only in the stored preference.
  EXPECT_EQ(Application::targetFrameRate(), 30);
}

// The first scene asks before the launch has looked at the device, which is still taken for a weak one then.
TEST(PlayerOptions, ADesktopRunsAtTheHighFrameRateUntilThePlayerChoosesTheLowOne) {
  DeviceClass::IsLowEndDevice = true;
  EXPECT_TRUE(FrameRateOption::get_HighFrameRate());
  DeviceClass::IsLowEndDevice = DeviceClass::DetectLowEndDevice();
  EXPECT_TRUE(FrameRateOption::get_HighFrameRate());
  FrameRateOption::set_HighFrameRate(false);
  EXPECT_FALSE(FrameRateOption::get_HighFrameRate());
  // The fallback is 1, so a 0 can come only from a stored value.
  EXPECT_EQ(PlayerPrefs::GetInt("option.highFrameRate", 1), 0) << "the player's choice is kept";
}

// The choice is the open profile's: another one's is not kept over it.
TEST(PlayerOptions, TheFrameRateIsTheOpenProfilesChoice) {
  const std::filesystem::path first = TestFolders::Temporary();
  const std::filesystem::path second = TestFolders::Temporary();
  Profile::Open(second);
  // Whatever this profile starts with is the baseline. The other profile is given the opposite, so
  // a value carried over from one to the other would show at the next switch.
  const bool unchosen = FrameRateOption::get_HighFrameRate();
  Profile::Open(first);
  FrameRateOption::set_HighFrameRate(!unchosen);
  EXPECT_EQ(FrameRateOption::get_HighFrameRate(), !unchosen);
  Profile::Open(second);
  EXPECT_EQ(FrameRateOption::get_HighFrameRate(), unchosen);
  Profile::Open(first);
  EXPECT_EQ(FrameRateOption::get_HighFrameRate(), !unchosen);
}

}  // namespace
}  // namespace quenzo
