#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class AudioClip;
class PlayerController;
class TimedHideObject;

// What the player's owner has every copy of him show, beside his PlayerController: the teleporter's sound, and the
// sparkle of a pickup or a purchase over him (ammunition, health, armour).
class PlayerCues : public ScriptBehaviour {
 public:
  static void Describe(Schema<PlayerCues>& schema);

  // The teleporter's sound, on every device.
  void PlayTeleportSoundEverywhere();
  // Shows one of `indicators` (ammunition, health, armour taken) on the copies.
  void ShowIndicatorOnCopies(int index);

  std::vector<Ref<TimedHideObject>> indicators;
  Ref<AudioClip> teleportClip;

 private:
  void PlayTeleportSound();
  void ShowIndicator(int index);

  Ref<PlayerController> player;
};

}  // namespace quenzo
