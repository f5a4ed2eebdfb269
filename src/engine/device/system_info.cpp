/*
 * Answers questions about the machine from the Linux kernel, and keeps random identifiers in the
 * profile's device store. Nothing read from the system is cached here, so each question asks
 * again, and a failed read gives zero or empty values instead of an error. The graphics values can
 * be overridden.
 */
#include "engine/device/system_info.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include "engine/base/guid.h"
#include "engine/base/text.h"
#include "engine/device/key_value_file.h"
#include "engine/device/profile.h"
#include "engine/render/display.h"

namespace quenzo {
namespace {

constexpr std::int64_t kMegabyte = 1024 * 1024;

// The first request stores a new GUID under the key and later ones read it back, so each key keeps
// its own identifier.
std::string StoredIdentifier(std::string_view key) {
  KeyValueFile& store = Profile::Store("device");
  if (!store.Has(key)) store.Set(key, Guid::NewGuid().ToString());
  return store.Get(key).ToText();
}

utsname SystemNames() {
  utsname names{};
  uname(&names);
  return names;
}

}  // namespace

std::string SystemInfo::deviceUniqueIdentifier() {
  return StoredIdentifier("uniqueIdentifier");
}

std::string SystemInfo::deviceModel() {
  return fmt::format("PC {}", SystemNames().machine);
}

std::string SystemInfo::operatingSystem() {
  return fmt::format("{} {}", SystemNames().sysname, SystemNames().release);
}

int SystemInfo::processorCount() {
  return get_nprocs();
}

int SystemInfo::processorFrequency() {
  // The first matching line decides, so one core speaks for all, and decimals are dropped.
  for (const std::string& line : Text::Split(Files::TryReadText("/proc/cpuinfo").value_or(""), '\n')) {
    if (line.starts_with("cpu MHz"))
      return static_cast<int>(TryParse<double>(Text::Split(line, ':').back()).value_or(0));
  }
  return 0;
}

int SystemInfo::systemMemorySize() {
  const MemoryBytes memory = ReadMemory().value_or(MemoryBytes());
  // Free and used add up to the whole: 8589934592 bytes give 8192.
  return static_cast<int>((memory.free + memory.used) / kMegabyte);
}

std::optional<SystemInfo::MemoryBytes> SystemInfo::ReadMemory() {
  struct sysinfo info{};
  if (sysinfo(&info) != 0) return std::nullopt;
  // The kernel counts in units of mem_unit bytes. Widening first keeps 2000000 units of 4096,
  // which are 8192000000 bytes, from overflowing 32 bits.
  const auto bytes = [&](unsigned long units) { return static_cast<std::int64_t>(units) * info.mem_unit; };
  return MemoryBytes{.free = bytes(info.freeram), .used = bytes(info.totalram - info.freeram)};
}

std::string SystemInfo::graphicsDeviceName() {
  return graphicsName_.value_or(Display::deviceName());
}

void SystemInfo::SetGraphicsDevice(std::string name, int megabytes) {
  graphicsName_ = std::move(name);
  graphicsMegabytes_ = megabytes;
}

std::string Device::advertisingIdentifier() {
  return StoredIdentifier("advertisingIdentifier");
}

}  // namespace quenzo
