/*
 * Registers the information panel's controls under named fields and fills them for the armoury's
 * selection. FillItemInfo leads: it clears what an earlier item left behind, lets CompareTagOf
 * pick the item to weigh against, and hands both to ItemInfo::Fill, which writes the page for that
 * kind of item. The clearing has to come first, since a page switches on its own rows and does not
 * tidy up after every other kind. Category marks, name, description and the unequip, try and paint
 * buttons follow. All of this needs a live LobbyHub.
 */
#include "game/menus/armoury/item_info_view.h"

#include <fmt/format.h>

#include "engine/ui/controls/ui_button.h"
#include "engine/ui/layout/ui_table.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/catalogue_record.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/upgrade_chains.h"
#include "game/items/wear/item_category.h"
#include "game/localization/localizer.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_item_state.h"
#include "game/menus/armoury/armoury_painting.h"
#include "game/menus/armoury/item_info.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"

namespace quenzo {
namespace {

constexpr char kCategoryTermPrefix[] = "armoury.category.";

// What the selection is weighed against: for a weapon, the member of its chain that the player has, unless the one
// sold outright stands later; for a gadget, the level on offer.
std::string CompareTagOf(const HubSelection& selection) {
  if (selection.tag.empty()) return "";
  if (ArmouryCategories::IsWeaponCategory(selection.category)) {
    const std::string owned = ChainOwnership::LastOwnedInChainOrSpecial(selection.tag);
    const std::string resolved = ChainOwnership::ResolveChainMember(selection.tag);
    // With nothing owned, the weapon is weighed against the member that its chain resolves to, or
    // against itself when there is none.
    if (owned.empty()) return resolved.empty() ? selection.tag : resolved;
    const UpgradeChains::Chain* chain = UpgradeChains::FindUpgradeChain(selection.tag);
    if (!chain) return owned;
    const auto ownedAt = std::ranges::find(*chain, owned);
    const auto resolvedAt = std::ranges::find(*chain, resolved);
    // The later of the two wins. In a chain of A, B, C, owning A with C resolved gives C, while
    // owning C with A resolved keeps C. If the owned tag is not in the chain its position is the
    // end, nothing lies beyond that, and the owned tag is returned.
    return resolvedAt != chain->end() && resolvedAt > ownedAt ? resolved : owned;
  }
  if (ArmouryCategories::IsUpgradeChainCategory(selection.category))
    return UpgradeCatalogue::NextLevelTag(selection.tag);
  // The remaining kinds start without one; FillWearPage sets its own from what the player owns.
  return "";
}

}  // namespace

QUENZO_REGISTER(ItemInfoView);

void ItemInfoView::Describe(Schema<ItemInfoView>& schema) {
  // Pairs each member with a string key for the schema. A new control needs an entry here to be
  // known to it, and renaming a member does not change its key.
  schema.Field("buyButton", &ItemInfoView::buyButton)
      .Field("buyLaterNote", &ItemInfoView::buyLaterNote)
      .Field("nextStepButton", &ItemInfoView::nextStepButton)
      .Field("secondaryButton", &ItemInfoView::secondaryButton)
      .Field("upgradeButton", &ItemInfoView::upgradeButton)
      .Field("upgradeLabel", &ItemInfoView::upgradeLabel)
      .Field("lockPanel", &ItemInfoView::lockPanel)
      .Field("lockLabel", &ItemInfoView::lockLabel)
      .Field("lockPlace", &ItemInfoView::lockPlace)
      .Field("lockPlaceUnderBuy", &ItemInfoView::lockPlaceUnderBuy)
      .Field("offerButton", &ItemInfoView::offerButton)
      .Field("offerLabel", &ItemInfoView::offerLabel)
      .Field("equipButton", &ItemInfoView::equipButton)
      .Field("unequipButton", &ItemInfoView::unequipButton)
      .Field("tryButton", &ItemInfoView::tryButton)
      .Field("paintButton", &ItemInfoView::paintButton)
      .Field("equippedMark", &ItemInfoView::equippedMark)
      .Field("lockedMark", &ItemInfoView::lockedMark)
      .Field("countBadge", &ItemInfoView::countBadge)
      .Field("countLabel", &ItemInfoView::countLabel)
      .Field("timerLabel", &ItemInfoView::timerLabel)
      .Field("scrollAnchor", &ItemInfoView::scrollAnchor)
      .Field("featureMark", &ItemInfoView::featureMark)
      .Field("deleteSkinButton", &ItemInfoView::deleteSkinButton)
      .Field("recordBadge", &ItemInfoView::recordBadge)
      .Field("specialModeButton", &ItemInfoView::specialModeButton)
      .Field("chainMark", &ItemInfoView::chainMark)
      .Field("armourMark", &ItemInfoView::armourMark)
      .Field("chainCategoryMark", &ItemInfoView::chainCategoryMark)
      .Field("skinMark", &ItemInfoView::skinMark)
      .Field("priceView", &ItemInfoView::priceView)
      .Field("priceLabel", &ItemInfoView::priceLabel)
      .Field("currencyIcon", &ItemInfoView::currencyIcon)
      .Field("saleBadge", &ItemInfoView::saleBadge)
      .Field("saleLabel", &ItemInfoView::saleLabel)
      .Field("nameLabel", &ItemInfoView::nameLabel)
      .Field("descriptionLabel", &ItemInfoView::descriptionLabel)
      .Field("categoryLabel", &ItemInfoView::categoryLabel)
      .Field("statPanel", &ItemInfoView::statPanel)
      .Field("rangedStatLabels", &ItemInfoView::rangedStatLabels)
      .Field("rangedStatCaptions", &ItemInfoView::rangedStatCaptions)
      .Field("meleeStatLabels", &ItemInfoView::meleeStatLabels)
      .Field("meleeStatCaptions", &ItemInfoView::meleeStatCaptions)
      .Field("statRows", &ItemInfoView::statRows)
      .Field("statRowCaptions", &ItemInfoView::statRowCaptions)
      .Field("featureIcons", &ItemInfoView::featureIcons)
      .Field("featureLabels", &ItemInfoView::featureLabels)
      .Field("featureTable", &ItemInfoView::featureTable)
      .Field("gadgetNameLabel", &ItemInfoView::gadgetNameLabel)
      .Field("wearValueLabel", &ItemInfoView::wearValueLabel)
      .Field("wearCaptionLabel", &ItemInfoView::wearCaptionLabel)
      .Field("wearGroupLabel", &ItemInfoView::wearGroupLabel);
}

namespace {

// What a weapon skin is, and for which weapon: its panel has no numbers to show.
std::string ItemSkinDescription(const std::string& skinId) {
  // Falls back in steps: an unknown skin gives no text, a skin whose weapon has no record gives
  // its kind alone, and otherwise the kind is followed by the weapon's name.
  const ItemSkin* skin = ItemSkinCatalogue::FindById(skinId);
  if (!skin) return "";
  const std::string kind = Localizer::Get("armoury.info.itemSkin");
  const ItemRecord* weapon = ItemRegistry::GetByPrefabName(skin->BaseItemName());
  if (!weapon) return kind;
  // The name comes from the same DisplayNameOf that FillItemInfo uses for the panel's title, so a
  // weapon is called alike in both places.
  const std::string name = ArmouryItemState::DisplayNameOf({weapon->Tag, ItemRegistry::GetCategory(weapon->Tag)});
  // The translation is itself the format string, read at run time, and the weapon's name is the
  // one argument it gets.
  return kind + ": " + fmt::format(fmt::runtime(Localizer::Get("armoury.info.skinFor")), name);
}

}  // namespace

void ItemInfoView::HideKindRows() {
  for (const Ref<GameObject>& row : statRows)
    CommonUtils::SetActiveIfChanged(row, false);
  for (const Ref<GameObject>& icon : featureIcons)
    CommonUtils::SetActiveIfChanged(icon, false);
  // For these labels the parent object is switched off, which hides everything that shares the row
  // with the label. A label without a parent is left as it is.
  for (const auto* group : {&rangedStatLabels, &meleeStatLabels, &rangedStatCaptions, &meleeStatCaptions}) {
    for (const Ref<UILabel>& label : *group) {
      if (label && label->transform()->parent()) {
        CommonUtils::SetActiveIfChanged(label->transform()->parent()->gameObject(), false);
      }
    }
  }
  // The wear labels are switched off themselves, not through a parent, to match FillWearPage,
  // which shows these same two again when the item has a value.
  for (const Ref<UILabel>& label : {wearValueLabel, wearCaptionLabel}) {
    if (label) CommonUtils::SetActiveIfChanged(label->gameObject(), false);
  }
}

void ItemInfoView::ShowCategoryMarks(const HubSelection& selection) {
  // An empty selection turns all the marks off.
  const bool any = !selection.tag.empty();
  const int category = selection.category;
  CommonUtils::SetActiveIfChanged(armourMark, any && category == ItemCategory::kArmour);
  // Armour is excluded because it has a mark of its own; at most one of the two is lit.
  CommonUtils::SetActiveIfChanged(
      chainCategoryMark, any && ArmouryCategories::IsChainCategory(category) && category != ItemCategory::kArmour);
  CommonUtils::SetActiveIfChanged(skinMark,
                                  any && (category == ItemCategory::kItemSkin || category == ItemCategory::kSkin));
}

void ItemInfoView::FillItemInfo(const HubSelection& selection) {
  const Ref<LobbyHub> hub = LobbyHub::Instance;
  // Without a hub the panel keeps what it last showed.
  if (!hub) return;
  const bool any = !selection.tag.empty();
  HideKindRows();
  // HideKindRows does not touch this label. FillWearPage writes it again for wear, so clearing it
  // here keeps an old group text from staying beside another kind of item.
  if (wearGroupLabel) wearGroupLabel->set_text("");
  // Set before ItemInfo::Fill, because FillPetPage writes its own text into the same label and
  // must have the last word.
  if (categoryLabel)
    categoryLabel->set_text(
        any ? Localizer::Get(kCategoryTermPrefix + ArmouryCategories::CategoryName(selection.category)) : "");

  const std::string compareTag = CompareTagOf(selection);
  // The final argument marks this as the armoury's own panel, which changes, among others, when a
  // gadget can be bought and which level is compared with the slot.
  ItemInfo::Fill(*hub, selection.tag, compareTag, *this, true);
  ShowCategoryMarks(selection);

  // What the armoury's own panel adds: the name of what it sells, a description, taking gear off, trying a weapon and
  // painting a skin.
  const std::string onSale = any ? ArmouryItemState::TagOnSale(selection) : "";
  // An owned item is called by its own name, as its card and picture are; the next step's name would belong to an
  // item that the figure does not wear.
  const std::string shownTag = onSale.empty() || ArmouryItemState::IsOwned(selection) ? selection.tag : onSale;
  // For an item that is not owned, this is the name of what the buy button sells, which may be
  // another member of the chain than the selected one.
  if (nameLabel) nameLabel->set_text(any ? ArmouryItemState::DisplayNameOf({shownTag, selection.category}) : "");
  if (descriptionLabel) {
    std::string description;
    // A gadget is described by the level that its name refers to, through `shownTag`. Kinds that
    // match no branch here leave the description empty, which also clears the text of the item
    // before.
    if (ArmouryCategories::IsUpgradeChainCategory(selection.category)) {
      const auto found = UpgradeCatalogue::get_RecordByTag().find(shownTag);
      if (found != UpgradeCatalogue::get_RecordByTag().end() && found->second) {
        description = Localizer::Get(found->second->DescriptionTerm);
      }
    } else if (selection.category == ItemCategory::kPet && !ArmouryItemState::IsOwned(selection)) {
      description = Localizer::Get("armoury.fromEgg");
    } else if (selection.category == ItemCategory::kItemSkin) {
      description = ItemSkinDescription(selection.tag);
    } else if (selection.category == ItemCategory::kSkin && selection.tag == ItemRegistry::kDefaultSkinTag) {
      // The default skin's tag stands for the slot of a new skin, so its text depends on whether
      // that slot has been bought.
      description = Localizer::Get(ArmouryPainting::IsNewSkinSlotBought() ? ArmouryPainting::kNewSkinOwnedTerm
                                                                          : ArmouryPainting::kNewSkinOfferTerm);
    }
    descriptionLabel->set_text(description);
  }
  const bool owned = any && ArmouryItemState::IsOwned(selection);
  // Asked only of an owned item, so one that is not owned can never show the unequip button.
  const bool equipped = owned && ArmouryItemState::IsEquipped(selection);
  const bool wearable = ArmouryCategories::IsChainCategory(selection.category) ||
                        selection.category == ItemCategory::kPet || selection.category == ItemCategory::kItemSkin;
  if (unequipButton) CommonUtils::SetActiveIfChanged(unequipButton, equipped && wearable);
  if (tryButton) {
    // Trying needs an item record for the tag whose name is shown, which for an unowned weapon may
    // be the one on sale instead of the one selected.
    CommonUtils::SetActiveIfChanged(
        tryButton, any && ArmouryCategories::IsWeaponCategory(selection.category) && ItemRegistry::GetByTag(shownTag));
  }
  if (paintButton) CommonUtils::SetActiveIfChanged(paintButton, ArmouryPainting::CanPaint(selection));
}

}  // namespace quenzo
