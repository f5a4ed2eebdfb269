/*
 * Finds a pet's child objects and components on demand and keeps what it finds. The Animation and
 * the event hub are searched for under the model child, so both depend on Model(); the audio
 * sources sit on named children of their own, and the flash on the pet itself. A miss is not
 * remembered: the caller gets null and the next call searches again.
 */
#include "game/progression/pets/pet_parts.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "game/progression/pets/pet_behaviour.h"
#include "game/progression/pets/pet_effects.h"
#include "game/scene/animation/animation_event_hub.h"

namespace quenzo {

Ref<GameObject> PetParts::Model() {
  if (model) return model;
  const Ref<Transform> child = pet.transform()->Find(PetBehaviour::kModelChild);
  // Logged on each call that fails, including those made through get_Animation and
  // AnimationEvents.
  if (!child) {
    Log::Error("The pet {} has no model", pet.gameObject()->name());
    return nullptr;
  }
  model = child->gameObject();
  return model;
}

Ref<Animation> PetParts::get_Animation() {
  if (!animation) {
    if (const Ref<GameObject> shown = Model()) animation = shown->GetComponentInChildren<Animation>(true);
  }
  return animation;
}

Ref<AnimationEventHub> PetParts::AnimationEvents() {
  if (!animationEvents) {
    if (const Ref<GameObject> shown = Model()) animationEvents = shown->GetComponentInChildren<AnimationEventHub>(true);
  }
  return animationEvents;
}

Ref<PetFlash> PetParts::Flash() {
  if (!flash) flash = pet.GetComponent<PetFlash>();
  return flash;
}

Ref<AudioSource> PetParts::VoiceAudioSource() {
  if (!audioSource) {
    if (const Ref<Transform> child = pet.transform()->Find(PetBehaviour::kAudioChild))
      audioSource = child->GetComponent<AudioSource>();
  }
  return audioSource;
}

Ref<AudioSource> PetParts::AttackAudioSource() {
  if (!attackAudioSource) {
    if (const Ref<Transform> child = pet.transform()->Find(PetBehaviour::kAttackAudioChild))
      attackAudioSource = child->GetComponent<AudioSource>();
  }
  return attackAudioSource;
}

}  // namespace quenzo
