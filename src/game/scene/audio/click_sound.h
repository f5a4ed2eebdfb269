#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class AudioClip;

// The click that every button makes. It lives in the persistent root.
class ClickSound : public ScriptBehaviour {
 public:
  static void Describe(Schema<ClickSound>& schema);

  // Safe to call before there is an instance.
  static void Play();
  void PlayClick();

  static inline Ref<ClickSound> instance;

 private:
  void Awake() override;

  Ref<AudioClip> clip;
};

}  // namespace quenzo
