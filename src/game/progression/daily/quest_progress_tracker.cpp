/*
 * Keeps a player's daily quests by slot in two maps, previous and current, beside a chain list,
 * and turns game events into progress. Events of the mediator reach the handlers, which look up a
 * shown quest by id and add to it; a quest's Changed event then leads to OnQuestChanged, which
 * passes a finished quest on as QuestCompleted. In a slot the first unrewarded chain quest hides
 * the daily ones, and an unrewarded previous quest hides the current one. StartNewDay moves
 * unrewarded quests to the previous map and takes in the new ones. Dispose undoes the
 * subscriptions.
 */
#include "game/progression/daily/quest_progress_tracker.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "game/core/platform/build_edition.h"
#include "game/core/timing/timed_log_scope.h"
#include "game/core/util/game_util.h"
#include "game/progression/daily/daily_quest_builder.h"
#include "game/progression/daily/daily_quest_draws.h"
#include "game/storage/records/progress_memento_store.h"
#include "game/storage/records/saved_lists.h"
#include "protocol/game_modes.h"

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
  // Checked before the first subscription: a throw here leaves no handler in the mediator, and the
  // destructor would not run to remove one.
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
    // The list itself is shared, not copied, so a chain quest removed through one tracker is gone
    // from the other too. The daily maps are not taken over; they come in through FillQuests or
    // StartNewDay.
    _chainQuests = previous->_chainQuests;
    for (const QuestPtr& quest : *_chainQuests)
      Attach(*quest);
  }
  // Replaces the generator that all the daily draws share; trackers built within the same second
  // start from the same seed.
  DailyQuestDraws::Draws() = RandomGenerator(static_cast<uint32_t>(GameUtil::NowUnixSeconds()));
}

QuestProgressTracker::~QuestProgressTracker() {
  Dispose();
}

// Detaching first leaves exactly one handler however often a quest is attached. StartNewDay and
// RestoreChainQuests attach whole lists again and rely on this; otherwise one completion would be
// announced several times.
void QuestProgressTracker::Attach(TrackedQuest& quest) {
  Detach(quest);
  quest.Changed.Add(this, &QuestProgressTracker::OnQuestChanged);
}

void QuestProgressTracker::Detach(TrackedQuest& quest) {
  quest.Changed.RemoveAll(this);
}

// Writes the state without touching the change marks; clearing them is a separate step,
// ClearChangeMarks. The server time and the seconds are stored as text, the day as a number.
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

// A slot given here replaces the whole list that the slot had, and other slots stay as they are.
// The lists are copied but the quests are shared with the source, so progress shows in both. A
// null map is skipped.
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

// The order of choice is the chain quest whose turn it is, an unrewarded previous quest, then the
// current one. With a rewarded A in the previous map and B in the current one, B is shown; without
// B, the rewarded A stays in view. Null means that the slot has nothing at all.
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

// Each slot appears once, in the order first met, and callers that search or break ties depend on
// that order. With previous slots 1 and 2, current slots 2 and 3 and a chain quest in 4, the
// result is 1, 2, 3, 4, or 2, 3, 1, 4 with `currentFirst`.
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

// Static, so it asks the tracker held by SavedLists, not the one being built. The set has at most
// one entry, the category of the quest shown in that slot, and is empty while there is no holder.
std::set<int> QuestProgressTracker::GetUsedWeaponCategories(int slot) {
  std::set<int> used;
  const Ref<SavedLists> lists = SavedLists::get_Instance();
  if (!lists || !lists->get_Holder()) return used;
  if (const auto* quest = dynamic_cast<const CategoryCounterQuest*>(lists->get_Holder()->GetShownQuest(slot)))
    used.insert(quest->get_WeaponCategory());
  return used;
}

// Quests dated after the threshold are brought down to it and earlier ones keep their day. If
// kShiftSeconds were 100, a tracker at 1000 would go to 900, a quest at 950 to 900, and one at 850
// would stay.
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

// Progress runs up to 1.0 for a finished quest. No record is kept of quests already announced, so
// each further Changed event of a finished quest raises QuestCompleted again.
void QuestProgressTracker::OnQuestChanged(TrackedQuest* sender, const QuestEventArgs&) {
  if (!sender) return;
  if (sender->get_Progress() < 1.0) return;
  TimedLogScope scope(fmt::format("QuestProgressTracker: {} complete", sender->get_Id()),
                      BuildEdition::get_IsTestBuild());
  QuestCompleted.Raise(this, QuestEventArgs{sender});
}

// Without generated quests nothing changes, not even the day. Suppose a slot has A in the previous
// map, B in the current one and C generated. While A is unfinished, A stays and both B and C are
// dropped; when A is finished but unrewarded, A stays and C becomes current; when A is rewarded,
// an unrewarded B moves to the previous map instead.
void QuestProgressTracker::StartNewDay(int64_t day, const JsonObject* configuration, const SlotQuests* generated) {
  if (!generated) return;
  _day = day;
  OrderedMap<int, QuestList> snapshot;
  // The copies must be taken before either map is cleared, since GetSlotQuests reads both. Chain
  // quests are skipped so that they do not end up among the daily ones.
  for (int slot : KnownSlotsOfMaps())
    snapshot.emplace(slot, CopySlotQuests(slot, true));
  DailyQuestBuilder::ClearQuestLists(&_previousQuests);
  for (auto& [slot, quests] : snapshot) {
    QuestList kept;
    for (const QuestPtr& quest : quests) {
      Detach(*quest);
      if (quest->get_IsRewarded()) continue;
      Attach(*quest);
      kept.push_back(quest);
    }
    _previousQuests.insert_or_assign(slot, std::move(kept));
  }
  DailyQuestBuilder::ClearQuestLists(&_currentQuests);
  for (const auto& [slot, quests] : *generated) {
    const auto previous = _previousQuests.find(slot);
    if (previous != _previousQuests.end() && !previous->second.empty()) {
      const QuestPtr& first = previous->second.front();
      // An unfinished quest from before keeps its slot to itself; a new one comes in only behind a
      // finished quest or into a slot with nothing left over.
      if (!first->get_IsComplete() && !first->get_IsRewarded()) continue;
    }
    for (const QuestPtr& quest : quests)
      Attach(*quest);
    _currentQuests.insert_or_assign(slot, quests);
  }
  if (configuration) {
    // Gathers the difficulties of the quests now in the previous map, each once in the order met:
    // 2, 1, 2 gives 2, 1.
    std::vector<int> difficulties;
    for (const auto& entry : _previousQuests) {
      for (const QuestPtr& quest : entry.second) {
        const int value = static_cast<int>(quest->get_Difficulty());
        if (std::find(difficulties.begin(), difficulties.end(), value) == difficulties.end())
          difficulties.push_back(value);
      }
    }
    DailyQuestBuilder::BuildQuests(configuration, day, &difficulties, &_previousQuests);
    // Fresh quests get the handler here too, so that they announce their completion at once.
    for (const auto& entry : _previousQuests) {
      for (const QuestPtr& quest : entry.second)
        Attach(*quest);
    }
  }
  _dirty = true;
}

}  // namespace quenzo

namespace quenzo {

namespace {

// Only a quest of exactly this class counts.
template <class T>
T* Exactly(TrackedQuest* quest) {
  // The null test has to come first, because typeid on a dereferenced null pointer throws. Unlike
  // dynamic_cast, the comparison refuses classes derived from T.
  if (!quest || typeid(*quest) != typeid(T)) return nullptr;
  return static_cast<T*>(quest);
}

void Trace(std::string_view text) {
  if (BuildEdition::get_IsTestBuild()) Log::Info("Daily quests heard {}", text);
}

}  // namespace

// As in the other handlers, FindQuest sees only the quests shown in their slots, so a daily quest
// hidden behind a chain quest gains nothing meanwhile. Map and mode are judged separately, and one
// win can count for both quests.
void QuestProgressTracker::OnMatchWon(const MatchWonEventArgs& args) {
  Trace("a won match");
  if (auto* quest = Exactly<MapCounterQuest>(FindQuest(QuestCatalog::WinOnMap)))
    quest->AddProgress(quest->get_MapName() == args.SceneName, 1);
  if (auto* quest = Exactly<ModeCounterQuest>(FindQuest(QuestCatalog::WinInMode)))
    quest->AddProgress(quest->get_Mode() == args.Mode, 1);
}

void QuestProgressTracker::OnOpponentKilled(const OpponentKilledEventArgs& args) {
  Trace("a kill");
  if (auto* quest = Exactly<ModeCounterQuest>(FindQuest(QuestCatalog::KillInMode)))
    quest->AddProgress(quest->get_Mode() == args.Mode, 1);
  if (auto* quest = Exactly<CategoryCounterQuest>(FindQuest(QuestCatalog::KillWithWeaponCategory)))
    quest->AddProgress(quest->get_WeaponCategory() == args.WeaponCategory, 1);
  // These three accept any CounterQuest, not one exact class. A single kill can serve all of them
  // along with the two quests above.
  auto* headShotKills = dynamic_cast<CounterQuest*>(FindQuest(QuestCatalog::HeadShotKill));
  auto* blastJumpKills = dynamic_cast<CounterQuest*>(FindQuest(QuestCatalog::BlastJumpKill));
  auto* marked = dynamic_cast<CounterQuest*>(FindQuest(QuestCatalog::MarkedVictimKill));
  if (headShotKills) headShotKills->AddProgress(args.IsHeadShotKill, 1);
  if (blastJumpKills) blastJumpKills->AddProgress(args.IsBlastJumpKill, 1);
  if (marked) marked->AddProgress(args.VictimMarked, 1);
}

void QuestProgressTracker::OnFlagCarrierKilled() {
  Trace("a flag carrier's death");
  if (auto* quest = Exactly<PlainCounterQuest>(FindQuest(QuestCatalog::KillFlagCarrier))) quest->AddProgress(1);
}

// One event stands for both kinds of capture, and the mode decides which of the two quests it
// counts for.
void QuestProgressTracker::OnPlayerAction(const PlayerActionEventArgs& args) {
  Trace("a capture");
  auto* flags = dynamic_cast<CounterQuest*>(FindQuest(QuestCatalog::CaptureFlags));
  auto* points = dynamic_cast<CounterQuest*>(FindQuest(QuestCatalog::CapturePoints));
  if (points) points->AddProgress(args.Mode == GameMode::kCapturePoints, 1);
  if (flags) flags->AddProgress(args.Mode == GameMode::kCaptureTheFlag, 1);
}

void QuestProgressTracker::OnEnemyKilled(const EnemyKilledEventArgs& args) {
  Trace("a creature's death");
  if (auto* quest = Exactly<PlainCounterQuest>(FindQuest(QuestCatalog::OfflineEnemyKill)))
    quest->AddProgress(args.InCampaign, 1);
  if (auto* quest = Exactly<CategoryCounterQuest>(FindQuest(QuestCatalog::EnemyKillWithWeaponCategory)))
    quest->AddProgress(quest->get_WeaponCategory() == args.WeaponCategory, 1);
}

void QuestProgressTracker::OnSpareEvent() {
  Trace("the spare event");
  if (auto* quest = Exactly<PlainCounterQuest>(FindQuest(QuestCatalog::SpareEventCount))) quest->AddProgress(1);
}

void QuestProgressTracker::OnKillStreak() {
  Trace("a kill streak");
  if (auto* quest = Exactly<PlainCounterQuest>(FindQuest(QuestCatalog::KillStreakCount))) quest->AddProgress(1);
}

void QuestProgressTracker::OnWaveStarted(const WaveStartedEventArgs&) {
  Trace("a wave");
  if (auto* quest = Exactly<PlainCounterQuest>(FindQuest(QuestCatalog::WaveCount))) quest->AddProgress(1);
}

// Counts only while the lobby quest is the first unrewarded one of the chain; showing the lobby
// earlier is not remembered.
void QuestProgressTracker::OnLobbyShown() {
  Trace("the lobby");
  const std::string id = QuestCatalog::LobbyChainQuestId;
  if (auto* quest = Exactly<PlainCounterQuest>(FindChainQuest(&id))) quest->AddProgress(1);
}

// The event's text is itself taken as the id of the chain quest to advance.
void QuestProgressTracker::OnSocialInteraction(const SocialInteractionEventArgs& args) {
  if (BuildEdition::get_IsTestBuild()) Log::Info("Daily quests heard the task {}", args.Text);
  if (auto* quest = Exactly<PlainCounterQuest>(FindChainQuest(&args.Text))) quest->AddProgress(1);
}

}  // namespace quenzo

namespace quenzo {

namespace {

QuestList* Find(SlotQuests& map, int slot) {
  const auto found = map.find(slot);
  return found == map.end() ? nullptr : &found->second;
}

// The pointers do not own the quests; they hold only as long as some list still shares them.
std::vector<TrackedQuest*> Raw(const QuestList& list) {
  std::vector<TrackedQuest*> quests;
  for (const QuestPtr& quest : list)
    quests.push_back(quest.get());
  return quests;
}

}  // namespace

TrackedQuest* QuestProgressTracker::GetFirstUnrewardedChainQuest() const {
  for (const QuestPtr& quest : *_chainQuests) {
    if (!quest->get_IsRewarded()) return quest.get();
  }
  return nullptr;
}

// Returns the live list, so edits through the pointer change the tracker, and the whole chain list
// when a chain quest holds the slot. The previous list counts only if it is not empty and none of
// its quests is rewarded; otherwise a filled current list wins. The result can be null or an empty
// list.
QuestList* QuestProgressTracker::GetSlotQuests(int slot, bool skipChain) {
  if (!skipChain) {
    const TrackedQuest* chain = GetFirstUnrewardedChainQuest();
    if (chain && chain->get_Slot() == slot) return _chainQuests.get();
  }
  QuestList* previous = Find(_previousQuests, slot);
  if (previous && !previous->empty() &&
      std::none_of(previous->begin(), previous->end(), [](const QuestPtr& q) { return q->get_IsRewarded(); }))
    return previous;
  QuestList* current = Find(_currentQuests, slot);
  if (current && !current->empty()) return current;
  return previous;
}

QuestList QuestProgressTracker::CopySlotQuests(int slot, bool skipChain) {
  const QuestList* list = GetSlotQuests(slot, skipChain);
  return list ? *list : QuestList();
}

// Drops the first quest of the slot's shown list and returns what the slot shows next. It also
// cuts the daily lists of the known slots to one quest, so spare quests elsewhere are lost: with
// A, B in slot 1 and C, D in slot 2, replacing slot 1 leaves B and C.
std::vector<TrackedQuest*> QuestProgressTracker::ReplaceSlotQuests(int slot) {
  for (int g : KnownSlots(true)) {
    QuestList* shown = GetSlotQuests(g, false);
    if (g == slot && shown && !shown->empty()) {
      shown->erase(shown->begin());
      _dirty = true;
    }
    QuestList* own = GetSlotQuests(g, true);
    if (own && own->size() >= 2) {
      own->resize(1);
      QuestList* current = Find(_currentQuests, g);
      // `own` may be the previous list; once its quest is finished, the current list waiting
      // behind it is cut to one quest as well.
      if (own->front()->get_IsComplete() && current && current->size() >= 2) current->resize(1);
    }
  }
  return Raw(CopySlotQuests(slot, false));
}

// The source captures this tracker by plain pointer, so the view must not use it after the tracker
// is gone. The chain is recognized by comparing list addresses, not contents.
std::shared_ptr<QuestSlot> QuestProgressTracker::GetQuestSlot(int slot) {
  QuestSlot::Source source = [this, slot] { return ReplaceSlotQuests(slot); };
  const bool isChain = GetSlotQuests(slot, false) == _chainQuests.get();
  return std::make_shared<QuestSlot>(Raw(CopySlotQuests(slot, false)), std::move(source), isChain);
}

// Features the unrewarded quest nearest its end. Two counters are compared by what is left: 18 of
// 20 beats 3 of 10, with 2 to go against 7. Any other pair is compared by progress. On a tie the
// earlier slot stays, and null means that nothing is left to do or claim.
std::shared_ptr<QuestSlot> QuestProgressTracker::GetFeaturedQuestSlot() {
  std::vector<std::shared_ptr<QuestSlot>> kept;
  for (int slot : KnownSlots(false)) {
    std::shared_ptr<QuestSlot> view = GetQuestSlot(slot);
    if (view->get_Current() && !view->get_Current()->get_IsRewarded()) kept.push_back(std::move(view));
  }
  if (kept.empty()) return nullptr;
  std::shared_ptr<QuestSlot> best = kept.front();
  for (std::size_t i = 1; i < kept.size(); ++i) {
    const auto* bestCounter = dynamic_cast<const CounterQuest*>(best->get_Current());
    const auto* counter = dynamic_cast<const CounterQuest*>(kept[i]->get_Current());
    if (bestCounter && counter) {
      if (counter->get_Required() - counter->get_Current() < bestCounter->get_Required() - bestCounter->get_Current())
        best = kept[i];
    } else if (best->get_Current()->get_Progress() < kept[i]->get_Current()->get_Progress()) {
      best = kept[i];
    }
  }
  return best;
}

// Unlike FindChainQuest, which answers null for a null id, this throws.
TrackedQuest* QuestProgressTracker::FindQuest(const std::string* id) const {
  if (!id) throw std::invalid_argument("No quest id was given (id)");
  for (int slot : KnownSlots(false)) {
    TrackedQuest* quest = GetShownQuest(slot);
    if (quest && quest->get_Id() == *id) return quest;
  }
  return nullptr;
}

TrackedQuest* QuestProgressTracker::FindChainQuest(const std::string* id) const {
  TrackedQuest* quest = GetFirstUnrewardedChainQuest();
  return id && quest && quest->get_Id() == *id ? quest : nullptr;
}

bool QuestProgressTracker::HasUnrewardedCurrentQuest() const {
  for (const auto& [slot, quest] : GetShownQuests()) {
    if (quest && !quest->get_IsRewarded()) return true;
  }
  return false;
}

// Looks at the first quest of each list in both maps, shown or not, so a reward waiting behind
// another quest counts too. In the chain any quest will do.
bool QuestProgressTracker::HasClaimableQuest() const {
  const auto claimable = [](const TrackedQuest& quest) { return quest.get_IsComplete() && !quest.get_IsRewarded(); };
  for (const SlotQuests* map : {&_currentQuests, &_previousQuests}) {
    for (const auto& entry : *map) {
      if (!entry.second.empty() && claimable(*entry.second.front())) return true;
    }
  }
  return std::any_of(_chainQuests->begin(), _chainQuests->end(), [&](const QuestPtr& q) { return claimable(*q); });
}

// The pools are tried in order and the first filled one is drawn from. A pool of unrewarded quests
// is reached only when its map has no unfinished one, so it then holds quests finished but not yet
// rewarded. Null means that all first quests are rewarded or there are none.
TrackedQuest* QuestProgressTracker::PickRandomCurrentQuest() const {
  const auto pool = [](const SlotQuests& map, bool incomplete) {
    std::vector<TrackedQuest*> quests;
    for (const auto& entry : map) {
      if (entry.second.empty()) continue;
      TrackedQuest* first = entry.second.front().get();
      if (incomplete ? !first->get_IsComplete() : !first->get_IsRewarded()) quests.push_back(first);
    }
    return quests;
  };
  for (const auto& quests : {pool(_previousQuests, true), pool(_previousQuests, false), pool(_currentQuests, true),
                             pool(_currentQuests, false)}) {
    if (!quests.empty()) return quests[DailyQuestDraws::Draws().Next(static_cast<int>(quests.size()))];
  }
  return nullptr;
}

// A slot in both maps counts twice, and one with an empty list still counts: current slots 1 and 2
// with previous slot 2 give 3.
int QuestProgressTracker::CountSlotEntries() const {
  return static_cast<int>(_currentQuests.size() + _previousQuests.size());
}

}  // namespace quenzo

namespace quenzo {

// Two kinds of change are joined here: _dirty for changes to the lists and the day, and each
// quest's own mark for changes inside it.
bool QuestProgressTracker::HasUnsavedChanges() const {
  if (_dirty) return true;
  const auto changed = [](const QuestPtr& quest) { return quest->get_IsChanged(); };
  for (const SlotQuests* map : {&_currentQuests, &_previousQuests}) {
    for (const auto& entry : *map) {
      if (std::any_of(entry.second.begin(), entry.second.end(), changed)) return true;
    }
  }
  return std::any_of(_chainQuests->begin(), _chainQuests->end(), changed);
}

void QuestProgressTracker::ClearChangeMarks() {
  for (SlotQuests* map : {&_currentQuests, &_previousQuests}) {
    for (auto& entry : *map) {
      for (const QuestPtr& quest : entry.second)
        quest->ClearChanged();
    }
  }
  _dirty = false;
}

bool QuestProgressTracker::RemoveChainQuest(const std::string* id) {
  if (!id) return false;
  const auto found =
      std::find_if(_chainQuests->begin(), _chainQuests->end(), [id](const QuestPtr& q) { return q->get_Id() == *id; });
  if (found == _chainQuests->end()) return false;
  // The handler has to go before the entry does, because the quest may live on in another list and
  // would still call this tracker.
  Detach(**found);
  _chainQuests->erase(found);
  _dirty = true;
  return true;
}

// Drops chain quests that the store records as fulfilled but that are unfinished here; a finished
// one stays, so its reward can still be claimed. Returns the number dropped: five before and three
// after give 2.
int QuestProgressTracker::RemoveFulfilledChainQuests() {
  ProgressMementoStore* store = ProgressMementoStore::get_Instance();
  const auto before = _chainQuests->size();
  std::erase_if(*_chainQuests, [&](const QuestPtr& quest) {
    const bool remove = store->IsFulfilled(&quest->get_Id()) && quest->get_Progress() < 1.0;
    if (remove) Detach(*quest);
    return remove;
  });
  return static_cast<int>(before - _chainQuests->size());
}

// Removes only this tracker's own handlers, since the chain list may be shared with another
// tracker that still listens to the same quests. The mediator must not keep a handler of a
// destroyed tracker, so the destructor calls this too, and the flag makes a second call do
// nothing.
void QuestProgressTracker::Dispose() {
  if (_disposed) return;
  for (const QuestPtr& quest : *_chainQuests)
    Detach(*quest);
  for (SlotQuests* map : {&_currentQuests, &_previousQuests}) {
    for (auto& entry : *map) {
      for (const QuestPtr& quest : entry.second)
        Detach(*quest);
    }
  }
  if (_mediator) {
    _mediator->MatchWon.RemoveAll(this);
    _mediator->OpponentKilled.RemoveAll(this);
    _mediator->FlagCarrierKilled.RemoveAll(this);
    _mediator->PlayerAction.RemoveAll(this);
    _mediator->EnemyKilled.RemoveAll(this);
    _mediator->SpareEvent.RemoveAll(this);
    _mediator->KillStreak.RemoveAll(this);
    _mediator->WaveStarted.RemoveAll(this);
    _mediator->LobbyShown.RemoveAll(this);
    _mediator->SocialInteraction.RemoveAll(this);
  }
  QuestCompleted.Clear();
  _disposed = true;
}

}  // namespace quenzo
