/*
 * Checks how device generation, graphics chip name and platform are sorted into the classes and
 * store numbers the game asks for. Each test first sets the simulated device or platform, which is
 * global state, and then reads the static getters.
 */
#include "game/core/platform/device_class.h"

#include "engine/device/application.h"
#include "engine/device/system_info.h"
#include "game/core/platform/store_info.h"

namespace quenzo {
namespace {

TEST(DeviceClass, SortsTheGenerations) {
  // The four answers do not follow from each other: 11 is weak and yet capable, 7 is very weak but
  // not low-end, and 10003 is very weak without being weak. Change one rule without assuming the
  // others move along.
  const struct {
    int generation;
    bool weak, veryWeak, lowEnd, capable;
  } cases[] = {{0, false, false, false, true},    {7, true, true, false, false},   {8, true, true, true, false},
               {11, true, false, true, true},     {12, false, false, false, true}, {15, true, false, true, false},
               {10003, false, true, false, false}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.generation);
    Device::set_generation(test.generation);
    EXPECT_EQ(DeviceClass::get_IsWeakDevice(), test.weak);
    EXPECT_EQ(DeviceClass::get_IsVeryWeakDevice(), test.veryWeak);
    EXPECT_EQ(DeviceClass::DetectLowEndDevice(), test.lowEnd);
    EXPECT_EQ(DeviceClass::get_IsCapableDevice(), test.capable);
  }
}

TEST(DeviceClass, OnlyARankedChipCanBeTooSlow) {
  SystemInfo::SetGraphicsDevice("Mali-200", 64);
  EXPECT_FALSE(DeviceClass::IsGpuRankAtLeast(2));
  SystemInfo::SetGraphicsDevice("Something new", 64);
  // A chip name without a rank passes any threshold, even 99, so unknown hardware is not held
  // back.
  EXPECT_TRUE(DeviceClass::IsGpuRankAtLeast(99));
}

TEST(StoreInfo, KnowsTheStoreOfEachPlatform) {
  // Several platforms may share a store number: 17 and 21 both give 101, 18 and 20 both give 2.
  const std::pair<int, int> cases[] = {{8, 0}, {11, 1}, {17, 101}, {18, 2}, {20, 2}, {21, 101}};
  for (const auto& [platform, store] : cases) {
    Application::set_platform(static_cast<RuntimePlatform>(platform));
    EXPECT_EQ(StoreInfo::get_StoreKind(), store) << platform;
  }
}

}  // namespace
}  // namespace quenzo
