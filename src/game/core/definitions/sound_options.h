#pragma once

namespace quenzo {

// Whether the music and the sounds play. Both stay off until the music manager has loaded them from the preferences.
struct SoundOptions {
  static inline bool MusicEnabled = false;
  static inline bool SoundEnabled = false;
};

}  // namespace quenzo
