// Facts about the machine, and the identity of the device that a profile stands for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/enum_names.h"

namespace quenzo {

QUENZO_ENUM(DeviceType, Unknown, Handheld, Console, Desktop);

class SystemInfo {
 public:
  struct MemoryBytes {
    std::int64_t free = 0;
    std::int64_t used = 0;
  };

  // Random, made once for each profile: it says nothing about the machine.
  static std::string deviceUniqueIdentifier();
  static std::string deviceModel();
  static DeviceType deviceType() { return DeviceType::Handheld; }
  static std::string operatingSystem();

  static int processorCount();
  static int processorFrequency();  // MHz; 0 when unknown.
  static int systemMemorySize();    // MB.
  static std::optional<MemoryBytes> ReadMemory();

  // Empty while there is no graphics context.
  static std::string graphicsDeviceName();
  // MB. The driver does not say, so this is the system's memory, which a phone shares with its graphics.
  static int graphicsMemorySize() { return graphicsMegabytes_.value_or(systemMemorySize()); }
  // For tests of what the game does on other hardware.
  static void SetGraphicsDevice(std::string name, int megabytes);
  // Whether a camera's picture may be drawn into a texture and worked over before it is shown. Every device that runs
  // the game can; tests turn them off to see a weaker one.
  static inline bool supportsImageEffects = true;
  static inline bool supportsRenderTextures = true;

 private:
  static inline std::optional<std::string> graphicsName_;
  static inline std::optional<int> graphicsMegabytes_;
};

class Device {
 public:
  // The phone model's code. 0 is "unknown", which gets the default layout and full quality; tests may choose another.
  static int generation() { return generation_; }
  static void set_generation(int generation) { generation_ = generation; }
  static std::string advertisingIdentifier();

 private:
  static inline int generation_ = 0;
};

}  // namespace quenzo
