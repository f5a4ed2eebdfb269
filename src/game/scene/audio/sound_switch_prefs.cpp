/*
 * Keeps each switch as an integer in PlayerPrefs, where 1 means on and any other value off.
 */
#include "game/scene/audio/sound_switch_prefs.h"

#include "engine/device/player_prefs.h"

namespace quenzo {

void SoundSwitchPrefs::SetInt(const std::string& key, int value) {
  PlayerPrefs::SetInt(key, value);
}

bool SoundSwitchPrefs::IsOn(const std::string& key, bool whenAbsent) {
  return PlayerPrefs::GetInt(key, whenAbsent ? 1 : 0) == 1;
}

}  // namespace quenzo
