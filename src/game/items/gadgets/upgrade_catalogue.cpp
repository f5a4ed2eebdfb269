/*
 * Answers questions about gadget levels from two sources: fixed tables built once from the
 * designs, and the open profile's storage. Owned levels are stored one by one under their tags,
 * while each chain's current level is kept in a single JSON object, cached until the profile
 * changes. The level on offer comes from both, so a change to either can move it.
 */
#include "game/items/gadgets/upgrade_catalogue.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/scene/scene.h"
#include "game/core/json/json.h"
#include "game/items/gadgets/gadget_design.h"
#include "game/progression/levels/experience_controller.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

using Chain = UpgradeCatalogue::Chain;
using Levels = OrderedMap<std::string, std::string>;

// Shown for a gadget that has no model of its own.
constexpr char kFallbackModel[] = "gadgets/unknown";

struct Tables {
  Tables() {
    // Relies on the designs coming row by row, lowest level first. The records are not copied: the
    // maps point into the designs' own list.
    for (const GadgetDesign& design : GadgetDesign::All()) {
      const CatalogueRecord& record = design.record;
      records.emplace(record.Tag, &record);
      byCategory[record.Category].emplace(record.Tag, &record);
      // A level with none before it opens a new chain, and those after it join the newest one. The
      // very first design has no previous level, so back() has a chain to return.
      if (record.PreviousTag.empty()) chains.emplace_back();
      chains.back().push_back(record.Tag);
    }
    // Done in a second pass because the map points at elements of chains, which may move while
    // that vector is still growing.
    for (const Chain& chain : chains) {
      for (const std::string& tag : chain) {
        chainByTag.emplace(tag, &chain);
      }
    }
  }

  UpgradeCatalogue::Records records;
  OrderedMap<GadgetCategory, UpgradeCatalogue::Records> byCategory;
  std::vector<Chain> chains;
  OrderedMap<std::string, const Chain*> chainByTag;
};

const Tables& Built() {
  static const Tables tables;
  return tables;
}

int TierOf(const std::string& tag) {
  return Built().records.at(tag)->RequiredTier;
}

// The chain's size for a tag that is not in it.
ptrdiff_t PlaceIn(const Chain& chain, const std::string& tag) {
  return std::ranges::find(chain, tag) - chain.begin();
}

// The best level that a player of this tier can use, or else the first.
const std::string& LevelForTier(const Chain& chain, int tier) {
  // Expects tiers to rise along the chain. With levels for tiers 0, 2 and 4, a player of tier 3
  // stops at the third and gets the second; if none is too high, the search ends past the last
  // level and gives that one.
  const auto tooHigh = std::ranges::find_if(chain, [&](const std::string& tag) { return TierOf(tag) > tier; });
  return tooHigh == chain.begin() ? chain.front() : *(tooHigh - 1);
}

void SaveLevels(const Levels& levels) {
  Storage::SetString(UpgradeCatalogue::kCurrentLevelsKey, Json::Serialize(JsonValue::ObjectOf(levels)));
}

// Whatever is missing or unreadable is filled in from the player's tier, and saved.
Levels LoadLevels() {
  const JsonValue stored = Json::ParseOrNull(Storage::GetString(UpgradeCatalogue::kCurrentLevelsKey));
  const int tier = ExperienceController::GetTierFromStoredLevel();
  Levels levels;
  bool changed = false;
  for (const Chain& chain : Built().chains) {
    const std::string saved = stored.Get(chain.front()).ToText();
    // The saved text must be a tag of this very chain; anything else, such as an entry that is
    // missing, is not found and gives the chain's size.
    const bool usable = PlaceIn(chain, saved) < std::ssize(chain);
    levels.emplace(chain.front(), usable ? saved : LevelForTier(chain, tier));
    changed |= !usable;
  }
  if (changed) SaveLevels(levels);
  return levels;
}

// By the first tag of each chain; the profile's, read again when another profile is open.
Levels& CurrentLevels() {
  static Levels levels;
  static int readIn = -1;
  // Callers share this map and may change it in place, but a change lasts beyond the next reading
  // only if SaveLevels is called.
  if (const int generation = Storage::get_ProfileGeneration(); readIn != generation) {
    levels = LoadLevels();
    readIn = generation;
  }
  return levels;
}

}  // namespace

const UpgradeCatalogue::Records& UpgradeCatalogue::get_RecordByTag() {
  return Built().records;
}

const OrderedMap<std::string, const Chain*>& UpgradeCatalogue::get_ChainByTag() {
  return Built().chainByTag;
}

const std::vector<Chain>& UpgradeCatalogue::get_Chains() {
  return Built().chains;
}

const Chain* UpgradeCatalogue::GetChain(const std::string& tag) {
  const auto found = get_ChainByTag().find(tag);
  if (found != get_ChainByTag().end()) return found->second;
  Log::Error("'{}' is not a gadget", tag);
  return nullptr;
}

const UpgradeCatalogue::Records* UpgradeCatalogue::RecordsOfCategory(GadgetCategory category) {
  const auto found = Built().byCategory.find(category);
  return found == Built().byCategory.end() ? nullptr : &found->second;
}

OrderedMap<GadgetCategory, std::vector<std::string>> UpgradeCatalogue::GroupByCategory(
    const std::vector<std::string>& tags) {
  OrderedMap<GadgetCategory, std::vector<std::string>> groups;
  for (const std::string& tag : tags) {
    // Unknown tags are dropped without an error, and a repeated tag is kept once, at its first
    // place.
    if (!get_RecordByTag().contains(tag)) continue;
    std::vector<std::string>& group = groups[get_RecordByTag().at(tag)->Category];
    if (std::ranges::find(group, tag) == group.end()) group.push_back(tag);
  }
  return groups;
}

std::vector<std::string> UpgradeCatalogue::ChainStartsOfTier(int tier) {
  std::vector<std::string> tags;
  for (const Chain& chain : get_Chains()) {
    if (TierOf(chain.front()) == tier) tags.push_back(chain.front());
  }
  return tags;
}

std::string UpgradeCatalogue::StripLevelSuffix(const std::string& tag) {
  // Turns "gadget_jammer_up2" into "gadget_jammer"; a base tag comes back as it is.
  return Text::Replace(Text::Replace(tag, kFirstUpgradeSuffix, ""), kSecondUpgradeSuffix, "");
}

Ref<GameObject> UpgradeCatalogue::LoadBaseAsset(const std::string& tag) {
  // All levels of a chain share the model named after the base tag.
  const Ref<GameObject> model = Resources::Load<GameObject>(kModelFolder + StripLevelSuffix(tag));
  return model ? model : Resources::Load<GameObject>(kFallbackModel);
}

bool UpgradeCatalogue::IsOwned(const std::string& tag) {
  // An empty tag, as from a slot with nothing in it, counts as not owned.
  return !tag.empty() && Storage::GetInt(tag, true) > 0;
}

std::string UpgradeCatalogue::HighestOwnedLevel(const std::string& tag) {
  const Chain* chain = GetChain(tag);
  if (!chain) return "";
  // Stops at the first gap: with the first and third levels owned but not the second, the answer
  // is the first.
  const auto unowned = std::ranges::find_if_not(*chain, IsOwned);
  return unowned == chain->begin() ? "" : *(unowned - 1);
}

std::string UpgradeCatalogue::NextLevelToBuy(const std::string& tag) {
  const Chain* chain = GetChain(tag);
  if (!chain) return "";
  const auto unowned = std::ranges::find_if_not(*chain, IsOwned);
  return unowned == chain->end() ? chain->back() : *unowned;
}

void UpgradeCatalogue::GrantUpTo(const std::string& tag) {
  const Chain* chain = GetChain(tag);
  if (!chain) return;
  for (const std::string& level : *chain) {
    // Lower levels are granted too, so that the owned run has no gap. The event comes after the
    // level is stored, so a listener that asks IsOwned sees it, and levels already owned raise
    // none.
    if (!IsOwned(level)) {
      Storage::SetInt(level, 1, true);
      LevelGranted.Raise(level);
    }
    if (level == tag) break;
  }
}

std::string UpgradeCatalogue::CurrentLevelTag(const std::string& tag) {
  const Chain* chain = GetChain(tag);
  return chain ? CurrentLevels().at(chain->front()) : "";
}

void UpgradeCatalogue::ClampCurrentLevels() {
  bool changed = false;
  for (const Chain& chain : get_Chains()) {
    const std::string owned = HighestOwnedLevel(chain.front());
    // A chain of which nothing is owned keeps its current level.
    if (owned.empty()) continue;
    std::string& current = CurrentLevels().at(chain.front());
    // The current level is only ever lowered: with the third current and just the first owned, it
    // becomes the first. Owning more than the current level changes nothing.
    if (PlaceIn(chain, owned) >= PlaceIn(chain, current)) continue;
    current = owned;
    changed = true;
  }
  if (changed) SaveLevels(CurrentLevels());
}

std::string UpgradeCatalogue::NextLevelTag(const std::string& tag) {
  const Chain* chain = GetChain(tag);
  if (!chain) return "";
  // With nothing owned and the second level current, the places are 0 and 1, so the second is
  // offered. Both tags belong to the chain, so the place is within it.
  return At(*chain, std::max(PlaceIn(*chain, NextLevelToBuy(tag)), PlaceIn(*chain, CurrentLevelTag(tag))));
}

std::vector<std::string> UpgradeCatalogue::UpgradeCandidates(int tier) {
  std::vector<std::string> tags;
  for (const Chain& chain : get_Chains()) {
    // Nothing is left to offer once the last level is owned.
    if (IsOwned(chain.back())) continue;
    std::string offered = NextLevelTag(chain.back());
    if (TierOf(offered) <= tier) tags.push_back(std::move(offered));
  }
  return tags;
}

std::string UpgradeCatalogue::UpgradeSlotKey(GadgetCategory category) {
  // Throwing gives "gadgets.Throwing.equipped", so renaming a category would lose sight of what
  // players have equipped.
  return "gadgets." + EnumName(category) + ".equipped";
}

std::string UpgradeCatalogue::GetSlotTag(GadgetCategory category) {
  return Storage::GetString(UpgradeSlotKey(category));
}

}  // namespace quenzo
