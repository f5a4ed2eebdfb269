#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class AudioClip;
class AudioSource;

// Plays a source only while the sound option is on. A missing source or clip is silent.
class SoundEffects {
 public:
  static void Play(const Ref<AudioSource>& source);
  static void PlayOneShot(const Ref<AudioSource>& source, const Ref<AudioClip>& clip);
};

}  // namespace quenzo
