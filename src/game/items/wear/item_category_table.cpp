/*
 * Turns the wardrobe's rows into look-up tables on first use, and answers from them what tier and
 * rank a worn item needs and how much armour it gives. A tag's place, which is its category, chain
 * and position in the chain, decides its tier and how far its armour is lowered for a weaker
 * player. Ranks come from item details that are loaded on demand and remembered. Armour can be
 * asked for one piece, or written for all armoured pieces at once into the shared armour cache.
 * The lists for menus are filtered from the places.
 */
#include "game/items/wear/item_category_table.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/base/guard.h"
#include "game/core/definitions/rules/worn_item_rules.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/wardrobe.h"
#include "game/items/wear/wear_item_resource.h"
#include "game/items/wear/wear_tags.h"
#include "game/match/player/damage_dealer.h"
#include "game/match/player/player_controller.h"
#include "game/menus/armoury/item_grants.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/progression/league/rank_progress.h"
#include "game/progression/levels/experience_controller.h"
#include "game/storage/storage.h"
#include "game/storage/timed_item_service.h"
#include "protocol/game_modes.h"

namespace quenzo {
namespace {

using Tags = ItemCategoryTable::Tags;

constexpr int kPiecesPerTier = 3;
constexpr int kTiersPerMaskLevel = 2;

// Putting the item on (1) or taking it off (-1) adds or takes away the worn damage bonus.
ItemCategoryTable::ItemAction ChangeBonusFactor(float sign) {
  // The bonus is added to the factor as it stands, not set, so one putting on has to be matched by
  // one taking off. With a bonus of 0.1 a factor of 1 goes to 1.1 and back to 1. Neither direction
  // does anything without a player or in the last-standing mode.
  return [sign](Ref<PlayerController> player) {
    if (player && PlayerController::MatchMode() != GameMode::kLastStanding)
      player->damageDealer->set_BonusFactor(player->damageDealer->get_BonusFactor() +
                                            sign * WornItemRules::Get().wornDamageBonus);
  };
}

struct Tables {
  struct Place {
    int category = 0;
    int chain = 0;
    int index = 0;
  };

  Tables() {
    for (const WearDesign& item : Wardrobe::Items()) {
      Add(item);
    }
    // Retired items get only an armour value and no place. So they appear in no list or chain,
    // need tier 0, and give their own armour as owned pieces whatever the player's tier.
    for (const WearDesign& item : Wardrobe::RetiredItems()) {
      if (item.armour) armour.emplace(item.tag, *item.armour);
    }
  }

  // Rows have to come in chain order: one that starts no chain joins the latest chain of its
  // category, so the first row of each category must start one. The index is taken before the tag
  // is pushed, so the fourth tag of a category's first chain gets chain 0, index 3.
  void Add(const WearDesign& item) {
    ItemCategoryTable::Chains& own = chains[item.category];
    if (item.startsChain) own.emplace_back();
    const int chain = static_cast<int>(own.size()) - 1;
    Tags& tags = At(own, chain);
    places.emplace(item.tag, {item.category, chain, static_cast<int>(tags.size())});
    tags.push_back(item.tag);

    if (item.hasText) textTerms.emplace(item.tag, "wear." + item.tag + ".text");
    if (item.armour) armour.emplace(item.tag, *item.armour);
    if (!item.armourByTier.empty()) armourByTier.emplace(item.tag, item.armourByTier);
    if (item.raisesBonusFactor) {
      effects[item.category].emplace(item.tag, {ChangeBonusFactor(1), ChangeBonusFactor(-1)});
    }
  }

  OrderedMap<int, ItemCategoryTable::Chains> chains;
  OrderedMap<std::string, Place> places;
  OrderedMap<std::string, std::string> textTerms;
  OrderedMap<std::string, float> armour;
  OrderedMap<std::string, std::vector<float>> armourByTier;
  OrderedMap<int, ItemCategoryTable::Effects> effects;
};

// The tables are built by the first call and not changed afterwards, so pointers into them, such
// as those from PlaceOf and FindChain, can be kept.
const Tables& Built() {
  static const Tables tables;
  return tables;
}

const Tables::Place* PlaceOf(const std::string& tag) {
  const auto found = Built().places.find(tag);
  return found == Built().places.end() ? nullptr : &found->second;
}

bool HasLadder(int category) {
  return category == ItemCategory::kHat || category == ItemCategory::kArmour;
}

int HighestTier() {
  return static_cast<int>(ExperienceController::tierThresholds().size()) - 1;
}

// There is nothing to rent at the highest tier.
float RentedArmour(const std::string& tag, int tierCap, int tier) {
  // The range check uses the player's own tier, not the capped one. With five values, a player at
  // tier 3 under a cap of 1 gets the second value, while one at tier 5 gets 0 whatever the cap.
  const auto found = Built().armourByTier.find(tag);
  if (found == Built().armourByTier.end() || tier >= std::ssize(found->second)) return 0;
  return At(found->second, std::min(tierCap, tier));
}

float RentedArmour(const std::string& tag, int tierCap) {
  return RentedArmour(tag, tierCap, ExperienceController::GetTierFromLiveLevel());
}

// A tier holds three pieces, so tier 1 allows indexes up to (1 + 1) * 3 - 1 = 5. A piece at index
// 8 then gives the armour of index 5 in its own chain, and one at index 4 gives its own. A tag
// without a place is not lowered, and a piece without an armour value gives 0.
float OwnedArmour(const std::string& tag, int tierCap, int tier) {
  const int bestIndex = (std::min(tier, tierCap) + 1) * kPiecesPerTier - 1;
  const std::string* piece = &tag;
  if (const Tables::Place* place = PlaceOf(tag); place && place->index > bestIndex) {
    piece = &At(*ItemCategoryTable::FindChain(tag), bestIndex);
  }
  const auto found = Built().armour.find(*piece);
  return found == Built().armour.end() ? 0 : found->second;
}

float OwnedArmour(const std::string& tag, int tierCap) {
  // Without an experience controller the highest tier is assumed, so only tierCap can still lower
  // a piece.
  const int tier = ExperienceController::get_Instance() ? ExperienceController::GetTierFromLiveLevel() : HighestTier();
  return OwnedArmour(tag, tierCap, tier);
}

// Every piece that gives armour, each once: those with one value, then those with a value for each tier. With each,
// what OwnedArmour finds for it: its own armour, and that of each piece before it in its chain, which it gives below
// its tier.
struct ArmouredPiece {
  const std::string* tag = nullptr;
  int index = 0;
  bool placed = false;
  float own = 0;
  std::vector<float> lower;
};

float ArmourOf(const std::string& tag) {
  const auto found = Built().armour.find(tag);
  return found == Built().armour.end() ? 0 : found->second;
}

// The order made here is also the order of the cache's entries, which RefreshArmourCache walks
// side by side with this list. The tags are pointers to the keys of the static tables.
const std::vector<ArmouredPiece>& ArmouredPieces() {
  static const std::vector<ArmouredPiece> pieces = [] {
    std::vector<ArmouredPiece> all;
    const auto add = [&all](const std::string& tag) {
      ArmouredPiece piece{.tag = &tag, .own = ArmourOf(tag)};
      if (const Tables::Place* place = PlaceOf(tag)) {
        piece.placed = true;
        piece.index = place->index;
        const Tags& chain = *ItemCategoryTable::FindChain(tag);
        for (int lower = 0; lower < place->index; ++lower)
          piece.lower.push_back(ArmourOf(At(chain, lower)));
      }
      all.push_back(std::move(piece));
    };
    for (const auto& [tag, armour] : Built().armour)
      add(tag);
    for (const auto& [tag, armour] : Built().armourByTier) {
      // A piece with both kinds of value was added by the first loop. Adding it again would make
      // two pieces for one cache entry and break the pairing.
      if (!Built().armour.contains(tag)) add(tag);
    }
    return all;
  }();
  return pieces;
}

// As OwnedArmour, from what was found ahead.
float OwnedArmour(const ArmouredPiece& piece, int tierCap, int tier) {
  const int bestIndex = (std::min(tier, tierCap) + 1) * kPiecesPerTier - 1;
  if (!piece.placed || piece.index <= bestIndex) return piece.own;
  // Here bestIndex is below the piece's index, so it falls inside lower, which holds one value for
  // each earlier piece of the chain.
  if (bestIndex >= 0) return piece.lower[static_cast<size_t>(bestIndex)];
  return OwnedArmour(*piece.tag, tierCap, tier);
}

int HatRank(const std::string& tag) {
  return ItemCategoryTable::GetRequiredRank(tag, ItemCategory::kHat);
}

// The lowest league's hat needs no rank, so it has to be named.
bool IsLeagueItem(const std::string& tag, int category) {
  return tag == WearTags::BombardierCap || ItemCategoryTable::GetRequiredRank(tag, category) > 0;
}

Tags LeagueHats() {
  // The list is asked for unfiltered, because the filter would take out the very hats wanted here.
  // The stable sort then keeps the category's order among hats of equal rank.
  Tags hats = ItemCategoryTable::GetCategoryTags(ItemCategory::kHat, false);
  std::erase_if(hats, [](const std::string& tag) { return !IsLeagueItem(tag, ItemCategory::kHat); });
  std::ranges::stable_sort(hats, {}, HatRank);
  return hats;
}

bool IsOwned(const std::string& tag) {
  return Storage::GetInt(tag, true) > 0;
}

}  // namespace

const OrderedMap<int, ItemCategoryTable::Chains>& ItemCategoryTable::chainsByCategory() {
  return Built().chains;
}

const Tags* ItemCategoryTable::FindChain(const std::string& tag) {
  const Tables::Place* place = PlaceOf(tag);
  return place ? &Built().chains.at(place->category)[place->chain] : nullptr;
}

const OrderedMap<std::string, std::string>& ItemCategoryTable::textTermByTag() {
  return Built().textTerms;
}

const OrderedMap<std::string, float>& ItemCategoryTable::armourByTag() {
  return Built().armour;
}

const OrderedMap<std::string, std::vector<float>>& ItemCategoryTable::armourByTierByTag() {
  return Built().armourByTier;
}

const ItemCategoryTable::Effects& ItemCategoryTable::EffectsOf(int category) {
  static const Effects none;
  const auto found = Built().effects.find(category);
  return found == Built().effects.end() ? none : found->second;
}

float ItemCategoryTable::GetItemStat(const std::string& tag, int tierCap) {
  // Rent counts only with an experience controller, since the rented value depends on the live
  // level. The cape's multiplier applies to rented and owned pieces alike.
  const bool rented = ExperienceController::get_Instance() && TimedItemService::timedItems().contains(tag);
  return (rented ? RentedArmour(tag, tierCap) : OwnedArmour(tag, tierCap)) * EquippedItems::GetCapeMultiplier();
}

// With the highest tier as the cap, only the player's own tier limits the pieces. The sum is cut
// to a whole number after adding: 2.5 and 1.5 give 4, not 3.
int ItemCategoryTable::GetCombinedArmour(const std::string& pieceTag, const std::string& otherPieceTag) {
  return static_cast<int>(GetItemStat(pieceTag, HighestTier()) + GetItemStat(otherPieceTag, HighestTier()));
}

namespace {

// The entries are made again only when others were put in their place; otherwise their values are written over.
const std::vector<ArmouredPiece>& ArmourCacheEntries() {
  const std::vector<ArmouredPiece>& pieces = ArmouredPieces();
  OrderedMap<std::string, float>& cache = ItemCategoryTable::armourCache;
  const auto samePiece = [](const auto& entry, const ArmouredPiece& piece) { return entry.first == *piece.tag; };
  // Only the tags and their order are compared, so values worn down by hits do not cause the
  // entries to be made again.
  if (!std::ranges::equal(cache, pieces, samePiece)) {
    cache.clear();
    for (const ArmouredPiece& piece : pieces)
      cache[*piece.tag] = 0;
  }
  return pieces;
}

}  // namespace

void ItemCategoryTable::PrepareArmourCache() {
  ArmourCacheEntries();
}

void ItemCategoryTable::RefreshArmourCache(int tierCap) {
  // Each life starts with it: what GetItemStat reads that is the same for every piece is read once.
  const std::vector<ArmouredPiece>& pieces = ArmourCacheEntries();
  const bool levelled = static_cast<bool>(ExperienceController::get_Instance());
  const int tier = levelled ? ExperienceController::GetTierFromLiveLevel() : HighestTier();
  // The last-standing mode gives no armour: each entry is written as 0 there, and the cape is not
  // asked.
  const float cape = PlayerController::MatchMode() == GameMode::kLastStanding ? 0 : EquippedItems::GetCapeMultiplier();
  const auto& rentable = TimedItemService::timedItems();
  // The iterator and the pieces advance together, with no look-up by tag. This works only because
  // ArmourCacheEntries has just made sure that the entries stand in the order of the pieces.
  auto entry = armourCache.begin();
  for (const ArmouredPiece& piece : pieces) {
    const bool rented = levelled && rentable.contains(*piece.tag);
    (entry++)->second =
        PlayerController::MatchMode() == GameMode::kLastStanding
            ? 0
            : (rented ? RentedArmour(*piece.tag, tierCap, tier) : OwnedArmour(piece, tierCap, tier)) * cape;
  }
}

// For hats and armour three pieces share a tier, so index 7 needs tier 7 / 3 = 2. Masks go up two
// tiers a step, so index 2 needs tier 4. In the other categories the index is the tier, and a tag
// without a place needs tier 0.
int ItemCategoryTable::GetRequiredTier(const std::string& tag) {
  const Tables::Place* place = PlaceOf(tag);
  if (!place) return 0;
  if (HasLadder(place->category)) return place->index / kPiecesPerTier;
  return place->category == ItemCategory::kMask ? place->index * kTiersPerMaskLevel : place->index;
}

// A worn item's details are content, read once: the offers of the killer's window ask the rank of every armour as the
// window opens in the middle of a match, and each look-up built the details' path and found it again.
int ItemCategoryTable::GetRequiredRank(const std::string& tag, int category) {
  static auto& known = *new std::map<std::pair<int, std::string>, int, std::less<>>;
  const auto key = std::make_pair(category, tag);
  if (const auto found = known.find(key); found != known.end()) return found->second;
  Ref<WearItemResource> details;
  Guard(nullptr, "loading a worn item's details", [&] { details = ItemRegistry::LoadCategoryResource(tag, category); });
  // Ranks in the details count from 1, so 3 there becomes 2 here. With no details the rank is 0,
  // and that is remembered too, so the load is not tried again for the same category and tag.
  const int rank = details ? details->rank - 1 : 0;
  known.emplace(key, rank);
  return rank;
}

std::string ItemCategoryTable::GetArmourRewardTag(int category) {
  if (!HasLadder(category)) {
    Log::Error("Category {} has no armour to give as a reward", category);
    return "";
  }
  if (category == ItemCategory::kArmour && ItemGrants::HasNoviceArmour()) return "";

  const std::string& first = chainsByCategory().at(category).front().front();
  const std::string next = ChainOwnership::NextInChain(first);
  // A next piece equal to the last owned one means that the ladder has nothing more to give.
  // Otherwise the piece is held back until its tier is reached: index 6 needs tier 2, so a player
  // at tier 1 gets the empty text.
  const bool ownsAll = next == ChainOwnership::LastOwnedInChainOrSpecial(first);
  return ownsAll || GetRequiredTier(next) > ExperienceController::GetCurrentTier() ? "" : next;
}

bool ItemCategoryTable::IsHatNotHelmet(const std::string& tag) {
  const Tables::Place* place = PlaceOf(tag);
  // Chain 0 of the hats is the ladder of helmets, so other hats start at chain 1. The loaner
  // helmet is ruled out by its tag, whatever its chain.
  return place && place->category == ItemCategory::kHat && place->chain > 0 && tag != WearTags::kLoanerHelmet;
}

Tags ItemCategoryTable::GetCategoryTags(int category, bool filtered) {
  Tags tags;
  for (const auto& [tag, place] : Built().places) {
    // The league test comes last because it may load an item's details; an unfiltered list does
    // not reach it.
    if (place.category == category && !(filtered && IsLeagueItem(tag, category))) tags.push_back(tag);
  }
  return tags;
}

Tags ItemCategoryTable::GetTagsUpToTier(int category, int highestTier, bool headsOnly) {
  Tags tags = GetCategoryTags(category, true);
  std::erase_if(tags, [&](const std::string& tag) {
    // PlaceOf cannot give null here, since the tags were themselves taken from the places.
    return GetRequiredTier(tag) > highestTier || (headsOnly && PlaceOf(tag)->index > 0);
  });
  return tags;
}

ItemCategoryTable::TagsByRank ItemCategoryTable::GetTagsByRank() {
  TagsByRank byRank;
  for (const std::string& tag : LeagueHats()) {
    byRank[HatRank(tag)].push_back(tag);
  }
  return byRank;
}

ItemCategoryTable::TagsByRank ItemCategoryTable::GetUnownedTagsByRank() {
  TagsByRank byRank = GetTagsByRank();
  for (auto& [rank, tags] : byRank) {
    // A rank whose hats are all owned keeps its key, with an empty list.
    std::erase_if(tags, IsOwned);
  }
  return byRank;
}

OrderedMap<int, Tags> ItemCategoryTable::BuildLeagueHatGroups() {
  // The three groups exist even when they stay empty. An owned hat is listed twice, once by its
  // rank and once as owned.
  OrderedMap<int, Tags> groups = {{kUnlockedHats, {}}, {kLockedHats, {}}, {kOwnedHats, {}}};
  const int rank = RankProgress::get_CurrentRank();
  for (const std::string& tag : LeagueHats()) {
    groups[HatRank(tag) <= rank ? kUnlockedHats : kLockedHats].push_back(tag);
    if (IsOwned(tag)) groups[kOwnedHats].push_back(tag);
  }
  return groups;
}

}  // namespace quenzo
