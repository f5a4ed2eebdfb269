/*
 * Checks name ordering, content tables and options through GlobalDefinitions, and the frame rate
 * through GlobalState. Options are read first for their defaults, then set and looked up again,
 * sometimes directly in PlayerPrefs under the stored key. The frame rate also depends on
 * DeviceClass::IsLowEndDevice, which the tests set themselves.
 */
#include "game/core/definitions/global_definitions.h"

#include "engine/base/content_node.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/layers.h"
#include "game/core/definitions/global_state.h"
#include "game/core/definitions/layer_names.h"
#include "game/core/platform/device_class.h"

namespace quenzo {
namespace {

TEST(GlobalDefinitions, ComparesRunsOfDigitsAsNumbers) {
  const std::pair<const char*, const char*> ascending[] = {
      {"a9", "a10"}, {"abc", "abd"}, {"apple", "Berry"}, {"item", "item2"}, {"v99999999999", "v100000000000"}};
  // Only the sign of the result counts, so each pair is tried both ways round, and a name against
  // itself must give 0.
  for (const auto& [lower, higher] : ascending) {
    EXPECT_LT(GlobalDefinitions::CompareNatural(lower, higher), 0) << lower;
    EXPECT_GT(GlobalDefinitions::CompareNatural(higher, lower), 0) << lower;
    EXPECT_EQ(GlobalDefinitions::CompareNatural(lower, lower), 0) << lower;
  }
}

TEST(GlobalDefinitions, AgreesWithTheContent) {
  // A fixed count: adding or removing a solo map in the content means changing it here.
  EXPECT_EQ(GlobalDefinitions::SoloMapSequence().size(), 8u);
  EXPECT_FALSE(GlobalDefinitions::MapItemSets().empty());
  EXPECT_FALSE(GlobalDefinitions::get_LockedMapPrices().empty());
  // The layer's number is written in the code and its name is looked up in the content; the two
  // must stay in step.
  EXPECT_EQ(LayerMask::NameToLayer(LayerNames::kHeldWeapon), LayerNames::kHeldWeaponLayer);
  EXPECT_EQ(LayerMask::NameToLayer(LayerNames::kOwnBody), LayerNames::kOwnBodyLayer);
}

TEST(PlayerOptions, StartFromTheirDefaultsAndWriteThrough) {
  EXPECT_EQ(GlobalDefinitions::get_LookSensitivity(), 12);
  GlobalDefinitions::set_LookSensitivity(7);
  EXPECT_EQ(PlayerPrefs::GetFloat("option.sensitivity"), 7);

  EXPECT_FALSE(GlobalDefinitions::get_RoomsByVariant());
  GlobalDefinitions::set_HardPressByDefault(false);
  EXPECT_FALSE(GlobalDefinitions::get_HardPressJumps());

  // Without pressure touch, a stored choice must not take away the only way to fire.
  PlayerPrefs::SetInt("option.fireAndJumpButtons", 0);
  EXPECT_TRUE(GlobalDefinitions::get_PressureTouchEnabled());

  DeviceClass::IsLowEndDevice = false;
  EXPECT_TRUE(GlobalState::get_HighFrameRate());
  GlobalState::set_HighFrameRate(false);
  EXPECT_EQ(Application::targetFrameRate(), 30);
}

// The first scene asks before the launch has looked at the device, which is still taken for a weak one then.
TEST(PlayerOptions, ADesktopRunsWithoutTheBatterySaverUntilThePlayerChoosesIt) {
  // Starts as a weak device and then takes the detected answer; the high rate must hold in both
  // states until the player turns it off.
  DeviceClass::IsLowEndDevice = true;
  EXPECT_TRUE(GlobalState::get_HighFrameRate());
  DeviceClass::IsLowEndDevice = DeviceClass::DetectLowEndDevice();
  EXPECT_TRUE(GlobalState::get_HighFrameRate());
  GlobalState::set_HighFrameRate(false);
  EXPECT_FALSE(GlobalState::get_HighFrameRate());
  EXPECT_EQ(PlayerPrefs::GetInt("option.highFrameRate", 1), 0) << "the player's choice is kept";
}

}  // namespace
}  // namespace quenzo
