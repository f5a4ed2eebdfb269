#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class AudioClip;
class AudioSource;

// Plays one of its sounds when an animation's event asks for it by number.
class ClipPlayer : public ScriptBehaviour {
 public:
  static void Describe(Schema<ClipPlayer>& schema);
  void PlayClip(int index);
  void PlayClipRandomPitch(int index);

 private:
  void Play(int index, float pitch);

  Ref<AudioSource> source;
  std::vector<Ref<AudioClip>> clips;
};

}  // namespace quenzo
