#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class Animation;
class Component;
class AnimationEventHub;
class AudioSource;
class PetFlash;

// The parts of a pet's object, a plain value in it, each looked up once when first asked for: the model child, its
// Animation and event hub, the flash, and the two audio sources of its voice and its attack.
class PetParts {
 public:
  explicit PetParts(Component& pet) : pet(pet) {}
  PetParts(const PetParts&) = delete;
  PetParts& operator=(const PetParts&) = delete;

  Ref<GameObject> Model();
  Ref<Animation> get_Animation();
  Ref<AnimationEventHub> AnimationEvents();
  Ref<PetFlash> Flash();
  Ref<AudioSource> VoiceAudioSource();
  Ref<AudioSource> AttackAudioSource();

 private:
  Component& pet;
  Ref<GameObject> model;
  Ref<Animation> animation;
  Ref<AnimationEventHub> animationEvents;
  Ref<PetFlash> flash;
  Ref<AudioSource> audioSource;
  Ref<AudioSource> attackAudioSource;
};

}  // namespace quenzo
