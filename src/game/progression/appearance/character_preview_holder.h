#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class CharacterPreview;
class Texture2D;

// Where a screen shows a player's look: it makes its own figure on first use, puts a weapon in its hands and a skin
// on it, and passes worn items on slot by slot.
class CharacterPreviewHolder : public ScriptBehaviour {
 public:
  static void Describe(Schema<CharacterPreviewHolder>& schema);

  static constexpr char kPreviewPrefab[] = "menus/social/profile_figure";

  Ref<CharacterPreview> get_Preview();
  Ref<Transform> get_PreviewTransform();
  Ref<Transform> get_ArmourAnchor();
  Ref<Transform> get_HatAnchor();
  Ref<Transform> get_WeaponAnchor();

  // The weapon of an item tag in the figure's hands, the skin on it and the weapon's chosen skin. With `substitute`, a
  // weapon that other players cannot see shows the one they would. With `keepHeldWeapon`, a weapon of that tag already
  // in the figure's hands stays there.
  void Build(const std::string& weaponTag, Ref<Texture2D> skinTexture, bool substitute, bool keepHeldWeapon = false);

  void SetHat(const std::string& id);
  void ClearHat();
  void SetCape(const std::string& id, Ref<Texture2D> texture);
  void ClearCape();
  void SetMask(const std::string& id);
  void ClearMask();
  void SetBoots(const std::string& id);
  void ClearBoots();
  void SetArmour(const std::string& id);
  void ClearArmour();
  void ShowPet(const std::string& id);
  void ClearPet();

  // Base64 of a PNG: the skin it holds, or null for an empty text.
  static Ref<Texture2D> DecodeSkinTexture(const std::string& base64Text);
  static void DisableLightProbes(const Ref<Transform>& transform);

  // The local player's look: a stored look that stands later in a chain stands in, and the chosen pet follows.
  bool showsLocalPlayer = false;

 private:
  void CreatePreview();
  std::string LocalUpgradeOf(const std::string& id, int category, const char* key) const;

  Ref<CharacterPreview> preview;
};

}  // namespace quenzo
