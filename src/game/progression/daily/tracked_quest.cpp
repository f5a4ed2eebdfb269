/*
 * Holds the state that quests share, the slot views that replace them, and the lookups behind
 * their ids, names and window texts. A tracked quest records an edit by setting a changed flag,
 * and RaiseChanged also tells the listeners. Its saved form is built in one pass, with two virtual
 * hooks where subclasses add their own fields. A quest slot works on quest pointers it does not
 * own and gets a new set from its source function. The catalogue parses definition names into
 * enumeration values and composes the line shown for a counter quest.
 */
#include "game/progression/daily/tracked_quest.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/ordered_map.h"
#include "engine/base/text.h"
#include "game/core/json/json.h"
#include "game/core/platform/build_edition.h"
#include "game/items/wear/item_category.h"
#include "game/localization/localizer.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/progression/daily/counter_quest.h"
#include "protocol/game_modes.h"

namespace quenzo {

namespace {

struct NamedValue {
  const char* name;
  int value;
};

// The names that quest definitions give weapon categories and modes.
constexpr std::array<NamedValue, 6> kCategoryNames = {{{"Primary", ItemCategory::kPrimary},
                                                       {"Backup", ItemCategory::kBackup},
                                                       {"Melee", ItemCategory::kMelee},
                                                       {"Special", ItemCategory::kSpecial},
                                                       {"Sniper", ItemCategory::kSniper},
                                                       {"Heavy", ItemCategory::kHeavy}}};
// Alias 1 to 6, in the order the catalogue keeps them.
constexpr std::array<NamedValue, 6> kCategoryAliases = {{{"backup", ItemCategory::kBackup},
                                                         {"melee", ItemCategory::kMelee},
                                                         {"heavy", ItemCategory::kHeavy},
                                                         {"primary", ItemCategory::kPrimary},
                                                         {"sniper", ItemCategory::kSniper},
                                                         {"special", ItemCategory::kSpecial}}};
// The names must match a definition's text exactly, since FindName compares case as well. ModeName
// reads the same table backwards.
constexpr std::array<NamedValue, 7> kModeNames = {{{"FreeForAll", GameMode::kFreeForAll},
                                                   {"Coop", GameMode::kCoop},
                                                   {"TeamFight", GameMode::kTeamFight},
                                                   {"LastStanding", GameMode::kLastStanding},
                                                   {"CaptureTheFlag", GameMode::kCaptureTheFlag},
                                                   {"CapturePoints", GameMode::kCapturePoints},
                                                   {"Duel", GameMode::kDuel}}};

// The list is built on the first call and then shared, so callers get a reference that stays
// valid.
const std::vector<std::string>& KnownIds() {
  static const std::vector<std::string> ids = {QuestCatalog::WinInMode,       QuestCatalog::KillInMode,
                                               QuestCatalog::KillFlagCarrier, QuestCatalog::CaptureFlags,
                                               QuestCatalog::CapturePoints,   QuestCatalog::EnemyKillWithWeaponCategory,
                                               QuestCatalog::WinOnMap,        QuestCatalog::KillWithWeaponCategory,
                                               QuestCatalog::HeadShotKill,    QuestCatalog::MarkedVictimKill,
                                               QuestCatalog::SpareEventCount, QuestCatalog::KillStreakCount,
                                               QuestCatalog::WaveCount,       QuestCatalog::OfflineEnemyKill};
  return ids;
}

const OrderedMap<std::string, std::string>& DescriptionTerms() {
  static const OrderedMap<std::string, std::string> terms = [] {
    OrderedMap<std::string, std::string> map;
    for (const std::string& id : KnownIds())
      map.emplace(id, "quests.daily." + id);
    // This id is added separately because KnownIds does not hold it: it has a description term,
    // while IsKnownId answers false for it.
    map.emplace(QuestCatalog::BlastJumpKill, std::string("quests.daily.") + QuestCatalog::BlastJumpKill);
    // One-time tasks take the prefix "quests.task." instead, so "joinClan" becomes
    // "quests.task.joinClan".
    for (const char* id : {QuestCatalog::LobbyChainQuestId, QuestCatalog::LinkRewardId, QuestCatalog::SocialShareId,
                           QuestCatalog::SocialSignInId, QuestCatalog::OnlineRepliesId, QuestCatalog::UnreportedTaskId})
      map.emplace(id, std::string("quests.task.") + id);
    return map;
  }();
  return terms;
}

// Returns the value of the first exact match. An empty optional means no match, which keeps a miss
// apart from an entry whose value is 0.
template <std::size_t N>
std::optional<int> FindName(const std::array<NamedValue, N>& table, const std::string& text) {
  for (const NamedValue& entry : table) {
    if (text == entry.name) return entry.value;
  }
  return std::nullopt;
}

// A member name or a decimal number of the enumeration, as the standard parse reads them.
template <std::size_t N>
std::optional<int> ParseNamed(const std::array<NamedValue, N>& table, const std::string& text) {
  if (text.empty()) return std::nullopt;
  if (const auto named = FindName(table, text)) return named;
  // A number is not checked against the table: "42" gives 42 even if no entry has that value, so
  // callers must cope with values outside the named ones.
  const auto number = TryParse<int>(text);
  if (number) return static_cast<int>(*number);
  return std::nullopt;
}

// The reverse of the name lookup. A value outside the table comes back as its decimal digits, so
// the result is never empty.
std::string CategoryName(int category) {
  for (const NamedValue& entry : kCategoryNames) {
    if (entry.value == category) return entry.name;
  }
  return std::to_string(category);
}

std::string ModeName(int mode) {
  for (const NamedValue& entry : kModeNames) {
    if (entry.value == mode) return entry.name;
  }
  return std::to_string(mode);
}

}  // namespace

// IsChanged starts false whatever the flags passed in, so a quest rebuilt from saved data does not
// count as edited.
TrackedQuest::TrackedQuest(std::string id, int64_t day, int slot, QuestDifficulty difficulty, RewardAmounts reward,
                           bool wasShown, bool isRewarded)
    : Id(std::move(id)),
      Day(day),
      Slot(slot),
      Difficulty(difficulty),
      Reward(reward),
      WasShown(wasShown),
      IsRewarded(isRewarded) {
  // The check reads the member, because the parameter has already been moved from by this point.
  if (Id.empty()) throw std::invalid_argument("A tracked quest needs an id (id)");
}

// Marks the quest as changed even when the day is the same, and raises no event.
void TrackedQuest::set_Day(int64_t day) {
  Day = day;
  IsChanged = true;
}

void TrackedQuest::MarkRewarded() {
  IsRewarded = true;
  IsChanged = true;
}

// The return value lets a caller act once on the first showing. Later calls leave the changed flag
// alone, so showing a quest again causes no new edit.
bool TrackedQuest::MarkShown() {
  if (WasShown) return false;
  WasShown = true;
  IsChanged = true;
  return true;
}

void TrackedQuest::RaiseChanged() {
  // The flag is set before the event so that a listener already sees the quest as changed. The
  // quest travels as the first argument; the one in the event args stays null.
  IsChanged = true;
  Changed.Raise(this, QuestEventArgs{});
}

// The reward sits in a nested object whose key is the difficulty's name, so an easy quest has the
// form {"id": ..., "easy": {"reward": ...}, "shown": 0}. A reader has to find the difficulty from
// that key.
JsonObject TrackedQuest::ToDictionary() const {
  JsonObject details;
  details.emplace(kRewardKey, JsonValue(Reward.ToList()));
  // Subclass details must be written before the object is moved into the result below. WriteExtra,
  // in contrast, adds to the outer object.
  WriteDetails(details);
  JsonObject result;
  result.emplace(kIdKey, Id);
  result.emplace(kDayKey, Day);
  result.emplace(kSlotKey, Slot);
  result.emplace(QuestCatalog::DifficultyName(Difficulty), JsonValue(std::move(details)));
  result.emplace(kShownKey, WasShown ? 1 : 0);
  result.emplace(kRewardedKey, IsRewarded ? 1 : 0);
  WriteExtra(result);
  return result;
}

std::string TrackedQuest::ToJson() const {
  return Json::Serialize(JsonValue(ToDictionary()));
}

QuestSlot::QuestSlot(std::vector<TrackedQuest*> quests, Source replacementSource, bool canFetch)
    : canFetch(canFetch), quests(std::move(quests)), replacementSource(std::move(replacementSource)) {}

// Without a source nothing can be replaced. A complete or rewarded current quest stays, so a
// finished quest cannot be swapped away before its claim. With two or more quests the next one is
// at hand; with one or none the answer rests on canFetch.
bool QuestSlot::CanReplace() const {
  if (!replacementSource) return false;
  if (quests.empty()) return canFetch;
  const TrackedQuest* first = quests.front();
  if (first->get_IsRewarded()) return false;
  if (first->get_IsComplete()) return false;
  if (quests.size() > 1) return true;
  if (BuildEdition::get_IsTestBuild()) Log::Info("The quest slot holds {} quests", quests.size());
  return canFetch;
}

void QuestSlot::Replace() {
  if (!CanReplace()) return;
  // The source may edit the lists it draws from, so it runs only after the check above. Its result
  // replaces the whole view, and an empty result leaves the slot without a current quest.
  std::vector<TrackedQuest*> replacement = replacementSource();
  quests = std::move(replacement);
}

// The lower-case name doubles as a key in the saved form, so renaming a difficulty changes what
// ToDictionary writes.
std::string QuestCatalog::DifficultyName(QuestDifficulty difficulty) {
  return Text::ToLower(std::string(EnumName(difficulty)));
}

bool QuestCatalog::IsKnownId(const std::string* id) {
  if (!id) throw std::invalid_argument("No quest id was given (id)");
  const auto& ids = KnownIds();
  return std::find(ids.begin(), ids.end(), *id) != ids.end();
}

std::vector<std::string> QuestCatalog::get_KnownIds() {
  return KnownIds();
}

// The lower-case aliases are tried first, then the capitalised names, then a number. "sniper" and
// "Sniper" give the same category, while "SNIPER" gives nothing.
std::optional<int> QuestCatalog::ParseWeaponCategory(const std::string& text) {
  if (text.empty()) return std::nullopt;
  if (const auto alias = FindName(kCategoryAliases, text)) return alias;
  return ParseNamed(kCategoryNames, text);
}

std::optional<int> QuestCatalog::ParseMode(const std::string& text) {
  return ParseNamed(kModeNames, text);
}

// An unknown id is no error here; Describe turns the empty result into its fallback head.
std::string QuestCatalog::DescriptionTerm(const std::string& id) {
  const auto& terms = DescriptionTerms();
  const auto found = terms.find(id);
  return found == terms.end() ? std::string() : found->second;
}

// Builds a localized head, the required count and, for three kinds of quest, a parameter. A map
// quest that needs 5 wins reads as the head followed by " (5): " and the map's name. A quest that
// is not a counter throws, since it has no required count.
std::string QuestCatalog::Describe(const TrackedQuest& quest) {
  const auto* counter = dynamic_cast<const CounterQuest*>(&quest);
  if (!counter) throw std::invalid_argument("Only counter quests can be described");
  const std::string term = DescriptionTerm(quest.get_Id());
  const std::string head = Localizer::Get(term.empty() ? std::string(kFallbackHead) : term);
  const std::string count = fmt::format(kCountFormat, counter->get_Required());
  if (const auto* mode = dynamic_cast<const ModeCounterQuest*>(&quest)) {
    const auto& terms = MatchModeState::modeTitleTerms();
    const auto found = terms.find(mode->get_Mode());
    std::string modeTerm;
    if (found == terms.end()) {
      Log::Error("The mode {} has no term", mode->get_Mode());
      // The bare mode name goes through the localizer in place of a term, so the line still gets a
      // parameter.
      modeTerm = ModeName(mode->get_Mode());
    } else {
      modeTerm = found->second;
    }
    return head + count + fmt::format(kParameterFormat, Localizer::Get(modeTerm));
  }
  if (const auto* map = dynamic_cast<const MapCounterQuest*>(&quest)) {
    std::string text = map->get_MapName();
    // The catalogue may not exist yet, and an empty reference then takes the same path as an
    // unknown map: the quest's own map name is shown.
    const Ref<MapEntry> entry = MapCatalogue::Instance ? MapCatalogue::Instance->FindByName(text) : Ref<MapEntry>();
    if (entry && !entry->get_DisplayName().empty()) {
      text = entry->get_DisplayName();
    } else {
      Log::Error("The map {} is not in the catalogue", text);
    }
    return head + count + fmt::format(kParameterFormat, text);
  }
  if (const auto* category = dynamic_cast<const CategoryCounterQuest*>(&quest)) {
    const std::string name = CategoryName(category->get_WeaponCategory());
    std::string categoryTerm = "quests.category." + Text::ToLower(name);
    // The term is built from the name, as in "quests.category.heavy", so it is checked before use.
    // Without it the name itself is passed on.
    if (!Localizer::HasTerm(categoryTerm)) {
      Log::Error("The weapon category {} has no term", name);
      categoryTerm = name;
    }
    return head + count + fmt::format(kParameterFormat, Localizer::Get(categoryTerm));
  }
  // Other counter quests have no parameter, so head and count make the whole line.
  return head + count;
}

}  // namespace quenzo
