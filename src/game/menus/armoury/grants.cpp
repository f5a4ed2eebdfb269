/*
 * Gives items to the player, either freely or for payment, and both ways meet in GrantItemCore,
 * which writes the ownership and calls back. GrantItem resolves a tag and supplies callbacks that
 * save the item as worn. A sale runs from ConfirmPurchase through CurrencyPayment to
 * CompletePurchase, which grants, reports and then refreshes the armoury. The tags and the price
 * travel with the payment's callbacks, but the category is read again from currentSelection once
 * the payment is done, so the selection has to stay on the bought item until then.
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
#include "game/items/registry/item_registry.h"
#include "game/items/registry/upgrade_chains.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/items/wear/wear_tags.h"
#include "game/match/maps/game_modes.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/currency_payment.h"
#include "game/menus/armoury/item_info_view.h"
#include "game/menus/armoury/item_prices.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/config/experiment_cohort.h"
#include "game/online/config/remote_config.h"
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

constexpr char kItemPromptPrefix[] = "item_";
constexpr char kSkinPromptPrefix[] = "skin_";
constexpr char kWeaponSkinPrompt[] = "weapon_skin";
constexpr char kGadgetPrompt[] = "gadget";

// The purchase reports.
constexpr int kReportedShopCategory = ItemCategory::kLeagueHat;
constexpr char kPendingItemEvent[] = "Featured item bought";
constexpr char kPendingItemKey[] = "From";
constexpr char kPendingItemValue[] = "Menu badge";
constexpr char kPendingItemTagKey[] = "Item";
constexpr char kConfirmedItemKey[] = "Confirmed item";
constexpr char kConfirmedTagKey[] = "Tag";

bool PromptsAllowed(bool showPrompts) {
  // A caller's false always wins; otherwise prompts wait until training is finished or has reached
  // kFirstMatchesStep.
  return showPrompts && (TrainingState::get_IsTrainingFinished() ||
                         TrainingState::get_TrainingStep() >= TrainingState::kFirstMatchesStep);
}

// Owning a weapon means owning the steps of its chain below it.
void MarkLowerStepsOwned(const std::string& requestedTag) {
  if (ItemManager::NextInChain(requestedTag) == requestedTag) return;
  const UpgradeChains::Chain* chain = UpgradeChains::FindUpgradeChain(requestedTag);
  if (!chain) return;
  // For a chain of a, b, c and the requested tag c, the loop marks a and b and stops before c. The
  // first step of a chain has nothing below it, so nothing is marked.
  const auto position = std::ranges::find(*chain, requestedTag);
  for (auto member = chain->begin(); member != position; ++member) {
    // The try sits inside the loop because at() throws for a tag or key missing from its map: that
    // step is logged and the steps after it are still marked.
    try {
      const std::string altKey = ItemManager::altKeyByTag().at(*member);
      Storage::SetInt(ItemManager::storageKeyByAltKey().at(altKey), 1, true);
    } catch (const std::exception& error) {
      Log::Error("A lower step of \"{}\" could not be marked owned: {}", requestedTag, error.what());
    }
  }
}

void RunPerTagGrant(const std::string& tag, int source) {
  if (!ItemManager::sharedManager || tag.empty()) return;
  const std::string altKey = ItemRegistry::GetAltKeyOfTag(tag);
  // The handler is run by the item's alternative key; the tag itself stands in when the registry
  // has none.
  ItemManager::sharedManager->RunGrantHandler(altKey.empty() ? tag : altKey, source);
}

// A bought weapon or armour comes with a boost from the balancing in use.
void TellBalancingOfPurchase(const std::string& tag) {
  if (ExperimentCohort::UseBalancer) {
    const ItemRecord* record = ItemRegistry::GetByTag(tag);
    // The balancer is told the prefab's name, or the tag when the registry has no record of it.
    PerformanceBalancer::get_Instance()->OnItemBought(record ? record->get_PrefabName() : tag);
  } else {
    MatchRating::OnItemBought();
  }
}

}  // namespace

void LobbyHub::GrantItem(int category, const std::string& tag, int count, int source, TagCallback onComplete,
                         TagCallback onGranted, bool makeCurrentSkin, bool wearIt, bool showPrompts) {
  // Two tags come out of this: `requested` is the one asked for, cut to its base if tiered, and
  // `granted` is what its alternative key leads back to. GrantItemCore takes both, using the first
  // for chain, pet, item skin and upgrade ownership, and the second for the grant handler, tiered
  // counts and skins.
  const std::string requested = category == ItemCategory::kTiered ? TieredItemTags::BaseTagOf(tag) : tag;
  std::string granted = requested;
  if (const auto alias = ItemManager::altKeyByTag().find(requested); alias != ItemManager::altKeyByTag().end()) {
    granted = ItemRegistry::GetTagByAltKey(alias->second);
    // A key that leads to no tag must not lose the grant, so the requested tag stands.
    if (granted.empty()) granted = requested;
  }
  if (granted.empty()) return;

  // What the grant's two callbacks need of the call.
  struct GrantRequest {
    TagCallback onGranted;
    bool wearIt = true;
    int category = 0;
    bool makeCurrentSkin = true;
  };
  // Shared by both callbacks, so they depend on none of this call's locals.
  const auto request = std::make_shared<GrantRequest>(GrantRequest{onGranted, wearIt, category, makeCurrentSkin});
  auto onChain = [request](const std::string& chainTag) {
    // An onGranted callback takes the place of wearing the item: wearIt is then ignored, and a
    // caller who wants the item worn has to see to it there.
    if (request->onGranted) {
      request->onGranted(chainTag);
    } else if (request->wearIt) {
      SaveWornItem(chainTag, request->category);
      RaiseWornItemChanged(chainTag, request->category, "");
    }
  };
  auto onSkin = [request](const std::string& skin) {
    if (request->makeCurrentSkin) UploadSkinTexture(skin);
  };
  // addCount is true here, so a plain tiered item goes up by `count`; a purchase passes false and
  // goes up by GetUpgradeLevelsLeft.
  GrantItemCore(category, granted, requested, onChain, std::move(onComplete), onSkin, true, count, source, showPrompts);
}

void LobbyHub::GrantItemCore(int category, const std::string& tag, const std::string& requestedTag,
                             TagCallback onChainGranted, TagCallback onComplete, TagCallback onSkinGranted,
                             bool addCount, int count, int source, bool showPrompts) {
  // The category blocks below are tested one after another, not as exclusive cases, so a category
  // that answers to several tests passes through several blocks. GrantStarting is raised before
  // any ownership is written.
  if (RemoteConfig::Instance) {
    RemoteConfig::Instance->RemoveNewItem(requestedTag);
  } else {
    Log::Warning("No remote configuration to tell of a grant");
  }
  GrantStarting.Raise();

  if (ArmouryCategories::IsChainCategory(category)) {
    // Stored before onChainGranted runs, since that callback may put the item on. The lower steps
    // of a weapon's chain are marked only after it.
    Storage::SetInt(requestedTag, 1, true);
    if (PromptsAllowed(showPrompts)) RunAndroidPrompt(kItemPromptPrefix + requestedTag);
    if (onChainGranted) onChainGranted(requestedTag);
  }
  if (ArmouryCategories::IsWeaponCategory(category)) MarkLowerStepsOwned(requestedTag);
  RunPerTagGrant(tag, source);

  if (ItemManager::sharedManager && ArmouryCategories::IsWeaponCategory(category)) {
    // Ends the weapon's trial and offer. Both flags are read before the removal, so that the
    // report and the event go by how things stood before it. A failure here is logged and the rest
    // of the grant still runs, onComplete included.
    try {
      const std::string owned = ItemManager::LastOwnedInChainOrSpecial(requestedTag);
      const bool onTrial = ItemManager::sharedManager->HasNestedFlag(owned);
      const bool discounted = ItemManager::sharedManager->HasDiscountStamp(owned);
      ItemManager::RemoveItemByTag(owned);
      if (discounted) AnalyticsEvents::LogRatedItemEvent(false, ItemRegistry::GetItemText(owned, "", category));
      if (discounted || onTrial) ChainItemGranted.Raise(owned);
    } catch (const std::exception& error) {
      Log::Error("The weapon's trial and offer could not be cleared: {}", error.what());
    }
  }

  if (category == ItemCategory::kPet) {
    const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
    const std::optional<PetChange> change = pets ? pets->AddPet(requestedTag) : std::nullopt;
    // Only a pet that came back with a definition and a non-empty Id is selected. Otherwise the
    // error is logged and the grant goes on to onComplete all the same.
    if (change && change->current.get_Definition() && !change->current.get_Definition()->Id.empty()) {
      SelectPet(change->current.get_Id());
    } else {
      Log::Error("The pet \"{}\" could not be given", requestedTag);
    }
  } else if (category == ItemCategory::kItemSkin) {
    if (ItemSkinCatalogue::FindById(requestedTag)) Storage::SetInt(requestedTag, 1, true);
    SelectSkin(requestedTag);
    if (PromptsAllowed(showPrompts)) RunAndroidPrompt(kWeaponSkinPrompt);
  } else if (category == ItemCategory::kTiered) {
    if (tag.find(TieredItemTags::SeparatorB) != std::string::npos) {
      // The tier comes from CurrentTier, not from the tag: with a current tier of 2, the key for
      // tier 3 is set, whichever tier the tag names.
      const std::string next =
          TieredItemTags::WithTierSuffixB(TieredItemTags::BaseTagOf(tag), TieredItemTags::CurrentTier() + 1);
      Storage::SetInt(next, 1);
    } else {
      // With 3 stored and a count of 2, a free grant stores 5. A purchase ignores the count and
      // adds what GetUpgradeLevelsLeft allows.
      Storage::SetInt(tag, Storage::GetInt(tag) + (addCount ? count : GetUpgradeLevelsLeft(tag)));
    }
  }
  if (ArmouryCategories::IsUpgradeChainCategory(category)) {
    UpgradeCatalogue::GrantUpTo(requestedTag);
    SaveUpgradeSlotItem(requestedTag, category);
    if (PromptsAllowed(showPrompts)) RunAndroidPrompt(kGadgetPrompt);
  }
  // Runs for every category. What the blocks above store is in place by now, but a skin's own flag
  // is written only below, so the callback cannot rely on finding it.
  if (onComplete) onComplete(tag);
  if (category == ItemCategory::kSkin) {
    // Only a tag with a texture in the skins store is marked owned, while onSkinGranted is called
    // either way.
    if (!tag.empty() && SkinsStore::skinTextures.contains(tag)) {
      Storage::SetInt(tag, 1, true);
      if (PromptsAllowed(showPrompts)) RunAndroidPrompt(kSkinPromptPrefix + tag);
    }
    if (onSkinGranted) onSkinGranted(tag);
  }
}

int LobbyHub::GetUpgradeLevelsLeft(const std::string& tag) {
  const int most = TieredItemTags::PackSizeOf(TieredItemTags::BaseTagOf(tag));
  const int stored = Storage::GetInt(tag);
  const int limit = TieredItemTags::MaxCountOf(tag);
  // A full pack, or what still fits under the limit. With a pack of 5 and a limit of 12, 4 stored
  // gives 5, since 9 fits; 10 stored gives 2, and 12 stored gives 0.
  return limit >= stored + most ? most : limit - stored;
}

void LobbyHub::GrantStarterCategory7Item() {
  // The same test picks the armour and decides whether it is worn: a stored 1 gives
  // kStarterArmourA and asks for it to be put on, anything else gives kStarterArmourB without
  // wearing it. Neither shows a prompt.
  const bool first = Storage::GetInt(kStarterItemKey) == 1;
  GrantItem(ItemCategory::kArmour, first ? kStarterArmourA : kStarterArmourB, 1, 0, nullptr, nullptr, true, first,
            false);
}

void LobbyHub::RunAndroidPrompt(const std::string& key) {
  // Only the other platform's store asks for ratings after a grant; on this device there is nothing to show.
  Log::Debug("No store prompt for {}", key);
}

// ---- Purchases in the armoury.

void LobbyHub::OnBuyCustomCapeButton() {
  if (busy) {
    Log::Error("A purchase while the armoury is closing");
    return;
  }
  // ConfirmPurchase sells whatever is selected, so this button has to make sure that it is the
  // cape.
  if (currentSelection.tag == WearTags::CustomCapeTag) ConfirmPurchase(false);
}

void LobbyHub::ConfirmPurchase(bool nextTier) {
  // Decides whether the selection may be sold, works out which step of its chain is meant and
  // hands the price to the payment. Nothing is granted here: that waits for the payment's success
  // callback.
  if (busy) {
    Log::Error("A purchase while the armoury is closing");
    return;
  }
  const HubSelection selection = currentSelection;
  // The default skin's tag stands for the custom skin slot, which has a purchase of its own; once
  // the slot is bought there is nothing to sell.
  if (selection.tag == ItemRegistry::kDefaultSkinTag && selection.category == ItemCategory::kSkin) {
    if (!IsNewSkinSlotBought()) BuyCustomSkinSlot();
    return;
  }
  // Buy sells what is not owned yet; the next step of an owned chain has a button and a price of its own.
  if (!nextTier && IsOwned(selection)) {
    Log::Warning("\"{}\" is owned already and is not sold again", selection.tag);
    return;
  }
  // The first visit's armour is given, never sold: paying for it would not make it the player's.
  if (selection.tag == GlobalDefinitions::HubItemTag()) {
    Log::Warning("\"{}\" is given on the first visit and is not sold", selection.tag);
    return;
  }
  // For weapons, chains and upgrades the tag sold is the next step, which may differ from the one
  // selected. An empty answer ends the sale before a price is asked for.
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
  // The callbacks may run after this method has returned, so they hold copies and a reference to
  // the hub, which they test before using it.
  const auto request = std::make_shared<PurchaseRequest>(PurchaseRequest{nextTier, displayTag, tag, *price, this});
  const Ref<LobbyHub> hub = this;
  CurrencyPayment::PayWithCurrency(
      previewDragArea, *price,
      [request] {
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
        // Without a shop to open the lobby stays up; hiding it would leave the player with
        // neither.
        if (!CurrencyShop::get_Instance()) return;
        hub->RestoreShopCameras();
        SetLobbyShown(false);
      },
      [hub] {
        if (!hub) return;
        hub->ShowCategoryObjectIfHidden();
        hub->SwitchSceneCameras(false);
      });
}

void LobbyHub::CompletePurchase(const std::string& tag, const std::string& requestedTag, const ItemPrice& price) {
  // Runs once the payment has gone through. The grant has to come before the report and the new
  // selection, because both look up what the player now owns.
  const int category = currentSelection.category;
  if (category == ItemCategory::kArmour || category <= 5) {
    RaiseItemAcquired();
    TellBalancingOfPurchase(tag);
  }
  const Ref<LobbyHub> hub = this;
  auto onGranted = [hub, category](const std::string& granted) {
    if (!hub) return;
    if (ArmouryCategories::IsWeaponCategory(category) || ArmouryCategories::IsChainCategory(category))
      hub->NotifyItemPurchased(granted);
    if (hub->purchaseNotice) hub->purchaseNotice->SetActive(true);
    hub->purchaseNoticeTime = Time::realtimeSinceStartup();
  };
  auto onChainGranted = [hub](const std::string& granted) {
    // A purchase equips through the hub, unlike GrantItem, whose own callback only saves the worn
    // item and raises its event.
    if (hub) hub->EquipForSelection(granted);
  };
  auto onSkin = [hub](const std::string& skin) {
    if (hub) hub->EquipSkin(skin);
  };
  // The equip goes with the chain grant, and the notice with the grant of any category.
  GrantItemCore(category, tag, requestedTag, onChainGranted, onGranted, onSkin, false, 1, 0, false);
  Log::Info("Bought \"{}\" for {} {}", tag, price.get_Amount(), price.get_Currency());
  ReportPurchase(category, tag, requestedTag, price);

  // The selection moves to what is now owned: the highest level of an upgrade, the id of a pet, or
  // the last owned step of any other chain. An unknown pet keeps the selected tag.
  std::string shown;
  if (ArmouryCategories::IsUpgradeChainCategory(category)) {
    shown = UpgradeCatalogue::HighestOwnedLevel(currentSelection.tag);
  } else if (category == ItemCategory::kPet) {
    const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
    shown = pets && pets->FindPetById(currentSelection.tag) ? pets->FindPetById(currentSelection.tag)->get_Id()
                                                            : currentSelection.tag;
  } else {
    shown = ItemManager::LastOwnedInChainOrSpecial(currentSelection.tag);
  }
  // An empty answer leaves the selection alone. This has to come before the group refresh, which
  // adds currentSelection to its list.
  if (!shown.empty()) currentSelection = {shown, category};
  ForEachEnumValue(true);
  if (ArmouryCategories::IsGroupedCategory(currentCategory)) RefreshGroupSelection(currentSelection);
  HandleSelection(currentSelection);
  RefreshTabBadges();
}

// The purchase goes to analytics by what the player now owns of the selection's chain.
void LobbyHub::ReportPurchase(int category, const std::string& tag, const std::string& requestedTag,
                              const ItemPrice& price) {
  const std::string& reportedTag = tag;
  // The item is paid for and granted by now, so a failed report is only logged and does not stop
  // the refresh that follows in CompletePurchase.
  try {
    const std::string& selected = currentSelection.tag;
    std::string owned = ArmouryCategories::IsUpgradeChainCategory(category)
                            ? UpgradeCatalogue::HighestOwnedLevel(selected)
                            : ItemManager::LastOwnedInChainOrSpecial(selected);
    if (owned.empty()) owned = selected;
    const std::string text = ItemRegistry::GetItemText(owned, reportedTag, category, owned);
    const Ref<ItemPrefab> weapon = ArmouryCategories::IsWeaponCategory(category)
                                       ? ItemRegistry::LoadWeaponComponentOfTag(owned)
                                       : Ref<ItemPrefab>();
    // False for anything but a weapon, as no prefab is loaded for the other categories.
    const bool allowed = weapon && weapon->IsAllowedInMode(GameMode::kLastStanding);
    // A purchase made while the kReportedShopCategory list is open is reported under that
    // category, not under the item's own.
    const int reportedCategory = currentCategory == kReportedShopCategory ? kReportedShopCategory : category;
    std::string name = AnalyticsFacade::LookupName(reportedCategory);
    // A category without an analytics name is reported by its number.
    if (name.empty()) name = std::to_string(reportedCategory);
    AnalyticsEvents::LogItemAction(text, name, allowed);
    AnalyticsFacade::LogDetailedEvent(text, AnalyticsEvents::NormalizeCategoryText(name), 1, price.get_Amount(),
                                      price.get_Currency());
    if (ArmouryCategories::IsGroupedCategory(currentCategory))
      AnalyticsEvents::LogSpecialPackItem(text, currentCategory);
    // The waiting text is cleared once a purchase matches it, so the event goes out once; a
    // purchase of something else leaves it waiting.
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
  // Reset whether or not the tag matched, and after a failure too, so a pending confirmation
  // covers one purchase only.
  pendingConfirm = false;
}

void LobbyHub::RefreshGroupSelection(const HubSelection& selection) {
  // Adds the new step to the group's list, then takes out the steps it replaces. If the list holds
  // a and the player buys b of the chain a, b, c, then b is added and a removed. The entry is
  // added before the search, so a failed search leaves the older steps beside it.
  staticList0.push_back(selection);
  std::vector<std::string> lower;
  try {
    auto below = [&](const std::vector<std::string>& chain) {
      const auto position = std::ranges::find(chain, selection.tag);
      if (position != chain.end()) lower.assign(chain.begin(), position);
      // Tells whether the chain holds the tag, even when nothing lies below it, so that the search
      // through the wear chains can stop at the right one.
      return position != chain.end();
    };
    if (currentCategory == ArmouryCategories::kWeaponsGroup) {
      if (const auto* chain = UpgradeChains::FindUpgradeChain(selection.tag)) below(*chain);
    } else if (currentCategory == ArmouryCategories::kWearGroup) {
      const auto& chains = ItemCategoryTable::chainsByCategory();
      if (const auto found = chains.find(selection.category); found != chains.end()) {
        for (const auto& chain : found->second) {
          if (below(chain)) break;
        }
      }
    } else if (currentCategory == ArmouryCategories::kGadgetsGroup) {
      const auto& chains = UpgradeCatalogue::get_ChainByTag();
      // A tag may be listed with a null chain, so the pointer is tested before it is followed.
      if (const auto found = chains.find(selection.tag); found != chains.end() && found->second) {
        below(*found->second);
      }
    }
  } catch (const std::exception& error) {
    Log::Error("The lower steps of a group could not be found: {}", error.what());
  }
  // A first step, or a tag found in no chain, replaces nothing.
  if (lower.empty()) return;
  std::erase_if(staticList0,
                [&](const HubSelection& entry) { return std::ranges::find(lower, entry.tag) != lower.end(); });
}

bool LobbyHub::IsStoredFlagPairSet() {
  // The second flag counts only once training is finished; until then the first one alone is
  // enough.
  return Storage::GetInt(kFlagKeyA) == 1 &&
         (!TrainingState::get_IsTrainingFinished() || Storage::GetInt(kFlagKeyB) == 1);
}

}  // namespace quenzo
