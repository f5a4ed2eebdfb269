#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class AudioClip;

// Chimes when a balance changes.
class ListChangeSound : public ScriptBehaviour {
 public:
  static void Describe(Schema<ListChangeSound>& schema);

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnListChanged(int currency, int changeKind);
  Routine PlayAfterDelay(bool gems, bool pickedUp, float seconds);

  float delay = 0.1f;
  // Without a clip for picked-up coins, both currencies use their clip for a grant.
  Ref<AudioClip> coinsPickedUp;
  Ref<AudioClip> coinsGranted;
  Ref<AudioClip> gemsPickedUp;
  Ref<AudioClip> gemsGranted;
};

}  // namespace quenzo
