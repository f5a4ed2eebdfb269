#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/net/network_player.h"
#include "engine/scene/scene.h"

namespace quenzo {

class AudioClip;
class ItemPrefab;
class PlayerController;
class WeaponAmmo;

// The item in the player's hand, beside the PlayerController: its model under the hands, taken from a slot of the
// loadout, the throwing slot or the carrying slot; the walk and idle clips it plays; what the player wears makes of
// it (the reload's speed, the shield while it is held); and what the copies are told of it, its model and its skin.
class HeldItem : public ScriptBehaviour {
 public:
  static void Describe(Schema<HeldItem>& schema);

  // Takes the item of that slot in hand, putting down the one held (`PlayerController::kThrowSlot` and `kCarryingSlot`
  // are slots too). The weapon change calls it once the hands are lowered.
  void Equip(int slot);
  // A weapon walked over or given: taken into the loadout and in hand, or counted as ammunition.
  void PickUp(Ref<GameObject> weaponObject);
  // What a slot holds; null for a slot that holds nothing. On the try-out range, the weapon being tried.
  std::shared_ptr<WeaponAmmo> AmmoOf(int slot) const;
  // The mount's weapon while mounted, else the item in hand.
  Ref<ItemPrefab> ActiveWeapon() const;
  void ShowOnHud();
  // The weapon camera looks along the middle for an item whose shots alternate between two muzzles.
  void PlaceWeaponCamera();
  void PlayMoveAnimation();
  void PlayIdleAnimation();
  // The part of the item that the peaceful scene shows in its place.
  void HideOverride(bool hidden);
  // How what the player wears speeds the reload and shields him while the item is in hand.
  void RefreshFactors(const std::string& capeId, const std::string& maskId, const std::string& hatId);
  // With what the player wears now.
  void RefreshFactors();
  // Tells a player who has just joined what is in this player's hand.
  void ShowTo(NetworkPlayer newcomer);
  // Saves the counts of weapons used, if the item in hand was counted.
  void SaveUseCounts();
  // A copy's model of that item with its companion, awake at the world's origin: one cloned ahead where one waits
  // (PlayPreparation::CloneWeaponsAhead), else a fresh clone, the same either way.
  static Ref<GameObject> CloneCopyModel(const Ref<ItemPrefab>& prefab);

  Ref<GameObject> model;  // Under the hands.
  Ref<ItemPrefab> item;   // On the model.
  // On a copy: the registry tag of the item its owner holds, as he told it.
  std::string shownTag;
  // The model's first muzzle, and the flash under it.
  Ref<GameObject> muzzleFlashHolder;
  Ref<Transform> muzzleFlashPoint;

  Ref<AudioClip> equipClip;
  Ref<AudioClip> ammoPickupClip;

 private:
  void EquipModel(Ref<GameObject> prefab, Ref<GameObject> instance, int slot);
  // Answers its rotation, from which the next model rises.
  Quaternion DiscardModel();
  void SetUpModel();
  // Also dresses it in its chosen skin, and counts its use.
  void AnnounceModel(const Ref<GameObject>& prefab);
  void SelectLoadoutSlot(int slot);
  void PlayAnimation(std::string_view clip);

  // From the owner, on the copies: the item's prefab name, the tag to show where that is unknown or retired here, and
  // its skin.
  void ShowOnCopy(std::string tag, std::string fallbackTag, std::string skinId);
  void ShowModelOnCopy(const Ref<ItemPrefab>& prefab);
  // On every device: that skin on the model, if the model is that one.
  void ApplySkin(std::string skinId, std::string modelName);

  Ref<PlayerController> player;
  // What the copies were last told of the item in hand.
  std::string toldModelName;
  std::string toldFallbackTag;
  std::string toldSkinId;
  bool useCounted = false;  // Its use has been counted, and is saved as the player leaves.
};

}  // namespace quenzo
