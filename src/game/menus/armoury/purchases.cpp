/*
 * Sells the armoury's selection and the egg offer. ConfirmPurchase works out which tag and price
 * the selection stands for and hands them to CurrencyPayment with callbacks; a paid purchase
 * continues in CompletePurchase, which grants the item, reports it, moves the selection and
 * redraws the lists, in that order. BuyEggOffer takes the same payment route but grants through
 * the eggs manager. The callbacks may run after the hub is gone, so they hold a Ref to it and test
 * it before use.
 */
#include <algorithm>
#include <memory>

#include "engine/base/log.h"
#include "engine/scene/game_time.h"
#include "game/core/definitions/global_definitions.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/pets/definition_record.h"
#include "game/items/registry/item_id_table.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/upgrade_chains.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/items/wear/wear_tags.h"
#include "game/match/maps/game_modes.h"
#include "game/menus/armoury/armoury_cameras.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_figure.h"
#include "game/menus/armoury/armoury_item_state.h"
#include "game/menus/armoury/armoury_painting.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/currency_payment.h"
#include "game/menus/armoury/item_grants.h"
#include "game/menus/armoury/item_info_view.h"
#include "game/menus/armoury/item_prices.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/config/experiment_cohort.h"
#include "game/online/config/remote_config.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/rating/match_rating.h"
#include "game/progression/rating/performance_balancer.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/analytics/analytics_events.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// The purchase reports.
constexpr int kReportedShopCategory = ItemCategory::kLeagueHat;
constexpr char kPendingItemEvent[] = "Featured item bought";
constexpr char kPendingItemKey[] = "From";
constexpr char kPendingItemValue[] = "Menu badge";
constexpr char kPendingItemTagKey[] = "Item";
constexpr char kConfirmedItemKey[] = "Confirmed item";
constexpr char kConfirmedTagKey[] = "Tag";

// A bought weapon or armour comes with a boost from the balancing in use.
void TellBalancingOfPurchase(const std::string& tag) {
  if (ExperimentCohort::UseBalancer) {
    const ItemRecord* record = ItemRegistry::GetByTag(tag);
    PerformanceBalancer::get_Instance()->OnItemBought(record ? record->get_PrefabName() : tag);
  } else {
    MatchRating::OnItemBought();
  }
}

}  // namespace

void LobbyHub::OnBuyCustomCapeButton() {
  if (busy) {
    Log::Error("A purchase while the armoury is closing");
    return;
  }
  // The button sells the painted cape alone, so with anything else selected it does nothing.
  if (choice->get_Current().tag == WearTags::CustomCapeTag) ConfirmPurchase(false);
}

// Starts the purchase of the current selection. nextTier tells a purchase of the next step from a
// first one: it lets an owned item through and is passed to the price lookup. Nothing is granted
// here, only in the payment's callback.
void LobbyHub::ConfirmPurchase(bool nextTier) {
  if (busy) {
    Log::Error("A purchase while the armoury is closing");
    return;
  }
  const HubSelection selection = choice->get_Current();
  // Under the skin category this tag stands for a new skin slot, not for an item. The painting
  // sells the slot, and once it is bought there is nothing more to do here.
  if (selection.tag == ItemRegistry::kDefaultSkinTag && selection.category == ItemCategory::kSkin) {
    if (!ArmouryPainting::IsNewSkinSlotBought() && painting) painting->BuyNewSkinSlot();
    return;
  }
  // Buy sells what is not owned yet; the next step of an owned chain has a button and a price of its own.
  if (!nextTier && ArmouryItemState::IsOwned(selection)) {
    Log::Warning("\"{}\" is owned already and is not sold again", selection.tag);
    return;
  }
  // The first visit's armour is given, never sold: paying for it would not make it the player's.
  if (selection.tag == GlobalDefinitions::NoviceArmourTag()) {
    Log::Warning("\"{}\" is given on the first visit and is not sold", selection.tag);
    return;
  }
  // The selection names a chain by one of its items, while the purchase needs the item to be
  // granted. Weapons, worn chains and gadgets are moved on to their next step; in other
  // categories, such as pets, the selected tag itself is bought.
  std::string tag = selection.tag;
  std::string displayTag = tag;
  if (ArmouryCategories::IsWeaponCategory(selection.category)) {
    displayTag = ItemManager::NextInChainOrGranted(tag);
    tag = displayTag;
  } else if (ArmouryCategories::IsChainCategory(selection.category)) {
    tag = displayTag = ItemManager::NextInChainOrGranted(tag);
  } else if (ArmouryCategories::IsUpgradeChainCategory(selection.category)) {
    tag = displayTag = UpgradeCatalogue::NextLevelTag(selection.tag);
  }
  // An empty tag leaves nothing to grant, so the purchase stops before any payment is offered.
  if (displayTag.empty()) return;

  // A price that could not be worked out would be 0: nothing is sold then.
  const std::optional<ItemPrice> price =
      ItemPrices::TryGetItemPrice(selection.tag, selection.category, nextTier, true, false);
  if (!price) {
    Log::Warning("\"{}\" is not for sale: its price is unknown", selection.tag);
    return;
  }
  // What the payment's callbacks need of the purchase.
  struct PurchaseRequest {
    bool nextTier = false;
    std::string displayTag;
    std::string tag;
    ItemPrice price;
    Ref<LobbyHub> hub;
  };
  // Holds copies, because the tags and the price are locals of this method and the payment may
  // call back after it has returned.
  const auto request = std::make_shared<PurchaseRequest>(PurchaseRequest{nextTier, displayTag, tag, *price, this});
  const Ref<LobbyHub> hub = this;
  CurrencyPayment::PayWithCurrency(
      previewDragArea, *price,
      [request] {
        // The item is granted only from this callback, and only while the hub still exists.
        if (request->hub) request->hub->CompletePurchase(request->displayTag, request->tag, request->price);
      },
      [] {},
      [hub] {
        if (hub) hub->RestoreSelectionAfterShop();
      },
      // The shop lies under the armoury: the armoury steps aside, as for its shop button, and comes back with the
      // selection when the shop closes. The shop's cameras, if it has any, were switched off with the scene's.
      [hub] {
        ClickSound::Play();
        if (!hub) return;
        // Without a shop to open, the armoury stays where it is; stepping aside would leave
        // nothing in its place.
        if (!CurrencyShop::get_Instance()) return;
        hub->StepAsideForShop();
      },
      [hub] {
        if (!hub) return;
        // Reverses the step aside: the armoury is shown again first, then the scene's cameras are
        // switched off once more.
        hub->ShowCategoryObjectIfHidden();
        hub->get_Cameras()->SwitchSceneCameras(false);
      });
}

void LobbyHub::CompletePurchase(const std::string& tag, const std::string& requestedTag, const ItemPrice& price) {
  // The category is taken from the choice as it stands now, so the selection must still be in the
  // category that was paid for.
  const int category = choice->get_Current().category;
  // Only armour and weapons count for the balancing; hats, capes, pets and the rest are granted
  // without it.
  if (category == ItemCategory::kArmour || ArmouryCategories::IsWeaponCategory(category)) {
    ItemGrants::RaiseItemAcquired();
    TellBalancingOfPurchase(tag);
  }
  const Ref<LobbyHub> hub = this;
  // Each callback holds the hub by Ref and checks it, so a grant that reports back late does not
  // touch a closed armoury.
  auto onGranted = [hub, category](const std::string& granted) {
    if (!hub) return;
    if (ArmouryCategories::IsWeaponCategory(category) || ArmouryCategories::IsChainCategory(category))
      hub->NotifyItemPurchased(granted);
    if (hub->purchaseNotice) hub->purchaseNotice->SetActive(true);
    // Real time, so the notice's age can be measured even while the game's clock stands still.
    hub->purchaseNoticeTime = Time::realtimeSinceStartup();
  };
  auto onChainGranted = [hub](const std::string& granted) {
    if (hub) hub->EquipForSelection(granted);
  };
  auto onSkin = [hub](const std::string& skin) {
    if (hub) hub->EquipSkin(skin);
  };
  // The equip goes with the chain grant, and the notice with the grant of any category.
  ItemGrants::GrantItemCore(category, tag, requestedTag, onChainGranted, onGranted, onSkin, false, 1, 0, false);
  Log::Info("Bought \"{}\" for {} {}", tag, price.get_Amount(), price.get_Currency());
  // Has to come after the grant, for it reads what the player owns now, and before the selection
  // moves, for it starts from the tag that was selected for the purchase.
  ReportPurchase(category, tag, requestedTag, price);

  // The selection moves to what is owned after the grant. If step one of a weapon chain was
  // selected and step two was bought, step two is selected now.
  std::string shown;
  if (ArmouryCategories::IsUpgradeChainCategory(category)) {
    shown = UpgradeCatalogue::HighestOwnedLevel(choice->get_Current().tag);
  } else if (category == ItemCategory::kPet) {
    const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
    shown = pets && pets->FindPetById(choice->get_Current().tag)
                ? pets->FindPetById(choice->get_Current().tag)->get_Id()
                : choice->get_Current().tag;
  } else {
    shown = ItemManager::LastOwnedInChainOrSpecial(choice->get_Current().tag);
  }
  // With no owned item found, the selection stays on the tag it had.
  if (!shown.empty()) choice->set_Current({shown, category});
  RefreshCategoryCells();
  // Has to come before ListCategory, so that the bought item is already kept when the page is
  // listed again.
  if (ArmouryCategories::IsGroupedCategory(choice->get_Category())) choice->KeepBoughtInGroup(choice->get_Current());
  ListCategory(choice->get_Current());
  RefreshBalancesAndBadges();
}

// The purchase goes to analytics by what the player now owns of the selection's chain.
void LobbyHub::ReportPurchase(int category, const std::string& tag, const std::string& requestedTag,
                              const ItemPrice& price) {
  const std::string& reportedTag = tag;
  // The item is paid for and granted by now, so a failed report is only logged and
  // CompletePurchase goes on to update the armoury.
  try {
    const std::string selected = choice->get_Current().tag;
    std::string owned = ArmouryCategories::IsUpgradeChainCategory(category)
                            ? UpgradeCatalogue::HighestOwnedLevel(selected)
                            : ItemManager::LastOwnedInChainOrSpecial(selected);
    // Falls back to the selected tag, so that the report still names an item when nothing owned is
    // found in the chain.
    if (owned.empty()) owned = selected;
    const std::string text = ItemRegistry::GetItemText(owned, reportedTag, category, owned);
    // Other categories leave this null, and the report then says that the item is not allowed in
    // the mode.
    const Ref<ItemPrefab> weapon = ArmouryCategories::IsWeaponCategory(category)
                                       ? ItemRegistry::LoadWeaponComponentOfTag(owned)
                                       : Ref<ItemPrefab>();
    const bool allowed = weapon && weapon->IsAllowedInMode(GameMode::kLastStanding);
    // On the league hat page the report names that page, whatever the item's own category;
    // elsewhere the item's category is used.
    const int reportedCategory = choice->get_Category() == kReportedShopCategory ? kReportedShopCategory : category;
    std::string name = AnalyticsFacade::LookupName(reportedCategory);
    // A category without a name is reported by its number as text.
    if (name.empty()) name = std::to_string(reportedCategory);
    AnalyticsEvents::LogItemAction(text, name, allowed);
    AnalyticsFacade::LogDetailedEvent(text, AnalyticsEvents::NormalizeCategoryText(name), 1, price.get_Amount(),
                                      price.get_Currency());
    if (ArmouryCategories::IsGroupedCategory(choice->get_Category()))
      AnalyticsEvents::LogSpecialPackItem(text, choice->get_Category());
    // Matched against the last owned item of the bought chain and then cleared, so one featured
    // item is reported once. A purchase of something else leaves it waiting.
    if (!pendingText.empty() && pendingText == ItemManager::LastOwnedInChainOrSpecial(requestedTag)) {
      AnalyticsFacade::LogEvent(kPendingItemEvent, {{kPendingItemKey, JsonValue(kPendingItemValue)},
                                                    {kPendingItemTagKey, JsonValue(reportedTag)}});
      pendingText.clear();
    }
    if (pendingConfirm && !owned.empty() && pendingConfirmTag == owned) {
      AnalyticsEvents::LogPairEvent(kConfirmedItemKey, text, kConfirmedTagKey, reportedTag);
    }
  } catch (const std::exception& error) {
    Log::Error("The purchase of \"{}\" was not reported: {}", tag, error.what());
  }
  // Outside the try, so the flag is dropped after every purchase, whether it matched, did not
  // match or failed to be reported.
  pendingConfirm = false;
}

// The eggs page sells the three starter eggs at the shop egg's price.
void LobbyHub::BuyEggOffer() {
  const std::optional<ItemPrice> price =
      ItemPrices::TryGetItemPrice(ItemIdTable::kShopEggId, ItemCategory::kEgg, false, true, false);
  // As in ConfirmPurchase, an unknown price sells nothing.
  if (!price) return;
  const Ref<LobbyHub> hub = this;
  CurrencyPayment::PayWithCurrency(
      previewDragArea, *price,
      [hub] {
        // The eggs are granted before the hub is checked, so a player who has paid gets them even
        // if the armoury has closed meanwhile.
        if (const Ref<EggsManager> eggs = EggsManager::get_Instance()) eggs->GrantStarterEggs();
        AnalyticsEvents::LogItemAction(ItemIdTable::kShopEggId, AnalyticsFacade::LookupName(ItemCategory::kEgg));
        if (hub) hub->ReopenEggsCategory();
      },
      nullptr,
      [hub] {
        if (!hub) return;
        hub->RestoreSelectionAfterShop();
        hub->get_Figure()->PlayPetClip();
      },
      // The shop lies under the armoury: the armoury steps aside for it, as for any other purchase, and comes back
      // at the eggs when it closes. Left in place, it hid the shop that its back key and close button waited for.
      [hub] {
        ClickSound::Play();
        if (!hub || !CurrencyShop::get_Instance()) return;
        hub->StepAsideForShop();
      },
      [hub] {
        if (!hub) return;
        hub->ShowCategoryObjectIfHidden();
        hub->get_Cameras()->SwitchSceneCameras(false);
        // The armoury has to be on view again before the eggs page is opened in it.
        hub->OpenCategory(ItemCategory::kEgg, std::nullopt, false);
      });
}

}  // namespace quenzo
