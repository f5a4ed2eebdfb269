/*
 * Answers what one selection, a tag with its category, is to the player by asking the store that
 * keeps that category. The methods hold no state, so an answer is as fresh as the stores at the
 * moment of the call. Each one tests the category step by step, and a category that no test names
 * falls through to the last line: false, an empty string or the item registry's own answer.
 * TagOnSale leans on IsOwned for both kinds of skin. Eggs are selected by serial number, so
 * EggKindOf turns that into a definition id before the registry is asked.
 */
#include "game/menus/armoury/armoury_item_state.h"

#include "engine/render/texture_2d.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/pets/definition_record.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/wear_item_resource.h"
#include "game/localization/localizer.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_painting.h"
#include "game/menus/armoury/worn_items.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"

namespace quenzo {
namespace {

// The definition of the player's egg with this serial number; empty when there is none.
std::string EggKindOf(const std::string& serial) {
  // The tag is compared as decimal text: the egg whose counter is 12 answers to "12" and not to
  // "012". Without an eggs manager no egg is found, which callers see as an egg that is not owned.
  if (const Ref<EggsManager> eggs = EggsManager::get_Instance()) {
    for (const auto& egg : eggs->GetEggs()) {
      if (std::to_string(egg->get_Counter()) == serial) return egg->get_Definition()->id;
    }
  }
  return "";
}

}  // namespace

bool ArmouryItemState::IsOwned(const HubSelection& selection) {
  const int category = selection.category;
  if (ArmouryCategories::IsWeaponCategory(category) || ArmouryCategories::IsChainCategory(category)) {
    // One owned step is enough for the whole chain, so a card counts as owned even when a later
    // step is still for sale.
    return !ChainOwnership::LastOwnedInChainOrSpecial(selection.tag).empty();
  }
  if (ArmouryCategories::IsUpgradeChainCategory(category)) return UpgradeCatalogue::IsOwned(selection.tag);
  if (category == ItemCategory::kPet) {
    const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
    return pets && pets->FindPetById(selection.tag);
  }
  if (category == ItemCategory::kItemSkin) return ItemSkinCatalogue::IsOwned(selection.tag);
  if (category == ItemCategory::kEgg) return !EggKindOf(selection.tag).empty();
  if (category == ItemCategory::kSkin) {
    // This tag stands for the painter's slot and not for a skin in the store, so it is answered by
    // the stored purchase before the store is asked.
    if (selection.tag == ItemRegistry::kDefaultSkinTag) return ArmouryPainting::IsNewSkinSlotBought();
    return SkinsStore::IsCustomSkin(selection.tag) || SkinsStore::IsSkinOwned(selection.tag);
  }
  return false;
}

bool ArmouryItemState::IsEquipped(const HubSelection& selection) {
  const int category = selection.category;
  if (ArmouryCategories::IsWeaponCategory(category)) {
    // The slot is compared with the step the player owns, not with the tag on the card. With "A"
    // on the card and "C" the last owned step, a slot holding "C" gives true and a slot holding
    // "A" gives false.
    const std::string owned = ChainOwnership::LastOwnedInChainOrSpecial(selection.tag);
    // The test for empty comes first because an empty slot would otherwise equal an item that is
    // not owned, "" against "".
    return !owned.empty() && WornItems::GetWeaponSlotTags().at(category) == owned;
  }
  if (ArmouryCategories::IsChainCategory(category)) {
    const std::string worn = WornItems::GetStoredChainSelection(category);
    return !worn.empty() && worn == ChainOwnership::LastOwnedInChainOrSpecial(selection.tag);
  }
  if (ArmouryCategories::IsUpgradeChainCategory(category)) {
    return UpgradeCatalogue::GetSlotTag(static_cast<GadgetCategory>(category)) == selection.tag;
  }
  if (category == ItemCategory::kPet) return DefinitionCollection::GetSavedSelection() == selection.tag;
  if (category == ItemCategory::kSkin) return SkinsStore::selectedSkinId == selection.tag;
  if (category == ItemCategory::kItemSkin) {
    const ItemSkin* skin = ItemSkinCatalogue::FindById(selection.tag);
    // The selection is kept per base item, so the skin has to be found first to learn which item
    // to ask about. An unknown id counts as not equipped.
    return skin && ItemSkinCatalogue::GetSelectedSkinId(skin->BaseItemName()) == selection.tag;
  }
  return false;
}

std::string ArmouryItemState::TagOnSale(const HubSelection& selection) {
  const int category = selection.category;
  if (ArmouryCategories::IsWeaponCategory(category) || ArmouryCategories::IsChainCategory(category)) {
    const std::string next = ChainOwnership::NextInChainOrGranted(selection.tag);
    if (next.empty()) return "";
    // A next step equal to the last owned one means that the chain is at its end. In a chain A, B,
    // C with B owned the next step C is on sale; with C owned and C given back as next, the answer
    // is empty.
    return next == ChainOwnership::LastOwnedInChainOrSpecial(selection.tag) ? "" : next;
  }
  if (ArmouryCategories::IsUpgradeChainCategory(category)) {
    const std::string next = UpgradeCatalogue::NextLevelTag(selection.tag);
    // When there is no next level, `next` is empty and the result is empty whichever way the
    // ownership test goes.
    return UpgradeCatalogue::IsOwned(next) ? "" : next;
  }
  if (category == ItemCategory::kItemSkin) {
    const ItemSkin* skin = ItemSkinCatalogue::FindById(selection.tag);
    // The order of the tests matters: the pointer is checked before IsPurchasable is given the
    // skin.
    return skin && ItemSkinCatalogue::IsPurchasable(skin) && !IsOwned(selection) ? selection.tag : "";
  }
  if (category == ItemCategory::kSkin) {
    return SkinsStore::IsPricedSkin(selection.tag) && !IsOwned(selection) ? selection.tag : "";
  }
  // Pets and eggs end here too, so they never have a tag on sale by this method; eggs and pet
  // stages are bought in other ways.
  return "";
}

Ref<Texture2D> ArmouryItemState::PictureOf(const HubSelection& selection) {
  if (selection.category == ItemCategory::kEgg) {
    const std::string kind = EggKindOf(selection.tag);
    // The registry knows kinds of egg, not serial numbers, so the kind is what gets loaded. An egg
    // that is gone has no picture.
    return kind.empty() ? nullptr : ItemRegistry::LoadPrefab(kind, ItemCategory::kEgg);
  }
  if (selection.category == ItemCategory::kSkin) {
    const auto found = SkinsStore::skinTextures.find(selection.tag);
    // A skin without a texture gives null, so the caller must be ready to show no picture.
    return found == SkinsStore::skinTextures.end() ? nullptr : found->second;
  }
  return ItemRegistry::LoadPrefab(selection.tag, selection.category);
}

std::string ArmouryItemState::DisplayNameOf(const HubSelection& selection) {
  if (selection.tag.empty()) return "";
  if (selection.category == ItemCategory::kEgg) {
    const std::string kind = EggKindOf(selection.tag);
    return kind.empty() ? "" : ItemRegistry::GetDisplayName(kind, ItemCategory::kEgg);
  }
  if (selection.category == ItemCategory::kItemSkin) {
    const ItemSkin* skin = ItemSkinCatalogue::FindById(selection.tag);
    return skin ? Localizer::Get(skin->label) : "";
  }
  if (selection.category == ItemCategory::kPet) {
    const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
    const PetRecord* pet = pets ? pets->FindPetById(selection.tag) : nullptr;
    // The name given to the pet wins. A pet with an empty name, or a tag that no pet answers to,
    // takes the localized name of its family's definition, and the result is empty when that is
    // missing as well.
    if (pet && !pet->name.empty()) return pet->name;
    const DefinitionRecord* kind =
        DefinitionCollection::GetBaseDefinition(DefinitionCollection::FamilyOfEntry(selection.tag));
    return kind ? Localizer::Get(kind->NameTerm) : "";
  }
  if (selection.category == ItemCategory::kSkin) {
    if (selection.tag == ItemRegistry::kDefaultSkinTag) return Localizer::Get(ArmouryPainting::kNewSkinTerm);
    const auto found = SkinsStore::skinNames.find(selection.tag);
    // These names are returned as stored and do not pass through the localizer.
    return found == SkinsStore::skinNames.end() ? "" : found->second;
  }
  // Worn items are named by their records.
  if (ArmouryCategories::IsChainCategory(selection.category) && !ItemRegistry::GetByTag(selection.tag)) {
    // Reached when the registry has no record of the tag. If the category's resource cannot be
    // loaded either, the registry's display name below is the last resort.
    if (const Ref<WearItemResource> record = ItemRegistry::LoadCategoryResource(selection.tag, selection.category))
      return Localizer::Get(record->nameTerm);
  }
  return ItemRegistry::GetDisplayName(selection.tag, selection.category);
}

}  // namespace quenzo
