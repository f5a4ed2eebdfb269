/*
 * Dresses the armoury's preview figure in the item being looked at, without saving anything as
 * worn. ShowSelection first puts the stored look back and then lays the chosen item over it, so a
 * tried-on item vanishes when the choice moves on. Weapons go through ShowWeapon, which loads the
 * clip, sets the model and applies a skin, in that order; a gadget instead hides the body and
 * stands in its place until RemoveStandaloneGadget brings the body back. The weapon and the pet
 * each have their own clip player, added on first use, so stopping one leaves the other running.
 * The preview is fetched from the hub on each call and may be absent.
 */
#include "game/menus/armoury/armoury_figure.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/base/log.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/resources.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_model_data.h"
#include "game/items/weapons/weapon_names.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/wear_tags.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/display_switches.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/worn_items.h"
#include "game/progression/appearance/character_preview.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"
#include "game/scene/animation/legacy_animation_player.h"
#include "game/startup/training_state.h"

namespace quenzo {

QUENZO_REGISTER(ArmouryFigure);

void ArmouryFigure::Describe(Schema<ArmouryFigure>& schema) {
  schema.Required("hub", &ArmouryFigure::hub);
}

namespace {

// The clip of a pet or a held weapon that shows it off.
constexpr char kShowOffClip[] = "Attack";
constexpr char kPetIdleClip[] = "Idle";

}  // namespace

// What the figure wears: the stored item of each worn slot, the worn skin and the chosen pet.
void ArmouryFigure::DressInWornItems() {
  ShowHat(WornItems::GetStoredChainSelection(ItemCategory::kHat));
  ShowCape(WornItems::GetStoredChainSelection(ItemCategory::kCape));
  ShowArmour(WornItems::GetStoredChainSelection(ItemCategory::kArmour));
  ShowBoots(WornItems::GetStoredChainSelection(ItemCategory::kBoots));
  ShowMask(WornItems::GetStoredChainSelection(ItemCategory::kMask));
  // An empty id means that no skin has been picked, and the default one is used; ShowSkin would
  // refuse an empty name and leave the old texture on.
  const std::string& skin = SkinsStore::selectedSkinId;
  ShowSkin(skin.empty() ? std::string(SkinsStore::DefaultSkinId) : skin);
  // The pet comes last and its failure is caught here, so the clothes above are already on and the
  // caller can go on to show the chosen item.
  try {
    ShowPet(DefinitionCollection::GetSavedSelection());
  } catch (const std::exception& error) {
    Log::Error("The figure's pet could not be shown: {}", error.what());
  }
}

// With the gear detail switch off, a new item is drawn plainly.
void ArmouryFigure::ShowHat(const std::string& tag) {
  const Ref<CharacterPreview> preview = hub->get_Preview();
  if (preview) preview->SetHat(tag, !DisplaySwitches::get_DetailedGear());
}

// Only the painted cape wears the painting.
void ArmouryFigure::ShowCape(const std::string& tag) {
  const Ref<CharacterPreview> preview = hub->get_Preview();
  if (preview)
    preview->SetCape(tag, tag == WearTags::CustomCapeTag ? SkinsStore::customCapeTexture : nullptr,
                     !DisplaySwitches::get_DetailedGear());
}

void ArmouryFigure::ShowBoots(const std::string& tag) {
  const Ref<CharacterPreview> preview = hub->get_Preview();
  if (preview) preview->SetBoots(tag, !DisplaySwitches::get_DetailedGear());
}

void ArmouryFigure::ShowArmour(const std::string& tag) {
  const Ref<CharacterPreview> preview = hub->get_Preview();
  if (!preview) return;
  preview->SetArmour(tag, !DisplaySwitches::get_DetailedGear());
  // Has to follow SetArmour, because the switch is applied at the anchor of the armour just put
  // on.
  DisplaySwitches::ApplyDetailedFigures(preview->get_ArmourAnchor());
}

void ArmouryFigure::ShowMask(const std::string& tag) {
  const Ref<CharacterPreview> preview = hub->get_Preview();
  if (preview) preview->SetMask(tag, !DisplaySwitches::get_DetailedGear());
}

// A skin that the store does not know, as after a painted skin was deleted on another device, shows the default skin.
void ArmouryFigure::ShowSkin(const std::string& skinName) {
  if (skinName.empty()) {
    Log::Error("The figure was given no skin");
    return;
  }
  auto found = SkinsStore::skinTextures.find(skinName);
  if (found == SkinsStore::skinTextures.end()) {
    Log::Warning("No skin {}; the figure wears the default one", skinName);
    found = SkinsStore::skinTextures.find(SkinsStore::DefaultSkinId);
    // With even the default texture not loaded, the figure keeps the texture it has.
    if (found == SkinsStore::skinTextures.end()) return;
  }
  ApplySkinTexture(found->second);
}

void ArmouryFigure::ApplySkinTexture(Ref<Texture2D> texture) {
  const Ref<CharacterPreview> preview = hub->get_Preview();
  if (preview) preview->ApplySkinTexture(texture);
}

// May be called with no gadget standing: the body is switched on either way. The model is detached
// before it is destroyed, so it is no longer part of the figure, whenever the destruction takes
// effect.
void ArmouryFigure::RemoveStandaloneGadget() {
  const Ref<CharacterPreview> preview = hub->get_Preview();
  if (standaloneGadgetModel) {
    standaloneGadgetModel->transform()->SetParent(nullptr);
    Destroy(standaloneGadgetModel);
    standaloneGadgetModel = nullptr;
  }
  if (preview) preview->get_BodyObject()->SetActive(true);
}

void ArmouryFigure::ShowGadget(const std::string& resourceName) {
  const Ref<CharacterPreview> preview = hub->get_Preview();
  if (resourceName.empty() || !ItemManager::sharedManager || !preview) return;
  // The model is loaded before the old gadget is removed, so a missing model leaves the display as
  // it was.
  const Ref<GameObject> prefab = Resources::Load<GameObject>(UpgradeCatalogue::kModelFolder + resourceName);
  if (!prefab) {
    Log::Warning("No model of the gadget {}", resourceName);
    return;
  }
  const Ref<GameObject> gadget = Instantiate(prefab);
  RemoveStandaloneGadget();
  // The figure's hands carry weapons only, so even a gadget marked as held stands in its place.
  standaloneGadgetModel = gadget;
  // Must come after RemoveStandaloneGadget, which switches the body on; the other way round, body
  // and gadget would show together.
  preview->get_BodyObject()->SetActive(false);
  gadget->transform()->SetParent(preview->transform(), false);
  gadget->transform()->set_localScale(Vector3::one);
  gadget->transform()->set_localPosition(Vector3::zero);
  gadget->transform()->set_localRotation(Quaternion::identity);
  // The model arrives with the layers of its prefab; it takes the figure's layer, children
  // included, so that whatever draws or lights by layer treats it like the figure.
  gadget->SetLayerRecursively(preview->gameObject()->layer());
  CommonUtils::DisableLightProbesInHierarchy(gadget->transform());
}

void ArmouryFigure::ShowPet(const std::string& petId) {
  const Ref<CharacterPreview> preview = hub->get_Preview();
  if (preview) preview->SetPet(petId);
}

void ArmouryFigure::StopPetClip() {
  if (petClipPlayer) petClipPlayer->StopAllCoroutines();
}

void ArmouryFigure::PlayPetClip() {
  const Ref<CharacterPreview> preview = hub->get_Preview();
  const Ref<GameObject> pet = preview ? preview->get_PetObject() : nullptr;
  if (!pet) return;
  try {
    const Ref<Animation> animation = pet->GetComponentInChildren<Animation>();
    // The running clip is stopped before the checks, so it ends even when the new pet has no clip
    // of its own.
    StopPetClip();
    if (!animation || !animation->GetClip(kShowOffClip)) {
      Log::Error("The pet {} has no clip to show itself off", CommonUtils::GetCleanName(pet));
      return;
    }
    if (!petClipPlayer) petClipPlayer = gameObject()->AddComponent<LegacyAnimationPlayer>();
    if (!petClipPlayer->gameObject()->activeInHierarchy()) {
      Log::Error("The pet's clip has nothing to play it");
      return;
    }
    // The callback holds the animation itself and tests it first, because another pet may have
    // taken this one's place by the time it runs.
    petClipPlayer->Play(animation, kShowOffClip, false, [animation] {
      if (animation) animation->CrossFade(kPetIdleClip);
    });
  } catch (const std::exception& error) {
    Log::Error("The pet's clip could not be played: {}", error.what());
  }
}

// Chooses between the animation's own playback and the clip player. A match gives false whatever
// the training says; outside a match the answer is true until the training is finished.
bool ArmouryFigure::PlaysClipsDirectly() {
  // In a match the armoury may stand over a paused game, whose clock does not run.
  if (inventory::IsMultiplayer()) return false;
  return !TrainingState::get_IsTrainingFinished();
}

void ArmouryFigure::PlayWeaponClip() {
  const Ref<CharacterPreview> preview = hub->get_Preview();
  // Relies on ShowWeapon having set both the clip and the model. A weapon with no clip, or a model
  // without ItemModelData, is left still, and the figure's idle is not restarted either.
  if (!heldModelClip || !heldModel || !heldModel->GetComponent<ItemModelData>()) return;
  const Ref<Animation> animation = heldModel->GetComponentInChildren<Animation>();
  if (!animation) return;
  const auto ensureClip = [&] {
    // A clip that the model already has under this name is kept; the loaded one is added only
    // where there is none.
    if (!animation->GetClip(kShowOffClip)) animation->AddClip(heldModelClip, kShowOffClip);
  };
  if (PlaysClipsDirectly()) {
    ensureClip();
    animation->Play(kShowOffClip);
  } else {
    if (!weaponClipPlayer) weaponClipPlayer = gameObject()->AddComponent<LegacyAnimationPlayer>();
    weaponClipPlayer->StopAllCoroutines();
    ensureClip();
    if (weaponClipPlayer->gameObject()->activeInHierarchy()) {
      weaponClipPlayer->Play(animation, kShowOffClip, false, [animation] {
        if (animation) animation->Play(WeaponClips::kPose);
      });
    } else {
      Log::Warning("The weapon's clip has nothing to play it");
    }
  }
  // The figure starts its idle again with the weapon.
  if (preview) preview->PlayIdle(true);
}

void ArmouryFigure::ReplayClips() {
  PlayWeaponClip();
  PlayPetClip();
}

// Walks the whole tree below the object and does not stop at a match: the children of a hidden
// part are visited too.
void ArmouryFigure::HideNamedParts(const Ref<GameObject>& object) {
  if (!object) return;
  if (object->name() == kHiddenPartName) object->SetActive(false);
  for (int index = 0; index < object->transform()->childCount(); ++index)
    HideNamedParts(object->transform()->GetChild(index)->gameObject());
}

// The order matters: the stored look goes on first, the chosen item second. With hat A stored and
// hat B chosen, DressInWornItems puts on A and ShowHat replaces it with B; when boots are chosen
// next, the first step brings A back.
void ArmouryFigure::ShowSelection(const HubSelection& selection) {
  const Ref<CharacterPreview> preview = hub->get_Preview();
  if (!preview) return;
  DressInWornItems();
  const int category = selection.category;
  if (selection.tag.empty() && !ArmouryCategories::IsUpgradeChainCategory(category)) {
    // Nothing chosen: the figure shows the worn look with the carried weapon.
    RemoveStandaloneGadget();
    // The check spares a needless ShowWeapon, which would start the weapon's clip and the idle
    // from the beginning. Index 0 is the first weapon slot.
    if (!HoldsCarriedLook()) ShowWeapon(WornItems::GetWeaponSlotTags().at(0));
    return;
  }
  if (ArmouryCategories::IsUpgradeChainCategory(category)) {
    // The model is looked up without the level suffix, so the levels of a gadget share one model.
    // An empty tag leaves the display as it stands.
    if (!selection.tag.empty()) ShowGadget(UpgradeCatalogue::StripLevelSuffix(selection.tag));
    return;
  }
  RemoveStandaloneGadget();
  if (ArmouryCategories::IsWeaponCategory(category)) {
    ShowWeapon(selection.tag);
    return;
  }
  // Worn items are tried on; the weapon stays the one carried.
  if (!HoldsCarriedLook()) ShowWeapon(WornItems::GetWeaponSlotTags().at(0));
  switch (category) {
    case ItemCategory::kHat:
      ShowHat(selection.tag);
      break;
    case ItemCategory::kArmour:
      ShowArmour(selection.tag);
      break;
    case ItemCategory::kCape:
      ShowCape(selection.tag);
      break;
    case ItemCategory::kBoots:
      ShowBoots(selection.tag);
      break;
    case ItemCategory::kMask:
      ShowMask(selection.tag);
      break;
    case ItemCategory::kPet:
      // Stopped before the pet is swapped, so the player does not go on driving the old one;
      // PlayPetClip comes after ShowPet because it asks the preview for the pet now there.
      StopPetClip();
      ShowPet(selection.tag);
      PlayPetClip();
      break;
    case ItemCategory::kSkin:
      // The entry that paints a new skin keeps the skin worn.
      if (SkinsStore::skinTextures.contains(selection.tag)) ShowSkin(selection.tag);
      break;
    case ItemCategory::kItemSkin:
      // Replaces the carried weapon shown above when the skin is made for another one.
      ShowWeaponSkin(selection.tag);
      break;
    default:
      break;
  }
}

void ArmouryFigure::ShowWeapon(const std::string& tag, const std::string& skinId) {
  const Ref<CharacterPreview> preview = hub->get_Preview();
  RemoveStandaloneGadget();
  if (weaponClipPlayer) weaponClipPlayer->StopAllCoroutines();
  // Recorded before the preview is checked, so the tag and skin asked for are remembered even with
  // no figure to show them.
  shownWeaponTag = tag;
  shownSkinId = skinId;
  if (!preview) return;
  const ItemRecord* record = tag.empty() ? nullptr : ItemRegistry::GetByTag(tag);
  // The clip belongs to the weapon it was loaded with, and goes with it.
  if (!tag.empty()) {
    heldModelClip = nullptr;
    if (record && !record->PrefabName.empty()) {
      heldModelClip = Resources::Load<AnimationClip>(ItemResources::BuildResourcePath(record->PrefabName) +
                                                     WeaponNames::kPreviewClipSuffix);
    }
  }
  preview->SetWeapon(tag);
  // The instance is read only after SetWeapon, and stored even when null, so that PlayWeaponClip
  // does not act on the previous model.
  const Ref<GameObject> weapon = preview->get_WeaponInstance();
  heldModel = weapon;
  if (!weapon || !record) return;
  PlayWeaponClip();
  HideNamedParts(weapon);
  // With no skin id the weapon wears the skin selected for it, and none selected is no error. A
  // given id overrides that selection for display only, and an unknown one is logged, leaving the
  // model as SetWeapon made it.
  const ItemSkin* skin = skinId.empty() ? ItemSkinCatalogue::GetSelectedSkin(record->get_PrefabName())
                                        : ItemSkinCatalogue::FindById(skinId);
  if (!skinId.empty() && !skin) {
    Log::Error("There is no weapon skin {} to show", skinId);
    return;
  }
  if (skin) ItemSkin::ApplyTo(*skin, weapon);
}

// A weapon skin is shown on the first weapon it is made for, or else on the weapon carried.
void ArmouryFigure::ShowWeaponSkin(const std::string& skinId) {
  const ItemSkin* skin = ItemSkinCatalogue::FindById(skinId);
  // An unknown skin, one that names no items, or one whose weapon has no record ends in the
  // carried weapon. The id is not passed on then, so that weapon wears its own selected skin.
  const ItemRecord* weapon =
      skin && !skin->itemNames.empty() ? ItemRegistry::GetByPrefabName(skin->BaseItemName()) : nullptr;
  if (weapon) {
    ShowWeapon(weapon->Tag, skinId);
  } else {
    ShowWeapon(WornItems::GetWeaponSlotTags().at(0));
  }
}

}  // namespace quenzo
