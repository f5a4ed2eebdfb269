#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class MaterialFade;
class MaterialFlash;
class Texture;

// What is left for a few seconds where a player was struck down: plain, fading, or in the victim's skin and a colour.
class HitEffect : public ScriptBehaviour {
 public:
  static void Describe(Schema<HitEffect>& schema);

  // Kind 1 fades, 2 to 9 are tinted, and any other is the plain, silent one.
  void Show(int kind, bool hold, const Ref<Texture>& texture, Vector3 position, Quaternion rotation);
  static void PlayVariantSound(const Ref<GameObject>& variant);

  bool held = false;

 private:
  enum Variant { kPlain, kTimed, kTinted, kVariantCount };

  void Start() override;
  void Update() override;
  void HideVariants();
  Ref<GameObject> ShowVariant(Variant variant);

  float lifetime = 4.8f;
  // The low-end template has the plain variant only.
  std::vector<Ref<GameObject>> variants;
  Ref<MaterialFlash> tintedVisual;
  Ref<MaterialFade> timedVisual;
  float remainingTime = -1;
};

}  // namespace quenzo
