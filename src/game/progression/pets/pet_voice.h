#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class AudioClip;
class PetBehaviour;

// A pet's sounds, a plain value in it (`voice`): each clip on its voice or, for the attack's sound or where content
// puts every sound there, on its attack's source; its moving sound loops.
class PetVoice {
 public:
  explicit PetVoice(PetBehaviour& pet) : pet(pet) {}
  PetVoice(const PetVoice&) = delete;
  PetVoice& operator=(const PetVoice&) = delete;

  // Nothing while sound is off. Without a clip, the source stops looping; the clip already set plays on if it plays.
  void Play(const Ref<AudioClip>& clip);

 private:
  PetBehaviour& pet;
};

}  // namespace quenzo
