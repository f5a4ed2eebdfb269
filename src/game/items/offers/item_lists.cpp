#include "game/items/offers/item_lists.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/guard.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_panel.h"
#include "game/core/definitions/item_links.h"
#include "game/core/definitions/map_groups.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/platform/platform_info.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/inventory/personal_discounts.h"
#include "game/items/offers/item_offer_entry.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/upgrade_chains.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/menus/armoury/item_grants.h"
#include "game/menus/widgets/unlock_kinds.h"
#include "game/online/config/remote_config.h"
#include "game/progression/league/rank_progress.h"
#include "game/progression/levels/experience_controller.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

using inventory::Contains;
using Tags = ItemLists::Tags;

constexpr char kEntryPrefab[] = "items/offers/offer_entry";
constexpr int kWindowsStorePlatform = 19;
constexpr int kMostFeatured = 5;
constexpr int kMostPromoted = 2;
constexpr int kMostFeaturedAndOnSale = 8;
constexpr int kEntriesThatFit = 3;

// Adds up to `count` more of the source's tags, at random.
void Draw(Tags source, int count, Tags& drawn) {
  std::erase_if(source, [&](const std::string& tag) { return Contains(drawn, tag); });
  Tags candidates = ItemLists::OfferableTags(source, false, true, false, true);
  if (Contains(source, ItemOfferEntry::kStickerPacksTag)) candidates.push_back(ItemOfferEntry::kStickerPacksTag);
  std::ranges::copy(CommonUtils::RandomSample(candidates, count), std::back_inserter(drawn));
}

std::vector<ItemOfferEntry::Offer> DrawOffers() {
  const Ref<RemoteConfig> config = RemoteConfig::Instance;
  if (!ItemManager::sharedManager) return {};
  const Tags featured = config ? config->get_FeaturedItemIds() : Tags();
  const Tags promoted = config ? config->remoteItemIds : Tags();
  Tags onSale = config ? config->itemValues.Keys() : Tags();
  std::ranges::copy(PersonalDiscounts::Instance->timeStampByTag.Keys(), std::back_inserter(onSale));

  Tags drawn;
  Draw(featured, kMostFeatured, drawn);
  const int featuredCount = static_cast<int>(drawn.size());
  Draw(promoted, kMostPromoted, drawn);
  Draw(onSale, kMostFeaturedAndOnSale - featuredCount, drawn);

  std::vector<ItemOfferEntry::Offer> offers;
  for (const std::string& tag : drawn) {
    offers.push_back({tag, Contains(featured, tag), Contains(promoted, tag), Contains(onSale, tag)});
  }
  return offers;
}

}  // namespace

QUENZO_REGISTER(ItemLists);

void ItemLists::Describe(Schema<ItemLists>& schema) {
  schema.Required("grid", &ItemLists::grid)
      .Required("pendingMarker", &ItemLists::pendingMarker)
      .Required("emptyMarker", &ItemLists::emptyMarker)
      .Required("panelRoot", &ItemLists::panelRoot);
}

void ItemLists::Start() {
  RemoteConfig::ConfigApplied.Add(this, &ItemLists::RequestRefresh);
  ItemGrants::GrantStarting.Add(this, &ItemLists::OnItemsChanged);
  PersonalDiscounts::discountsPurged.Add(this, &ItemLists::OnItemsChanged);
  UnlockKinds::Changed.Add(this, &ItemLists::OnItemsChanged);
  ItemManager::restOfWeaponsListed.Add(this, &ItemLists::OnItemsChanged);
  StartCoroutine(&ItemLists::MarkStarted);
}

Routine ItemLists::MarkStarted() {
  co_await NextFrame();
  started = true;
}

void ItemLists::OnEnable() {
  if (refreshPending || !started) StartCoroutine(&ItemLists::RebuildNextFrame);
  refreshPending = false;
}

void ItemLists::OnDestroy() {
  RemoteConfig::ConfigApplied.RemoveAll(this);
  ItemGrants::GrantStarting.RemoveAll(this);
  PersonalDiscounts::discountsPurged.RemoveAll(this);
  UnlockKinds::Changed.RemoveAll(this);
  ItemManager::restOfWeaponsListed.RemoveAll(this);
}

// A frame later, since a grant is announced before it is made.
void ItemLists::OnItemsChanged() {
  refreshPending = true;
  RefreshIfActive();
}

void ItemLists::RequestRefresh() {
  refreshPending = true;
  if (gameObject()->activeInHierarchy()) Rebuild();
}

void ItemLists::RefreshIfActive() {
  if (gameObject()->activeInHierarchy()) StartCoroutine(&ItemLists::RebuildNextFrame);
}

Routine ItemLists::RebuildNextFrame() {
  co_await NextFrame();
  Rebuild();
}

void ItemLists::Rebuild() {
  if (static_cast<int>(PlatformInfo::get_Platform()) == kWindowsStorePlatform) return;
  // No offers before the training is over, and no word of waiting for them either, however long the weapons that
  // start-up left unread take to come in.
  if (!TrainingState::get_IsTrainingFinished()) {
    RemoveEntries();
    pendingMarker->SetActive(false);
    emptyMarker->SetActive(false);
    panelRoot->SetActive(false);
    return;
  }
  // Offers are drawn from every weapon: the strip waits for those that start-up left unread.
  if (ItemManager::sharedManager && ItemManager::sharedManager->get_WeaponsLeftUnread()) {
    refreshPending = true;
    pendingMarker->SetActive(true);
    emptyMarker->SetActive(false);
    panelRoot->SetActive(false);
    return;
  }
  RemoveEntries();

  const int count = AddEntries();
  pendingMarker->SetActive(count == 0 && RemoteConfig::isLoading);
  emptyMarker->SetActive(count == 0 && !RemoteConfig::isLoading);
  panelRoot->SetActive(count > 0);
  if (count > 0) StartCoroutine(&ItemLists::LayOut);
}

void ItemLists::RemoveEntries() {
  for (const Ref<ItemOfferEntry>& entry : grid->GetComponentsInChildren<ItemOfferEntry>(true)) {
    entry->gameObject()->SetActive(false);
    entry->transform()->SetParent(nullptr);
    Destroy(entry->gameObject());
  }
}

int ItemLists::AddEntries() {
  std::vector<Ref<ItemOfferEntry>> entries;
  for (const ItemOfferEntry::Offer& offer : DrawOffers()) {
    const Ref<GameObject> card = Instantiate(Resources::Load<GameObject>(kEntryPrefab), grid->transform());
    entries.push_back(card->GetComponent<ItemOfferEntry>());
    entries.back()->Show(offer);
  }
  // The grid sorts by name.
  std::ranges::stable_sort(entries, std::greater(), [](const Ref<ItemOfferEntry>& entry) { return entry->Score(); });
  for (size_t index = 0; index < entries.size(); ++index) {
    entries[index]->set_name(fmt::format("Offer{:02}", index));
  }
  grid->Reposition();
  return static_cast<int>(entries.size());
}

// A strip that holds all its cards keeps them in the middle and still; its panel is redrawn every tenth frame.
void ItemLists::Update() {
  const int count = grid->transform()->childCount();
  if (count == 0) return;
  const Ref<UIPanel> panel = grid->GetComponentInParent<UIPanel>();
  if (count <= kEntriesThatFit && panel) {
    grid->Reposition();
    if (const Ref<UIScrollView> scrollView = grid->GetComponentInParent<UIScrollView>())
      scrollView->SetDragAmount(0.5f, 0);
  }
  if (frameCounter % 10 == 0 && panel) panel->Refresh();
  ++frameCounter;
}

// A few offers stand still in the middle; more scroll, from the first.
Routine ItemLists::LayOut() {
  co_await NextFrame();
  const bool scrolls = grid->transform()->childCount() > kEntriesThatFit;
  const Ref<UIScrollView> scrollView = grid->GetComponentInParent<UIScrollView>();
  grid->Reposition();
  scrollView->contentOrigin = {scrolls ? 0 : 0.5f, 0};
  scrollView->ResetPosition();
  scrollView->set_enabled(scrolls);
}

}  // namespace quenzo

namespace quenzo {
namespace {

using inventory::Contains;
using inventory::IndexOf;
using Tags = ItemLists::Tags;
using ItemsByTag = OrderedMap<std::string, Ref<ItemPrefab>>;

struct OfferChecks {
  bool requireTierForNext = false;
  bool ownership = false;
  bool timedAltOnly = false;
  bool chainGroups = false;
};

// What the item manager has loaded and listed, gathered once for a whole query.
struct Stock {
  Stock() {
    const Ref<ItemManager> manager = ItemManager::sharedManager;
    if (!manager) return;
    for (const Ref<GameObject>& prefab : manager->loadedPrefabs) {
      std::string tag = ItemResources::TagOf(prefab);
      const Ref<ItemPrefab> item = prefab->GetComponent<ItemPrefab>();
      if (loaded.emplace(tag, item).second) byTag.emplace(std::move(tag), item);
    }
    for (const ItemManager::Prefabs& category : manager->menuLists.menuPrefabsAll) {
      for (const Ref<GameObject>& prefab : category) {
        listed.insert(ItemResources::TagOf(prefab));
      }
    }
  }

  Ref<ItemPrefab> Find(const std::string& tag) const {
    const auto found = byTag.find(tag);
    return found == byTag.end() ? nullptr : found->second;
  }

  // The prefabs that it is gathered from, by instance id, the manager's first.
  static std::vector<int> Sources() {
    const Ref<ItemManager> manager = ItemManager::sharedManager;
    if (!manager) return {};
    std::vector<int> ids = {manager.Id()};
    for (const Ref<GameObject>& prefab : manager->loadedPrefabs) {
      ids.push_back(prefab.Id());
    }
    for (const ItemManager::Prefabs& category : manager->menuLists.menuPrefabsAll) {
      ids.push_back(0);
      for (const Ref<GameObject>& prefab : category) {
        ids.push_back(prefab.Id());
      }
    }
    return ids;
  }

  ItemsByTag loaded;
  // The same, found by a hash of the tag.
  std::unordered_map<std::string, Ref<ItemPrefab>> byTag;
  // Asked of every tag weighed: hashed, as the tags share long beginnings that a sorted set compares again and again.
  std::unordered_set<std::string> listed;
};

// Gathering the stock takes a millisecond or two, and the killer's window asks twice as it opens, in the middle of a
// match; the lists change seldom, so the last stock serves for as long as they hold the same prefabs.
const Stock& CurrentStock() {
  if (ItemManager::sharedManager) ItemManager::sharedManager->CompleteLoading();
  static auto& kept = *new Stock;
  static auto& keptFrom = *new std::optional<std::vector<int>>;
  std::vector<int> sources = Stock::Sources();
  if (keptFrom != sources) {
    kept = Stock();
    keptFrom = std::move(sources);
  }
  return kept;
}

// What the rules ask of a weapon's records for every tag they weigh: the records and their keys are read once and never
// change, so that it is gathered once and found by a hash of the tag, in place of several sorted tables' lookups each
// time a window weighs its offers.
struct WeaponFacts {
  bool altOnly = false;
  // The storage key of its bought mark, for a weapon whose alternative key has one.
  const std::string* boughtMarkKey = nullptr;
};

// Of the tags that have an alternative key, the weapons; null for any other tag.
const WeaponFacts* FactsOfWeapon(const std::string& tag) {
  static const auto& facts = *new std::unordered_map<std::string, WeaponFacts>([] {
    std::unordered_map<std::string, WeaponFacts> table;
    const auto& storageKeys = FixedWeapons::storageKeyByAltKey();
    for (const auto& [weapon, altKey] : FixedWeapons::altKeyByTag()) {
      WeaponFacts& each = table[weapon];
      each.altOnly = ItemRegistry::IsAltOnlyTag(weapon);
      if (const auto key = storageKeys.find(altKey); key != storageKeys.end()) each.boughtMarkKey = &key->second;
    }
    return table;
  }());
  const auto found = facts.find(tag);
  return found == facts.end() ? nullptr : &found->second;
}

bool HasBoughtMark(const WeaponFacts* weapon) {
  return weapon && weapon->boughtMarkKey;
}

bool HasBoughtMark(const std::string& tag) {
  return HasBoughtMark(FactsOfWeapon(tag));
}

bool IsBought(const WeaponFacts* weapon) {
  return HasBoughtMark(weapon) && Storage::GetInt(*weapon->boughtMarkKey, true) > 0;
}

bool IsBought(const std::string& tag) {
  return IsBought(FactsOfWeapon(tag));
}

bool IsAboveTier(const Ref<ItemPrefab>& item) {
  return item->requiredTier > ExperienceController::GetTierFromLiveLevel();
}

// The step of its chain that the player can buy now.
bool IsNextWearStep(const std::string& tag, const Tags& chain, bool requireTierForNext) {
  if (Storage::GetInt(tag, true) != 0) return false;
  const int index = IndexOf(chain, tag);
  const bool hasTier = ItemCategoryTable::GetRequiredTier(tag) <= ExperienceController::GetCurrentTier();
  const bool hasRank =
      ItemCategoryTable::GetRequiredRank(tag, ItemRegistry::GetCategory(tag)) <= RankProgress::get_CurrentRank();
  if (index == 0) return hasTier && hasRank;
  return (hasTier || !requireTierForNext) && hasRank && Storage::GetInt(chain[index - 1], true) >= 1;
}

// The item set of the map being played, if it has one.
std::optional<int> MapSet() {
  const std::string scene = SceneLoader::get_ActiveSceneName();
  const auto found = MapGroups::MapItemSets().find(scene);
  if (found == MapGroups::MapItemSets().end()) return std::nullopt;
  return found->second;
}

// What the offer of every tag asks of the player and the match, read once for a whole query: nothing of it changes
// while the tags are weighed.
struct OfferContext {
  const Tags& helmets = ItemCategoryTable::chainsByCategory().at(ItemCategory::kHat).front();
  std::string hubTag = ItemLinks::NoviceArmourTag();
  int liveTier = ExperienceController::GetTierFromLiveLevel();
  std::optional<int> mapSet = MapSet();
};

bool IsUsableOnThisMap(const Ref<ItemPrefab>& item, const OfferContext& context) {
  if (!context.mapSet) return true;
  const int setId = *context.mapSet;
  return setId == WeaponSet::kMeleeOnly ? item->weaponCategory == WeaponCategory::kMelee : item->IsAllowedInMode(setId);
}

bool IsWeaponOffered(const std::string& tag, const WeaponFacts& weapon, const Stock& stock, const OfferChecks& checks,
                     const OfferContext& context) {
  if (!checks.ownership) return true;
  if (!stock.listed.contains(tag)) return false;
  const bool hasIt = weapon.altOnly ? checks.timedAltOnly && inventory::IsTimedItemActive(tag) : IsBought(&weapon);
  if (hasIt) return false;
  const Ref<ItemPrefab> item = stock.Find(tag);
  return !item || (item->requiredTier <= context.liveTier && IsUsableOnThisMap(item, context));
}

// Only weapons that are sold and worn items are ever offered; of these, neither helmets nor the tutorial's armour.
bool IsOffered(const std::string& tag, const Stock& stock, const OfferChecks& checks, const OfferContext& context) {
  // Most weapons are in no list of the shop, which leaves them out whatever else holds: that is asked first.
  const WeaponFacts* weapon = FactsOfWeapon(tag);
  if (weapon && checks.ownership && !stock.listed.contains(tag)) return false;
  if (Contains(context.helmets, tag) || tag == context.hubTag || inventory::IsTimedItem(tag)) return false;
  if (weapon) return IsWeaponOffered(tag, *weapon, stock, checks, context);
  const Tags* chain = checks.chainGroups ? ItemCategoryTable::FindChain(tag) : nullptr;
  return chain && IsNextWearStep(tag, *chain, checks.requireTierForNext);
}

float Strength(const Ref<ItemPrefab>& item) {
  return item->statBarMax > 0 ? At(item->GetStoredLevels(), item->requiredTier) / item->statBarMax : 0;
}

// The best member that the player owns and is allowed to use, or else `next` itself.
Ref<ItemPrefab> ReferenceItem(const std::string& next, const Stock& stock) {
  const std::string owned = ChainOwnership::LastOwnedInChainOrSpecial(next);
  if (const Tags* chain = UpgradeChains::FindUpgradeChain(owned)) {
    for (int index = IndexOf(*chain, owned); index >= 0; --index) {
      const Ref<ItemPrefab> item = stock.Find((*chain)[index]);
      if (item && !IsAboveTier(item)) return item;
    }
  }
  return stock.Find(next);
}

float TargetStrength(const std::string& next, const Stock& stock) {
  if (!IsBought(next)) return Strength(ReferenceItem(next, stock));
  const Ref<ItemPrefab> item = stock.Find(next);
  if (!IsAboveTier(item)) return Strength(item);
  const std::vector<float>& levels = item->GetStoredLevels();
  return Strength(item) * At(levels, ExperienceController::GetTierFromLiveLevel()) / At(levels, item->requiredTier);
}

// The next member of every other chain, weakest first.
std::vector<Ref<ItemPrefab>> Candidates(const std::string& tag, Tags taken, const Stock& stock) {
  const std::string ownBase = UpgradeChains::GetChainBaseTag(tag);
  std::vector<Ref<ItemPrefab>> candidates;
  for (const auto& [otherTag, other] : stock.loaded) {
    if (!HasBoughtMark(otherTag) || IsAboveTier(other) || other->excludedFromSavedLoadout) continue;
    if (UpgradeChains::GetChainBaseTag(otherTag) == ownBase) continue;
    const std::string next = ChainOwnership::NextInChain(otherTag);
    const Ref<ItemPrefab> item = stock.Find(next);
    if (!item || Contains(taken, next) || IsAboveTier(item) || IsBought(next)) continue;
    taken.push_back(next);
    candidates.push_back(item);
  }
  std::ranges::stable_sort(candidates, {}, Strength);
  return candidates;
}

}  // namespace

Tags ItemLists::ExcludedTags(const Tags& tags, bool requireTierForNext, bool checkOwnership, bool checkTimedAltOnly,
                             bool checkChainGroups) {
  const OfferChecks checks = {requireTierForNext, checkOwnership, checkTimedAltOnly, checkChainGroups};
  Tags excluded;
  Guard(nullptr, "deciding which items to offer", [&] {
    const Stock& stock = CurrentStock();
    const OfferContext context;
    for (const std::string& tag : tags) {
      if (!IsOffered(tag, stock, checks, context)) excluded.push_back(tag);
    }
    // No armour is sold while the tutorial's is worn.
    if (!ItemGrants::HasNoviceArmour()) return;
    for (const Tags& chain : ItemCategoryTable::chainsByCategory().at(ItemCategory::kArmour)) {
      excluded.insert(excluded.end(), chain.begin(), chain.end());
    }
  });
  return excluded;
}

Tags ItemLists::OfferedTags(const Tags& tags, bool requireTierForNext, bool checkOwnership, bool checkTimedAltOnly,
                            bool checkChainGroups) {
  const OfferChecks checks = {requireTierForNext, checkOwnership, checkTimedAltOnly, checkChainGroups};
  Tags offered;
  Guard(nullptr, "deciding which items to offer", [&] {
    const Stock& stock = CurrentStock();
    const OfferContext context;
    // No armour is sold while the tutorial's is worn.
    const bool noArmour = ItemGrants::HasNoviceArmour();
    const auto& armour = ItemCategoryTable::chainsByCategory().at(ItemCategory::kArmour);
    const auto isArmour = [&](const std::string& tag) {
      return std::ranges::any_of(armour, [&](const Tags& chain) { return Contains(chain, tag); });
    };
    for (const std::string& tag : tags) {
      if (IsOffered(tag, stock, checks, context) && !(noArmour && isArmour(tag))) offered.push_back(tag);
    }
  });
  return offered;
}

Tags ItemLists::OfferableTags(Tags tags, bool requireTierForNext, bool checkOwnership, bool checkTimedAltOnly,
                              bool checkChainGroups) {
  const Tags leftOut = ExcludedTags(tags, requireTierForNext, checkOwnership, checkTimedAltOnly, checkChainGroups);
  Tags offerable;
  for (std::string& tag : tags) {
    if (!Contains(leftOut, tag) && !Contains(offerable, tag)) offerable.push_back(std::move(tag));
  }
  return offerable;
}

std::string ItemLists::PickRecommendation(const std::string& tag, const Tags& chosen) {
  const std::string next = ChainOwnership::NextInChain(tag);
  const Stock& stock = CurrentStock();
  const Ref<ItemPrefab> item = stock.Find(next);
  if (!item || !HasBoughtMark(next)) return {};
  if (!IsBought(next) && !IsAboveTier(item) && !Contains(chosen, next)) return next;

  const std::vector<Ref<ItemPrefab>> candidates = Candidates(tag, chosen, stock);
  if (candidates.empty()) return {};
  const auto asStrong = std::ranges::lower_bound(candidates, TargetStrength(next, stock), {}, Strength);
  return ItemResources::TagOf(asStrong == candidates.end() ? candidates.back() : *asStrong);
}

}  // namespace quenzo
