/*
 * Sorts devices into capability classes from the platform code, the iOS generation and, on
 * Android, memory and processor figures. The classes are separate rules and not steps of one
 * scale, so a device can be very weak without being weak. Graphics chips are ranked apart from
 * this, by looking up their name in a table loaded on first use.
 */
#include "game/core/platform/device_class.h"

#include <algorithm>

#include "engine/base/content_node.h"
#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/device/system_info.h"
#include "game/core/platform/platform_info.h"

namespace quenzo {
namespace {

using enum Generation;

constexpr int kWeakAndroidMegabytes = 900;
constexpr int kSlowAndroidMegahertz = 1400;
constexpr int kSmallAndroidMegabytes = 1300;

// Unfolded: only one of the Windows Store codes counts as weak.
bool RunsOn(int platform) {
  return static_cast<int>(Application::platform()) == platform;
}

Generation ThisGeneration() {
  return static_cast<Generation>(Device::generation());
}

bool IsGenerationUpTo(Generation newest) {
  // Relies on the numeric order of Generation, so renumbering an entry changes the classes. The
  // lower bound keeps codes below 1 from passing as old devices.
  return RunsOn(PlatformInfo::kIos) && ThisGeneration() >= Phone1 && ThisGeneration() <= newest;
}

std::string Describe(const std::string& name, int megabytes) {
  const std::optional<int> rank = DeviceClass::TryGetGpuRank();
  return fmt::format("{}, {} MB, graphics rank {}", name, megabytes, rank ? std::to_string(*rank) : "unknown");
}

}  // namespace

bool DeviceClass::IsGeneration(std::initializer_list<Generation> generations) {
  return RunsOn(PlatformInfo::kIos) && std::ranges::count(generations, ThisGeneration()) > 0;
}

bool DeviceClass::DetectLowEndDevice() {
  // Android goes by measured hardware, the other platforms by identity alone. Unlike
  // get_IsWeakDevice, this makes no exception for the editor on the Windows Store platform.
  if (RunsOn(PlatformInfo::kAndroid)) return IsWeakAndroidHardware();
  return RunsOn(PlatformInfo::kWindowsStore) || IsGeneration({Phone4, Pad2, Phone4S, Pod5, PadMini1});
}

bool DeviceClass::get_IsWeakDevice() {
  if (RunsOn(PlatformInfo::kAndroid)) return SystemInfo::systemMemorySize() < kWeakAndroidMegabytes;
  if (RunsOn(PlatformInfo::kWindowsStore)) return !Application::isEditor();
  // Covers codes 1 to 11 and then 14 and 15; Pad3 and Phone5, 12 and 13, lie between them and are
  // not weak.
  return IsGenerationUpTo(Phone4S) || IsGeneration({Pod5, PadMini1});
}

bool DeviceClass::get_IsVeryWeakDevice() {
  // Memory plays no part here: an Android device with 2000 MB is very weak, though
  // get_IsWeakDevice says false for it.
  if (RunsOn(PlatformInfo::kAndroid) || RunsOn(PlatformInfo::kWindowsStore)) return true;
  return IsGenerationUpTo(Pod4) || IsGeneration({PodOther});
}

bool DeviceClass::get_IsCapableDevice() {
  // Outside the editor only iOS devices can pass, because IsLegacyGeneration is true on every
  // other platform.
  return Application::isEditor() || (!get_IsVeryWeakDevice() && !IsLegacyGeneration());
}

bool DeviceClass::IsLegacyGeneration() {
  return !RunsOn(PlatformInfo::kIos) || IsGenerationUpTo(Pad1) || IsGeneration({Pad2, PadMini1});
}

bool DeviceClass::IsWeakAndroidHardware() {
  const int cores = SystemInfo::processorCount();
  const int megahertz = SystemInfo::processorFrequency();
  const int megabytes = SystemInfo::systemMemorySize();
  Log::Info("{} cores at {} MHz, {} MB", cores, megahertz, megabytes);
  // Three cores, or more than four, never count as weak. With four cores at 1500 MHz, 1300 MB is
  // weak and 1400 MB is not.
  const bool fewCores = cores == 4 || cores <= 2;
  const bool slowOrSmall = megahertz <= kSlowAndroidMegahertz || megabytes <= kSmallAndroidMegabytes;
  return cores == 1 || (fewCores && slowOrSmall);
}

const std::map<std::string, int>& DeviceClass::GpuRanks() {
  // The static initialiser runs once, on the first call. The file lists names under each rank, and
  // the table turns that round to find a rank by name. A key that is not a number makes std::stoi
  // throw, and the next call then tries again.
  static const auto ranks = [] {
    std::map<std::string, int> table;
    const ContentNode file = ContentFiles::Load("tables/gpu_ranks.yaml");
    for (const auto& [rank, names] : file.Entries()) {
      for (const ContentNode& name : names.Items()) {
        table[name.Text()] = std::stoi(rank);
      }
    }
    return table;
  }();
  return ranks;
}

std::optional<int> DeviceClass::TryGetGpuRank() {
  const auto found = GpuRanks().find(SystemInfo::graphicsDeviceName());
  return found == GpuRanks().end() ? std::nullopt : std::optional(found->second);
}

bool DeviceClass::IsGpuRankAtLeast(int rank) {
  // A missing rank is replaced by the threshold itself, so the comparison holds.
  return TryGetGpuRank().value_or(rank) >= rank;
}

std::string DeviceClass::DescribeGpu() {
  return Describe(SystemInfo::graphicsDeviceName(), SystemInfo::graphicsMemorySize());
}

std::string DeviceClass::DescribeDevice() {
  return Describe(SystemInfo::deviceModel(), SystemInfo::systemMemorySize());
}

}  // namespace quenzo
