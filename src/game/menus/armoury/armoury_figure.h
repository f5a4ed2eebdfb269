#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class AnimationClip;
class LegacyAnimationPlayer;
class LobbyHub;
class Texture2D;
struct HubSelection;

// Dresses the armoury's figure (the screen's CharacterPreview): in the player's worn items, skin and pet, and then in
// the item chosen, tried on in its place. A weapon is held in the figure's hands in its chosen skin or in a weapon skin
// tried on; a gadget stands in the figure's place. The weapon and the pet show themselves off with their own clips,
// played on real time unless the game's clock runs them.
class ArmouryFigure : public ScriptBehaviour {
 public:
  static void Describe(Schema<ArmouryFigure>& schema);

  // The parts of a model that the figure does not show.
  static constexpr char kHiddenPartName[] = "Flash";

  // The figure in the player's worn items, skin and pet.
  void DressInWornItems();
  // The figure in its worn items and then in the selection.
  void ShowSelection(const HubSelection& selection);
  // With the gear detail switch off, a new item is drawn plainly.
  void ShowHat(const std::string& tag);
  void ShowCape(const std::string& tag);
  void ShowBoots(const std::string& tag);
  void ShowArmour(const std::string& tag);
  void ShowMask(const std::string& tag);
  void ShowSkin(const std::string& skinName);
  void ApplySkinTexture(Ref<Texture2D> texture);
  void ShowPet(const std::string& petId);
  // With a weapon skin's id, the weapon wears that skin; without one, the skin chosen for it. An empty tag leaves the
  // hands empty.
  void ShowWeapon(const std::string& tag, const std::string& skinId = "");
  void ShowWeaponSkin(const std::string& skinId);
  // Whether the figure holds a weapon as the player carries it: not empty-handed, and in no skin tried on.
  bool HoldsCarriedLook() const { return !shownWeaponTag.empty() && shownSkinId.empty(); }
  // A gadget's model by its resource name, standing in the figure's place.
  void ShowGadget(const std::string& resourceName);
  void RemoveStandaloneGadget();
  Ref<GameObject> get_StandaloneGadgetModel() const { return standaloneGadgetModel; }
  Ref<GameObject> get_HeldModel() const { return heldModel; }
  Ref<AnimationClip> get_HeldModelClip() const { return heldModelClip; }

  // The pet beside the figure shows itself off once, then idles again.
  void PlayPetClip();
  void StopPetClip();
  // The weapon in the figure's hands shows itself off with its own clip, when it has one.
  void PlayWeaponClip();
  // The weapon's clip and then the pet's, as when the armoury opens.
  void ReplayClips();
  // Whether the clips run on the game's clock rather than on the real one.
  static bool PlaysClipsDirectly();
  // Switches off every part of a model named kHiddenPartName.
  static void HideNamedParts(const Ref<GameObject>& object);

 private:
  Ref<LobbyHub> hub;
  std::string shownWeaponTag;
  std::string shownSkinId;                      // A weapon skin tried on the held weapon; empty for its own choice.
  Ref<GameObject> heldModel;                    // The weapon in the figure's hands.
  Ref<AnimationClip> heldModelClip;             // Its clip for showing off; none for a weapon without one.
  Ref<LegacyAnimationPlayer> weaponClipPlayer;  // Plays it on real time.
  Ref<GameObject> standaloneGadgetModel;        // Shown in the figure's place, which is hidden meanwhile.
  Ref<LegacyAnimationPlayer> petClipPlayer;     // Plays the pet's clips on real time, the game's clock may stand.
};

}  // namespace quenzo
