#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class AudioSource;
class UIPlayTween;

// Plays a sound together with a tween, as the announcer's icon does.
class SoundTweenTrigger : public ScriptBehaviour {
 public:
  static void Describe(Schema<SoundTweenTrigger>& schema);

  void Play();
  // Also restarts whatever its first child shows.
  void Replay();

 private:
  Ref<AudioSource> sound;
  Ref<UIPlayTween> tween;
};

}  // namespace quenzo
