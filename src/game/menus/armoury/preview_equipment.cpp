/*
 * Dresses the armoury's preview figure and plays the clips of its weapon and pet. Worn items, skin
 * and pet are read from their stores and handed to the preview object; without one, the slot
 * methods do nothing. A gadget works differently: it is a separate model that takes the place of
 * the figure's body, so the body stays hidden until RemoveStandaloneGadget brings it back. Weapon
 * and pet have an animation host each, added to the hub's own object on first use. The toggle
 * handlers store a display choice, and two of them apply it to the figure straight away.
 */
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/base/log.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/resources.h"
#include "engine/ui/controls/ui_toggle.h"
#include "game/core/definitions/global_definitions.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/weapons/item_model_data.h"
#include "game/items/weapons/weapon_names.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/wear_tags.h"
#include "game/menus/armoury/display_switches.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/worn_items.h"
#include "game/progression/appearance/character_preview.h"
#include "game/progression/skins/skins_store.h"
#include "game/scene/animation/legacy_animation_player.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

// Pet and weapon share this clip name. A pet must bring the clip itself, while a weapon gets
// heldModelExtraAsset added under the name if it has none.
constexpr char kPetPreviewClip[] = "Attack";
constexpr char kPetIdleClip[] = "Idle";

}  // namespace

// What the figure wears: the stored item of each worn slot, the worn skin and the chosen pet.
void LobbyHub::RefreshPreviewEquipment() {
  // The preview's slot numbers do not follow the order of the calls: slot 2 takes the hat, slot 4
  // the armour, slot 3 the boots, and the mask goes to the extra slot.
  ShowPreviewSlot2Item(WornItems::GetStoredChainSelection(ItemCategory::kHat));
  ShowPreviewCape(WornItems::GetStoredChainSelection(ItemCategory::kCape));
  ShowPreviewSlot4Item(WornItems::GetStoredChainSelection(ItemCategory::kArmour));
  ShowPreviewSlot3Item(WornItems::GetStoredChainSelection(ItemCategory::kBoots));
  ShowPreviewExtraSlotItem(WornItems::GetStoredChainSelection(ItemCategory::kMask));
  // ShowPreviewSkinByName refuses an empty name, so a player with no selected skin gets the
  // default id here.
  const std::string& skin = SkinsStore::selectedSkinId;
  ShowPreviewSkinByName(skin.empty() ? std::string(SkinsStore::DefaultSkinId) : skin);
  // The pet comes last and in a try of its own, so an exception leaves the clothes and the skin
  // already shown.
  try {
    ShowPreviewPet(DefinitionCollection::GetSavedSelection());
  } catch (const std::exception& error) {
    Log::Error("The figure's pet could not be shown: {}", error.what());
  }
}

// With the gear detail switch off, a new item is drawn plainly.
void LobbyHub::ShowPreviewSlot2Item(const std::string& tag) {
  if (preview) preview->SetSlot2Item(tag, !DisplaySwitches::get_DetailedGear());
}

// Only the painted cape wears the painting.
void LobbyHub::ShowPreviewCape(const std::string& tag) {
  if (preview)
    preview->SetCape(tag, tag == WearTags::CustomCapeTag ? SkinsStore::customCapeTexture : nullptr,
                     !DisplaySwitches::get_DetailedGear());
}

void LobbyHub::ShowPreviewSlot3Item(const std::string& tag) {
  if (preview) preview->SetSlot3Item(tag, !DisplaySwitches::get_DetailedGear());
}

// The detailed figures switch is applied to the slot's anchor after the item is set, so that it
// reaches the new armour and not just the one before.
void LobbyHub::ShowPreviewSlot4Item(const std::string& tag) {
  if (!preview) return;
  preview->SetSlot4Item(tag, !DisplaySwitches::get_DetailedGear());
  DisplaySwitches::ApplyDetailedFigures(preview->get_Slot4Anchor());
}

void LobbyHub::ShowPreviewExtraSlotItem(const std::string& tag) {
  if (preview) preview->SetExtraSlotItem(tag, !DisplaySwitches::get_DetailedGear());
}

// A skin that the store does not know, as after a painted skin was deleted on another device, shows the default skin.
void LobbyHub::ShowPreviewSkinByName(const std::string& skinName) {
  if (skinName.empty()) {
    Log::Error("The figure was given no skin");
    return;
  }
  auto found = SkinsStore::skinTextures.find(skinName);
  if (found == SkinsStore::skinTextures.end()) {
    Log::Warning("No skin {}; the figure wears the default one", skinName);
    found = SkinsStore::skinTextures.find(SkinsStore::DefaultSkinId);
    // Without even the default texture the figure keeps the skin it has on.
    if (found == SkinsStore::skinTextures.end()) return;
  }
  ApplySkinTextureToPreview(found->second);
}

void LobbyHub::ApplySkinTextureToPreview(Ref<Texture2D> texture) {
  if (preview) preview->ApplySkinTexture(texture);
}

// Undoes ShowPreviewGadget. It may also be called when no gadget stands there, since the body is
// switched on either way.
void LobbyHub::RemoveStandaloneGadget() {
  if (standaloneGadgetModel) {
    // Detached first, so the figure's hierarchy no longer holds the model, whenever the
    // destruction takes effect.
    standaloneGadgetModel->transform()->SetParent(nullptr);
    Destroy(standaloneGadgetModel);
    standaloneGadgetModel = nullptr;
  }
  if (preview) preview->get_BodyObject()->SetActive(true);
}

// Shows a gadget in place of the figure's body. The checks all come before the first change, so a
// name without a model leaves the earlier gadget or the body on view.
void LobbyHub::ShowPreviewGadget(const std::string& resourceName) {
  if (resourceName.empty() || !ItemManager::sharedManager || !preview) return;
  const Ref<GameObject> prefab = Resources::Load<GameObject>(UpgradeCatalogue::kModelFolder + resourceName);
  if (!prefab) {
    Log::Warning("No model of the gadget {}", resourceName);
    return;
  }
  const Ref<GameObject> gadget = Instantiate(prefab);
  // This clears an earlier gadget but also switches the body on, so the body has to be hidden
  // after this call and not before it.
  RemoveStandaloneGadget();
  // The figure's hands carry weapons only, so even a gadget marked as held stands in its place.
  standaloneGadgetModel = gadget;
  preview->get_BodyObject()->SetActive(false);
  gadget->transform()->SetParent(preview->transform(), false);
  // Scale, position and rotation are reset under the new parent, so values saved on the prefab's
  // root have no effect on how the gadget stands.
  gadget->transform()->set_localScale(Vector3::one);
  gadget->transform()->set_localPosition(Vector3::zero);
  gadget->transform()->set_localRotation(Quaternion::identity);
  gadget->SetLayerRecursively(preview->gameObject()->layer());
  ApplyDefaultToHierarchy(gadget->transform());
}

void LobbyHub::ShowPreviewPet(const std::string& petId) {
  if (preview) preview->SetPet(petId);
}

void LobbyHub::StopBodyAnimation() {
  if (bodyAnimationHost) bodyAnimationHost->StopAllCoroutines();
}

// Plays the pet's clip and fades back to its idle when the player reports the end. Without a
// preview or a pet it does nothing; a missing clip or an inactive host is logged.
void LobbyHub::PlayBodyPreviewAnimation() {
  const Ref<GameObject> pet = preview ? preview->get_PetObject() : nullptr;
  if (!pet) return;
  try {
    const Ref<Animation> animation = pet->GetComponentInChildren<Animation>();
    // Stopped before the clip is checked, so the run of an earlier pet ends even if this one has
    // nothing to play.
    StopBodyAnimation();
    if (!animation || !animation->GetClip(kPetPreviewClip)) {
      Log::Error("The pet {} has no clip to show itself off", CommonUtils::GetCleanName(pet));
      return;
    }
    if (!bodyAnimationHost) bodyAnimationHost = gameObject()->AddComponent<LegacyAnimationPlayer>();
    if (!bodyAnimationHost->gameObject()->activeInHierarchy()) {
      Log::Error("The pet's clip has nothing to play it");
      return;
    }
    // The pet may be gone by the time the clip ends, so the callback tests the animation before
    // using it.
    bodyAnimationHost->Play(animation, kPetPreviewClip, false, [animation] {
      if (animation) animation->CrossFade(kPetIdleClip);
    });
  } catch (const std::exception& error) {
    Log::Error("The pet's clip could not be played: {}", error.what());
  }
}

// True only outside multiplayer and before the training is finished. PlayWeaponPreviewAnimation
// then starts the clip on the weapon itself, with no callback that returns it to its pose;
// otherwise the animation host runs it.
bool LobbyHub::PlaysPreviewAnimationDirectly() {
  // In a match the armoury may stand over a paused game, whose clock does not run.
  if (GlobalDefinitions::IsMultiplayer) return false;
  return !TrainingState::get_IsTrainingFinished();
}

// Needs an extra clip, a held model with ItemModelData and an Animation in it. If one is missing,
// the method returns early and the figure's idle is not restarted either.
void LobbyHub::PlayWeaponPreviewAnimation() {
  if (!heldModelExtraAsset || !heldModel || !heldModel->GetComponent<ItemModelData>()) return;
  const Ref<Animation> animation = heldModel->GetComponentInChildren<Animation>();
  if (!animation) return;
  const auto ensureClip = [&] {
    // A clip already stored under the name is kept, so replaying adds nothing a second time.
    if (!animation->GetClip(kPetPreviewClip)) animation->AddClip(heldModelExtraAsset, kPetPreviewClip);
  };
  if (PlaysPreviewAnimationDirectly()) {
    ensureClip();
    animation->Play(kPetPreviewClip);
  } else {
    if (!weaponAnimationHost) weaponAnimationHost = gameObject()->AddComponent<LegacyAnimationPlayer>();
    // Ends the earlier run first, so that its callback does not put the weapon back in its pose in
    // the middle of the new clip.
    weaponAnimationHost->StopAllCoroutines();
    ensureClip();
    if (weaponAnimationHost->gameObject()->activeInHierarchy()) {
      weaponAnimationHost->Play(animation, kPetPreviewClip, false, [animation] {
        if (animation) animation->Play(WeaponClips::kPose);
      });
    } else {
      Log::Warning("The weapon's clip has nothing to play it");
    }
  }
  // The figure starts its idle again with the weapon.
  if (preview) preview->PlayIdle(true);
}

void LobbyHub::ReplayPreviewAnimations() {
  PlayWeaponPreviewAnimation();
  PlayBodyPreviewAnimation();
}

// Switches off every object named kHiddenPartName in the tree, at any depth. The walk goes on
// below a hidden object, and a null object ends it.
void LobbyHub::HideNamedObjects(const Ref<GameObject>& object) {
  if (!object) return;
  if (object->name() == kHiddenPartName) object->SetActive(false);
  for (int index = 0; index < object->transform()->childCount(); ++index)
    HideNamedObjects(object->transform()->GetChild(index)->gameObject());
}

// ---- The display switches' toggles: the figure follows at once.

void LobbyHub::OnDetailedFigureToggle() {
  if (!detailedFigureToggle) return;
  DisplaySwitches::ChooseDetailedFigures(detailedFigureToggle->value());
  DisplaySwitches::ApplyDetailedFigures(get_PreviewRoot());
}

void LobbyHub::OnDetailedGearToggle() {
  if (!detailedGearToggle) return;
  const bool value = detailedGearToggle->value();
  // A toggle that reports the value already in force ends here, which spares the walk through all
  // the worn slots.
  if (value == DisplaySwitches::get_DetailedGear()) return;
  // Stored before the preview is checked, so the choice counts even when no figure is there to
  // show it.
  DisplaySwitches::set_DetailedGear(value);
  if (!preview) return;
  for (const Ref<Transform>& holder : preview->get_WornSlotHolders())
    DisplaySwitches::ApplyToHierarchy(holder, value);
}

// Reads the toggle from UIToggle::current and not from a field, so it belongs in a toggle's own
// handler; with no current toggle it does nothing.
void LobbyHub::OnSettingToggleHats() {
  if (UIToggle::current) DisplaySwitches::ChooseShowHats(UIToggle::current->value());
}

Ref<Transform> LobbyHub::get_PreviewRoot() const {
  return preview ? preview->transform() : nullptr;
}

}  // namespace quenzo
