#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class Texture2D;

// A figure for menus, dressed in worn items and holding a weapon: the armoury's, and a player card's. Each Set...
// replaces what its slot showed; an empty id, or the slot's empty value, leaves the slot bare.
class CharacterPreview : public MonoBehaviour {
 public:
  static void Describe(Schema<CharacterPreview>& schema);

  void SetSlot2Item(const std::string& id);  // Hat.
  void SetCape(const std::string& id, Ref<Texture2D> texture = nullptr);
  void SetSlot3Item(const std::string& id);      // Boots.
  void SetSlot4Item(const std::string& id);      // Armour.
  void SetExtraSlotItem(const std::string& id);  // Mask.
  void SetWeapon(const std::string& tag);
  void SetPet(const std::string& petId);
  void ApplySkinTexture(Ref<Texture2D> texture);
  void PlayIdle();

  void ClearSlot2() { Clear(Slot::Hat); }
  void ClearCape() { Clear(Slot::Cape); }
  void ClearSlot3() { Clear(Slot::Boots); }
  void ClearSlot4() { Clear(Slot::Armour); }
  void ClearExtraSlot() { Clear(Slot::Mask); }

  // Dresses it as the local player is dressed. Only the local player: another player's card dresses from that
  // player's own appearance.
  void DressAsLocalPlayer();
  // The skin that the local player wears, or the default one.
  void ApplyLocalPlayerSkin();

  const std::string& get_Slot2Id() const { return slot2Id; }
  const std::string& get_CapeId() const { return capeId; }
  const std::string& get_Slot3Id() const { return slot3Id; }
  const std::string& get_Slot4Id() const { return slot4Id; }
  const std::string& get_ExtraSlotId() const { return extraSlotId; }
  const std::string& get_WeaponTag() const { return weaponTag; }
  const std::string& get_PetId() const { return petId; }
  Ref<Texture2D> get_SkinTexture() const { return skinTexture; }
  // The holders of the worn items whose detail follows the armoury's switch: cape, hat, armour, boots.
  std::vector<Ref<Transform>> get_WornSlotHolders() const;

 private:
  void Awake() override;

  enum class Slot { Hat, Cape, Boots, Armour, Mask, Weapon, Pet, Count };

  void FindAnchors();
  Ref<GameObject> Place(const std::string& path, const Ref<Transform>& anchor, Vector3 localPosition);
  void Clear(Slot slot);
  void Keep(Slot slot, const Ref<GameObject>& worn);
  bool IsWorn(const Ref<GameObject>& object) const;
  void ShowArms(bool shown);

  Ref<GameObject> body;  // The figure, with its arms.
  Ref<Transform> slot2Anchor;
  Ref<Transform> capeAnchor;
  Ref<Transform> slot3Anchor;
  Ref<Transform> slot4Anchor;
  Ref<Transform> extraSlotAnchor;
  Ref<Transform> weaponAnchor;
  Ref<Transform> companionSpot;
  Ref<Transform> defaultMountA;
  Ref<Transform> defaultMountB;

  std::string slot2Id;
  std::string capeId;
  std::string slot3Id;
  std::string slot4Id;
  std::string extraSlotId;
  std::string weaponTag;
  std::string petId;
  Ref<Texture2D> skinTexture;
  Ref<Texture2D> capeTexture;
  std::array<std::vector<Ref<GameObject>>, static_cast<int>(Slot::Count)> wornObjects;
};

}  // namespace quenzo
