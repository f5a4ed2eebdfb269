/*
 * Starts a weapon's clips and sounds and looks up how long a clip lasts. A missing animation or
 * clip gives a length of 0, and a missing host or source gives silence, so callers can pass on
 * what they have without testing it.
 */
#include "game/match/player/combat/weapon_actions.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "game/core/definitions/sound_options.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"

namespace quenzo {
namespace {

constexpr int kActionLayer = 1;

}  // namespace

float PlayAction(const Ref<Animation>& animation, std::string_view clip) {
  const Ref<AnimationState> state = animation ? animation->GetState(clip) : nullptr;
  if (!state) return 0;
  state->layer = kActionLayer;
  animation->Play(clip);
  return state->length();
}

float ClipLength(const Ref<Animation>& animation, std::string_view clip) {
  const Ref<AnimationState> state = animation ? animation->GetState(clip) : nullptr;
  return state ? state->length() : 0;
}

std::string ShotClip(const ItemPrefab& weapon, int barrel) {
  // For a weapon that alternates its muzzles, barrel 2 appends "2" to the shot clip's name; for
  // others the barrel is ignored.
  return WeaponClips::kShoot + (weapon.alternatesMuzzle ? std::to_string(barrel) : "");
}

void PlayWeaponSound(const Ref<ItemPrefab>& weapon, const Ref<AudioClip>& sound) {
  const Ref<GameObject> host = weapon->get_AnimationHost();
  const Ref<AudioSource> source = host ? host->GetComponent<AudioSource>() : nullptr;
  if (!source || !SoundOptions::SoundEnabled) return;
  // Cuts off the previous sound first, because a one-shot would otherwise mix with it.
  source->Stop();
  source->PlayOneShot(sound);
}

}  // namespace quenzo
