#include "game/progression/daily/quest_progress_tracker.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/base/random.h"
#include "game/core/platform/build_edition.h"
#include "game/core/timing/timed_log_scope.h"
#include "game/core/util/game_util.h"
#include "game/storage/records/progress_memento_store.h"
#include "game/storage/records/saved_lists.h"

namespace quenzo {

namespace {

void AppendSlot(std::vector<int>& slots, int slot) {
  if (std::find(slots.begin(), slots.end(), slot) == slots.end()) slots.push_back(slot);
}

JsonObject SlotsToDictionary(const SlotQuests& map) {
  JsonObject result;
  for (const auto& [slot, quests] : map) {
    JsonList list;
    list.reserve(2);
    for (const QuestPtr& quest : quests)
      list.emplace_back(quest->ToDictionary());
    result.emplace(std::to_string(slot), JsonValue(std::move(list)));
  }
  return result;
}

}  // namespace

QuestProgressTracker::QuestProgressTracker(const std::string& configurationId, int64_t day, DateTime serverTime,
                                           QuestProgressTracker* previous, float secondsValue)
    : _chainQuests(std::make_shared<QuestList>()) {
  if (configurationId.empty()) throw std::invalid_argument("The quest configuration needs an id (configurationId)");
  _mediator = &QuestMediator::get_Instance();
  _mediator->MatchWon.Add(this, &QuestProgressTracker::OnMatchWon);
  _mediator->OpponentKilled.Add(this, &QuestProgressTracker::OnOpponentKilled);
  _mediator->FlagCarrierKilled.Add(this, &QuestProgressTracker::OnFlagCarrierKilled);
  _mediator->PlayerAction.Add(this, &QuestProgressTracker::OnPlayerAction);
  _mediator->EnemyKilled.Add(this, &QuestProgressTracker::OnEnemyKilled);
  _mediator->SpareEvent.Add(this, &QuestProgressTracker::OnSpareEvent);
  _mediator->KillStreak.Add(this, &QuestProgressTracker::OnKillStreak);
  _mediator->WaveStarted.Add(this, &QuestProgressTracker::OnWaveStarted);
  _mediator->LobbyShown.Add(this, &QuestProgressTracker::OnLobbyShown);
  _mediator->SocialInteraction.Add(this, &QuestProgressTracker::OnSocialInteraction);
  _configurationId = configurationId;
  _serverTime = serverTime;
  _secondsValue = secondsValue;
  _day = day;
  if (previous) {
    _chainQuests = previous->_chainQuests;
    for (const QuestPtr& quest : *_chainQuests)
      Attach(*quest);
  }
  Draws() = RandomGenerator(static_cast<uint32_t>(GameUtil::NowUnixSeconds()));
}

RandomGenerator& QuestProgressTracker::Draws() {
  static RandomGenerator generator(static_cast<uint32_t>(GameUtil::NowUnixSeconds()));
  return generator;
}

QuestProgressTracker::~QuestProgressTracker() {
  Dispose();
}

void QuestProgressTracker::Attach(TrackedQuest& quest) {
  Detach(quest);
  quest.Changed.Add(this, &QuestProgressTracker::OnQuestChanged);
}

void QuestProgressTracker::Detach(TrackedQuest& quest) {
  quest.Changed.RemoveAll(this);
}

JsonObject QuestProgressTracker::ToDictionary() const {
  JsonObject current = SlotsToDictionary(_currentQuests);
  JsonObject previous = SlotsToDictionary(_previousQuests);
  JsonList chain;
  chain.reserve(_chainQuests->size());
  for (const QuestPtr& quest : *_chainQuests)
    chain.emplace_back(quest->ToDictionary());
  JsonObject result;
  result.emplace(kDayKey, _day);
  result.emplace(kServerTimeKey, _serverTime.ToString(kDateFormat));
  result.emplace(kSecondsKey, fmt::format("{}", _secondsValue));
  result.emplace(kChainKey, JsonValue(std::move(chain)));
  result.emplace(kPreviousKey, JsonValue(std::move(previous)));
  result.emplace(kCurrentKey, JsonValue(std::move(current)));
  return result;
}

void QuestProgressTracker::FillQuests(const SlotQuests* current, const SlotQuests* previous) {
  const auto take = [this](const SlotQuests* source, SlotQuests& target) {
    if (!source) return;
    for (const auto& [slot, quests] : *source) {
      for (const QuestPtr& quest : quests)
        Attach(*quest);
      target.insert_or_assign(slot, quests);
    }
  };
  take(current, _currentQuests);
  take(previous, _previousQuests);
  _dirty = true;
}

void QuestProgressTracker::RestoreChainQuests(const JsonList* list) {
  if (!list) return;
  ProgressMementoStore::get_Instance()->AppendChainQuests(list, _day, _chainQuests.get());
  for (const QuestPtr& quest : *_chainQuests)
    Attach(*quest);
  _dirty = true;
}

TrackedQuest* QuestProgressTracker::GetShownQuest(int slot) const {
  const TrackedQuest* chain = GetFirstUnrewardedChainQuest();
  if (chain && chain->get_Slot() == slot) return const_cast<TrackedQuest*>(chain);
  TrackedQuest* first = nullptr;
  if (const auto found = _previousQuests.find(slot); found != _previousQuests.end() && !found->second.empty())
    first = found->second.front().get();
  if (first && !first->get_IsRewarded()) return first;
  if (const auto found = _currentQuests.find(slot); found != _currentQuests.end() && !found->second.empty())
    return found->second.front().get();
  return first;
}

std::vector<int> QuestProgressTracker::KnownSlots(bool currentFirst) const {
  std::vector<int> slots;
  const SlotQuests& first = currentFirst ? _currentQuests : _previousQuests;
  const SlotQuests& second = currentFirst ? _previousQuests : _currentQuests;
  for (const auto& entry : first)
    AppendSlot(slots, entry.first);
  for (const auto& entry : second)
    AppendSlot(slots, entry.first);
  for (const QuestPtr& quest : *_chainQuests)
    AppendSlot(slots, quest->get_Slot());
  return slots;
}

std::vector<int> QuestProgressTracker::KnownSlotsOfMaps() const {
  std::vector<int> slots;
  for (const auto& entry : _previousQuests)
    AppendSlot(slots, entry.first);
  for (const auto& entry : _currentQuests)
    AppendSlot(slots, entry.first);
  return slots;
}

OrderedMap<int, TrackedQuest*> QuestProgressTracker::GetShownQuests() const {
  OrderedMap<int, TrackedQuest*> shown;
  for (int slot : KnownSlots(false)) {
    if (TrackedQuest* quest = GetShownQuest(slot)) shown.emplace(slot, quest);
  }
  return shown;
}

std::set<int> QuestProgressTracker::GetUsedWeaponCategories(int slot) {
  std::set<int> used;
  const Ref<SavedLists> lists = SavedLists::get_Instance();
  if (!lists || !lists->get_Holder()) return used;
  if (const auto* quest = dynamic_cast<const CategoryCounterQuest*>(lists->get_Holder()->GetShownQuest(slot)))
    used.insert(quest->get_WeaponCategory());
  return used;
}

void QuestProgressTracker::ShiftDayBack() {
  const int64_t threshold = _day - kShiftSeconds;
  const auto shift = [threshold](const QuestPtr& quest) {
    if (quest->get_Day() <= threshold) return;
    quest->set_Day(threshold);
  };
  for (const auto& entry : _previousQuests)
    std::for_each(entry.second.begin(), entry.second.end(), shift);
  for (const auto& entry : _currentQuests)
    std::for_each(entry.second.begin(), entry.second.end(), shift);
  std::for_each(_chainQuests->begin(), _chainQuests->end(), shift);
  _day = threshold;
  _dirty = true;
}

void QuestProgressTracker::OnQuestChanged(TrackedQuest* sender, const QuestEventArgs&) {
  if (!sender) return;
  if (sender->get_Progress() < 1.0) return;
  TimedLogScope scope(fmt::format("QuestProgressTracker: {} complete", sender->get_Id()),
                      BuildEdition::get_IsTestBuild());
  QuestCompleted.Raise(this, QuestEventArgs{sender});
}

}  // namespace quenzo
