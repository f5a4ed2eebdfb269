/*
 * Turns a granted tag into stored ownership and tells the rest of the game. GrantItem settles
 * which tag is meant and wraps the caller's wishes in callbacks, then GrantItemCore does the
 * writing in a fixed order: the starting event, wear chains, lower weapon steps, the grant
 * handler, trials and offers, then the branch for pets, weapon skins, tiered items or gadgets. The
 * completion callback runs after those and before a character skin's flag is stored, so it cannot
 * count on that flag.
 */
#include "game/menus/armoury/item_grants.h"

#include <algorithm>
#include <memory>

#include "engine/base/log.h"
#include "engine/scene/game_time.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/personal_discounts.h"
#include "game/items/inventory/weapon_trials.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/pets/definition_record.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/upgrade_chains.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/items/wear/wear_tags.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/currency_payment.h"
#include "game/menus/armoury/item_info_view.h"
#include "game/menus/armoury/item_prices.h"
#include "game/menus/armoury/worn_items.h"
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
#include "protocol/game_modes.h"

namespace quenzo {
namespace {

constexpr char kItemPromptPrefix[] = "item_";
constexpr char kSkinPromptPrefix[] = "skin_";
constexpr char kWeaponSkinPrompt[] = "weapon_skin";
constexpr char kGadgetPrompt[] = "gadget";

bool PromptsAllowed(bool showPrompts) {
  return showPrompts &&
         (TrainingState::get_IsTrainingFinished() || TrainingState::get_TrainingStep() >= TrainingStep::FirstMatches);
}

// Owning a weapon means owning the steps of its chain below it.
void MarkLowerStepsOwned(const std::string& requestedTag) {
  if (ChainOwnership::NextInChain(requestedTag) == requestedTag) return;
  const UpgradeChains::Chain* chain = UpgradeChains::FindUpgradeChain(requestedTag);
  if (!chain) return;
  const auto position = std::ranges::find(*chain, requestedTag);
  // The loop ends before the requested step: in a chain of a, b and c, a grant of c marks a and b.
  for (auto member = chain->begin(); member != position; ++member) {
    // A member missing from either table throws from at(). Catching inside the loop lets the other
    // steps still be marked.
    try {
      const std::string altKey = FixedWeapons::altKeyByTag().at(*member);
      Storage::SetInt(FixedWeapons::storageKeyByAltKey().at(altKey), 1, true);
    } catch (const std::exception& error) {
      Log::Error("A lower step of \"{}\" could not be marked owned: {}", requestedTag, error.what());
    }
  }
}

void RunPerTagGrant(const std::string& tag, int source) {
  if (!ItemManager::sharedManager || tag.empty()) return;
  const std::string altKey = ItemRegistry::GetAltKeyOfTag(tag);
  // An item without an alternate key is handed over under its own tag.
  ItemManager::sharedManager->RunGrantHandler(altKey.empty() ? tag : altKey, source);
}

}  // namespace

void ItemGrants::GrantItem(int category, const std::string& tag, int count, int source,
                           ItemGrants::TagCallback onComplete, ItemGrants::TagCallback onGranted, bool makeCurrentSkin,
                           bool wearIt, bool showPrompts) {
  const std::string requested = category == ItemCategory::kTiered ? TieredItemTags::BaseTagOf(tag) : tag;
  std::string granted = requested;
  // A tag with an alternate key is exchanged for the tag registered under that key, or kept if
  // there is none. Both go on to GrantItemCore: `granted` for the handler and the completion
  // callback, `requested` for the chain and its flags.
  if (const auto alias = FixedWeapons::altKeyByTag().find(requested); alias != FixedWeapons::altKeyByTag().end()) {
    granted = ItemRegistry::GetTagByAltKey(alias->second);
    if (granted.empty()) granted = requested;
  }
  if (granted.empty()) return;

  // What the grant's two callbacks need of the call.
  struct GrantRequest {
    ItemGrants::TagCallback onGranted;
    bool wearIt = true;
    int category = 0;
    bool makeCurrentSkin = true;
  };
  // The callbacks share one copy of these values, so they do not lean on this call's parameters.
  const auto request = std::make_shared<GrantRequest>(GrantRequest{onGranted, wearIt, category, makeCurrentSkin});
  auto onChain = [request](const std::string& chainTag) {
    // A caller's own onGranted takes the place of wearing the item, whatever wearIt says.
    if (request->onGranted) {
      request->onGranted(chainTag);
    } else if (request->wearIt) {
      WornItems::SaveWornItem(chainTag, request->category);
      WornItems::RaiseWornItemChanged(chainTag, request->category, "");
    }
  };
  auto onSkin = [request](const std::string& skin) {
    if (request->makeCurrentSkin) WornItems::UploadSkinTexture(skin);
  };
  ItemGrants::GrantItemCore(category, granted, requested, onChain, std::move(onComplete), onSkin, true, count, source,
                            showPrompts);
}

void ItemGrants::GrantItemCore(int category, const std::string& tag, const std::string& requestedTag,
                               ItemGrants::TagCallback onChainGranted, ItemGrants::TagCallback onComplete,
                               ItemGrants::TagCallback onSkinGranted, bool addCount, int count, int source,
                               bool showPrompts) {
  if (RemoteConfig::Instance) {
    RemoteConfig::Instance->RemoveNewItem(requestedTag);
  } else {
    Log::Warning("No remote configuration to tell of a grant");
  }
  ItemGrants::GrantStarting.Raise();

  if (ArmouryCategories::IsChainCategory(category)) {
    // The flag is stored before the callback below, which by default saves the item as worn.
    Storage::SetInt(requestedTag, 1, true);
    if (PromptsAllowed(showPrompts)) ItemGrants::RunAndroidPrompt(kItemPromptPrefix + requestedTag);
    if (onChainGranted) onChainGranted(requestedTag);
  }
  if (ArmouryCategories::IsWeaponCategory(category)) MarkLowerStepsOwned(requestedTag);
  RunPerTagGrant(tag, source);

  if (ItemManager::sharedManager && ArmouryCategories::IsWeaponCategory(category)) {
    try {
      const std::string owned = ChainOwnership::LastOwnedInChainOrSpecial(requestedTag);
      // Both marks are read before RemoveItemByTag, as they decide afterwards whether the event is
      // raised.
      const bool onTrial = WeaponTrials::IsOnTrial(owned);
      const bool discounted = PersonalDiscounts::Instance->HasDiscountStamp(owned);
      WeaponTrials::RemoveItemByTag(owned);
      if (discounted) AnalyticsEvents::LogRatedItemEvent(false, ItemRegistry::GetItemText(owned, "", category));
      if (discounted || onTrial) ItemGrants::ChainItemGranted.Raise(owned);
    } catch (const std::exception& error) {
      Log::Error("The weapon's trial and offer could not be cleared: {}", error.what());
    }
  }

  if (category == ItemCategory::kPet) {
    const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
    const std::optional<PetChange> change = pets ? pets->AddPet(requestedTag) : std::nullopt;
    // A pet that could not be added is logged and not selected, but the grant goes on and
    // onComplete still runs.
    if (change && change->current.get_Definition() && !change->current.get_Definition()->Id.empty()) {
      WornItems::SelectPet(change->current.get_Id());
    } else {
      Log::Error("The pet \"{}\" could not be given", requestedTag);
    }
  } else if (category == ItemCategory::kItemSkin) {
    // An id outside the catalogue gets no stored flag.
    if (ItemSkinCatalogue::FindById(requestedTag)) Storage::SetInt(requestedTag, 1, true);
    WornItems::SelectSkin(requestedTag);
    if (PromptsAllowed(showPrompts)) ItemGrants::RunAndroidPrompt(kWeaponSkinPrompt);
  } else if (category == ItemCategory::kTiered) {
    if (tag.find(TieredItemTags::kUpgradeSeparator) != std::string::npos) {
      const std::string next =
          TieredItemTags::UpgradeTagToTier(TieredItemTags::BaseTagOf(tag), TieredItemTags::CurrentTier() + 1);
      Storage::SetInt(next, 1);
    } else {
      // With addCount the stored number grows by `count`, otherwise by what GetUpgradeLevelsLeft
      // still allows.
      Storage::SetInt(tag, Storage::GetInt(tag) + (addCount ? count : ItemGrants::GetUpgradeLevelsLeft(tag)));
    }
  }
  if (ArmouryCategories::IsUpgradeChainCategory(category)) {
    UpgradeCatalogue::GrantUpTo(requestedTag);
    // The gadget goes into its slot at once: wearIt does not reach this method, and the same holds
    // for the pet and the weapon skin selected above.
    WornItems::SaveUpgradeSlotItem(requestedTag, category);
    if (PromptsAllowed(showPrompts)) ItemGrants::RunAndroidPrompt(kGadgetPrompt);
  }
  if (onComplete) onComplete(tag);
  if (category == ItemCategory::kSkin) {
    // A skin without a known texture gets no flag and no prompt, though onSkinGranted is still
    // called for it.
    if (!tag.empty() && SkinsStore::skinTextures.contains(tag)) {
      Storage::SetInt(tag, 1, true);
      if (PromptsAllowed(showPrompts)) ItemGrants::RunAndroidPrompt(kSkinPromptPrefix + tag);
    }
    if (onSkinGranted) onSkinGranted(tag);
  }
}

int ItemGrants::GetUpgradeLevelsLeft(const std::string& tag) {
  const int most = TieredItemTags::PackSizeOf(TieredItemTags::BaseTagOf(tag));
  const int stored = Storage::GetInt(tag);
  const int limit = TieredItemTags::MaxCountOf(tag);
  // Gives a whole pack if it fits under the limit, else the rest. With packs of 5 and a limit of
  // 12, a stored 4 gives 5 and a stored 9 gives 3.
  return limit >= stored + most ? most : limit - stored;
}

void ItemGrants::GrantStarterArmour() {
  const bool first = Storage::GetInt(ItemGrants::kStarterItemKey) == 1;
  // `first` is passed as wearIt too, so the plate is put on and the vest is granted without being
  // worn. No prompt is asked for.
  ItemGrants::GrantItem(ItemCategory::kArmour, first ? ItemGrants::kStarterPlate : ItemGrants::kStarterVest, 1, 0,
                        nullptr, nullptr, true, first, false);
}

void ItemGrants::RunAndroidPrompt(const std::string& key) {
  // Only the other platform's store asks for ratings after a grant; on this device there is nothing to show.
  Log::Debug("No store prompt for {}", key);
}

bool ItemGrants::HasNoviceArmour() {
  // While the training runs the first mark is enough. Afterwards the second one must be set as
  // well.
  return Storage::GetInt(ItemGrants::kNoviceArmourGivenKey) == 1 &&
         (!TrainingState::get_IsTrainingFinished() || Storage::GetInt(ItemGrants::kNoviceArmourKeptKey) == 1);
}

void ItemGrants::RaiseItemAcquired() {
  ItemGrants::ItemAcquired.Raise();
}

}  // namespace quenzo
