/*
 * Draws one card of the armoury's lists and keeps it true while it is on screen. SetItem records
 * the item and derives three tags from it: resolvedTag, what is owned; nextLevelTag, what the card
 * would sell; and currentLevelTag, where its stars begin. Apply then picks the picture and the
 * parts for that kind of item and starts a loop that runs Refresh again and again. Events move the
 * equipped marker at once, and the marker's active state is itself read by the price, the badges,
 * the tick and the plate. Clear sets `cleared`, which stops most of these paths until SetItem is
 * called again.
 */
#include "game/menus/armoury/item_list_cell.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_trials.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/pets/definition_record.h"
#include "game/items/pets/pet_collection_data.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/upgrade_chains.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/items/wear/wear_tags.h"
#include "game/localization/localizer.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_item_state.h"
#include "game/menus/armoury/armoury_painting.h"
#include "game/menus/armoury/item_card_lock.h"
#include "game/menus/armoury/item_prices.h"
#include "game/menus/armoury/wear_lists.h"
#include "game/menus/armoury/worn_items.h"
#include "game/online/config/remote_config.h"
#include "game/progression/eggs/egg_screens.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/league/league_progress.h"
#include "game/progression/league/rank_progress.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// With the ten passes below, a change in what is owned is noticed within about 5 seconds, while
// prices, locks and times follow within half a second.
constexpr float kRefreshSeconds = 0.5f;
// Every tenth refresh looks again at what the player owns of the chain.
constexpr int kResolvePasses = 10;

// Every currency other than gems, even an unknown one, gets the coin.
std::string CurrencySprite(const std::string& currency) {
  return currency == GemsCurrency::GemsKey ? "gem" : "coin";
}

bool Contains(const std::vector<std::string>& tags, const std::string& tag) {
  return std::ranges::find(tags, tag) != tags.end();
}

// The icon of an empty place, by the kind of item that would stand there; empty for a kind without one.
std::string EmptySlotSprite(int category) {
  if (ArmouryCategories::IsWeaponCategory(category) || category == ItemCategory::kItemSkin ||
      category == ArmouryCategories::kWeaponsGroup)
    return "gun";
  if (category == ItemCategory::kHat || category == ItemCategory::kCape || category == ItemCategory::kBoots ||
      category == ItemCategory::kMask || category == ItemCategory::kLeagueHat ||
      category == ArmouryCategories::kWearGroup)
    return "helmet";
  if (category == ItemCategory::kSkin || category == ItemCategory::kSkinsTabSkin) return "person";
  if (ArmouryCategories::IsUpgradeChainCategory(category) || category == ArmouryCategories::kGadgetsGroup)
    return "gadget";
  if (category == ItemCategory::kEgg) return "egg";
  return "";
}

}  // namespace

QUENZO_REGISTER(ItemListCell);

void ItemListCell::Describe(Schema<ItemListCell>& schema) {
  // Parts such as plate, picture and lock are used without a null test. So are the entries of the
  // label lists and of levelPips: such a list may be empty but may not hold a gap.
  schema.Required("plate", &ItemListCell::plate)
      .Required("contentRoot", &ItemListCell::contentRoot)
      .Required("picture", &ItemListCell::picture)
      .Field("skinPreview", &ItemListCell::skinPreview)
      .Field("customCapeRenderer", &ItemListCell::customCapeRenderer)
      .Field("specialUnlockedMarker", &ItemListCell::specialUnlockedMarker)
      .Required("nameLabel", &ItemListCell::nameLabel)
      .Required("tierFrame", &ItemListCell::tierFrame)
      .Required("equippedMarker", &ItemListCell::equippedMarker)
      .Field("trialMarker", &ItemListCell::trialMarker)
      .Required("selection", &ItemListCell::selection)
      .Field("labelWidget", &ItemListCell::labelWidget)
      .Field("pictureWidget", &ItemListCell::pictureWidget)
      .Required("priceBlock", &ItemListCell::priceBlock)
      .Required("priceLabel", &ItemListCell::priceLabel)
      .Required("currencyIcon", &ItemListCell::currencyIcon)
      .Field("upgradeMarker", &ItemListCell::upgradeMarker)
      .Required("discountBadge", &ItemListCell::discountBadge)
      .Required("discountLabel", &ItemListCell::discountLabel)
      .Required("pipContainer", &ItemListCell::pipContainer)
      .Field("levelPips", &ItemListCell::levelPips)
      .Field("saleBadge", &ItemListCell::saleBadge)
      .Field("topBadge", &ItemListCell::topBadge)
      .Field("newItemBadge", &ItemListCell::newItemBadge)
      .Required("ownedIndicator", &ItemListCell::ownedIndicator)
      .Required("lock", &ItemListCell::lock)
      .Field("infoLabels", &ItemListCell::infoLabels)
      .Field("eggLabels", &ItemListCell::eggLabels)
      .Field("eggTimerLabels", &ItemListCell::eggTimerLabels)
      .Field("petLabels", &ItemListCell::petLabels);
}

// ---- Filling and emptying.

void ItemListCell::SetItem(const HubSelection& entry, bool grouped) {
  // Only records the item. Nothing is drawn until Apply runs, and after a Clear on a card that
  // stays enabled, no event is heard until Resubscribe.
  isGrouped = grouped;
  cleared = false;
  itemTag = entry.tag;
  category = entry.category;
  // Emptied first, because a kind without a chain does not fill them again, and a reused card
  // would keep the previous item's steps.
  resolvedTag.clear();
  currentLevelTag.clear();
  upgradeChain.clear();
  ComputeNextLevelTag();
  resolvedTag = ResolveTag();
  if (ArmouryCategories::IsWeaponCategory(category)) {
    if (const UpgradeChains::Chain* chain = UpgradeChains::FindUpgradeChain(itemTag)) {
      upgradeChain = *chain;
      // Kept apart from resolvedTag, which is empty while nothing is owned: the stars need a step
      // to begin from in either case.
      currentLevelTag = ChainOwnership::ResolveChainMember(itemTag);
    }
  } else if (ArmouryCategories::IsUpgradeChainCategory(category)) {
    if (const UpgradeCatalogue::Chain* chain = UpgradeCatalogue::GetChain(itemTag)) {
      upgradeChain = *chain;
      currentLevelTag = UpgradeCatalogue::CurrentLevelTag(itemTag);
    }
  }
  // The level list starts inside the chain.
  if (!upgradeChain.empty() && !Contains(upgradeChain, currentLevelTag)) currentLevelTag = upgradeChain.front();
  // Ownership has just been read, so the next look at it is a full ten passes away.
  refreshPasses = 0;
}

// An empty result means that nothing of the item's chain is owned. The kinds that reach the last
// line always give it, so for skins and weapon skins the other methods ask SkinsStore or
// ItemSkinCatalogue instead.
std::string ItemListCell::ResolveTag() const {
  if (ArmouryCategories::IsWeaponCategory(category) || ArmouryCategories::IsChainCategory(category))
    return ChainOwnership::LastOwnedInChainOrSpecial(itemTag);
  if (ArmouryCategories::IsUpgradeChainCategory(category)) return UpgradeCatalogue::HighestOwnedLevel(itemTag);
  if (category == ItemCategory::kPet) {
    const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
    return pets && pets->FindPetById(itemTag) ? itemTag : "";
  }
  return "";
}

// Finds the tag that the card would sell. CanShowPrice reads an empty result, or one equal to
// resolvedTag, as nothing left to sell. A kind without steps sells the item itself.
void ItemListCell::ComputeNextLevelTag() {
  try {
    if (ArmouryCategories::IsWeaponCategory(category)) {
      nextLevelTag = ChainOwnership::NextInChainOrGranted(itemTag);
    } else if (ArmouryCategories::IsChainCategory(category)) {
      nextLevelTag = ChainOwnership::NextInChain(itemTag);
    } else if (ArmouryCategories::IsUpgradeChainCategory(category)) {
      nextLevelTag = UpgradeCatalogue::NextLevelTag(itemTag);
    } else {
      nextLevelTag = itemTag;
    }
  } catch (const std::exception& error) {
    Log::Error("The next level of a card's item could not be found: {}", error.what());
  }
}

void ItemListCell::Apply() {
  if (cleared) return;
  CommonUtils::SetActiveIfChanged(contentRoot, true);
  // ShowEmptySlot may have lit this sign when the card held no item.
  if (const Ref<GameObject> mark = CommonUtils::FindChildByName(gameObject(), kEmptyMarkName, true))
    mark->SetActive(false);
  // A character skin is shown worn, on a small figure, unless it is the special skin still locked, whose picture
  // keeps it a surprise, or the editor's entry, which has no skin yet.
  const Ref<Texture2D> skin =
      skinPreview && category == ItemCategory::kSkin && !ItemCardLock::IsSpecialSkinLocked(itemTag)
          ? ArmouryItemState::PictureOf(get_Item())
          : nullptr;
  if (skinPreview) CommonUtils::SetActiveIfChanged(skinPreview, skin != nullptr);
  CommonUtils::SetActiveIfChanged(specialUnlockedMarker, category == ItemCategory::kSkin &&
                                                             itemTag == SkinsStore::SpecialSkinId &&
                                                             !ItemCardLock::IsSpecialSkinLocked(itemTag));
  const bool ownCape =
      customCapeRenderer && itemTag == WearTags::CustomCapeTag && ArmouryItemState::IsOwned(get_Item());
  if (customCapeRenderer) CommonUtils::SetActiveIfChanged(customCapeRenderer->gameObject(), ownCape);
  // The figure, the painted cape and the flat picture share one place, so the picture shows only
  // when neither of the others does.
  picture->gameObject()->SetActive(!skin && !ownCape);
  // The new skin's slot has no skin yet: its card shows the painter's brush.
  if (const Ref<GameObject> mark = CommonUtils::FindChildByName(gameObject(), kPaintMarkName, true))
    CommonUtils::SetActiveIfChanged(mark, category == ItemCategory::kSkin && itemTag == ItemRegistry::kDefaultSkinTag);
  if (skin) {
    ShowSkinOnPreview(skin);
  } else if (ownCape) {
    ShowOwnCape();
  } else {
    LoadPicture();
  }
  for (const Ref<UILabel>& label : eggLabels)
    label->gameObject()->SetActive(category == ItemCategory::kEgg);
  for (const Ref<UILabel>& label : petLabels)
    label->gameObject()->SetActive(category == ItemCategory::kPet && !resolvedTag.empty());
  // An egg says how long it still waits, or, hatched at once, no more than a locked card would.
  const Egg* egg = category == ItemCategory::kEgg ? FindEgg() : nullptr;
  if (category == ItemCategory::kEgg && !egg) Log::Error("The card's egg {} is not the player's", itemTag);
  // An egg that hatches at once uses infoLabels and any other egg uses eggTimerLabels, so one of
  // the two sets shows. An egg that was not found shows neither.
  const bool instant = egg && egg->get_HatchKind() == EggHatchKind::Instant;
  for (const Ref<UILabel>& label : eggTimerLabels)
    label->gameObject()->SetActive(egg && !instant);
  for (const Ref<UILabel>& label : infoLabels)
    label->gameObject()->SetActive(category == ItemCategory::kEgg ? instant : lock->IsLockLabelShown());

  // Weapons are coloured by their tier; every other card by the first.
  int tier = 0;
  if (ArmouryCategories::IsWeaponCategory(category)) {
    // A weapon whose component cannot be loaded keeps tier 0 and its colour.
    if (const Ref<ItemPrefab> weapon = ItemRegistry::LoadWeaponComponentOfTag(itemTag)) tier = weapon->requiredTier;
  }
  tierFrame->set_color(TierColour(tier));
  tierFrame->gameObject()->SetActive(true);
  SetEquipped(ArmouryItemState::IsEquipped(get_Item()));
  // RefreshPips has no branch for these kinds, so stars left by the card's previous item have to
  // be put out here.
  if (category == ItemCategory::kSkin || category == ItemCategory::kEgg || category == ItemCategory::kItemSkin ||
      category == ItemCategory::kPet) {
    pipContainer->SetActive(false);
  }
  Refresh();
  if (!itemTag.empty()) StartRefreshLoop();
  // The loop does not repeat this, so the trial marker is as fresh as the last Apply.
  RefreshNestedFlagMarker();
}

void ItemListCell::LoadPicture() {
  picture->set_mainTexture(ArmouryItemState::PictureOf(get_Item()));
}

void ItemListCell::ShowSkinOnPreview(const Ref<Texture2D>& texture) {
  // Point filtering keeps the skin's pixels sharp when enlarged. It is set on the texture itself,
  // so every other user of that texture gets it too.
  texture->filterMode = FilterMode::Point;
  for (const Ref<Renderer>& renderer : skinPreview->GetComponentsInChildren<Renderer>(true))
    renderer->material()->mainTexture = texture;
}

void ItemListCell::ShowOwnCape() {
  // A failure here is logged and goes no further, so that Apply can finish the rest of the card.
  try {
    const Ref<Texture2D> painting = SkinsStore::customCapeTexture;
    if (!painting) return;
    painting->filterMode = FilterMode::Point;
    customCapeRenderer->material()->mainTexture = painting;
  } catch (const std::exception& error) {
    Log::Error("The painted cape's card could not show the painting: {}", error.what());
  }
}

void ItemListCell::RefreshNestedFlagMarker() {
  if (!trialMarker) return;
  CommonUtils::SetActiveIfChanged(trialMarker, ArmouryCategories::IsWeaponCategory(category) &&
                                                   ItemManager::sharedManager && WeaponTrials::IsOnTrial(itemTag));
}

void ItemListCell::Clear() {
  isGrouped = false;
  // Set before anything else, because SetSelected below would otherwise reach RefreshPrice and
  // RefreshPips through OnToggleChanged and light up parts that were just hidden.
  cleared = true;
  // Ends the refresh loop; StartRefreshLoop begins a new one when the card is filled again.
  StopAllCoroutines();
  // Some of these parts are optional, hence the test of each.
  for (const Ref<GameObject>& part : {contentRoot, topBadge, newItemBadge, trialMarker, upgradeMarker, equippedMarker,
                                      pipContainer, priceBlock, saleBadge}) {
    if (part) part->SetActive(false);
  }
  lock->Hide();
  discountBadge->gameObject()->SetActive(false);
  picture->gameObject()->SetActive(false);
  if (const Ref<GameObject> mark = CommonUtils::FindChildByName(gameObject(), kPaintMarkName, true))
    mark->SetActive(false);
  if (skinPreview) CommonUtils::SetActiveIfChanged(skinPreview, false);
  if (customCapeRenderer) CommonUtils::SetActiveIfChanged(customCapeRenderer->gameObject(), false);
  CommonUtils::SetActiveIfChanged(specialUnlockedMarker, false);
  tierFrame->gameObject()->SetActive(false);
  ownedIndicator->set_alpha(0);
  SetSelected(false);
  for (const auto* labels : {&eggLabels, &petLabels, &eggTimerLabels, &infoLabels}) {
    for (const Ref<UILabel>& label : *labels)
      label->gameObject()->SetActive(false);
  }
  // Refresh sets both the sprite and the full alpha again, so an emptied card's faint plate does
  // not carry over to the next item.
  plate->set_spriteName("card_grey");
  plate->set_alpha(0.35f);
  nameLabel->set_text("");
  // Without this, an event such as a newly equipped weapon could light the marker on an empty
  // card.
  Unsubscribe();
}

void ItemListCell::ShowEmptySlot(int shownCategory) {
  // Meant to follow Clear: `cleared` is not set here, and on a card still holding an item the next
  // Apply would hide the sign again. A kind without a sign leaves the card as it was.
  category = shownCategory;
  const std::string sprite = EmptySlotSprite(shownCategory);
  if (sprite.empty()) return;
  // The picture of an empty place is the faint sign of its kind.
  picture->gameObject()->SetActive(false);
  if (const Ref<GameObject> mark = CommonUtils::FindChildByName(gameObject(), kEmptyMarkName, true)) {
    mark->SetActive(true);
    if (const Ref<UISprite> icon = mark->GetComponent<UISprite>()) icon->set_spriteName(sprite);
  }
}

// ---- Events.

void ItemListCell::OnEnable() {
  if (cleared) return;
  // Dropping the handlers first means that none is added twice, whether or not OnDisable or
  // Resubscribe ran before.
  Unsubscribe();
  Subscribe();
  Apply();
}

void ItemListCell::OnDisable() {
  Unsubscribe();
}

void ItemListCell::Resubscribe() {
  // For a card that is refilled while enabled: Clear took its handlers away, and OnEnable will not
  // run again to restore them.
  Unsubscribe();
  Subscribe();
}

void ItemListCell::Subscribe() {
  // Every event added here needs its RemoveAll in Unsubscribe, or the source would go on calling a
  // disabled card.
  ItemManager::weaponAddedToLoadout.Add(this, &ItemListCell::OnWeaponEquipped);
  WornItems::WornItemChanged.Add(this, &ItemListCell::OnWornItemChanged);
  WornItems::WornItemRemoved.Add(this, &ItemListCell::OnWornItemRemoved);
  SkinsStore::SelectionChanged.Add(this, &ItemListCell::OnSkinSelected);
  ItemSkinCatalogue::SelectionChanged.Add(this, &ItemListCell::OnWeaponSkinChanged);
  WornItems::PetSelected.Add(this, &ItemListCell::OnPetChanged);
  WornItems::PetDeselected.Add(this, &ItemListCell::OnPetChanged);
  WornItems::UpgradeSlotChanged.Add(this, &ItemListCell::OnUpgradeSlotChanged);
}

void ItemListCell::Unsubscribe() {
  ItemManager::weaponAddedToLoadout.RemoveAll(this);
  WornItems::WornItemChanged.RemoveAll(this);
  WornItems::WornItemRemoved.RemoveAll(this);
  SkinsStore::SelectionChanged.RemoveAll(this);
  ItemSkinCatalogue::SelectionChanged.RemoveAll(this);
  WornItems::PetSelected.RemoveAll(this);
  WornItems::PetDeselected.RemoveAll(this);
  WornItems::UpgradeSlotChanged.RemoveAll(this);
}

void ItemListCell::OnWeaponEquipped(Ref<ItemPrefab> weapon) {
  // weaponCategory counts from 1 and the card's category from 0, so a card of category 2 answers
  // to weaponCategory 3. Weapons of other categories leave this marker alone.
  if (!weapon || weapon->weaponCategory != category + 1) return;
  const ItemRecord* record = ItemRegistry::GetByTag(ChainOwnership::LastOwnedInChainOrSpecial(itemTag));
  // The comparison is with the last owned step, not with the card's own tag, since that step is
  // what gets equipped. Another weapon of the same category gives false and so takes the marker
  // away.
  SetEquipped(record && CommonUtils::GetCleanName(weapon->gameObject()) == record->PrefabName);
}

void ItemListCell::OnWornItemChanged(std::string tag, int, std::string previousTag) {
  if (!ArmouryCategories::IsChainCategory(category)) return;
  const std::string shown = resolvedTag.empty() ? itemTag : resolvedTag;
  // Off comes before on, because both can hold for one card. If a1 gives way to a2 on a card with
  // itemTag a1 and resolvedTag a2, the first test clears the marker and the second sets it again.
  if (previousTag == shown || previousTag == itemTag) SetEquipped(false);
  if (tag == shown || tag == itemTag) SetEquipped(true);
}

void ItemListCell::OnWornItemRemoved(int, std::string previousTag) {
  if (!ArmouryCategories::IsChainCategory(category)) return;
  // Either tag counts, as the item taken off may be the card's own or the step reached in its
  // chain.
  if (previousTag == itemTag || previousTag == resolvedTag) SetEquipped(false);
}

void ItemListCell::OnSkinSelected(const std::string& id, const std::string&) {
  if (category != ItemCategory::kSkin) return;
  // Each skin card hears the same event, so the new choice lights one marker and the former card
  // puts its own out.
  SetEquipped(id == itemTag);
}

// A weapon's chosen skin changed, from this screen or elsewhere: the card of each of its skins follows.
void ItemListCell::OnWeaponSkinChanged(const ItemRecord*, const std::string&) {
  if (category != ItemCategory::kItemSkin) return;
  try {
    SetEquipped(ArmouryItemState::IsEquipped(get_Item()));
  } catch (const std::exception& error) {
    Log::Error("A weapon skin card could not follow the chosen skin: {}", error.what());
    SetEquipped(false);
  }
}

void ItemListCell::OnPetChanged() {
  // Serves both selecting and deselecting by reading the saved selection afresh, so it needs no
  // arguments from the event.
  if (category == ItemCategory::kPet) SetEquipped(DefinitionCollection::GetSavedSelection() == itemTag);
}

void ItemListCell::OnUpgradeSlotChanged(std::string, std::string, int slotCategory) {
  if (!ArmouryCategories::IsUpgradeChainCategory(slotCategory) || slotCategory != category) return;
  // Reads the slot itself rather than the event's tags, so the marker follows what the slot holds
  // now.
  SetEquipped(UpgradeCatalogue::GetSlotTag(static_cast<GadgetCategory>(category)) == itemTag);
}

void ItemListCell::SetSelected(bool selected) {
  // The price and the stars depend on the selection, but redrawing them is worth it only when it
  // really changes.
  const bool changed = isSelected != selected;
  isSelected = selected;
  CommonUtils::SetActiveIfChanged(selection, selected);
  if (changed) OnToggleChanged();
}

void ItemListCell::OnToggleChanged() {
  if (cleared) return;
  RefreshPrice();
  RefreshPips();
}

void ItemListCell::OnClick() {
  if (cleared) return;
  // The tap does not select the card by itself: a listener of Selected has to call SetSelected, or
  // the next tap raises Selected again instead of TappedWhenSelected.
  if (isSelected) {
    TappedWhenSelected.Raise(this);
  } else {
    Selected.Raise(this);
  }
}

void ItemListCell::SetEquipped(bool on) {
  // The marker's active state is the only record of being equipped, so it is set before the badges
  // and the price read it. The plate's colour and the tick follow with the next Refresh.
  CommonUtils::SetActiveIfChanged(equippedMarker, on);
  RefreshBadges();
  if (!cleared) RefreshPrice();
}

bool ItemListCell::IsVisible() const {
  // Both widgets must be visible; a card that lacks either counts as not visible.
  return labelWidget && pictureWidget && labelWidget->isVisible() && pictureWidget->isVisible();
}

// ---- The refresh loop.

void ItemListCell::StartRefreshLoop() {
  // Apply can run many times for one card, and without this each run would leave another loop
  // going.
  StopAllCoroutines();
  StartCoroutine(RefreshLoop());
}

Routine ItemListCell::RefreshLoop() {
  while (true) {
    Refresh();
    co_await WaitForSecondsRealtime(kRefreshSeconds);
    // The counter goes up after each wait, so passes 10, 20 and so on go further and the others
    // only redraw.
    if (++refreshPasses % kResolvePasses != 0) continue;
    try {
      const std::string resolved = ResolveTag();
      // The next tag is worked out again only after a change. The loop then returns to Refresh
      // without waiting, so the new state is drawn at once. currentLevelTag stays as SetItem left
      // it, which keeps the stars' starting point.
      if (resolved != resolvedTag) {
        resolvedTag = resolved;
        ComputeNextLevelTag();
      }
    } catch (const std::exception& error) {
      Log::Error("A card's item could not be looked at again: {}", error.what());
    }
  }
}

void ItemListCell::Refresh() {
  if (cleared) return;
  try {
    // Comes before RefreshBadges, which gives no new-item badge to a card whose sale badge is on.
    RefreshSaleBadge();
  } catch (const std::exception& error) {
    Log::Error("A card's sale badge could not be shown: {}", error.what());
  }
  lock->Hide();
  // A card names what it would sell, or else what is reached.
  const std::string shown = CanShowPrice() ? nextLevelTag : (resolvedTag.empty() ? itemTag : resolvedTag);
  // A card of a1 whose player owns a2 is named after a3 while a3 is for sale, and after a2
  // otherwise.
  nameLabel->set_text(ArmouryItemState::DisplayNameOf({shown, category}));
  RefreshPrice();
  RefreshPips();
  RefreshBadges();
  RefreshEggAndPetLabels();
  lock->Refresh();
  const bool equipped = equippedMarker->activeSelf();
  plate->set_alpha(1);
  // Gold wins over green, and green over blue. The second test is needed for kinds whose
  // resolvedTag stays empty even when owned.
  plate->set_spriteName(equipped                                                        ? "card_gold"
                        : !resolvedTag.empty() || ArmouryItemState::IsOwned(get_Item()) ? "card_green"
                                                                                        : "card_blue");
}

void ItemListCell::RefreshSaleBadge() {
  if (!saleBadge) return;
  // The server's sale lists are the discounts that it sets on items.
  bool onSale = false;
  if (RemoteConfig::Instance && !itemTag.empty() && category != ItemCategory::kEgg) {
    bool roundToFive = false;
    onSale = ItemPrices::GetDiscountPercent(nextLevelTag.empty() ? itemTag : nextLevelTag, roundToFive) > 0;
  }
  // A player who already owns a step of the chain sees no sale badge, nor does a card that stands
  // in a group.
  CommonUtils::SetActiveIfChanged(saleBadge, onSale && resolvedTag.empty() && !isGrouped);
}

// ---- Price.

bool ItemListCell::CanShowPrice() const {
  // Refresh, RefreshPrice and RefreshOwnedIndicator all ask this, so the name, the price and the
  // tick agree on whether something is for sale. A lookup that throws counts as not for sale.
  try {
    if (ArmouryCategories::IsWeaponCategory(category)) {
      return ItemRegistry::IsInCatalogue(itemTag) && !nextLevelTag.empty() && nextLevelTag != resolvedTag;
    }
    if (ArmouryCategories::IsUpgradeChainCategory(category)) {
      // The step is also asked for directly, since resolvedTag is read only now and then and may
      // lag behind a purchase.
      return !nextLevelTag.empty() && nextLevelTag != resolvedTag && !UpgradeCatalogue::IsOwned(nextLevelTag);
    }
    if (ArmouryCategories::IsChainCategory(category)) {
      OrderedMap<int, ItemCategoryTable::Tags> groups = ItemCategoryTable::BuildLeagueHatGroups();
      // A league hat that is still locked has no price, whatever its next step would be.
      if (Contains(groups[ItemCategoryTable::kLockedHats], itemTag) &&
          !Contains(groups[ItemCategoryTable::kOwnedHats], itemTag)) {
        return false;
      }
      return !nextLevelTag.empty() && nextLevelTag != resolvedTag;
    }
    if (category == ItemCategory::kItemSkin) {
      const ItemSkin* skin = ItemSkinCatalogue::FindById(itemTag);
      // All three must hold: not owned yet, the rank reached, and the skin on sale at all.
      return skin && !ItemSkinCatalogue::IsOwned(itemTag) && ItemSkinCatalogue::IsRankReached(skin) &&
             ItemSkinCatalogue::IsPurchasable(skin);
    }
    // The new skin's slot is priced on its card until it is bought, as its panel is.
    if (category == ItemCategory::kSkin && itemTag == ItemRegistry::kDefaultSkinTag)
      return TrainingState::get_IsTrainingFinished() && !ArmouryPainting::IsNewSkinSlotBought();
    if (category == ItemCategory::kSkin) {
      return SkinsStore::IsPricedSkin(itemTag) && !SkinsStore::IsSkinOwned(itemTag) &&
             SkinsStore::MeetsRankRequirement(itemTag);
    }
  } catch (const std::exception& error) {
    Log::Error("Whether a card's item is for sale could not be told: {}", error.what());
  }
  // Reached by the kinds without a branch above and after a caught failure.
  return false;
}

void ItemListCell::RefreshPrice() {
  const bool show = CanShowPrice();
  std::optional<ItemPrice> price;
  if (show) {
    // Skins and weapon skins have no steps, so they are priced by their own tag; every other kind
    // is priced by the step it would sell next.
    const bool ownTag = category == ItemCategory::kSkin || category == ItemCategory::kItemSkin;
    // The slot's price is looked up as its purchase looks it up.
    const bool newSkinSlot = category == ItemCategory::kSkin && itemTag == ItemRegistry::kDefaultSkinTag;
    price = ItemPrices::TryGetItemPrice(ownTag ? itemTag : nextLevelTag, category, false, true, !newSkinSlot);
  }
  // A card may be for sale and still have no price to show, if the lookup finds none; the price
  // block then stays hidden.
  if (price) {
    priceLabel->set_text(std::to_string(price->get_Amount()));
    currencyIcon->set_spriteName(CurrencySprite(price->get_Currency()));
    if (upgradeMarker) {
      // The marker says that the price buys a further step of something owned, so it needs a
      // non-empty resolvedTag and does not apply to skins.
      CommonUtils::SetActiveIfChanged(upgradeMarker, category != ItemCategory::kSkin &&
                                                         category != ItemCategory::kItemSkin && !resolvedTag.empty());
    }
  } else if (upgradeMarker) {
    CommonUtils::SetActiveIfChanged(upgradeMarker, false);
  }
  // A worn card's mark stands where its price would: the mark of an upgrade says that there is one.
  CommonUtils::SetActiveIfChanged(priceBlock, price.has_value() && !equippedMarker->activeSelf());

  // No discount for what cannot be bought yet.
  const bool hidden = category == ItemCategory::kEgg ||
                      (category == ItemCategory::kSkin && !SkinsStore::MeetsRankRequirement(itemTag)) ||
                      (category == ItemCategory::kItemSkin && ItemCardLock::IsWeaponSkinLeagueLocked(itemTag));
  if (hidden) {
    CommonUtils::SetActiveIfChanged(discountBadge->gameObject(), false);
    return;
  }
  bool roundToFive = false;
  const int discount =
      ItemPrices::GetDiscountPercent(category == ItemCategory::kSkin ? itemTag : nextLevelTag, roundToFive);
  // The badge needs a price as well as a discount above zero. A discount of 20 reads "-20%".
  CommonUtils::SetActiveIfChanged(discountBadge->gameObject(), discount > 0 && price.has_value());
  discountLabel->set_text("-" + std::to_string(discount) + "%");
  RefreshDiscountAlpha();
}

void ItemListCell::RefreshDiscountAlpha() {
  // The badge stays active and is only made transparent, so just the selected card shows its
  // discount. SetSelected gets here through RefreshPrice.
  discountBadge->set_alpha(isSelected ? 1.f : 0.f);
}

// ---- Level pips.

std::string ItemListCell::PipSpriteName(bool owned) {
  return owned ? "star" : "star_empty";
}

std::vector<std::string> ItemListCell::PipLevels() const {
  // An item without a chain counts as one level. With a chain of a, b, c, d and currentLevelTag b,
  // the levels are b, c and d, so three stars are drawn.
  if (upgradeChain.empty()) return {itemTag};
  const auto from = std::ranges::find(upgradeChain, currentLevelTag);
  return {from == upgradeChain.end() ? upgradeChain.begin() : from, upgradeChain.end()};
}

void ItemListCell::RefreshPips() {
  // Done before any early return below, because the tick depends on the selection for every kind
  // of item.
  RefreshOwnedIndicator();
  const auto showPips = [this](int count, const std::function<bool(int)>& owned) {
    pipContainer->SetActive(true);
    // The prefab's stars are the upper limit: levels beyond them are not drawn. `owned` is called
    // only for levels below `count`, which keeps its lookups into the level list in range.
    for (size_t index = 0; index < levelPips.size(); ++index) {
      const int level = static_cast<int>(index);
      levelPips[index]->gameObject()->SetActive(level < count);
      if (level < count) levelPips[index]->set_spriteName(PipSpriteName(owned(level)));
    }
  };
  if (ArmouryCategories::IsWeaponCategory(category)) {
    const bool trial = WeaponTrials::IsOnTrial(itemTag);
    // An unowned weapon shows its stars only while selected, and a weapon on trial shows none even
    // then.
    if ((resolvedTag.empty() && !isSelected) || trial) {
      pipContainer->SetActive(false);
      return;
    }
    const std::vector<std::string> levels = PipLevels();
    showPips(static_cast<int>(levels.size()), [&](int level) {
      const std::string& tag = levels[level];
      const std::string key = ItemRegistry::GetStorageKeyOfTag(tag);
      // A step without a storage key has nothing to record a purchase in and counts as owned; any
      // other needs a stored value above zero.
      return key.empty() || Storage::GetInt(key) > 0;
    });
  } else if (ArmouryCategories::IsChainCategory(category)) {
    bool allOwned = false;
    int groupSize = 0;
    // Owned steps are counted, not looked up one by one: 2 owned of 3 gives two full stars and an
    // empty one.
    const int owned = WearLists::CountOwnedInChain(itemTag, allOwned, category, groupSize);
    // A single item that is not owned gets no stars even when selected, as there are no steps to
    // show.
    if (owned >= 1 || (groupSize > 1 && isSelected)) {
      showPips(groupSize, [owned](int level) { return level < owned; });
    } else {
      pipContainer->SetActive(false);
    }
  } else if (ArmouryCategories::IsUpgradeChainCategory(category)) {
    if (resolvedTag.empty() && !isSelected) {
      pipContainer->SetActive(false);
      return;
    }
    const std::vector<std::string> levels = PipLevels();
    showPips(static_cast<int>(levels.size()),
             [&](int level) { return UpgradeCatalogue::IsOwned(levels[static_cast<size_t>(level)]); });
  }
}

// ---- Badges.

void ItemListCell::RefreshBadges() {
  const bool eligible = ArmouryCategories::IsWeaponCategory(category) || ArmouryCategories::IsChainCategory(category) ||
                        ArmouryCategories::IsUpgradeChainCategory(category) || category == ItemCategory::kSkin;
  // For a skin resolvedTag says nothing about owning it, so SkinsStore is asked as well.
  const bool unowned = !equippedMarker->activeSelf() && resolvedTag.empty() &&
                       (category != ItemCategory::kSkin || !SkinsStore::IsSkinOwned(itemTag));
  const bool free =
      (!saleBadge || !saleBadge->activeSelf()) && unowned && category != ItemCategory::kEgg && RemoteConfig::Instance;
  // The server keeps one highlight list: its new items.
  const bool first = false;
  // `free` already includes the test for RemoteConfig::Instance, so the list is not reached
  // without it.
  const bool second = free && !first && Contains(RemoteConfig::Instance->get_NewItems(), itemTag);
  if (topBadge) CommonUtils::SetActiveIfChanged(topBadge, eligible && first);
  if (newItemBadge) CommonUtils::SetActiveIfChanged(newItemBadge, eligible && second);
}

void ItemListCell::RefreshOwnedIndicator() {
  // From here on each test can only lower the alpha to 0, so their order does not matter, and the
  // tick shows only if none of them applies.
  float alpha = isSelected ? 0.f : 1.f;
  if (category == ItemCategory::kEgg || (resolvedTag.empty() && CanShowPrice())) alpha = 0;
  if (category == ItemCategory::kSkin && !SkinsStore::IsSkinOwned(itemTag) && !SkinsStore::IsCustomSkin(itemTag))
    alpha = 0;
  if (category == ItemCategory::kItemSkin && !ItemSkinCatalogue::IsOwned(itemTag)) alpha = 0;
  // Nothing owned: no tick.
  if (resolvedTag.empty() && !ArmouryItemState::IsOwned(get_Item())) alpha = 0;
  // The worn mark stands where the tick would.
  if (equippedMarker->activeSelf()) alpha = 0;
  ownedIndicator->set_alpha(alpha);
}

// Gives null when there is no manager or no such egg. The pointer does not own the egg, so it is
// looked up again for each use and never stored.
const Egg* ItemListCell::FindEgg() const {
  const Ref<EggsManager> eggs = EggsManager::get_Instance();
  if (!eggs) return nullptr;
  for (const auto& egg : eggs->GetEggs()) {
    // An egg's card carries the egg's counter as text: counter 12 matches the tag "12".
    if (std::to_string(egg->get_Counter()) == itemTag) return egg.get();
  }
  return nullptr;
}

void ItemListCell::RefreshEggAndPetLabels() {
  if (category == ItemCategory::kEgg) {
    // Refreshed every second with the card, so the time counts down.
    if (const Egg* egg = FindEgg()) {
      const std::string status = EggScreens::TimeLeftText(egg);
      // Both sets get the text; Apply has already decided which of them is shown.
      for (const auto* labels : {&eggTimerLabels, &infoLabels}) {
        for (const Ref<UILabel>& label : *labels)
          label->set_text(status);
      }
    }
    return;
  }
  if (category != ItemCategory::kPet || resolvedTag.empty()) return;
  const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
  const PetRecord* pet = pets ? pets->FindPetById(resolvedTag) : nullptr;
  const DefinitionRecord* stage = pet ? pet->get_Definition() : nullptr;
  // With no pet, no record or no definition, the labels keep the text they had.
  if (!stage) return;
  for (const Ref<UILabel>& label : petLabels)
    label->set_text(Localizer::Get("armoury.card.petLevel") + " " + std::to_string(stage->Stage + 1));
}

Color ItemListCell::TierColour(int tier) {
  // The channels are fractions of 255, so 0.8902 is 227. Tiers 0 to 4 run from light grey through
  // green, blue and yellow to red; any other number, a negative one included, gets the purple of
  // the default.
  switch (tier) {
    case 0:
      return {0.8902f, 0.8902f, 0.8902f, 1};
    case 1:
      return {0.55294f, 1.0f, 0.01176f, 1};
    case 2:
      return {0.01176f, 0.80392f, 1.0f, 1};
    case 3:
      return {1.0f, 0.86667f, 0.01176f, 1};
    case 4:
      return {1.0f, 0.36471f, 0.36471f, 1};
    default:
      return {0.77647f, 0.00784f, 0.80392f, 1};
  }
}

}  // namespace quenzo
