/*
 * Turns a fetched drop document into a row of prizes and opens boxes against that row. FetchConfig
 * reads the document into groups and overrides, and BuildPrizes then draws one available entry
 * from each group to fill a slot. OpenBox picks among the unopened slots by weight, spends a free
 * or stored box unless the box was bought, and grants the prize. During the starter openings the
 * overrides replace the slots' weights and counts. The free box runs on a start time in storage
 * measured against the server's clock, with Update counting down between readings.
 */
#include "game/progression/rewards/reward_box.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/scene/game_time.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/rules/economy_rules.h"
#include "game/core/platform/build_edition.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/catalogue_record.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_grants.h"
#include "game/items/offers/item_lists.h"
#include "game/items/registry/item_record.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/weapon_names.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/menus/armoury/item_grants.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/widgets/unlock_kinds.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_clock.h"
#include "game/online/web/document_fetch.h"
#include "game/online/web/server_urls.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// The ids of the drop document that stand for a list of entries.
constexpr char kTierItemsId[] = "tier_items";
constexpr char kMasksListId[] = "category_12_items";
constexpr char kCapesListId[] = "category_9_items";
constexpr char kBootsListId[] = "category_10_items";
constexpr char kHatsListId[] = "category_6_items";
constexpr char kCatalogueSkinsId[] = "catalogue_skins";
constexpr char kTierUpgradesId[] = "tier_upgrades";
// BuildResolved drops this tag when it expands the cape list. An entry that names the cape itself
// is not affected.
constexpr char kCapeLeftOutOfList[] = "sticker_pack";

// The members of the document.
constexpr char kEnabledKey[] = "enabled";
constexpr char kPriceKey[] = "price";
constexpr char kOverridesKey[] = "overrides";
constexpr char kGroupsKey[] = "groups";
constexpr char kEntriesKey[] = "entries";
constexpr char kKindKey[] = "kind";
constexpr char kCountKey[] = "count";
constexpr char kWeightKey[] = "weight";
constexpr char kNameKey[] = "name";
constexpr char kGroupNumberKey[] = "group";
constexpr char kIdKey[] = "id";

constexpr char kClockSeparator[] = ":";

// Kinds whose group weighs what its first entry does.
bool WeighsByFirstEntry(RewardKind kind) {
  using enum RewardKind;
  return kind == NextArmour || kind == CatalogueMask || kind == CatalogueCape || kind == CatalogueBoots ||
         kind == CatalogueHat || kind == TierItem || kind == CatalogueSkin || kind == Upgrade;
}

// What drop documents written before these kinds had their present names call them.
std::optional<RewardKind> FormerKindName(std::string_view text) {
  static const std::pair<std::string_view, RewardKind> kFormerNames[] = {
      {"StoredItemA", RewardKind::MaskById},
      {"StoredItemB", RewardKind::BootsById},
      {"StoredItemC", RewardKind::HatById},
      {"StoredItemD", RewardKind::CapeById},
      {"Category12Item", RewardKind::CatalogueMask},
      {"Category9Item", RewardKind::CatalogueCape},
      {"Category10Item", RewardKind::CatalogueBoots},
      {"Category6Item", RewardKind::CatalogueHat},
      {"CategorySevenCurrent", RewardKind::NextArmour},
      {"FirstCurrency", RewardKind::Coins},
      {"SecondCurrency", RewardKind::Gems},
  };
  for (const auto& [name, kind] : kFormerNames) {
    if (Text::EqualsIgnoreCase(text, name)) return kind;
  }
  return std::nullopt;
}

// Tries the present enum names first and the former ones second. An unknown or empty kind becomes
// None, for which IsEntryAvailable always answers false, so a group of that kind never reaches the
// row.
RewardKind ReadKind(const JsonValue& member) {
  const std::string text = member.ToText();
  std::optional<RewardKind> kind = text.empty() ? std::nullopt : TryParseEnum<RewardKind>(text, true);
  if (!kind) kind = FormerKindName(text);
  if (!kind || *kind == RewardKind::None) {
    Log::Error("The reward box has an unknown prize kind \"{}\"", text);
    return RewardKind::None;
  }
  return *kind;
}

// An integer, or a text holding one. Throws FormatError.
int ReadInt(const JsonValue& member) {
  // A null member reads as 0, and it is up to the caller to give that a meaning: ReadEntry turns a
  // count of 0 into 1, while an override keeps it.
  if (member.IsNull()) return 0;
  if (member.IsNumber()) return member.ToInt();
  const std::optional<int> value = TryParse<int>(member.ToText());
  if (!value) throw FormatError(fmt::format("\"{}\" is not a whole number", member.ToText()));
  return *value;
}

float ReadFloat(const JsonValue& member) {
  return member.IsNull() ? 0 : member.ToFloat();
}

std::optional<RewardKindOverride> ReadOverride(const JsonValue& element) {
  if (!element.IsObject() || !element.Has(kKindKey)) return std::nullopt;
  return RewardKindOverride{.kind = ReadKind(element[kKindKey]),
                            .count = ReadInt(element[kCountKey]),
                            .weight = ReadFloat(element[kWeightKey])};
}

// Coins and gems take their fixed storage ids whatever the document says; the other kinds take the
// entry's own id, which may also be the name of a list that BuildResolved expands.
RewardDropEntry ReadEntry(const JsonValue& element, RewardKind kind) {
  RewardDropEntry entry;
  if (kind == RewardKind::Coins) {
    entry.id = CoinsCurrency::CoinsKey;
  } else if (kind == RewardKind::Gems) {
    entry.id = RewardBox::kGemsId;
  } else {
    entry.id = element[kIdKey].ToText();
  }
  entry.count = ReadInt(element[kCountKey]);
  // A missing count means one piece; a negative count is kept as it was read.
  if (entry.count == 0) entry.count = 1;
  entry.weight = ReadFloat(element[kWeightKey]);
  entry.name = element[kNameKey].ToText();
  return entry;
}

// Gives null for a group without a kind, without a list of entries, or with nothing left after
// expansion, and ApplyConfig then leaves the group out.
std::shared_ptr<RewardDropGroup> ReadGroup(const JsonValue& element) {
  if (!element.IsObject() || !element.Has(kKindKey) || !element.Has(kEntriesKey)) return nullptr;
  auto group = std::make_shared<RewardDropGroup>();
  group->kind = ReadKind(element[kKindKey]);
  group->groupNumber = ReadInt(element[kGroupNumberKey]);
  group->name = element[kNameKey].ToText();
  if (!element[kEntriesKey].IsList()) return nullptr;
  for (const JsonValue& item : element[kEntriesKey].AsList()) {
    if (!item.IsObject()) continue;
    // One entry that cannot be read costs that entry, not the document.
    try {
      group->entries.push_back(ReadEntry(item, group->kind));
    } catch (const std::exception& error) {
      Log::Error("A reward box entry of group {} is skipped: {}", group->groupNumber, error.what());
    }
  }
  // This expands the lists with what the player owns now. A group whose only entry is the tier's
  // weapons is dropped here if all of them are owned, and can only come back with a later
  // document.
  return group->HasResolvedEntries() ? group : nullptr;
}

// The features that a prize may unlock, by name.
std::optional<UnlockKind> ParseUnlockKind(const std::string& id) {
  if (Text::EqualsIgnoreCase(id, "Smiles")) return UnlockKind::Smiles;
  if (Text::EqualsIgnoreCase(id, "Animals")) return UnlockKind::Animals;
  return std::nullopt;
}

// An item counts as not owned while the number stored under its id is 0.
bool StoredIntIsZero(const std::string& id) {
  return Storage::GetInt(id, true) == 0;
}

}  // namespace

QUENZO_REGISTER(RewardBox);

void RewardBox::Describe(Schema<RewardBox>& /*schema*/) {}

// ---- Entries and groups.

std::optional<int> RewardDropEntry::GetCategory() const {
  if (id.empty()) return std::nullopt;
  const int category = ItemRegistry::GetCategory(id);
  return category >= 0 ? std::optional(category) : std::nullopt;
}

// Tells whether a prize can still be given to this player. It needs only an id and a kind, so
// Revalidate can ask again about an entry drawn long before, and a prize gained elsewhere in the
// meantime is found out.
bool RewardDropGroup::IsEntryAvailable(const std::string& id, RewardKind kind) {
  if (id.empty()) return false;
  using enum RewardKind;
  switch (kind) {
    case Coins:
    case Gems:
    case Counter:
    case Empty:
    case Boxes:
      return true;
    // Never offered, although GrantPrize still knows how to pay it.
    case LegacyCounter:
      return false;
    case Skin:
      return !SkinsStore::IsSkinOwned(id);
    case NextArmour:
      // Only the armour that is next right now will do. Once the player moves on, an id drawn
      // earlier no longer matches, and Revalidate rerolls the slot.
      return id == ItemCategoryTable::GetArmourRewardTag(ItemCategory::kArmour);
    case Item:
      return !ItemRegistry::IsOwned(id);
    case SpecialUnlock:
      if (id == RewardBox::kStickerPackUnlockId) return Storage::GetInt(RewardBox::kStickerPackItem) <= 0;
      if (id == RewardBox::kSkinPainterUnlockId)
        return Storage::GetInt(ProgressKeys::get_SkinPainterUnlockedKey()) <= 0;
      return false;
    case CatalogueMask:
    case CatalogueCape:
    case CatalogueBoots:
    case CatalogueHat:
    case MaskById:
    case BootsById:
    case HatById:
    case CapeById:
      return StoredIntIsZero(id);
    case TierItem: {
      const auto& table = RewardBox::GetTierItemTable();
      // The weapon has to be in the row of the current tier, so an entry drawn before a change of
      // tier stops being available even if it is not owned.
      const auto row = table.find(ExperienceController::GetCurrentTier());
      if (row == table.end()) return false;
      const auto record = std::ranges::find_if(row->second, [&](const ItemRecord* item) { return item->Tag == id; });
      return record != row->second.end() && StoredIntIsZero((*record)->StorageKey);
    }
    case FeatureFlag: {
      const std::optional<UnlockKind> feature = ParseUnlockKind(id);
      return feature && !UnlockKinds::IsUnlocked(*feature);
    }
    case CatalogueSkin:
      return !ItemSkinCatalogue::IsOwned(id);
    case Upgrade:
      return !UpgradeCatalogue::IsOwned(id);
    case None:
      return false;
  }
  return false;
}

// Lists the category's tags up to a tier, less those that the item lists exclude and those in
// extraIds. A tier of -1 stands for the player's current one.
std::vector<std::string> RewardDropGroup::GetCategoryItems(int category, int tier,
                                                           const std::vector<std::string>& extraIds) {
  const int highest = tier == -1 ? ExperienceController::GetCurrentTier() : tier;
  const std::vector<std::string> ids = ItemCategoryTable::GetTagsUpToTier(category, highest, false);
  std::vector<std::string> leftOut = ItemLists::ExcludedTags(ids, true, false, false, true);
  leftOut.insert(leftOut.end(), extraIds.begin(), extraIds.end());
  std::vector<std::string> offered;
  std::ranges::copy_if(ids, std::back_inserter(offered),
                       [&](const std::string& id) { return std::ranges::find(leftOut, id) == leftOut.end(); });
  return offered;
}

// Copies plain entries as they are and replaces each list id with one entry per item. Every
// expanded entry has a count of 1 and the full weight of its source: a mask list of weight 5 with
// three masks gives three entries of weight 5 each. The source pointer keeps the document's own
// entry within reach.
std::vector<RewardDropEntry> RewardDropGroup::BuildResolved() const {
  std::vector<RewardDropEntry> built;
  for (const RewardDropEntry& entry : entries) {
    // Unset means a plain entry; set but empty means a list with nothing to offer, which adds no
    // entry at all.
    std::optional<std::vector<std::string>> expansion;
    if (entry.id == kTierItemsId) {
      expansion = RewardBox::GetTierItems();
    } else if (entry.id == kMasksListId) {
      expansion = GetCategoryItems(ItemCategory::kMask);
    } else if (entry.id == kCapesListId) {
      expansion = GetCategoryItems(ItemCategory::kCape, -1, {kCapeLeftOutOfList});
    } else if (entry.id == kBootsListId) {
      expansion = GetCategoryItems(ItemCategory::kBoots);
    } else if (entry.id == kHatsListId) {
      expansion = GetCategoryItems(ItemCategory::kHat);
    } else if (entry.id == kCatalogueSkinsId) {
      expansion.emplace();
      for (const ItemSkin* skin : ItemSkinCatalogue::GetPurchasable())
        expansion->push_back(skin->skinId);
    } else if (entry.id == kTierUpgradesId) {
      expansion = UpgradeCatalogue::UpgradeCandidates(ExperienceController::GetCurrentTier());
    }
    if (!expansion) {
      built.push_back(entry);
      continue;
    }
    const auto source = std::make_shared<const RewardDropEntry>(entry);
    for (const std::string& id : *expansion)
      built.push_back({.id = id, .count = 1, .weight = entry.weight, .name = entry.name, .source = source});
  }
  return built;
}

// Builds the list on first use and then returns the kept copy, so changes in what the player owns
// do not show until Resolve. That call also replaces the contents behind a reference returned
// here.
const std::vector<RewardDropEntry>& RewardDropGroup::Resolved() {
  if (!resolved) resolved = BuildResolved();
  return *resolved;
}

bool RewardDropGroup::HasResolvedEntries() {
  return !Resolved().empty();
}

// Always rebuilds, unlike Resolved, and then fills in the ids that the document cannot know: the
// next armour, and a random skin that the player lacks. Each call may therefore choose another
// skin.
void RewardDropGroup::Resolve() {
  resolved = BuildResolved();
  for (RewardDropEntry& entry : *resolved) {
    if (kind == RewardKind::NextArmour) entry.id = ItemCategoryTable::GetArmourRewardTag(ItemCategory::kArmour);
    if (kind == RewardKind::Skin) entry.id = SkinsStore::PickRandomUnownedSkin(RewardBox::Draws());
  }
}

// The expanded list may be old, but availability is asked afresh on every call.
std::vector<RewardDropEntry> RewardDropGroup::GetAvailableEntries() {
  std::vector<RewardDropEntry> available;
  std::ranges::copy_if(Resolved(), std::back_inserter(available),
                       [&](const RewardDropEntry& entry) { return IsEntryAvailable(entry.id, kind); });
  return available;
}

float RewardDropGroup::GetWeight() {
  const std::vector<RewardDropEntry>& all = Resolved();
  // Expanded entries all carry the weight of their list, so a sum would let long lists crowd out
  // the rest of the row. Five hats of weight 10 make a group of weight 10, not 50.
  if (WeighsByFirstEntry(kind)) return all.empty() ? 0 : all.front().weight;
  float sum = 0;
  for (const RewardDropEntry& entry : all)
    sum += entry.weight;
  return sum;
}

float RewardDropGroup::GetAvailableWeight() {
  float sum = 0;
  for (const RewardDropEntry& entry : GetAvailableEntries())
    sum += entry.weight;
  return sum;
}

std::optional<RewardDropEntry> RewardDropGroup::DrawEntry() {
  const std::vector<RewardDropEntry> available = GetAvailableEntries();
  const float total = GetAvailableWeight();
  if (available.empty() || total < 0) return std::nullopt;
  const float roll = RewardBox::Draws().Range(0.0f, total);
  float sum = 0;
  for (const RewardDropEntry& entry : available) {
    sum += entry.weight;
    // The strict comparison keeps entries of weight 0 from being drawn. If all weights are 0, the
    // roll of 0 is under no sum and the result is empty, so callers must check it.
    if (roll < sum) return entry;
  }
  return std::nullopt;
}

// Returns true when the prize was no longer valid and false when it stands. The reroll may take
// this very slot out of the row, so the caller has to hold its own shared pointer during the call.
bool RewardBoxPrize::Revalidate() {
  if (group && entry && RewardDropGroup::IsEntryAvailable(entry->id, group->kind)) return false;
  if (const Ref<RewardBox> box = RewardBox::get_Instance()) box->RerollSlot(*this);
  return true;
}

// ---- The document and the row.

RandomGenerator& RewardBox::Draws() {
  // Seeded once, on first use, and shared by the skin, entry and box draws.
  static RandomGenerator draws(static_cast<std::uint64_t>(CommonUtils::UnixNowSeconds()));
  return draws;
}

std::string RewardBox::GetConfigUrl() {
  return ServerUrls::get_RewardBoxUrl();
}

// Weapons that each tier's boxes may hold, by prefab name: for each tier, the first of chains that start there.
const std::map<int, std::vector<const ItemRecord*>>& RewardBox::GetTierItemTable() {
  // Built on the first call and kept for the rest of the run, so the item registry must be filled
  // by then. Weapons that it does not know are logged and left out, and a tier left with none gets
  // no row, which is why callers look the tier up with find.
  static const std::map<int, std::vector<const ItemRecord*>> table = [] {
    // Apart from the weapons that the drop document offers by name, so that a row does not show one twice.
    static constexpr int kSecondTierTrio[] = {259, 251, 117};  // Deep Freeze, Swamp Spitter, Sandstorm.
    const std::map<int, std::vector<int>> ids = {{0, {278, 94, 124}},
                                                 {1, {253, 132, 136}},
                                                 {2, {261, kSecondTierTrio[0], kSecondTierTrio[1], kSecondTierTrio[2]}},
                                                 {3, {250, 256, 84}},
                                                 {4, {56, 401}},
                                                 {5, {417}}};
    std::map<int, std::vector<const ItemRecord*>> records;
    for (const auto& [tier, row] : ids) {
      for (const int id : row) {
        const std::string name = WeaponNames::kPrefabPrefix + std::to_string(id);
        if (const ItemRecord* record = ItemRegistry::GetByPrefabName(name)) {
          records[tier].push_back(record);
        } else {
          Log::Error("The reward box's tier items lack the weapon {}", name);
        }
      }
    }
    return records;
  }();
  return table;
}

// Offers only the current tier's weapons that are not owned yet, not those of lower tiers. The
// result is empty for a tier without a row.
std::vector<std::string> RewardBox::GetTierItems() {
  std::vector<std::string> tags;
  const auto row = GetTierItemTable().find(ExperienceController::GetCurrentTier());
  if (row == GetTierItemTable().end()) return tags;
  for (const ItemRecord* record : row->second) {
    if (StoredIntIsZero(record->StorageKey)) tags.push_back(record->Tag);
  }
  return tags;
}

// Replaces the box's settings with those of the document and returns false only if it is no
// object. A missing enabled flag or price keeps its present value, but missing overrides or groups
// empty their lists. The row itself is untouched: its slots share ownership of their groups, so
// old groups live on until the row is rebuilt.
bool RewardBox::ApplyConfig(const JsonValue& document) {
  if (!document.IsObject()) return false;
  if (document.Has(kEnabledKey)) enabled = document[kEnabledKey].ToBool();
  // A document that switches the box off is not read further; Rebuild then clears the groups and
  // the row.
  if (!enabled) return true;
  if (document.Has(kPriceKey)) {
    try {
      price = ReadInt(document[kPriceKey]);
    } catch (const FormatError& error) {
      Log::Error("The reward box's price cannot be read: {}", error.what());
    }
  }
  overrides.clear();
  if (document[kOverridesKey].IsList()) {
    for (const JsonValue& element : document[kOverridesKey].AsList()) {
      try {
        if (const std::optional<RewardKindOverride> read = ReadOverride(element)) overrides.push_back(*read);
      } catch (const std::exception& error) {
        Log::Error("A reward box override is skipped: {}", error.what());
      }
    }
  }
  groups.clear();
  if (document[kGroupsKey].IsList()) {
    for (const JsonValue& element : document[kGroupsKey].AsList()) {
      try {
        if (std::shared_ptr<RewardDropGroup> group = ReadGroup(element)) groups.push_back(std::move(group));
      } catch (const std::exception& error) {
        Log::Error("A reward box group is skipped: {}", error.what());
      }
    }
  }
  return true;
}

// Asks for the document until it is answered, up to kRequests times with a wait after each
// failure, the last one included. A fetch that is held back, or an answer that is no object, ends
// the attempt at once and leaves the present settings in place.
Routine RewardBox::FetchConfig() {
  if (loading) co_return;
  // Holds the loading flag for as long as the routine runs, so that overlapping calls from the
  // timer, EnsurePrizes and the periodic loop return at once.
  BusyScope busy(loading);
  const std::string url = GetConfigUrl();
  for (int request = 1;; ++request) {
    DocumentFetch fetch(url);
    co_await fetch.FromServer();
    if (fetch.outcome == DocumentFetch::Outcome::HeldBack) co_return;
    if (fetch.outcome == DocumentFetch::Outcome::Answered) {
      if (!fetch.document.IsObject()) {
        if (BuildEdition::get_IsTestBuild()) Log::Error("The reward box document is no object: {}", fetch.text);
        co_return;
      }
      ApplyConfig(fetch.document);
      break;
    }
    co_await WaitForSeconds(kRetrySeconds);
    if (request >= kRequests) {
      if (BuildEdition::get_IsTestBuild()) fetch.LogFailure();
      co_return;
    }
  }
  // This fills a row that has not been built yet. One that has been built keeps its prizes, since
  // BuildPrizes returns while built is up; Refresh lowers it.
  Rebuild();
}

Routine RewardBox::PeriodicFetch() {
  co_await WaitUntil([] {
    return TrainingState::get_IsTrainingFinished() || TrainingState::get_TrainingStep() > TrainingStep::TrainingLevel;
  });
  for (;;) {
    co_await StartCoroutine(&RewardBox::FetchConfig);
    // The interval counts from the end of a fetch with its retries, so two rounds of this loop
    // never overlap.
    co_await WaitForSeconds(kFetchIntervalSeconds);
  }
}

bool RewardBox::IsAvailable() const {
  return enabled && HasPrizes() && ServerClock::get_ServerTimeSeconds() >= 0;
}

void RewardBox::Refresh() {
  built = false;
  Rebuild();
}

// With the box switched off, empties the row and tells the listeners so. With no groups read it
// changes nothing, and otherwise it hands over to a routine that waits for the item manager before
// any prize is drawn.
void RewardBox::Rebuild() {
  if (!enabled) {
    groups.clear();
    slots.clear();
    PrizesChanged.Raise();
    return;
  }
  if (groups.empty()) return;
  StartCoroutine(&RewardBox::BuildWhenItemsExist);
}

Routine RewardBox::BuildWhenItemsExist() {
  co_await WaitUntil([] { return static_cast<bool>(ItemManager::sharedManager); });
  BuildPrizes();
}

void RewardBox::EnsurePrizes() {
  if (!HasPrizes()) StartCoroutine(&RewardBox::FetchConfig);
}

// Draws a fresh row: one slot for each group that has something to give. Groups are resolved
// first, because the availability check needs the armour and skin ids that Resolve fills in.
void RewardBox::BuildPrizes() {
  if (built || !enabled) return;
  built = true;
  slots.clear();
  for (const std::shared_ptr<RewardDropGroup>& group : groups) {
    group->Resolve();
    if (group->GetAvailableEntries().empty()) continue;
    auto slot = std::make_shared<RewardBoxPrize>();
    slot->group = group;
    slot->entry = group->DrawEntry();
    if (!slot->entry || slot->entry->id.empty()) continue;
    slot->weight = group->GetWeight();
    slot->groupNumber = group->groupNumber;
    slot->hasOwnCount = false;
    // While starter openings last, the override rules decide the slot's weight and count in place
    // of the group's own.
    if (GetStarterOpeningsLeft() > 0) ApplyKindOverride(*slot);
    slots.push_back(std::move(slot));
  }
  // The first slot of the kind won last is marked as opened, which keeps it out of the draw, so a
  // rebuilt row does not give that slot's prize straight after the same kind.
  if (lastOpenedKind) {
    const auto same =
        std::ranges::find(slots, lastOpenedKind, [](const auto& slot) { return std::optional(slot->get_Kind()); });
    if (same != slots.end()) (*same)->opened = true;
  }
  // The sort is stable, so groups with the same number keep the document's order.
  std::ranges::stable_sort(slots, {}, [](const auto& slot) { return slot->groupNumber; });
  PrizesChanged.Raise();
  // If the row came out empty, this asks for the document again. The built flag is already up by
  // now, so that fetch cannot lead back into another build and another fetch.
  UpdateFreeBoxTimer();
}

// Replaces the prizes that the player can no longer be given and tells the listeners once at the
// end. It walks from the back because RerollSlot may erase from the row on the way, and the check
// of the index covers a row that has become shorter than expected.
void RewardBox::RecheckPrizes() {
  bool changed = false;
  for (int index = static_cast<int>(slots.size()) - 1; index >= 0; --index) {
    if (index >= static_cast<int>(slots.size())) continue;
    // A copy of the pointer, not a reference: it keeps the prize alive while RerollSlot erases it
    // from the row.
    const std::shared_ptr<RewardBoxPrize> slot = slots[index];
    if (!slot) {
      slots.erase(slots.begin() + index);
      continue;
    }
    changed |= slot->Revalidate();
    if (!slot->entry) std::erase(slots, slot);
  }
  if (changed) PrizesChanged.Raise();
}

// Draws a new entry for the slot from its own group, or takes the slot out of the row when the
// group has nothing left. Afterwards every slot is weighed again, by its group or by the override
// rules, depending on whether starter openings remain.
void RewardBox::RerollSlot(RewardBoxPrize& prize) {
  const auto own = std::ranges::find(slots, &prize, &std::shared_ptr<RewardBoxPrize>::get);
  if (prize.group) {
    prize.group->Resolve();
    prize.entry = prize.group->DrawEntry();
  } else {
    prize.entry.reset();
  }
  if (prize.entry) {
    prize.weight = prize.group->GetWeight();
    prize.groupNumber = prize.group->groupNumber;
  } else if (own != slots.end()) {
    slots.erase(own);
  }
  for (const std::shared_ptr<RewardBoxPrize>& each : slots) {
    if (GetStarterOpeningsLeft() < 1) {
      each->weight = each->group ? each->group->GetWeight() : 0;
    } else {
      ApplyKindOverride(*each);
    }
  }
}

// ---- Openings.

void RewardBox::Awake() {
  instance = this;
  DontDestroyOnLoad(gameObject());
  groups.clear();
  boxCount = Storage::GetInt(kBoxCountKey);
  // Negative means that no countdown runs. 0 would not do, since Update takes it for a wait that
  // has just ended.
  secondsLeft = -1;
  // The free box's start time doubles as the sign of earlier play. Without it the starter openings
  // are set to their full number, even over a stored one; with it, a player who has no starter
  // count yet gets 0.
  if (!Storage::HasKey(kFreeBoxStartKey)) {
    Storage::SetInt(kStarterOpeningsKey, EconomyRules::Get().starterBoxOpenings);
  } else if (!Storage::HasKey(kStarterOpeningsKey)) {
    Storage::SetInt(kStarterOpeningsKey, 0);
  }
  if (!Storage::HasKey(kSkinWonKey)) Storage::SetInt(kSkinWonKey, 0);
  if (!Storage::HasKey(kGearWonKey)) Storage::SetInt(kGearWonKey, 0);
  StartCoroutine(&RewardBox::PeriodicFetch);
  ServerClock::ServerTimeReceived.Add(this, &RewardBox::OnServerTime);
}

void RewardBox::OnDestroy() {
  ServerClock::ServerTimeReceived.Remove(this, &RewardBox::OnServerTime);
  if (instance.Get() == this) instance = nullptr;
}

// A row built while the server's time was unknown has no countdown yet: the time starts it.
void RewardBox::OnServerTime() {
  // For a row that is already built this draws nothing new, so the prizes stay and only the timer
  // below is brought up to date.
  Rebuild();
  if (HasPrizes()) UpdateFreeBoxTimer();
}

int RewardBox::GetStarterOpeningsLeft() {
  return Storage::GetInt(kStarterOpeningsKey);
}

void RewardBox::LowerStarterOpeningsLeft(int value) {
  // Stops at 0: an opening after the last starter one asks for -1 and stores 0.
  Storage::SetInt(kStarterOpeningsKey, std::max(0, value));
}

int RewardBox::AddBox() {
  ++boxCount;
  Storage::SetInt(kBoxCountKey, boxCount);
  return boxCount;
}

const RewardKindOverride* RewardBox::FindKindOverride(RewardKind kind) const {
  const auto found = std::ranges::find(overrides, kind, &RewardKindOverride::kind);
  return found == overrides.end() ? nullptr : &*found;
}

// Gives the slot the count and weight of the rule for its kind; a kind without a rule gets 0 for
// both. Only coins, gems, a first skin and a first armour take the rule's weight. Once a skin has
// been won, a skin rule of weight 30 still sets the count but leaves the weight at 0.
void RewardBox::ApplyKindOverride(RewardBoxPrize& slot) const {
  slot.hasOwnCount = true;
  slot.ownCount = slot.entry ? slot.entry->count : 0;
  slot.weight = 0;
  const RewardKindOverride* rule = FindKindOverride(slot.get_Kind());
  if (!rule) {
    slot.ownCount = 0;
    return;
  }
  slot.ownCount = rule->count;
  const RewardKind kind = slot.get_Kind();
  const bool weighs = kind == RewardKind::Coins || kind == RewardKind::Gems ||
                      (kind == RewardKind::Skin && Storage::GetInt(kSkinWonKey) == 0) ||
                      (kind == RewardKind::NextArmour && Storage::GetInt(kGearWonKey) == 0);
  if (weighs) slot.weight = rule->weight;
}

// Opened slots stay in the row, so this turns false once each has been opened and true again after
// a rebuild.
bool RewardBox::HasPrizeToDraw() const {
  return std::ranges::any_of(slots, [](const auto& slot) { return slot && !slot->opened; });
}

// Opens one box and returns its prize, or null if there is no box to spend or nothing to draw. A
// bought box spends neither the free box nor a stored one; otherwise the free box goes first.
// Nothing is taken from the player until a prize has been picked.
std::shared_ptr<RewardBoxPrize> RewardBox::OpenBox(bool bought) {
  const bool useFree = !bought && IsAvailable() && freeBoxReady;
  if (!bought && !useFree && boxCount < 1) return nullptr;

  // The draw comes first, so that a box is only spent on a prize.
  std::vector<std::shared_ptr<RewardBoxPrize>> candidates;
  std::ranges::copy_if(slots, std::back_inserter(candidates), [](const auto& slot) { return !slot->opened; });
  float total = 0;
  for (const auto& candidate : candidates)
    total += candidate->weight;
  const float roll = Draws().Range(0.0f, total);
  std::shared_ptr<RewardBoxPrize> picked;
  float sum = 0;
  for (const auto& candidate : candidates) {
    sum += candidate->weight;
    // With weights 5, 3 and 2 a roll of 6 passes 5 and stops at 8, on the second slot. Equality
    // counts here, unlike in DrawEntry: if all weights are 0, the roll is 0 and the first unopened
    // slot is still picked.
    if (roll <= sum) {
      picked = candidate;
      break;
    }
  }
  if (!picked) return nullptr;

  if (useFree) {
    freeBoxReady = false;
    secondsLeft = -1;
    RestartFreeBoxTimer();
  } else if (!bought) {
    --boxCount;
    Storage::SetInt(kBoxCountKey, boxCount);
  }
  picked->index = static_cast<int>(std::ranges::find(slots, picked) - slots.begin());
  // Every opening uses up a starter one, bought and free boxes included.
  LowerStarterOpeningsLeft(GetStarterOpeningsLeft() - 1);
  GrantPrize(*picked);
  picked->opened = true;
  lastOpenedKind = picked->get_Kind();
  // Raised last, when the box is spent, the prize granted and the slot marked, so listeners see
  // the finished state.
  Opening.Raise();
  return picked;
}

void RewardBox::GrantCatalogItem(int category, const std::string& id, bool notify) {
  ItemGrants::GrantItem(category, id, 1, 0, nullptr, nullptr, true, true);
  const Ref<LobbyHub> hub = LobbyHub::Instance;
  if (notify && hub && hub->onWornItemChanged) hub->onWornItemChanged(category, "", "");
}

void RewardBox::GrantPrize(const RewardBoxPrize& slot) {
  if (!slot.entry) return;
  const RewardDropEntry& entry = *slot.entry;
  // Used by the counters and the boxes. Coins and gems pay the slot's get_Count instead.
  const int count = entry.count;
  const Ref<LobbyHub> hub = LobbyHub::Instance;
  using enum RewardKind;
  switch (slot.get_Kind()) {
    case Coins:
      CurrencyShop::AddCoins(slot.get_Count());
      StartCoroutine(CurrencyShop::TellCoinsGranted());
      break;
    case Gems:
      CurrencyShop::AddGems(slot.get_Count());
      StartCoroutine(CurrencyShop::TellGemsGranted());
      break;
    case LegacyCounter:
    case Counter:
      Storage::SetInt(entry.id, Storage::GetInt(entry.id) + count);
      break;
    case Skin:
      Storage::SetInt(kSkinWonKey, 1);
      ItemGrants::GrantItem(8, entry.id, 1, 0, nullptr, nullptr, false, true);
      break;
    case NextArmour:
      // From now on ApplyKindOverride gives armour no weight during starter openings; the skin
      // case does the same with its own key.
      Storage::SetInt(kGearWonKey, 1);
      if (entry.GetCategory() == ItemCategory::kArmour) {
        ItemGrants::GrantItem(ItemCategory::kArmour, entry.id, 1, 0, nullptr, nullptr, true, true);
        if (hub && hub->onWornItemChanged) hub->onWornItemChanged(ItemCategory::kArmour, "", "");
      }
      break;
    case Item:
      if (const std::optional<int> category = entry.GetCategory()) {
        ItemGrants::GrantItem(*category, entry.id, 1, 0, nullptr, nullptr, true, true);
        if (hub && hub->onWornItemChanged) hub->onWornItemChanged(*category, "", "");
      } else {
        Log::Error("The reward box prize {} has no item category", entry.id);
      }
      break;
    case Empty:
      break;
    case SpecialUnlock:
      if (entry.id == kStickerPackUnlockId) {
        GrantCatalogItem(ItemCategory::kCape, kStickerPackItem, true);
      } else if (entry.id == kSkinPainterUnlockId) {
        Storage::SetInt(ProgressKeys::get_SkinPainterUnlockedKey(), 1, true);
      } else {
        Log::Error("The reward box has no special unlock {}", entry.id);
      }
      break;
    case CatalogueMask:
      GrantCatalogItem(ItemCategory::kMask, entry.id, true);
      break;
    case CatalogueCape:
      GrantCatalogItem(ItemCategory::kCape, entry.id, true);
      break;
    case CatalogueBoots:
      GrantCatalogItem(ItemCategory::kBoots, entry.id, true);
      break;
    case CatalogueHat:
      GrantCatalogItem(ItemCategory::kHat, entry.id, true);
      break;
    case MaskById:
    case BootsById:
    case HatById:
    case CapeById:
    case TierItem:
      // Weapons with a reserved tag go through the weapon grants; everything else is granted by
      // the category that the registry gives for its tag.
      if (FixedWeapons::IsReservedTag(entry.id)) {
        WeaponGrants::GrantItemByTag(entry.id);
      } else if (const std::optional<int> category = entry.GetCategory()) {
        GrantCatalogItem(*category, entry.id, true);
      } else {
        Log::Error("The reward box prize {} has no item category", entry.id);
      }
      break;
    case FeatureFlag: {
      const std::optional<UnlockKind> feature = ParseUnlockKind(entry.id);
      // IsEntryAvailable already refuses names that it cannot parse, so a drawn entry does not
      // normally get here with one.
      if (!feature) throw FormatError(fmt::format("The reward box has no feature {}", entry.id));
      UnlockKinds::Unlock(*feature);
      break;
    }
    case Boxes:
      // The opened box has been taken off already: a player who spends the last stored box and
      // wins 3 ends with 3.
      boxCount += count;
      Storage::SetInt(kBoxCountKey, boxCount);
      break;
    case CatalogueSkin:
      GrantCatalogItem(ItemCategory::kItemSkin, entry.id, true);
      break;
    case Upgrade:
      if (const auto record = UpgradeCatalogue::get_RecordByTag().find(entry.id);
          record != UpgradeCatalogue::get_RecordByTag().end()) {
        GrantCatalogItem(static_cast<int>(record->second->Category), record->second->Tag, true);
      } else {
        Log::Error("The reward box has no upgrade {}", entry.id);
      }
      break;
    case None:
      break;
  }
}

// ---- The free box.

// Asking the store for a key creates it holding 0, as the start-up's own question does; 0 is no time of a start.
bool RewardBox::HasFreeBoxStart() {
  return Storage::HasKey(kFreeBoxStartKey) && Storage::GetInt(kFreeBoxStartKey) > 0;
}

// Works out from the stored start time whether the free box is ready or how long it has to wait.
// Without a row it only asks for the document, and without the server's time it leaves the timer
// as it was.
void RewardBox::UpdateFreeBoxTimer() {
  if (slots.empty()) {
    StartCoroutine(&RewardBox::FetchConfig);
    return;
  }
  const int64_t now = ServerClock::get_ServerTimeSeconds();
  if (now < 0) return;
  secondsLeft = -1;
  freeBoxReady = false;
  const int freeBoxSeconds = EconomyRules::Get().freeRewardBoxSeconds;
  // A first start is set back so far that one second of waiting is left. With a wait of 600 and a
  // time of 10000 the start becomes 9401, the elapsed time 599, and Update makes the box ready a
  // second later.
  if (!HasFreeBoxStart()) Storage::SetInt(kFreeBoxStartKey, static_cast<int>(now - freeBoxSeconds + 1));
  const int elapsed = static_cast<int>(now - Storage::GetInt(kFreeBoxStartKey));
  if (elapsed < freeBoxSeconds) {
    secondsLeft = static_cast<float>(freeBoxSeconds - elapsed);
  } else {
    freeBoxReady = true;
    FreeBoxReady.Raise();
  }
}

void RewardBox::RestartFreeBoxTimer() {
  const int64_t now = ServerClock::get_ServerTimeSeconds();
  // While the server's time is unknown, the old start stays in storage.
  if (now >= 0) Storage::SetInt(kFreeBoxStartKey, static_cast<int>(now));
  UpdateFreeBoxTimer();
}

TimeSpan RewardBox::GetFreeBoxTimeLeft() {
  const int64_t now = ServerClock::get_ServerTimeSeconds();
  const int freeBoxSeconds = EconomyRules::Get().freeRewardBoxSeconds;
  if (!HasFreeBoxStart()) Storage::SetInt(kFreeBoxStartKey, static_cast<int>(now - freeBoxSeconds + 1));
  // Reckoned from storage, not from secondsLeft, and negative once the wait is over: a start of
  // 1000 and a wait of 600 give -100 at 1700.
  return TimeSpan::FromSeconds(static_cast<double>(Storage::GetInt(kFreeBoxStartKey) + freeBoxSeconds - now));
}

std::string RewardBox::FormatSecondsLeft() const {
  const auto whole = static_cast<int64_t>(secondsLeft);
  // Fractions are cut off, so the text is already empty during the last second: 0.6 counts as 0.
  return whole <= 0 ? std::string() : CommonUtils::FormatClock(whole, kClockSeparator);
}

void RewardBox::Update() {
  if (secondsLeft > 0) {
    // The floor at 0 matters to the branch below. A long frame of 1.5 seconds with 0.2 left would
    // otherwise give -1.3, which casts to -1 and looks like no countdown, and the box would not
    // become ready.
    secondsLeft = std::max(0.0f, secondsLeft - Time::deltaTime());
    freeBoxReady = false;
    // The text is sent once per whole second, not per frame: going from 59.9 to 59.2 sends
    // nothing, going on to 58.9 does.
    if (const int whole = static_cast<int>(secondsLeft); whole != lastShownSeconds) {
      lastShownSeconds = whole;
      TimerTextChanged.Raise(FormatSecondsLeft());
    }
  } else if (static_cast<int>(secondsLeft) == 0 && !freeBoxReady) {
    // Back to -1, so that this branch runs once for each countdown.
    secondsLeft = -1;
    freeBoxReady = true;
    TimerTextChanged.Raise(std::string());
    FreeBoxReady.Raise();
  }
}

}  // namespace quenzo
