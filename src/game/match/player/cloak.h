#pragma once

#include <vector>

#include "engine/net/network_player.h"
#include "engine/scene/scene.h"

namespace quenzo {

class AudioClip;
class Material;
class PlayerController;
class Renderer;

// The cloak that hides a player, beside his PlayerController. A charging weapon and a gadget or timed item each put it
// on, and it lasts while either holds it. The owner sees himself half clear; the others see a shimmer in his place, and
// neither his body, his mount's weapon nor his name (to his team mates the name stays). In the peaceful scene the
// same effect makes the player's head grow instead.
class Cloak : public ScriptBehaviour {
 public:
  static void Describe(Schema<Cloak>& schema);

  // On every device. `byCharge`: held by a charging weapon, else by a gadget or a timed item.
  void Set(bool on, bool byCharge);
  // On this device only.
  void Apply(bool on, bool byCharge);
  // The cloak gadget's effect, which is switched on every device, with its sound.
  void ApplyGadget(bool on);
  // What is held now, for one who has just joined.
  void ShowTo(NetworkPlayer newcomer);
  // On the owner: his body and mount half clear, and the item in hand drawn in clear copies of its materials.
  void TintForOwner(bool on);
  void TintMount();

  bool active = false;
  bool enlarged = false;    // In the peaceful scene.
  Ref<GameObject> shimmer;  // What the others see of a cloaked player.

 private:
  void SetEnlarged(bool on);

  Ref<PlayerController> player;
  bool heldByCharge = false;
  bool heldByGadget = false;
  Ref<GameObject> growingHead;
  Ref<GameObject> growingHeadCollider;
  Ref<Renderer> tintedWeapon;  // The item whose own materials are kept in `weaponMaterials`.
  std::vector<Ref<Material>> weaponMaterials;
  Ref<AudioClip> growClip;
  Ref<AudioClip> onClip;
  Ref<AudioClip> offClip;
};

}  // namespace quenzo
