/*
 * Fades a renderer's material by running a timer down and turning it into an alpha value; the
 * flash variant also sets a texture and a colour on each trigger.
 */
#include "game/scene/effects/material_fade.h"

#include "engine/render/effects/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace quenzo {
namespace {

// The ramp overshoots at both ends, so that the fade is sure to start solid and end invisible.
constexpr float kSolid = 1.25f;
constexpr float kGone = -0.25f;

}  // namespace

QUENZO_REGISTER(MaterialFade);

void MaterialFade::Describe(Schema<MaterialFade>& schema) {
  schema.Required("renderer", &MaterialFade::renderer)
      .Field("holdTime", &MaterialFade::holdTime)
      .Field("fadeTime", &MaterialFade::fadeTime);
}

QUENZO_REGISTER(MaterialFlash);

void MaterialFlash::Describe(Schema<MaterialFlash>& schema) {
  schema.Extends<MaterialFade>().Field("particles", &MaterialFlash::particles);
}

void MaterialFade::Update() {
  if (timer <= 0) return;
  timer -= Time::deltaTime();
  // During the hold the ratio is above 1 and alpha stays at 1. With a fadeTime of 1, alpha starts
  // to drop at about 0.83 s left, is 0.5 at 0.5 s and reaches 0 at about 0.17 s.
  renderer->material()->alpha = Mathf::Clamp01(Mathf::Lerp(kGone, kSolid, timer / fadeTime));
}

MaterialFlash::MaterialFlash() {
  holdTime = 0;
  fadeTime = 1;
}

void MaterialFlash::Flash(const Ref<Texture>& texture, Color colour) {
  // Resets the timer, so a flash that is still fading starts over.
  Trigger();
  renderer->material()->color = colour;
  renderer->material()->mainTexture = texture;
  if (particles) particles->startColor = colour;
}

}  // namespace quenzo
