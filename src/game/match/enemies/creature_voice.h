#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class AudioClip;
class AudioSource;

// A creature's sounds on its audio source, a plain value in it: the single sounds, the walking or running loop, and
// the source paused while the game is.
class CreatureVoice {
 public:
  Ref<AudioSource> source;

  void PlayOneShot(const Ref<AudioClip>& clip);
  // Loops the clip, unless it loops already.
  void StartLoop(const Ref<AudioClip>& clip);
  // Stops the loop, if it is one of the two.
  void StopLoop(const Ref<AudioClip>& walkLoop, const Ref<AudioClip>& runLoop);
  // Each frame: the source is off while the time scale is 0, and plays again after.
  void FollowTimeScale();

 private:
  bool sourcePaused = false;  // The time scale was 0 last frame.
};

}  // namespace quenzo
