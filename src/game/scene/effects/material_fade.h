#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class ParticleSystem;
class Renderer;
class Texture;

// Shows its renderer in full for a while when triggered, and then fades it away.
class MaterialFade : public ScriptBehaviour {
 public:
  static void Describe(Schema<MaterialFade>& schema);

  void Trigger() { timer = fadeTime + holdTime; }

 protected:
  Ref<Renderer> renderer;
  float holdTime = 0.5f;
  float fadeTime = 0.5f;

 private:
  void Update() override;

  float timer = -1;
};

// A fade that is given its texture and colour each time.
class MaterialFlash : public MaterialFade {
 public:
  static void Describe(Schema<MaterialFlash>& schema);

  MaterialFlash();

  void Flash(const Ref<Texture>& texture, Color colour);

 private:
  Ref<ParticleSystem> particles;
};

}  // namespace quenzo
