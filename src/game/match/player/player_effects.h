#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/match/player/player_conditions.h"

namespace quenzo {

class AudioClip;
class PlayerController;

// The effects that a gadget switches on a player, beside his PlayerController, and that every device shows: the
// reflecting shield, the two mounts, the cloak, flight, the damage aura and the pet's boost. Each is on or off; the
// parts that an effect brings (the mounts, the cloak, the jetpack) do the rest.
class PlayerEffects : public ScriptBehaviour {
 public:
  static void Describe(Schema<PlayerEffects>& schema);

  // On every device.
  void Switch(EffectId id, bool on, const std::string& itemKey = "");
  // On this device only; an unknown effect, or one already so, is ignored.
  void Apply(EffectId id, bool on, std::string itemKey);
  bool Has(EffectId id) const;
  // Tells the others again of every effect that is on.
  void Resend();

  std::vector<ActiveEffect> active;

 private:
  void TurnOn(EffectId id, const std::string& itemKey);
  void TurnOff(EffectId id);
  void ShowAura(bool on);

  Ref<PlayerController> player;
  Ref<GameObject> reflectShield;  // What the owner sees of the reflecting shield,
  Ref<GameObject> reflectMirror;  // and what the others see.
  Ref<GameObject> aura;
  Ref<AudioClip> reflectOnClip;
  Ref<AudioClip> reflectOffClip;
  Ref<AudioClip> auraClip;
  Ref<AudioClip> petBoostClip;
};

}  // namespace quenzo
