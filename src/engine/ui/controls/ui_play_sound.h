// Plays a clip when its object is clicked, pressed or shown, or when told to.
#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class AudioClip;

QUENZO_ENUM(UISoundTrigger, OnClick, OnPress, OnRelease, OnEnable, OnDisable, Custom);

class UIPlaySound : public ScriptBehaviour {
 public:
  static void Describe(Schema<UIPlaySound>& schema);

  void Play();

  Ref<AudioClip> audioClip;
  UISoundTrigger trigger = UISoundTrigger::OnClick;
  float volume = 1;
  float pitch = 1;

 private:
  void OnEnable() override { PlayOn(UISoundTrigger::OnEnable); }
  void OnDisable() override { PlayOn(UISoundTrigger::OnDisable); }
  void OnClick() override;
  void OnPress(bool isDown) override;

  void PlayOn(UISoundTrigger happened);
};

}  // namespace quenzo
