// Which quests the tracker's slots show, and the slot views that the quest window works on.
#include <algorithm>
#include <stdexcept>

#include "engine/base/random.h"
#include "game/progression/daily/quest_progress_tracker.h"

namespace quenzo {

namespace {

// The pointer leads into the map, so edits through it change the tracker's own list. Null means
// the slot has no entry, which differs from an empty list.
QuestList* Find(SlotQuests& map, int slot) {
  const auto found = map.find(slot);
  return found == map.end() ? nullptr : &found->second;
}

// The pointers own nothing and are valid only while some list still holds the quests.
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

// Picks the list a slot shows. An unrewarded chain quest for this slot comes first, unless
// skipChain is set.
QuestList* QuestProgressTracker::GetSlotQuests(int slot, bool skipChain) {
  if (!skipChain) {
    const TrackedQuest* chain = GetFirstUnrewardedChainQuest();
    if (chain && chain->get_Slot() == slot) return _chainQuests.get();
  }
  QuestList* previous = Find(_previousQuests, slot);
  // Earlier quests keep the slot until one of them is rewarded; then the current ones take over.
  if (previous && !previous->empty() &&
      std::none_of(previous->begin(), previous->end(), [](const QuestPtr& q) { return q->get_IsRewarded(); }))
    return previous;
  QuestList* current = Find(_currentQuests, slot);
  if (current && !current->empty()) return current;
  // The last resort may be null, empty or a list with a rewarded quest, so callers check before
  // using it.
  return previous;
}

QuestList QuestProgressTracker::CopySlotQuests(int slot, bool skipChain) {
  const QuestList* list = GetSlotQuests(slot, skipChain);
  return list ? *list : QuestList();
}

// Drops the shown quest of the given slot, then cuts the own list of every known slot, not just
// this one, to a single quest. Own quests A, B, C in the given slot end as B.
std::vector<TrackedQuest*> QuestProgressTracker::ReplaceSlotQuests(int slot) {
  for (int g : KnownSlots(true)) {
    QuestList* shown = GetSlotQuests(g, false);
    if (g == slot && shown && !shown->empty()) {
      shown->erase(shown->begin());
      _dirty = true;
    }
    // The list is looked up again because the erase may have emptied the previous list, which
    // makes the current one the slot's own.
    QuestList* own = GetSlotQuests(g, true);
    if (own && own->size() >= 2) {
      own->resize(1);
      QuestList* current = Find(_currentQuests, g);
      if (own->front()->get_IsComplete() && current && current->size() >= 2) current->resize(1);
    }
  }
  return Raw(CopySlotQuests(slot, false));
}

std::shared_ptr<QuestSlot> QuestProgressTracker::GetQuestSlot(int slot) {
  // The source captures this tracker, so the slot view must not be used after the tracker is gone.
  QuestSlot::Source source = [this, slot] { return ReplaceSlotQuests(slot); };
  // Comparing list addresses tells whether the chain holds the slot. Only then may the view
  // replace its last quest.
  const bool isChain = GetSlotQuests(slot, false) == _chainQuests.get();
  return std::make_shared<QuestSlot>(Raw(CopySlotQuests(slot, false)), std::move(source), isChain);
}

// Chooses the unrewarded quest nearest to its end, or null if there is none. On a tie the earlier
// slot stays.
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
      // Counters compare what is left, not the share done: 9 of 10 leaves 1 and beats 95 of 100,
      // which leaves 5.
      if (counter->get_Required() - counter->get_Current() < bestCounter->get_Required() - bestCounter->get_Current())
        best = kept[i];
    } else if (best->get_Current()->get_Progress() < kept[i]->get_Current()->get_Progress()) {
      best = kept[i];
    }
  }
  return best;
}

// Searches only the quest each slot shows, so a quest waiting behind it gets no progress from
// events.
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

// For current and previous quests only the front of each list counts, whereas the whole chain is
// searched.
bool QuestProgressTracker::HasClaimableQuest() const {
  const auto claimable = [](const TrackedQuest& quest) { return quest.get_IsComplete() && !quest.get_IsRewarded(); };
  for (const SlotQuests* map : {&_currentQuests, &_previousQuests}) {
    for (const auto& entry : *map) {
      if (!entry.second.empty() && claimable(*entry.second.front())) return true;
    }
  }
  return std::any_of(_chainQuests->begin(), _chainQuests->end(), [&](const QuestPtr& q) { return claimable(*q); });
}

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
  // The first pool with a quest wins: previous before current, and within each, incomplete before
  // merely unrewarded. The second kind lets in complete quests that still await their claim.
  for (const auto& quests : {pool(_previousQuests, true), pool(_previousQuests, false), pool(_currentQuests, true),
                             pool(_currentQuests, false)}) {
    if (!quests.empty()) return quests[Draws().Next(static_cast<int>(quests.size()))];
  }
  return nullptr;
}

// Counts map entries, not quests: a slot in both maps counts twice, and one with an empty list
// still counts.
int QuestProgressTracker::CountSlotEntries() const {
  return static_cast<int>(_currentQuests.size() + _previousQuests.size());
}

}  // namespace quenzo
