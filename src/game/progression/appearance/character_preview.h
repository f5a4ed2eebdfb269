#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class ItemModelData;
class Material;
class Texture2D;

// A figure for menus, dressed in worn items and holding a weapon: the armoury's, the menu stage's, a profile's. Each
// Set... stores its id, clears its slot and shows the item; an empty id, or the slot's empty value, leaves the slot
// bare. With `restyle` the new item is drawn plainly (the armoury's gear detail switch is off).
class CharacterPreview : public ScriptBehaviour {
 public:
  static void Describe(Schema<CharacterPreview>& schema);

  void SetHat(const std::string& id, bool restyle = false);  // Hat.
  void SetCape(const std::string& id, Ref<Texture2D> texture = nullptr, bool restyle = false);
  void SetBoots(const std::string& id, bool restyle = false);  // Boots.
  void SetMask(const std::string& id, bool restyle = false);   // Mask.
  // Armour: its shoulder pieces ride on the held weapon's arms, or on the figure's own when it holds none.
  void SetArmour(const std::string& id, bool restyle = false);
  void SetArmourForWeapon(const std::string& id, const Ref<GameObject>& weaponObject, bool restyle = false);
  void SetWeapon(const std::string& tag);
  // As SetWeapon, but a weapon of that tag already in hand stays there and only takes its pose again, in place of a
  // fresh model, for a figure that shows one player after another.
  void HoldWeapon(const std::string& tag);
  // An empty id shows the local player's chosen companion when the figure follows it, else none.
  void SetPet(const std::string& petId);
  void ShowPet(const std::string& petId) { SetPet(petId); }
  void ClearPet() { SetPet(""); }
  void RefreshPetFromSelection();
  // Paints the body and the held weapon's arms; worn items and the weapon itself keep their own looks. A null
  // texture keeps the one there is.
  void ApplySkinTexture(Ref<Texture2D> texture, Ref<ItemModelData> weaponParts = nullptr);
  // The idle pose. Unless `keepExtras`, the two extra objects hide; `alternate` picks the second idle clip; with
  // `applyBodyLook` the body takes its material and its colliders come on.
  void PlayIdle(bool keepExtras = false, bool alternate = false, bool applyBodyLook = false);
  void ShowAltObjects();

  void ClearHat();
  void ClearCape();
  void ClearBoots();
  void ClearArmour();
  void ClearMask();

  // Dresses it as the local player is dressed. Only the local player: another player's card dresses from that
  // player's own appearance.
  void DressAsLocalPlayer();
  // The skin that the local player wears, or the default one.
  void ApplyLocalPlayerSkin();

  const std::string& get_HatId() const { return hatId; }
  void set_HatId(const std::string& id) { hatId = id; }
  const std::string& get_CapeId() const { return capeId; }
  void set_CapeId(const std::string& id) { capeId = id; }
  Ref<Texture2D> get_CapeTexture() const { return capeTexture; }
  void set_CapeTexture(Ref<Texture2D> texture) { capeTexture = texture; }
  const std::string& get_BootsId() const { return bootsId; }
  void set_BootsId(const std::string& id) { bootsId = id; }
  const std::string& get_ArmourId() const { return armourId; }
  const std::string& get_MaskId() const { return maskId; }
  void set_MaskId(const std::string& id) { maskId = id; }
  const std::string& get_WeaponTag() const { return weaponTag; }
  const std::string& get_PetId() const { return petId; }
  Ref<GameObject> get_PetObject() const { return petObject; }
  void set_PetObject(Ref<GameObject> pet) { petObject = pet; }
  Ref<Texture2D> get_SkinTexture() const { return skinTexture; }
  Ref<GameObject> get_WeaponInstance() const { return weaponInstance; }
  Ref<Transform> get_HatAnchor() const { return hatAnchor; }
  Ref<Transform> get_ArmourAnchor() const { return armourAnchor; }
  Ref<Transform> get_WeaponAnchor() const { return weaponAnchor; }
  // The figure itself, which makes way for a gadget too large to hold.
  Ref<GameObject> get_BodyObject() const { return body; }
  // The holders of the worn items whose detail follows the armoury's switch: cape, hat, armour, boots.
  std::vector<Ref<Transform>> get_WornSlotHolders() const;

  // Whether it shows the local player, whose stored looks may stand in for an earlier step of a chain. Another
  // player's figure shows exactly what that player sent.
  bool showsLocalPlayer = false;
  // Items keep the light probes of their prefabs instead of the menus' plain light.
  bool keepItemLook = false;
  bool followSavedPet = true;

 private:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  void FindAnchors();
  Ref<GameObject> Place(const std::string& path, const Ref<Transform>& anchor, Vector3 localPosition, int layer);
  void Finish(const Ref<GameObject>& item, bool restyle);
  void AttachArmour(const std::string& id, const Ref<Transform>& leftMount, const Ref<Transform>& rightMount,
                    bool restyle);
  // The armour's shoulder pieces back into it, or onto new mounts.
  void ReturnShoulderPieces();
  void MountShoulderPieces(const Ref<Transform>& leftMount, const Ref<Transform>& rightMount);
  std::string LocalUpgradeOf(const std::string& id) const;
  void RemovePet();
  bool IsExcluded(const Ref<GameObject>& object, const std::vector<Ref<GameObject>>& exclusions) const;
  void ShowArms(bool shown);
  static void ClearChildren(const Ref<Transform>& anchor);

  Ref<GameObject> body;  // The figure, with its arms.
  Ref<Transform> armourAnchor;
  Ref<Transform> bootsAnchor;  // The boots are one model, standing on the figure's origin.
  Ref<Transform> capeAnchor;
  Ref<Transform> hatAnchor;
  Ref<Transform> maskAnchor;
  Ref<Transform> weaponAnchor;
  Ref<Transform> rightShoulderMount;
  Ref<Transform> leftShoulderMount;
  Ref<Transform> companionSpot;
  std::vector<Ref<GameObject>> idleHiddenObjects;  // Hidden by the idle pose unless it keeps them.
  Ref<GameObject> altObjectShown;
  Ref<GameObject> altObjectHidden;
  Ref<Material> bodyMaterial;

  Ref<GameObject> bootsObject;
  Ref<GameObject> weaponInstance;
  Ref<GameObject> petObject;
  std::string hatId;
  std::string capeId;
  std::string bootsId;
  std::string armourId;
  std::string maskId;
  std::string weaponTag;
  std::string petId;
  Ref<Texture2D> skinTexture;
  Ref<Texture2D> capeTexture;
};

}  // namespace quenzo
