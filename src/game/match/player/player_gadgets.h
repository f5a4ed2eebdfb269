#pragma once

#include <functional>

#include "engine/scene/scene.h"
#include "game/match/player/player_conditions.h"

namespace quenzo {

class AudioClip;
struct CatalogueRecord;
class PlayerController;

// The local player's gadgets, beside his PlayerController: whether the gadget button may be shown and pressed, pressing
// and releasing it, and the powers that the gadgets call on the player (a heal, a stun wave, a shield, a fire sweep, a
// ground slam, and the burst that the thrown gadget arms or that backfires). Only a gadget in its slot decides when it
// is used; this is what it does to the player and those near him.
class PlayerGadgets : public ScriptBehaviour {
 public:
  static void Describe(Schema<PlayerGadgets>& schema);

  // Not in the last-standing mode, a designated scene or a weapon set without them, nor in the training before its
  // throwing lesson.
  static bool Usable();
  static bool CanShowControl();
  bool IsControlActive() const;
  void OnControlDown();
  void OnControlUp();
  // Lets each ready gadget end what it does when its owner dies.
  void StopActive(bool killedSelf);
  void ResetForMatchEnd();

  // False if neither the player nor his pet needed it.
  bool UseHealthPack(const CatalogueRecord& item);
  // Stuns every enemy player within the rules' stun wave radius.
  void AreaStun(const CatalogueRecord& item);
  void Shield(const CatalogueRecord& item);
  // Sets fire to every enemy in a long box ahead.
  void FireSweep(const CatalogueRecord& weapon);
  // Sets fire to every target within the rules' ground slam radius.
  void GroundSlam(const CatalogueRecord& weapon);
  // With `burstArmed` damages every target, else leaves the player with a point of health.
  void BurstOrBackfire(const CatalogueRecord& weapon);
  void PlayUseSound();

  bool burstArmed = false;          // Chosen when the burst gadget is thrown.
  std::function<void()> onPetLost;  // Set by the gadget that boosts the pet.

 private:
  void StrikeWithFire(Ref<GameObject> target, const CatalogueRecord& weapon, ShotDamageInfo burn);

  Ref<PlayerController> player;
  bool controlHeld = false;
  Ref<AudioClip> useClip;
  Ref<AudioClip> healClip;
  Ref<AudioClip> areaStunClip;
};

}  // namespace quenzo
