// The tracker's change marks, the removal of chain quests, and its disposal.
#include <algorithm>

#include "game/progression/daily/quest_progress_tracker.h"
#include "game/storage/records/progress_memento_store.h"

namespace quenzo {

// A removal leaves no quest behind that could report a change, so `_dirty` records it and is
// tested before the two slot maps and the chain quests are searched.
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

// A null or unknown id gives false and leaves the tracker as it was; only a real removal sets
// `_dirty`.
bool QuestProgressTracker::RemoveChainQuest(const std::string* id) {
  if (!id) return false;
  const auto found =
      std::find_if(_chainQuests->begin(), _chainQuests->end(), [id](const QuestPtr& q) { return q->get_Id() == *id; });
  if (found == _chainQuests->end()) return false;
  // Detach needs the quest itself, and the erase invalidates `found`, so the two cannot trade
  // places.
  Detach(**found);
  _chainQuests->erase(found);
  _dirty = true;
  return true;
}

int QuestProgressTracker::RemoveFulfilledChainQuests() {
  ProgressMementoStore* store = ProgressMementoStore::get_Instance();
  const auto before = _chainQuests->size();
  std::erase_if(*_chainQuests, [&](const QuestPtr& quest) {
    // Both tests must hold: a fulfilled quest whose progress has reached 1.0 stays in the list.
    // Detaching inside the predicate reaches the quest while the list still holds it.
    const bool remove = store->IsFulfilled(&quest->get_Id()) && quest->get_Progress() < 1.0;
    if (remove) Detach(*quest);
    return remove;
  });
  return static_cast<int>(before - _chainQuests->size());
}

// Repeated calls are harmless, as `_disposed` stops them at the first line.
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
  // The mediator may be absent. Where there is one, it must let go of its handlers for this
  // tracker, or a later event could still call into it.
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
