/*
 * Shows one of several variants of an effect at a given place and parks the whole object far away
 * when its time runs out. Show picks the variant from the kind, starts its sound and its fade or
 * flash, and sets the countdown that Update runs down. Update then hides the variants and clears
 * `held`, which makes the effect free for its pool again.
 */
#include "game/scene/effects/hit_effect.h"

#include <array>

#include "engine/audio/audio_source.h"
#include "engine/render/texture.h"
#include "game/scene/audio/sound_effects.h"
#include "game/scene/effects/material_fade.h"
#include "game/scene/effects/pooling.h"

namespace quenzo {
namespace {

constexpr int kTimedKind = 1;
constexpr int kFirstTintedKind = 2;
constexpr std::array<Color, 8> kTints = {Color(0, 0.5f, 1),  Color(1, 0, 0),     Color(1, 0, 1),     Color(0, 0.5f, 1),
                                         Color(1, 0.91f, 0), Color(0, 0.85f, 0), Color(1, 0.55f, 0), Color(1, 1, 1)};

}  // namespace

QUENZO_REGISTER(HitEffect);

void HitEffect::Describe(Schema<HitEffect>& schema) {
  schema.Field("lifetime", &HitEffect::lifetime)
      .Required("variants", &HitEffect::variants)
      .Field("tintedVisual", &HitEffect::tintedVisual)
      .Field("timedVisual", &HitEffect::timedVisual);
}

void HitEffect::Start() {
  // Show may have run before Start; the countdown is then no longer negative, and parking would
  // undo it.
  if (remainingTime < 0) transform()->set_position(kParkingPoint);
}

void HitEffect::Update() {
  if (!RunsOut(remainingTime)) return;
  transform()->set_position(kParkingPoint);
  HideVariants();
  held = false;
}

void HitEffect::Show(int kind, bool hold, const Ref<Texture>& texture, Vector3 position, Quaternion rotation) {
  held = hold;
  remainingTime = lifetime;
  transform()->set_position(position);
  transform()->set_rotation(rotation);
  // An effect that is reused early may still be showing another variant.
  HideVariants();

  // Kinds 2 to 9 map to tints 0 to 7; kind 4, for example, takes kTints[2].
  const bool isTinted = kind >= kFirstTintedKind && kind < kFirstTintedKind + std::ssize(kTints);
  // A template without the matching visual falls through to the plain variant.
  if (kind == kTimedKind && timedVisual) {
    PlayVariantSound(ShowVariant(kTimed));
    timedVisual->Trigger();
  } else if (isTinted && tintedVisual) {
    PlayVariantSound(ShowVariant(kTinted));
    tintedVisual->Flash(texture, kTints[kind - kFirstTintedKind]);
  } else {
    ShowVariant(kPlain);
  }
}

void HitEffect::PlayVariantSound(const Ref<GameObject>& variant) {
  SoundEffects::Play(variant->GetComponent<AudioSource>());
}

void HitEffect::HideVariants() {
  for (const Ref<GameObject>& variant : variants) {
    variant->SetActive(false);
  }
}

Ref<GameObject> HitEffect::ShowVariant(Variant variant) {
  // The enum value is the index, so the list must be in the order plain, timed, tinted.
  const Ref<GameObject> shown = At(variants, variant);
  shown->SetActive(true);
  return shown;
}

}  // namespace quenzo
