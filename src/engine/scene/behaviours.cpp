#include "engine/scene/behaviours.h"

#include <algorithm>
#include <array>

#include "engine/base/guard.h"
#include "engine/scene/class_answers.h"
#include "engine/scene/frame_updates.h"
#include "engine/scene/game_object.h"

namespace quenzo {
namespace {

using List = std::vector<Ref<Behaviour>>;

struct CallbackList {
  List members;
  List joining;  // Enabled since the last pass.
  // Whether a member may have left since the last sweep: switched off, or found to have no such callback. Until one
  // does, the sweep after a pass is spared, which would otherwise visit every member a second time.
  bool mayShrink = false;
  // Whether a member has stopped its updates for good since the last pass; it leaves before the next.
  bool stopped = false;
};

struct Lists {
  List awaitingStart;
  std::array<CallbackList, 4> callbacks;
};

Lists& TheLists() {
  static Lists& lists = *new Lists;
  return lists;
}

int ExecutionOrder(const Ref<Behaviour>& behaviour) {
  return behaviour ? behaviour->GetType().executionOrder : 0;
}

// A stable sort by execution order. A body that wakes brings hundreds of behaviours at once, of a handful of orders:
// each order is read once and each member moved once, into the place that the counts of the lower orders give it,
// where a stable sort by projection reads two orders and moves members through its buffer at every step.
void SortByOrder(List& list) {
  std::vector<int> orders;
  orders.reserve(list.size());
  bool sorted = true;
  for (const Ref<Behaviour>& member : list) {
    orders.push_back(ExecutionOrder(member));
    sorted = sorted && (orders.size() == 1 || orders[orders.size() - 2] <= orders.back());
  }
  if (sorted) return;
  // The orders met, rising, each with the number of members that have it.
  std::vector<std::pair<int, size_t>> counts;
  const auto countOf = [&](int order) {
    return std::ranges::lower_bound(counts, order, {}, &std::pair<int, size_t>::first);
  };
  for (const int order : orders) {
    const auto found = countOf(order);
    if (found != counts.end() && found->first == order) {
      ++found->second;
    } else {
      counts.insert(found, {order, 1});
    }
  }
  // Where the next member of each order goes.
  size_t next = 0;
  for (auto& [order, count] : counts)
    next += std::exchange(count, next);
  List ordered(list.size());
  for (size_t i = 0; i < list.size(); ++i)
    ordered[countOf(orders[i])->second++] = std::move(list[i]);
  list = std::move(ordered);
}

// The sort and the merge are spared when those that join already come in order, after every member.
void Admit(CallbackList& list) {
  if (list.joining.empty()) return;
  std::erase(list.members, nullptr);
  SortByOrder(list.joining);
  const auto firstNew = list.members.insert(list.members.end(), list.joining.begin(), list.joining.end());
  if (firstNew != list.members.begin() && ExecutionOrder(*std::prev(firstNew)) > ExecutionOrder(*firstNew))
    std::ranges::inplace_merge(list.members, firstNew, {}, &ExecutionOrder);
  list.joining.clear();
}

bool IsScript(const Behaviour& behaviour) {
  return IsOfClass<ScriptBehaviour>(behaviour);
}

void StopRoutinesOf(Behaviour& behaviour) {
  if (IsScript(behaviour)) static_cast<ScriptBehaviour&>(behaviour).StopAllCoroutines();
}

// Where a member of a batch goes: engine behaviours before scripts, and each in the order of execution. Gone members
// go by the order 0 of an engine behaviour, as they did when the batch was sorted and then split.
struct Place {
  bool script = false;
  int order = 0;
  auto operator<=>(const Place&) const = default;
};

Place PlaceOf(const Ref<Behaviour>& member) {
  const Behaviour* behaviour = member.Get();
  return behaviour ? Place{IsScript(*behaviour), behaviour->GetType().executionOrder} : Place{};
}

// A stable sort by place. The batches of a frame's switches are a few members long and mostly in order already:
// those are put in order in place, without the buffer that a stable sort takes.
void PutInPlace(List& batch) {
  constexpr size_t kSortedInPlace = 32;
  if (batch.size() > kSortedInPlace) {
    std::vector<std::pair<Place, size_t>> places;
    places.reserve(batch.size());
    for (size_t i = 0; i < batch.size(); ++i)
      places.emplace_back(PlaceOf(batch[i]), i);
    if (std::ranges::is_sorted(places)) return;
    std::ranges::sort(places);
    List sorted;
    sorted.reserve(batch.size());
    for (const auto& [place, index] : places)
      sorted.push_back(std::move(batch[index]));
    batch = std::move(sorted);
    return;
  }
  std::array<Place, kSortedInPlace> places;
  for (size_t i = 0; i < batch.size(); ++i)
    places[i] = PlaceOf(batch[i]);
  for (size_t i = 1; i < batch.size(); ++i) {
    if (!(places[i] < places[i - 1])) continue;
    const Place place = places[i];
    Ref<Behaviour> member = std::move(batch[i]);
    size_t j = i;
    for (; j > 0 && place < places[j - 1]; --j) {
      places[j] = places[j - 1];
      batch[j] = std::move(batch[j - 1]);
    }
    places[j] = place;
    batch[j] = std::move(member);
  }
}

}  // namespace

void Behaviour::set_enabled(bool value) {
  if (lifeCycle.enabled == value) return;
  lifeCycle.enabled = value;
  Behaviours::Settle(*this);
}

void Behaviours::Settle(Behaviour& behaviour) {
  auto& state = behaviour.lifeCycle;
  const auto isActive = [&] {
    return !state.ended && behaviour.gameObject() && behaviour.gameObject()->activeInHierarchy();
  };
  if (isActive() && !state.awoken) {
    state.awoken = true;
    Guard(&behaviour, "Awake", [&] { behaviour.Awake(); });
  }
  if (isActive() && state.enabled) {
    Enable(behaviour);
  } else {
    Disable(behaviour);
  }
}

void Behaviours::Settle(std::vector<Ref<Behaviour>>& batch) {
  PutInPlace(batch);
  for (const Ref<Behaviour>& behaviour : batch) {
    if (!behaviour) continue;
    if (!behaviour->gameObject()->activeInHierarchy()) StopRoutinesOf(*behaviour);
    if (behaviour) Settle(*behaviour);
  }
}

void Behaviours::Enable(Behaviour& behaviour) {
  auto& state = behaviour.lifeCycle;
  if (std::exchange(state.live, true)) return;
  if (state.started) {
    Enlist(behaviour);
  } else {
    TheLists().awaitingStart.push_back(&behaviour);
  }
  Guard(&behaviour, "OnEnable", [&] { behaviour.OnEnable(); });
}

void Behaviours::Disable(Behaviour& behaviour) {
  if (!std::exchange(behaviour.lifeCycle.live, false)) return;
  // Only the lists that hold it are swept for it.
  for (int callback = 0; callback < Behaviour::kFrameCallbackCount; ++callback) {
    if (behaviour.lifeCycle.listed & (1 << callback)) TheLists().callbacks[callback].mayShrink = true;
  }
  Guard(&behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
}

void Behaviours::Stop(Behaviour& behaviour) {
  behaviour.lifeCycle.ended = true;
  Disable(behaviour);
  StopRoutinesOf(behaviour);
}

void Behaviours::Farewell(Behaviour& behaviour) {
  if (!std::exchange(behaviour.lifeCycle.awoken, false)) return;
  Guard(&behaviour, "OnDestroy", [&] { behaviour.OnDestroy(); });
  StopRoutinesOf(behaviour);
}

void Behaviours::Enlist(Behaviour& behaviour) {
  auto& state = behaviour.lifeCycle;
  for (int callback = 0; callback < Behaviour::kFrameCallbackCount; ++callback) {
    const int bit = 1 << callback;
    if ((state.unused | state.listed) & bit) continue;
    state.listed |= bit;
    TheLists().callbacks[callback].joining.push_back(&behaviour);
  }
}

void Behaviours::StopUpdates(Behaviour& behaviour) {
  constexpr int bit = 1 << Behaviour::kUpdate;
  behaviour.lifeCycle.unused |= bit;
  if (behaviour.lifeCycle.listed & bit) TheLists().callbacks[Behaviour::kUpdate].stopped = true;
}

void StopUpdates(Behaviour& behaviour) {
  Behaviours::StopUpdates(behaviour);
}

void Behaviours::StartEach(const std::vector<Ref<Behaviour>>& batch) {
  for (const Ref<Behaviour>& member : batch) {
    Behaviour* behaviour = member.Get();
    if (!behaviour || !behaviour->lifeCycle.live || behaviour->lifeCycle.started) continue;
    behaviour->lifeCycle.started = true;
    Enlist(*behaviour);
    Guard(behaviour, "Start", [&] { behaviour->Start(); });
  }
}

void Behaviours::RunStarts() {
  while (!TheLists().awaitingStart.empty()) {
    List batch = std::exchange(TheLists().awaitingStart, {});
    SortByOrder(batch);
    StartEach(batch);
  }
}

// What those Starts wake beneath the root in turn is started in the same call, as RunStarts would.
void Behaviours::RunStartsUnder(const Ref<Transform>& root) {
  if (!root) return;
  for (;;) {
    List batch;
    List& awaiting = TheLists().awaitingStart;
    const auto rest = std::ranges::stable_partition(awaiting, [&](const Ref<Behaviour>& member) {
      return !member || !member->transform() || !member->transform()->IsChildOf(root);
    });
    batch.assign(std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
    awaiting.erase(rest.begin(), rest.end());
    if (batch.empty()) return;
    SortByOrder(batch);
    StartEach(batch);
  }
}

void Behaviours::Run(Behaviour::FrameCallback callback, void (Behaviour::*method)(), std::string_view name,
                     void (*beforeEach)()) {
  const int bit = 1 << callback;
  CallbackList& list = TheLists().callbacks[callback];
  Admit(list);
  // Those that stopped their updates leave before the pass; one stopped during it by another is called in it still.
  if (std::exchange(list.stopped, false)) {
    std::erase_if(list.members, [&](const Ref<Behaviour>& member) {
      if (!member || !(member->lifeCycle.unused & bit)) return false;
      member->lifeCycle.listed &= ~bit;
      return true;
    });
  }
  for (const Ref<Behaviour>& member : list.members) {
    Behaviour* behaviour = member.Get();
    if (!behaviour || !behaviour->lifeCycle.live) {
      list.mayShrink = true;
      continue;
    }
    if (beforeEach) beforeEach();
    Guard(behaviour, name, [&] { (behaviour->*method)(); });
    // The member may be gone now; its slot tells without touching it.
    if (!member || (behaviour->lifeCycle.unused & bit)) list.mayShrink = true;
  }
  if (!std::exchange(list.mayShrink, false)) return;
  std::erase_if(list.members, [&](const Ref<Behaviour>& member) {
    if (!member) return true;
    auto& state = member->lifeCycle;
    const bool leaves = !state.live || (state.unused & bit);
    if (leaves) state.listed &= ~bit;
    return leaves;
  });
}

void Behaviours::RunFixedUpdates() {
  Run(Behaviour::kFixedUpdate, &Behaviour::FixedUpdate, "FixedUpdate");
}
void Behaviours::RunUpdates() {
  Run(Behaviour::kUpdate, &Behaviour::Update, "Update");
}
void Behaviours::RunLateUpdates() {
  Run(Behaviour::kLateUpdate, &Behaviour::LateUpdate, "LateUpdate");
}
void Behaviours::RunGui(void (*beforeEach)()) {
  Run(Behaviour::kGui, &Behaviour::OnGUI, "OnGUI", beforeEach);
}

}  // namespace quenzo
