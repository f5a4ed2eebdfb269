#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

// Where the music and sound options are stored. The values in force are `SoundOptions::MusicEnabled` and
// `SoundEnabled`.
class SoundSwitchPrefs {
 public:
  static constexpr char MusicKey[] = "option.music";
  static constexpr char SoundKey[] = "option.sound";

  static void SetInt(const std::string& key, int value);
  static bool IsOn(const std::string& key, bool whenAbsent = false);
};

}  // namespace quenzo
