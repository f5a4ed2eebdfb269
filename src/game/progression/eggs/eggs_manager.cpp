/*
 * Loads the egg kinds and the player's saved eggs, follows what each egg waits for, and turns a
 * ready egg into a pet. The `Egg` objects point into `data->definitions`, so that vector must not
 * be resized or replaced while eggs exist. `CheckReadyEggs` polls readiness once a second, while
 * wins and points arrive through `CountTowards`; both paths lead to `MarkReady`, which sets the
 * mark, saves and raises `EggReady`. `Hatch` then rolls a rarity, removes the egg, saves and
 * raises `EggHatched`.
 */
#include "game/progression/eggs/eggs_manager.h"

#include <algorithm>

#include "engine/base/content_node.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "game/core/definitions/rules/economy_rules.h"
#include "game/core/flow/coroutine_host.h"
#include "game/core/platform/platform_info.h"
#include "game/core/util/common_utils.h"
#include "game/items/pets/definition_collection.h"
#include "game/online/config/settings/item_overrides.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_clock.h"
#include "game/progression/league/league_progress.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr const char* kRarityTexts[] = {"Common", "Rare", "Epic", "Legendary"};
constexpr float kReadyCheckSeconds = 1;

template <class Table>
auto Lookup(const Table& table, const std::string& id) -> std::optional<typename Table::mapped_type> {
  const auto found = table.find(id);
  if (found == table.end()) return std::nullopt;
  return found->second;
}

}  // namespace

QUENZO_REGISTER(EggsManager);

// An override is in minutes and wins over the table's seconds, even when it is 0: 90 gives 5400 s.
// The cast comes before the multiplication so that it is done in 64 bits.
int64_t EggDefinition::GetHatchSeconds() const {
  if (const auto minutes = Lookup(ItemOverrides::EggHatchMinutes, id)) return static_cast<int64_t>(*minutes) * 60;
  return hatchSeconds;
}

int EggDefinition::GetRequiredWins() const {
  return Lookup(ItemOverrides::EggRequiredWins, id).value_or(-1);
}

int EggDefinition::GetRequiredPoints() const {
  return Lookup(ItemOverrides::EggRequiredPoints, id).value_or(-1);
}

std::vector<EggDrop> EggDefinition::GetDrops() const {
  return Lookup(ItemOverrides::EggDrops, id).value_or(std::vector<EggDrop>{});
}

// The first rule that fits decides, in the order time, league, wins, points: an egg with 30
// override minutes and league 2 is Timed. The answer is cached in the definition, so settings that
// change after the first call no longer change the kind.
EggHatchKind EggDefinition::get_HatchKind() const {
  if (hatchKind) return *hatchKind;
  if (GetHatchSeconds() > 0 || id == EggsManager::kDeviceClockEggId) {
    hatchKind = EggHatchKind::Timed;
  } else if (league != -1) {
    hatchKind = EggHatchKind::League;
  } else if (GetRequiredWins() > 0) {
    hatchKind = EggHatchKind::Wins;
  } else if (GetRequiredPoints() > 0) {
    hatchKind = EggHatchKind::Points;
  } else if (id == EggsManager::kRuleRequiredEggId) {
    const int64_t seconds = EconomyRules::Get().eggFallbackHatchSeconds;
    Log::Error("The egg {} has no rule to hatch by; it hatches in {} s", id, seconds);
    hatchKind = EggHatchKind::Timed;
    // Stored so that `GetHatchSeconds` finds the fallback when no override exists. The cast is
    // valid only for a definition that was not itself created const.
    const_cast<EggDefinition*>(this)->hatchSeconds = seconds;
  } else {
    hatchKind = EggHatchKind::Instant;
  }
  return *hatchKind;
}

std::string EggDefinition::RarityText(int rarity) {
  if (rarity < 0 || rarity >= static_cast<int>(std::size(kRarityTexts))) {
    Log::Error("There is no egg rarity {}", rarity);
    return kRarityTexts[0];
  }
  return kRarityTexts[rarity];
}

std::optional<EggsData> EggsData::Load() {
  if (!ContentFiles::Find(kPath)) return std::nullopt;
  EggsData data;
  for (const ContentNode& row : ContentFiles::Load(kPath).Require("eggs").Items()) {
    EggDefinition& definition = data.definitions.emplace_back();
    definition.id = row.Require("id").Text();
    definition.rarity = row.Get("rarity", 0);
    definition.localizationKey = row.Get("term", std::string("egg." + definition.id));
    definition.hatchSeconds = row.Get("seconds", int64_t{0});
    definition.league = row.Get("league", -1);
  }
  return data;
}

int64_t Egg::GetCurrentTime() const {
  if (definition->id == EggsManager::kDeviceClockEggId) return CommonUtils::UnixNowSeconds();
  return ServerClock::get_ServerTimeSeconds();
}

// Start plus duration minus now: an egg started at 1000 with 600 s to wait gives 150 at 1450 and
// -100 at 1700. A started egg gives nothing while the clock is unknown, because a time of -1 would
// pass for a real one and yield 1601.
std::optional<int64_t> Egg::GetTimeLeft() const {
  const int64_t now = GetCurrentTime();
  if (get_Started() && now < 0) return std::nullopt;
  return state.startTime + definition->GetHatchSeconds() - now;
}

std::optional<int64_t> Egg::GetElapsed() const {
  const int64_t now = GetCurrentTime();
  if (get_Started() && now < 0) return std::nullopt;
  return now - state.startTime;
}

int Egg::GetWinsLeft() const {
  if (get_HatchKind() != EggHatchKind::Wins) return INT_MAX;
  return definition->GetRequiredWins() - state.wins;
}

int Egg::GetPointsLeft() const {
  if (get_HatchKind() != EggHatchKind::Points || !RankProgress::get_Instance()) return INT_MAX;
  // Subtracted in 64 bits and held at 0 or above: 50 required and 70 counted gives 0, not -20.
  return static_cast<int>(
      std::clamp<int64_t>(static_cast<int64_t>(definition->GetRequiredPoints()) - state.points, 0, INT_MAX));
}

// The ready mark is final: once it is set, neither clock, rank nor counts are asked again. Without
// it, an unknown time or a missing league object means not ready.
bool Egg::IsReadyToHatch() const {
  if (state.ready) return true;
  switch (get_HatchKind()) {
    case EggHatchKind::Timed: {
      if (!get_Started()) return false;
      const std::optional<int64_t> left = GetTimeLeft();
      return left && *left <= 0;
    }
    case EggHatchKind::League:
      return RankProgress::get_Instance() && RankProgress::get_CurrentRank() >= definition->league;
    case EggHatchKind::Wins:
      return state.wins >= definition->GetRequiredWins();
    case EggHatchKind::Instant:
      return true;
    case EggHatchKind::Points:
      return GetPointsLeft() <= 0;
  }
  return false;
}

// A weighted draw whose chances need not add up to 1. With weights 3 and 1 the total is 4; a roll
// of 3.2 is past the first sum, 3, but below the second, 4, so the second drop wins. Without a
// drop of positive weight the result is type 0.
int Egg::RollPetType() const {
  std::vector<EggDrop> drops = definition->GetDrops();
  std::erase_if(drops, [](const EggDrop& drop) { return drop.chance <= 0; });
  if (drops.empty()) return 0;
  float total = 0;
  for (const EggDrop& drop : drops)
    total += drop.chance;
  const float roll = Random::Range(0.0f, total);
  float sum = 0;
  for (const EggDrop& drop : drops) {
    sum += drop.chance;
    if (roll < sum) return drop.petType;
  }
  return 0;
}

std::string Egg::GetDescriptionText() const {
  if (get_HatchKind() == EggHatchKind::League)
    return fmt::format("eggs/league_{}", LeagueProgress::leagueTexts.at(definition->league));
  return "eggs/" + definition->id;
}

void EggsManager::Awake() {
  MakePersistent();
  RankProgress::Changed.Add(this, &EggsManager::OnPointsChanged);
}

void EggsManager::OnDestroy() {
  RankProgress::Changed.Remove(this, &EggsManager::OnPointsChanged);
}

void EggsManager::Start() {
  Load();
  CoroutineHost::get_Instance()->StartCoroutine(TakePointsBaseline());
  StartCoroutine(&EggsManager::CheckReadyEggs);
}

void EggsManager::Load() {
  // Both `OnBecameInstance` and `Start` call this. The flag leaves the work to the first call, as
  // a second run would append the saved eggs again.
  if (loaded) return;
  loaded = true;
  data = EggsData::Load();
  if (!data) {
    Log::Error("There is no egg table at {}", EggsData::kPath);
    return;
  }
  if (data->definitions.empty()) return;
  if (PlatformInfo::get_Platform() == PlatformInfo::kIos && !Storage::HasKey(kEggsStorageKey))
    Storage::SetString(kEggsStorageKey, "");
  const std::string text = Storage::GetString(kEggsStorageKey);
  EggStateList saved;
  if (!text.empty()) {
    try {
      saved = EggStateList::FromJson(text);
    } catch (const FormatError& error) {
      // Set aside rather than lost at the next save, for a later version or a support request to recover.
      Log::Warning("The saved eggs cannot be read, and are set aside: {}", error.what());
      Storage::SetString(kUnreadEggsKey, text);
      return;
    }
  }
  for (EggState& state : saved.states) {
    const auto definition = std::ranges::find(data->definitions, state.id, &EggDefinition::id);
    if (definition == data->definitions.end()) {
      Log::Error("A saved egg has the unknown id {}", state.id);
      continue;
    }
    eggs.push_back(std::make_shared<Egg>(&*definition, std::move(state)));
  }
}

Routine EggsManager::TakePointsBaseline() {
  // Until the league object exists, `lastPoints` stays -1 and `OnPointsChanged` ignores its calls;
  // otherwise the points earned in earlier sessions would count as new.
  co_await WaitUntil([] { return static_cast<bool>(RankProgress::get_Instance()); });
  lastPoints = LeagueProgress::GetPointsEarned();
}

Routine EggsManager::CheckReadyEggs() {
  for (;;) {
    // Loops over a copy, since a handler of `EggReady` may add or hatch eggs and so change `eggs`
    // during the loop.
    for (const std::shared_ptr<Egg>& egg : std::vector(eggs)) {
      if (!egg->state.ready && egg->IsReadyToHatch()) MarkReady(egg);
    }
    co_await WaitForSecondsRealtime(kReadyCheckSeconds);
  }
}

// The mark is set and saved before the event, so handlers already find the egg ready.
void EggsManager::MarkReady(const std::shared_ptr<Egg>& egg) {
  egg->state.ready = true;
  Save();
  EggReady.Raise(egg);
}

void EggsManager::Save() {
  EggStateList saved;
  for (const std::shared_ptr<Egg>& egg : eggs)
    saved.states.push_back(egg->state);
  Storage::SetString(kEggsStorageKey, saved.ToString());
}

std::vector<EggDefinition> EggsManager::GetDefinitions() const {
  return data ? data->definitions : std::vector<EggDefinition>{};
}

std::vector<std::shared_ptr<Egg>> EggsManager::GetEggsMatchingFirstFilter() const {
  std::vector<std::shared_ptr<Egg>> waiting;
  std::ranges::copy_if(eggs, std::back_inserter(waiting), [](const auto& egg) { return !egg->IsReadyToHatch(); });
  return waiting;
}

std::vector<std::shared_ptr<Egg>> EggsManager::GetEggsMatchingSecondFilter() const {
  std::vector<std::shared_ptr<Egg>> ready;
  std::ranges::copy_if(eggs, std::back_inserter(ready), [](const auto& egg) { return egg->IsReadyToHatch(); });
  return ready;
}

const EggDefinition* EggsManager::FindDefinition(const std::string& id) const {
  if (!data) return nullptr;
  const auto found = std::ranges::find(data->definitions, id, &EggDefinition::id);
  return found == data->definitions.end() ? nullptr : &*found;
}

// Gives null without a definition, or when the egg needs the server's clock and that is unknown: a
// start time of 0 or less would make the egg count as not started.
std::shared_ptr<Egg> EggsManager::AddEgg(const EggDefinition* definition) {
  if (!definition) return nullptr;
  const bool byDevice = definition->id == kDeviceClockEggId || definition->get_HatchKind() == EggHatchKind::Instant;
  const int64_t serverTime = ServerClock::get_ServerTimeSeconds();
  if (serverTime <= 0 && !byDevice) return nullptr;
  int counter = 1;
  // Takes one above the highest counter owned: 2 and 5 give 6, and an empty list gives 1. `Hatch`
  // finds eggs by this number, so no two owned eggs may share it.
  for (const std::shared_ptr<Egg>& egg : eggs)
    counter = std::max(counter, egg->state.counter + 1);
  EggState state;
  state.id = definition->id;
  state.counter = counter;
  state.startTime = byDevice ? CommonUtils::UnixNowSeconds() : serverTime;
  const auto egg = std::make_shared<Egg>(definition, std::move(state));
  eggs.push_back(egg);
  Save();
  return egg;
}

std::shared_ptr<Egg> EggsManager::AddRandomEgg() {
  if (!data || data->definitions.empty()) return nullptr;
  std::vector<const EggDefinition*> candidates;
  for (const EggDefinition& definition : data->definitions) {
    const EggHatchKind kind = definition.get_HatchKind();
    // Only eggs that hatch by time or points, with a rarity below 3, can be drawn, and the
    // device-clock egg is left out.
    if ((kind == EggHatchKind::Timed || kind == EggHatchKind::Points) && definition.rarity < 3 &&
        definition.id != kDeviceClockEggId)
      candidates.push_back(&definition);
  }
  if (candidates.empty()) return nullptr;
  return AddEgg(candidates[Random::Range(0, static_cast<int>(candidates.size()))]);
}

void EggsManager::GrantStarterEggs() {
  for (const char* id : kStarterEggIds)
    AddEggById(id);
}

std::optional<std::string> EggsManager::Hatch(const std::shared_ptr<Egg>& egg) {
  if (!egg) return std::string();
  // Matched by counter and not by pointer, so the caller's egg only has to carry the right number;
  // readiness and drops are read from the manager's own object.
  const auto found = std::ranges::find(eggs, egg->state.counter, [](const auto& own) { return own->state.counter; });
  if (found == eggs.end() || !(*found)->IsReadyToHatch()) return std::string();
  const std::shared_ptr<Egg> own = *found;
  const DefinitionRecord* pet = DefinitionCollection::GetRandomBaseDefinition(own->RollPetType());
  // An egg that finds no pet of its rarity is kept, for a table that has one.
  if (!pet) {
    Log::Warning("The egg {} found no pet to hatch into, and is kept", own->definition->id);
    return std::nullopt;
  }
  // `own` keeps the egg alive past the erase. The shorter list is saved before `EggHatched` is
  // raised, so handlers find the egg gone.
  eggs.erase(found);
  Save();
  const std::vector<std::string> ids = DefinitionCollection::GetFamilyStageIds(pet->Id);
  EggHatched.Raise(own, ids);
  return ids.empty() ? pet->Id : ids.front();
}

int EggsManager::RemoveEggsOf(const std::string& id) {
  return static_cast<int>(std::erase_if(eggs, [&](const auto& egg) { return egg->definition->id == id; }));
}

void EggsManager::CountTowards(EggHatchKind kind, int amount) {
  for (const std::shared_ptr<Egg>& egg : std::vector(eggs)) {
    // Eggs already marked ready are passed over, so their counts stop at the value that made them
    // ready.
    if (!egg->get_Started() || egg->state.ready || egg->get_HatchKind() != kind) continue;
    (kind == EggHatchKind::Wins ? egg->state.wins : egg->state.points) += amount;
    if (egg->IsReadyToHatch()) {
      MarkReady(egg);
    } else {
      Save();
    }
  }
}

void EggsManager::OnMatchFinished(bool won) {
  if (won) CountTowards(EggHatchKind::Wins, 1);
}

// Turns the running total of earned points into a gain: 120 known and 150 now counts 30. `Changed`
// is also raised after a loss, which leaves the earned total alone, so the difference is 0 and
// nothing is counted.
void EggsManager::OnPointsChanged() {
  if (lastPoints < 0) return;
  const int current = LeagueProgress::GetPointsEarned();
  if (current - lastPoints < 1) return;
  const int delta = current - lastPoints;
  lastPoints = current;
  CountTowards(EggHatchKind::Points, delta);
}

}  // namespace quenzo
