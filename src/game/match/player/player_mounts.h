#pragma once

#include <functional>
#include <vector>

#include "engine/net/network_player.h"
#include "engine/scene/scene.h"
#include "game/match/player/player_conditions.h"

namespace quenzo {

class Animation;
class AudioClip;
class AudioSource;
class CapsuleCollider;
struct CatalogueRecord;
class ItemPrefab;
class MountObject;
class PlayerController;

// What a player rides, beside his PlayerController: the two mounts that a gadget's effect brings (a machine that walks
// and a beast that flies), each with its own weapon and armour that is hurt before the player, and the peaceful
// scene's ride that a timed item brings. While mounted or riding, the mount stands for the player's figure; the owner
// sees its weapon through the weapon camera and the others see the whole mount, with the body's colliders reshaped to
// fit it.
class PlayerMounts : public ScriptBehaviour {
 public:
  static void Describe(Schema<PlayerMounts>& schema);

  // Without an item the mount keeps its armour and damage.
  void Enter(EffectId effectId, const CatalogueRecord* item);
  // Dismounts if `effectId` brought the mount now ridden.
  void LeaveEffect(EffectId effectId);
  void Exit();
  // True if that ended the mount.
  bool TakeDamage(float amount);
  // What stands for the player's body while he is mounted or riding.
  Ref<GameObject> Body() const;
  Ref<ItemPrefab> Weapon() const;

  // The peaceful scene's ride; on the owner it is told to the others.
  void EnterRide();
  void LeaveRide();
  // The start and end of the ride's timed item.
  void OnRideItemStarted();
  void OnRideItemEnded();

  bool mounted = false;
  float armour = 9;  // Of the mount or the ride.
  Ref<MountObject> current;
  std::function<void()> onMountEnded;  // Set by the gadget that brought the mount.

  bool riding = false;
  Ref<GameObject> ride;
  Ref<GameObject> vanishPuff;  // In which the ride vanishes.

 private:
  Ref<MountObject> MountOf(EffectId id) const;
  void ShowToOwner();
  void ShowToOthers();
  void ShapeColliders(float height, Vector3 bodyCentre, Vector3 headCentre);
  void StandUp();

  Ref<PlayerController> player;
  Ref<MountObject> groundMount;
  Ref<MountObject> flyingMount;
  Ref<CapsuleCollider> bodyCapsule;
  Ref<CapsuleCollider> headCollider;

  std::vector<float> rideArmourTable{9};
  Ref<GameObject> rideViewBlocker;  // The ride's part that would block the owner's view.
  Ref<Behaviour> rideOwnerPart;     // Switched on for the owner while he rides.
  Ref<Animation> rideAnimation;
  Ref<AudioSource> vanishSound;
  Ref<GameObject> leavePuff;  // The puff and sound kept at the start of the ride for its end.
  Ref<AudioSource> leaveSound;
  Ref<AudioClip> rideClip;
};

}  // namespace quenzo
