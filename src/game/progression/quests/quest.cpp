/*
 * Reads quest definitions from JSON and moves a quest's saved count through its stages. Targets
 * are running totals, so they must ascend, and the count is not reset when a stage ends.
 * `AddProgress` and `SetCount` ask the conditions first, then change the count, let
 * `AdvanceStages` pass the targets reached and raise `Changed`. `ApplyRecord` instead puts another
 * record in place without asking the conditions. The queries return -1 where there is no stage to
 * speak of.
 */
#include "game/progression/quests/quest.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <span>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/json/json.h"
#include "game/core/json/json_dictionary.h"
#include "game/items/wear/item_category.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "protocol/game_modes.h"

namespace quenzo {

namespace {

// The names of the two balances that a quest may watch.
constexpr char kGemsName[] = "gems";
constexpr char kCoinsName[] = "coins";

int ReadInt(const JsonValue& value) {
  return value.ToInt();
}
std::string ReadText(const JsonValue& value) {
  return value.ToText();
}

template <class E>
E ReadRequiredEnum(const JsonValue& value) {
  const std::string name = value.ToText();
  const std::optional<E> parsed = name.empty() ? std::nullopt : TryParseEnum<E>(name);
  if (!parsed) {
    Log::Warning("\"{}\" is no known name", name);
    throw FormatError("Unknown name");
  }
  return *parsed;
}

struct NamedCode {
  const char* name;
  int code;
};

constexpr NamedCode kWeaponCategories[] = {
    {"Primary", ItemCategory::kPrimary}, {"Backup", ItemCategory::kBackup}, {"Melee", ItemCategory::kMelee},
    {"Special", ItemCategory::kSpecial}, {"Sniper", ItemCategory::kSniper}, {"Heavy", ItemCategory::kHeavy},
};

constexpr NamedCode kGameModes[] = {
    {"FreeForAll", GameMode::kFreeForAll},
    {"Coop", GameMode::kCoop},
    {"TeamFight", GameMode::kTeamFight},
    {"LastStanding", GameMode::kLastStanding},
    {"CaptureTheFlag", GameMode::kCaptureTheFlag},
    {"CapturePoints", GameMode::kCapturePoints},
    {"Duel", GameMode::kDuel},
};

// A name of the table, or a number; anything else is no value, with a warning.
std::optional<int> ReadNamedCode(const JsonValue& value, std::span<const NamedCode> table) {
  // Names are tried before numbers. A text such as "3" is not in the tables and is converted to 3;
  // a conversion that throws ends in the warning below. Numbers are not checked against the table.
  const std::string text = value.ToText();
  for (const NamedCode& entry : table) {
    if (text == entry.name) return entry.code;
  }
  try {
    if (value.IsNumber() || (value.IsString() && !text.empty())) return value.ToInt();
  } catch (const std::exception&) {
  }
  Log::Warning("\"{}\" is no known value", text);
  return std::nullopt;
}

std::optional<int> ReadWeaponCategory(const JsonValue& value) {
  return ReadNamedCode(value, kWeaponCategories);
}
std::optional<int> ReadMode(const JsonValue& value) {
  return ReadNamedCode(value, kGameModes);
}

std::optional<int> ReadOptionalCode(const JsonValue& value) {
  // With an empty table just numbers, or texts that convert to one, are accepted.
  return ReadNamedCode(value, {});
}

std::vector<int> ReadTargets(const JsonValue& value) {
  if (!value.IsList()) throw FormatError("The targets are not a list");
  std::vector<int> targets;
  for (const JsonValue& element : value.AsList())
    targets.push_back(element.ToInt());
  return targets;
}

std::optional<std::string> ReadCurrencyKey(const JsonValue& value) {
  std::string name = value.ToText();
  // Makes the name independent of case. The parameter is `unsigned char` because `tolower` is
  // undefined for negative values.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (name == kGemsName) return std::string(GemsCurrency::GemsKey);
  if (name == kCoinsName) return std::string(CoinsCurrency::CoinsKey);
  return std::nullopt;
}

std::optional<std::vector<std::optional<int>>> ReadCategoryList(const JsonValue& value) {
  if (!value.IsList()) return std::nullopt;
  std::vector<std::optional<int>> categories;
  for (const JsonValue& element : value.AsList())
    categories.push_back(ReadWeaponCategory(element));
  return categories;
}

}  // namespace

QuestDefinition::QuestDefinition(const JsonObject* source) {
  // Without an object the definition keeps its default values and the error is logged; nothing is
  // thrown.
  if (!source) {
    Log::Error("A quest definition has no object to be read from");
    return;
  }
  const JsonObject& d = *source;
  Source = d;
  Id = DictionaryGetTyped(d, kIdKey, ReadInt);
  Order = DictionaryGetTyped(d, "order", ReadInt, true);
  DisplayMode = DictionaryGetTyped(d, "displayMode", ReadRequiredEnum<QuestDisplayMode>);
  Kind = DictionaryGetTyped(d, "kind", ReadRequiredEnum<QuestKind>);
  SpriteName = DictionaryGetTyped(d, "sprite", ReadText);
  TitleTerm = DictionaryGetTyped(d, "title", ReadText);
  DescriptionTerm = DictionaryGetTyped(d, "description", ReadText);
  Targets = DictionaryGetTyped(d, "targets", [](const JsonValue& v) { return std::optional(ReadTargets(v)); });
  WeaponCategory = DictionaryGetTyped(d, "weaponCategory", ReadWeaponCategory, true);
  Mode = DictionaryGetTyped(d, "mode", ReadMode, true);
  CurrencyKey = DictionaryGetTyped(d, "currency", ReadCurrencyKey, true);
  Rank = DictionaryGetTyped(d, "rank", ReadOptionalCode, true);
  ValueKey = DictionaryGetTyped(d, "valueKey", ReadText, true);
  CategoryList = DictionaryGetTyped(d, "categories", ReadCategoryList, true);
}

std::vector<QuestDefinition> QuestDefinition::ParseAll(const std::string& text) {
  const JsonValue parsed = Json::ParseOrNull(text);
  if (!parsed.IsList()) {
    Log::Error("The quest file is not a list of quests");
    return {};
  }
  std::vector<QuestDefinition> definitions;
  for (const JsonValue& element : parsed.AsList())
    definitions.push_back(FromObject(element));
  return definitions;
}

QuestDefinition QuestDefinition::FromObject(const JsonValue& element) {
  return QuestDefinition(element.IsObject() ? &element.AsObject() : nullptr);
}

Quest::Quest(const QuestDefinition& definition, QuestRecordPtr record)
    : progress(std::move(record)), definition(definition) {
  add_ProgressCondition(&Quest::DefaultCondition);
}

const std::vector<int>& Quest::Targets() const {
  // Static, because a reference is returned and must outlive the call when the definition has no
  // targets.
  static const std::vector<int> none;
  return definition.Targets ? *definition.Targets : none;
}

int Quest::get_CurrentTarget() const {
  const int stage = get_Stage();
  return stage >= 0 && stage < get_StageCount() ? Targets()[stage] : -1;
}

int Quest::get_LeftInStage() const {
  const int target = get_CurrentTarget();
  // A missing target and one of zero or less both give -1. With targets 5 and 12 and a count of 7
  // in the second stage, 5 are left.
  return target <= 0 ? -1 : target - get_Count();
}

int Quest::get_StageSize() const {
  const int stage = get_Stage();
  if (stage < 0 || stage >= get_StageCount()) return -1;
  // The stage's own share of the running total: for targets 5 and 12 the second stage has size 7.
  return stage == 0 ? Targets()[0] : Targets()[stage] - Targets()[stage - 1];
}

int Quest::get_LeftInTotal() const {
  return std::accumulate(Targets().begin(), Targets().end(), 0) - get_Count();
}

bool Quest::get_IsCompleted() const {
  // A quest without targets does not count as completed.
  return get_StageCount() > 0 && get_Stage() >= get_StageCount();
}

int Quest::LeftToTarget(int index) const {
  return index >= 0 && index < get_StageCount() ? Targets()[index] - get_Count() : -1;
}

int Quest::ReachedStageIndex(int value) const {
  int reached = -1;
  // Stops at the first target not met, which is why the targets must ascend. For 5, 12 and 30, a
  // value of 14 gives index 1 and a value of 3 gives -1.
  for (int i = 0; i < get_StageCount() && value >= Targets()[i]; ++i)
    reached = i;
  return reached;
}

bool Quest::CanProgress() const {
  for (const auto& [subscription, condition] : conditions) {
    if (!condition()) return false;
  }
  return true;
}

void Quest::AddProgress(int amount) {
  if (amount == 0 || !CanProgress()) return;
  progress.AddCount(amount);
  const int before = get_Stage();
  AdvanceStages();
  // Raised after the stages have advanced, so listeners see the count and stage in agreement, and
  // once even if several stages were passed.
  Changed.Raise(true, get_Stage() != before);
}

void Quest::SetCount(int value) {
  // The conditions are asked before the count is taken down to zero; if `AddProgress` alone
  // refused, the old count would already be lost. From 4 to 9 the count goes by -4 and then +9.
  if (value < 0 || value == get_Count() || !CanProgress()) return;
  progress.AddCount(-get_Count());
  AddProgress(value);
}

void Quest::ApplyRecord(QuestRecordPtr record) {
  const int count = get_Count();
  const int stage = get_Stage();
  progress.set_Record(std::move(record));
  // The new record is given this quest's id, whatever id it came with. Its stage is taken as it
  // is; `AdvanceStages` is not run.
  progress.get_Record()->id = definition.Id;
  const bool countChanged = count != get_Count();
  const bool stageChanged = stage != get_Stage();
  if (countChanged || stageChanged) Changed.Raise(countChanged, stageChanged);
}

Subscription Quest::add_ProgressCondition(std::function<bool()> condition) {
  // The counter just goes up, so a removed condition's id is not handed out again by this quest.
  const auto subscription = static_cast<Subscription>(++nextCondition);
  conditions.emplace_back(subscription, std::move(condition));
  return subscription;
}

void Quest::remove_ProgressCondition(Subscription subscription) {
  std::erase_if(conditions, [subscription](const auto& entry) { return entry.first == subscription; });
}

bool Quest::DefaultCondition() {
  return !SpawnedObjectHolder::IsActive();
}

void Quest::LogParameterError(const std::string& parameter) const {
  Log::Error("The quest {} lacks a valid {}", definition.Id, parameter);
}

void Quest::AdvanceStages() {
  // A loop, because one addition can pass several targets: with targets 5 and 12 a count of 13
  // goes from stage 0 to 2. The first test ends it before the index runs past the last target.
  while (get_Stage() < get_StageCount() && get_Count() >= Targets()[get_Stage()])
    progress.AddStage(1);
}

}  // namespace quenzo
