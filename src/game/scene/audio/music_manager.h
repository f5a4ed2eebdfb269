#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Plays the music, and loads the sound options.
class MusicManager : public MonoBehaviour {
 public:
  static inline bool keepMusicOnNextLoad = false;
};

}  // namespace quenzo
