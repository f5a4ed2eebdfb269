/*
 * Carries a purchase from the button to the finished grant. ConfirmPurchase turns away what may
 * not be sold, works out the tag and its price, and gives CompletePurchase to PayOverTheArmoury to
 * run once the price is paid; CompletePurchase then grants, reports and redraws. If payment leads
 * to the currency shop, StepAsideForShop hides the armoury and RestoreSelectionAfterShop brings it
 * back, and the shop button uses the same two steps. Callbacks may run long after the call that
 * set them up, so they keep references and test them first. The pending fields affect nothing but
 * what ReportPurchase sends.
 */
#include "game/menus/armoury/armoury_purchases.h"

#include <memory>
#include <utility>

#include "engine/base/log.h"
#include "engine/scene/game_time.h"
#include "game/core/components/button_handler.h"
#include "game/core/definitions/item_links.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/chain_ownership.h"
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
#include "game/menus/armoury/armoury_balances.h"
#include "game/menus/armoury/armoury_cameras.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_closing.h"
#include "game/menus/armoury/armoury_equipping.h"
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
#include "protocol/game_modes.h"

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
  // Exactly one of the two balancers is told. PerformanceBalancer also learns which item it was,
  // by its prefab name, or by the tag when the registry has no record; MatchRating learns only
  // that something was bought.
  if (ExperimentCohort::UseBalancer) {
    const ItemRecord* record = ItemRegistry::GetByTag(tag);
    PerformanceBalancer::get_Instance()->OnItemBought(record ? record->get_PrefabName() : tag);
  } else {
    MatchRating::OnItemBought();
  }
}

// The notice of a purchase shows this long.
constexpr float kPurchaseNoticeSeconds = 2;
// The shop button does nothing this soon after the armoury is shown.
constexpr float kShopDelaySeconds = 0.5f;

}  // namespace

QUENZO_REGISTER(ArmouryPurchases);

void ArmouryPurchases::Describe(Schema<ArmouryPurchases>& schema) {
  schema.Required("hub", &ArmouryPurchases::hub)
      .Required("purchaseNotice", &ArmouryPurchases::purchaseNotice)
      .Field("shopButton", &ArmouryPurchases::shopButton)
      .Method("OnBuyButton", &ArmouryPurchases::OnBuyButton)
      .Method("OnBuyNextTierButton", &ArmouryPurchases::OnBuyNextTierButton)
      .Method("OnBuyCustomCapeButton", &ArmouryPurchases::OnBuyCustomCapeButton)
      .Method("BuyEggOffer", &ArmouryPurchases::BuyEggOffer)
      .Method("OpenShopFromLobby", &ArmouryPurchases::OpenShopFromLobby);
}

void ArmouryPurchases::Awake() {
  if (shopButton) shopButton->Clicked.Add(this, &ArmouryPurchases::OpenShopFromLobby);
}

void ArmouryPurchases::Start() {
  purchaseNotice->SetActive(false);
}

void ArmouryPurchases::Update() {
  // Measured in real time, so the notice goes away even when game time is slowed or stopped. One
  // shown at 10.0 is hidden by the first update at 12.0 or later.
  if (purchaseNotice->activeSelf() && Time::realtimeSinceStartup() - purchaseNoticeTime >= kPurchaseNoticeSeconds)
    purchaseNotice->SetActive(false);
}

// ---- The Buy buttons.

void ArmouryPurchases::OnBuyCustomCapeButton() {
  if (hub->get_Closing()->IsClosing()) {
    Log::Error("A purchase while the armoury is closing");
    return;
  }
  // The cape is sold as a first purchase, so ConfirmPurchase refuses it once it is owned.
  if (hub->get_Choice()->get_Current().tag == WearTags::CustomCapeTag) ConfirmPurchase(false);
}

// `nextTier` tells the two buttons apart: false sells an item that is not owned yet, true sells
// the next step of a chain the player already has. It lifts the ownership check and is passed on
// to the price.
void ArmouryPurchases::ConfirmPurchase(bool nextTier) {
  if (hub->get_Closing()->IsClosing()) {
    Log::Error("A purchase while the armoury is closing");
    return;
  }
  const HubSelection selection = hub->get_Choice()->get_Current();
  // The new skin's slot has a sale and a stored flag of its own. It returns here even when it is
  // already bought, so the general path below does not see it.
  if (selection.tag == ItemRegistry::kDefaultSkinTag && selection.category == ItemCategory::kSkin) {
    const Ref<ArmouryPainting> painting = hub->get_Painting();
    if (!ArmouryPainting::IsNewSkinSlotBought() && painting) painting->BuyNewSkinSlot();
    return;
  }
  // Buy sells what is not owned yet; the next step of an owned chain has a button and a price of its own.
  if (!nextTier && ArmouryItemState::IsOwned(selection)) {
    Log::Warning("\"{}\" is owned already and is not sold again", selection.tag);
    return;
  }
  // The first visit's armour is given, never sold: paying for it would not make it the player's.
  if (selection.tag == ItemLinks::NoviceArmourTag()) {
    Log::Warning("\"{}\" is given on the first visit and is not sold", selection.tag);
    return;
  }
  // What is granted can differ from what is chosen. In a chain A, B, C with A chosen and owned,
  // the next step B is what gets granted. The price below is still asked for by the chosen tag,
  // with `nextTier` saying which price is meant.
  std::string tag = selection.tag;
  std::string displayTag = tag;
  if (ArmouryCategories::IsWeaponCategory(selection.category)) {
    displayTag = ChainOwnership::NextInChainOrGranted(tag);
    tag = displayTag;
  } else if (ArmouryCategories::IsChainCategory(selection.category)) {
    tag = displayTag = ChainOwnership::NextInChainOrGranted(tag);
  } else if (ArmouryCategories::IsUpgradeChainCategory(selection.category)) {
    tag = displayTag = UpgradeCatalogue::NextLevelTag(selection.tag);
  }
  // An empty tag means the chain has no further step, and the player must not be charged for it.
  if (displayTag.empty()) return;

  // A price that could not be worked out would be 0: nothing is sold then.
  const std::optional<ItemPrice> price =
      ItemPrices::TryGetItemPrice(selection.tag, selection.category, nextTier, true, false);
  if (!price) {
    Log::Warning("\"{}\" is not for sale: its price is unknown", selection.tag);
    return;
  }
  // Payment may finish after this method returns, so the callback holds a reference to this object
  // and copies of both tags and the price.
  const Ref<ArmouryPurchases> self = this;
  PayOverTheArmoury(*price, [self, displayTag, tag, price = *price] {
    // The order of the tags matters: the first is the one granted, the second the one requested.
    // Every path through ConfirmPurchase gives both the same value.
    if (self) self->CompletePurchase(displayTag, tag, price);
  });
}

void ArmouryPurchases::CompletePurchase(const std::string& tag, const std::string& requestedTag,
                                        const ItemPrice& price) {
  const Ref<ArmouryChoice> choice = hub->get_Choice();
  // The category is read from the choice now, not carried over from ConfirmPurchase, so the choice
  // must still stand on the item that was paid for when this runs.
  const int category = choice->get_Current().category;
  // Only armour and weapons count for the balancing; other categories skip both calls.
  if (category == ItemCategory::kArmour || ArmouryCategories::IsWeaponCategory(category)) {
    ItemGrants::RaiseItemAcquired();
    TellBalancingOfPurchase(tag);
  }
  const Ref<ArmouryPurchases> self = this;
  auto onGranted = [self, category](const std::string& granted) {
    if (!self || !self->hub) return;
    if (ArmouryCategories::IsWeaponCategory(category) || ArmouryCategories::IsChainCategory(category))
      self->hub->NotifyItemPurchased(granted);
    if (self->purchaseNotice) self->purchaseNotice->SetActive(true);
    // Each grant starts the time again, so a second purchase within the two seconds keeps the
    // notice up for its full length.
    self->purchaseNoticeTime = Time::realtimeSinceStartup();
  };
  auto onChainGranted = [hub = hub](const std::string& granted) {
    if (hub) hub->get_Equipping()->EquipForSelection(granted);
  };
  auto onSkin = [hub = hub](const std::string& skin) {
    if (hub) hub->get_Equipping()->EquipSkin(skin);
  };
  // The equip goes with the chain grant, and the notice with the grant of any category.
  ItemGrants::GrantItemCore(category, tag, requestedTag, onChainGranted, onGranted, onSkin, false, 1, 0, false);
  Log::Info("Bought \"{}\" for {} {}", tag, price.get_Amount(), price.get_Currency());
  // Comes after the grant and before the choice is moved below: the report reads the chosen tag
  // and looks up the step of it that is owned by then.
  ReportPurchase(category, tag, requestedTag, price);

  // The tag the card stands on after the purchase. If A was chosen and B has been granted, the
  // highest owned step is B and the card moves on to it.
  std::string shown;
  if (ArmouryCategories::IsUpgradeChainCategory(category)) {
    shown = UpgradeCatalogue::HighestOwnedLevel(choice->get_Current().tag);
  } else if (category == ItemCategory::kPet) {
    const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
    // A pet that cannot be found keeps the tag that was chosen.
    shown = pets && pets->FindPetById(choice->get_Current().tag)
                ? pets->FindPetById(choice->get_Current().tag)->get_Id()
                : choice->get_Current().tag;
  } else {
    shown = ChainOwnership::LastOwnedInChainOrSpecial(choice->get_Current().tag);
  }
  // An empty answer leaves the choice where it was, so the list below still has something to
  // select.
  if (!shown.empty()) choice->set_Current({shown, category});
  hub->RefreshCategoryCells();
  // The category on show can be a group while the item inside keeps its own, so the group test
  // asks the choice's category and not the item's.
  if (ArmouryCategories::IsGroupedCategory(choice->get_Category())) choice->KeepBoughtInGroup(choice->get_Current());
  hub->ListCategory(choice->get_Current());
  hub->get_Balances()->RefreshBalancesAndBadges();
}

void ArmouryPurchases::ReportPurchase(int category, const std::string& tag, const std::string& requestedTag,
                                      const ItemPrice& price) {
  const Ref<ArmouryChoice> choice = hub->get_Choice();
  const std::string& reportedTag = tag;
  // A report that throws is logged and goes no further. The item is already paid for and granted,
  // and the caller still has to move the choice and redraw the screen.
  try {
    const std::string selected = choice->get_Current().tag;
    std::string owned = ArmouryCategories::IsUpgradeChainCategory(category)
                            ? UpgradeCatalogue::HighestOwnedLevel(selected)
                            : ChainOwnership::LastOwnedInChainOrSpecial(selected);
    // When nothing of the chain is found to be owned, the chosen tag is reported instead of an
    // empty one.
    if (owned.empty()) owned = selected;
    const std::string text = ItemRegistry::GetItemText(owned, reportedTag, category, owned);
    const Ref<ItemPrefab> weapon = ArmouryCategories::IsWeaponCategory(category)
                                       ? ItemRegistry::LoadWeaponComponentOfTag(owned)
                                       : Ref<ItemPrefab>();
    // Anything but a weapon has no component here and is reported as false, as is a weapon whose
    // component could not be loaded.
    const bool allowed = weapon && weapon->IsAllowedInMode(GameMode::kLastStanding);
    // While this one category is on show, purchases are reported under it and not under the item's
    // own category.
    const int reportedCategory = choice->get_Category() == kReportedShopCategory ? kReportedShopCategory : category;
    std::string name = AnalyticsFacade::LookupName(reportedCategory);
    // A category without a name is reported by its number as text, so 7 becomes "7".
    if (name.empty()) name = std::to_string(reportedCategory);
    AnalyticsEvents::LogItemAction(text, name, allowed);
    AnalyticsFacade::LogDetailedEvent(text, AnalyticsEvents::NormalizeCategoryText(name), 1, price.get_Amount(),
                                      price.get_Currency());
    if (ArmouryCategories::IsGroupedCategory(choice->get_Category()))
      AnalyticsEvents::LogSpecialPackItem(text, choice->get_Category());
    // The text is compared with the owned step of the requested tag, so it matches only after the
    // grant. It is cleared once it has been reported and does not count for a later purchase.
    if (!pendingText.empty() && pendingText == ChainOwnership::LastOwnedInChainOrSpecial(requestedTag)) {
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
  // Outside the try block, so the mark is used up by this purchase even when the report failed or
  // the tag did not match.
  pendingConfirm = false;
}

// Marks the next purchase for the confirmed item report, which is sent only if the owned step then
// equals `tag`. A second call replaces the first.
void ArmouryPurchases::SetPendingConfirm(bool pending, const std::string& tag) {
  pendingConfirm = pending;
  pendingConfirmTag = tag;
}

void ArmouryPurchases::BuyEggOffer() {
  const std::optional<ItemPrice> price =
      ItemPrices::TryGetItemPrice(ItemIdTable::kShopEggId, ItemCategory::kEgg, false, true, false);
  // As with other items, no price means no sale.
  if (!price) return;
  const Ref<LobbyHub> screen = hub;
  PayOverTheArmoury(
      *price,
      [screen] {
        // Eggs have a grant of their own and do not pass through CompletePurchase, so the
        // analytics call and the new listing are made here. The grant does not depend on the
        // armoury still being there; only the listing does.
        if (const Ref<EggsManager> eggs = EggsManager::get_Instance()) eggs->GrantStarterEggs();
        AnalyticsEvents::LogItemAction(ItemIdTable::kShopEggId, AnalyticsFacade::LookupName(ItemCategory::kEgg));
        if (screen) screen->ReopenEggsCategory();
      },
      // Back from the shop the armoury opens at the eggs again, the companion in its clip.
      [screen] {
        if (!screen) return;
        screen->get_Figure()->PlayPetClip();
        screen->OpenCategory(ItemCategory::kEgg, std::nullopt, false);
      });
}

// ---- The shop over the armoury.

void ArmouryPurchases::PayOverTheArmoury(const ItemPrice& price, std::function<void()> onPaid,
                                         std::function<void()> afterShopClosed) {
  const Ref<ArmouryPurchases> self = this;
  CurrencyPayment::PayWithCurrency(
      hub->get_PreviewDragArea(), price, std::move(onPaid), nullptr,
      [self] {
        if (self) self->RestoreSelectionAfterShop();
      },
      // The shop lies under the armoury: the armoury steps aside, as for its shop button, and comes back with the
      // selection when the shop closes. Left in place, it hid the shop that its back key and close button waited for.
      // The shop's cameras, if it has any, were switched off with the scene's.
      [self] {
        ClickSound::Play();
        // Without a shop the armoury stays where it is; nothing would bring it back if it stepped
        // aside.
        if (!self || !CurrencyShop::get_Instance()) return;
        self->StepAsideForShop();
      },
      [self, afterShopClosed = std::move(afterShopClosed)] {
        if (!self || !self->hub) return;
        // The category comes back and the scene's cameras go off before the caller's own step,
        // which may open another category, as the egg offer does.
        self->hub->ShowCategoryObjectIfHidden();
        self->hub->get_Cameras()->SwitchSceneCameras(false);
        if (afterShopClosed) afterShopClosed();
      });
}

void ArmouryPurchases::OpenShopFromLobby() {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  // For an armoury shown at 30.0, a press at 30.25 does nothing and one at 30.5 opens the shop.
  if (Time::realtimeSinceStartup() - hub->get_ShownAtTime() < kShopDelaySeconds || !shop) return;
  const Ref<ArmouryPurchases> self = this;
  // The handler has to remove itself, but its subscription is known only once Add has returned.
  // The shared pointer lets the handler see the value filled in afterwards.
  auto handler = std::make_shared<Subscription>();
  *handler = shop->WindowClicked.Add([self, handler] {
    const Ref<CurrencyShop> clicked = CurrencyShop::get_Instance();
    if (clicked) {
      // Unsubscribed before the window is hidden, so one opening of the shop leads to one return
      // to the armoury.
      clicked->WindowClicked.Remove(*handler);
      clicked->SetWindowShown(false);
    }
    if (self) self->RestoreSelectionAfterShop();
  });
  shop->SetWindowShown(true);
  // The armoury steps aside with the scene's cameras left off: the menu under it stays out of sight behind the shop,
  // which gives the armoury back when it closes.
  StepAsideForShop();
}

void ArmouryPurchases::StepAsideForShop() {
  const Ref<ArmouryCameras> cameras = hub->get_Cameras();
  cameras->RestoreShopCameras();
  ArmouryVisibility::SetLobbyShown(false);
  cameras->SwitchSceneCameras(false);
  // Repeated because the shop's cameras can be among the scene's cameras that the line above
  // switches off; without it the shop could stay dark.
  cameras->RestoreShopCameras();
}

void ArmouryPurchases::RestoreSelectionAfterShop() {
  const Ref<ArmouryChoice> choice = hub->get_Choice();
  // An armoury that is still on show has nothing to bring back, and then only the figure is
  // refreshed.
  if (!ArmouryVisibility::IsLobbyShown()) {
    // The choice is kept before the armoury is shown again, so that showing it can pick the choice
    // up.
    choice->KeepForNextShow();
    ArmouryVisibility::SetLobbyShown(true);
  }
  // An empty choice leaves the figure as it is.
  if (const HubSelection chosen = choice->get_Current(); !chosen.tag.empty()) hub->get_Figure()->ShowSelection(chosen);
}

}  // namespace quenzo
