#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>

namespace quenzo {

// The iOS device generations that the game tells apart, by the engine's codes.
enum class Generation {
  Phone1 = 1,
  Phone3G,
  Phone3GS,
  Pod1,
  Pod2,
  Pod3,
  Pad1,
  Phone4,
  Pod4,
  Pad2,
  Phone4S,
  Pad3,
  Phone5,
  Pod5,
  PadMini1,
  Pad4,
  Phone5C,
  Phone5S,
  PadAir,
  Phone6 = 21,
  Phone6Plus,
  PadPro1 = 27,
  PadOther = 10002,
  PodOther,
};

// How capable the hardware is, for scaling effects, frame rate and scene variants. An unknown iOS device is capable.
class DeviceClass {
 public:
  // Start-up stores DetectLowEndDevice here.
  static inline bool IsLowEndDevice = true;
  static bool DetectLowEndDevice();

  static bool get_IsWeakDevice();
  static bool get_IsVeryWeakDevice();
  static bool get_IsCapableDevice();
  static bool IsLegacyGeneration();
  static bool IsWeakAndroidHardware();
  // False off iOS.
  static bool IsGeneration(std::initializer_list<Generation> generations);

  // Graphics chips by name, from 1 (slowest) to 17; tables/gpu_ranks.yaml.
  static const std::map<std::string, int>& GpuRanks();
  static std::optional<int> TryGetGpuRank();
  // True for a chip that has no rank.
  static bool IsGpuRankAtLeast(int rank);
  static std::string DescribeGpu();
  static std::string DescribeDevice();
};

}  // namespace quenzo
