/*
 * Pins down the contracts of the generic helpers: singletons, cached, lazy and future values, the
 * observable list, shuffling, and two kinds of state machine. Most tests use a small probe that
 * counts or records calls, then compare the record with the one allowed sequence. The state
 * machine probes all append to one file-level string, so the order of hooks across states,
 * transitions and listeners can be read from a single text.
 */
#include "engine/scene/frame_loop.h"
#include "game/core/generic/cached_value.h"
#include "game/core/generic/event_state.h"
#include "game/core/generic/future_value.h"
#include "game/core/generic/lazy_value.h"
#include "game/core/generic/locked_singleton.h"
#include "game/core/generic/observable_list.h"
#include "game/core/generic/operation_result.h"
#include "game/core/generic/prefab_instance.h"
#include "game/core/generic/shuffle_list.h"
#include "game/core/generic/singleton_behaviour.h"
#include "game/core/generic/state_machine.h"
#include "support/log_watch.h"

namespace quenzo {
namespace {

// Counts its set-ups per object, so a replacement instance starts again from zero.
class Keeper : public SingletonBehaviour<Keeper> {
 public:
  int setUps = 0;

 private:
  void OnBecameInstance() override { ++setUps; }
};

class StrictKeeper : public LockedSingleton<StrictKeeper> {};

TEST(SingletonBehaviour, PrefersTheOneInTheSceneAndReplacesADestroyedOne) {
  const Ref<Keeper> placed = GameObject::Create("Placed")->AddComponent<Keeper>();
  // get_HasInstance does not search the scene. The placed component becomes the instance at the
  // first get_Instance, and its object is not made to survive scene loads.
  EXPECT_FALSE(Keeper::get_HasInstance());
  EXPECT_EQ(Keeper::get_Instance(), placed);
  EXPECT_FALSE(placed->gameObject()->survivesSceneLoads);

  DestroyImmediate(placed->gameObject());
  // With the placed one gone, get_Instance creates a new object, and that one does survive scene
  // loads.
  EXPECT_TRUE(Keeper::get_Instance()->gameObject()->survivesSceneLoads);
  EXPECT_EQ(Keeper::get_Instance()->setUps, 1);

  // Unlike Keeper, a LockedSingleton is not created again once its instance has been destroyed;
  // get_Instance then gives null.
  DestroyImmediate(StrictKeeper::get_Instance()->gameObject());
  EXPECT_FALSE(StrictKeeper::get_Instance());
}

TEST(PrefabInstance, ClonesOnceUntilTheCloneIsDestroyed) {
  const Ref<GameObject> parent = GameObject::Create("Parent");
  parent->transform()->set_localPosition({0, 2, 0});
  parent->transform()->set_localScale({3, 3, 3});
  PrefabInstance<Transform> holder(GameObject::CreateDormant("Window"), parent);
  EXPECT_FALSE(holder.get_IsActive());
  // The clone takes over the parent's own local position but not its scale of 3, which is reset to
  // one.
  EXPECT_EQ(holder.get_Value()->localPosition(), Vector3(0, 2, 0));
  EXPECT_EQ(holder.get_Value()->localScale(), Vector3::one);
  // Two reads of get_Value have made a single child. After DestroyInstance the next read makes a
  // fresh clone.
  EXPECT_EQ(parent->transform()->childCount(), 1);
  holder.DestroyInstance();
  EXPECT_FALSE(holder.get_IsCreated());
  EXPECT_TRUE(holder.get_Value());
}

TEST(LazyValue, RemembersAFailure) {
  int runs = 0;
  // The factory asks for the value it is still producing, which throws. That failure is stored, so
  // the second read throws again without running the factory.
  LazyValue<int> selfish([&] { return ++runs + selfish.get_Value(); });
  EXPECT_THROW(selfish.get_Value(), InvalidOperation);
  EXPECT_THROW(selfish.get_Value(), InvalidOperation);
  EXPECT_EQ(runs, 1);
}

TEST(CachedValue, FetchesADefaultValueEveryTime) {
  int stored = 0;
  CachedValue<int> value([&] { return stored; }, [&](int written) { stored = written; });
  // A fetched 0 equals the default of int and is not held as cached, so the next read fetches
  // again and gets 4. From then on 4 is kept, and the change to 5 goes unseen.
  EXPECT_EQ(value.get_Value(), 0);
  stored = 4;
  EXPECT_EQ(value.get_Value(), 4);
  stored = 5;
  EXPECT_EQ(value.get_Value(), 4);
}

TEST(FutureValue, NotifiesForEachValue) {
  const FutureSource<int> source;
  int notices = 0;
  source.get_Future()->Completed.Add([&] { ++notices; });
  // Reading before a result is set throws. Later results overwrite earlier ones, and each raises
  // Completed.
  EXPECT_THROW(source.get_Future()->get_Value(), InvalidOperation);
  source.SetResult(1);
  source.SetResult(2);
  EXPECT_EQ(notices, 2);
  EXPECT_EQ(source.get_Future()->get_Value(), 2);
}

TEST(ObservableList, ReportsChangesWithTheirIndexes) {
  ObservableList<char> list({'a', 'b', 'c'});
  std::string reports;
  list.ItemAdded = [&](int index, char item) { reports += fmt::format("+{}{} ", item, index); };
  list.ItemRemoved = [&](int index, char item) { reports += fmt::format("-{}{} ", item, index); };
  list.Add('d');
  // The list already holds an 'a' at 0, and the report names that first match rather than the new
  // position 4.
  list.AddRange({'a'});
  // Both removals are reported with the indexes they had before the call, 2 and 3, not with
  // shifted ones.
  list.RemoveRange(2, 2);
  // An item that isn't there is still reported, with index -1.
  list.Remove('z');
  // Passing true removes without a report, which leaves "ba". The range 1 to 2 then runs past the
  // end and throws.
  list.RemoveAt(0, true);
  EXPECT_THROW(list.RemoveRange(1, 2), OutOfRange);
  EXPECT_EQ(reports, "+d3 +a0 -c2 -d3 -z-1 ");
  EXPECT_EQ(std::string(list.begin(), list.end()), "ba");
}

TEST(ShuffleList, MovesEveryElement) {
  // Only two orders of three elements move every one: 1,2,0 and 2,0,1. A plain shuffle would hit
  // them one time in three, so fifty rounds expose it.
  for (int round = 0; round < 50; ++round) {
    std::vector list{0, 1, 2};
    ShuffleList(list);
    EXPECT_TRUE(list[0] != 0 && list[1] != 1 && list[2] != 2);
  }
}

enum class Mood { Calm, Angry, Asleep };
std::string trace;

// Writes moods by number: Calm is 0, Angry 1 and Asleep 2, so "enter1<0" means Angry entered with
// Calm given as the previous mood.
struct TracedState : MachineState<Mood> {
  using MachineState::MachineState;
  void Enter(Mood previous) override { trace += fmt::format("enter{}<{} ", int(get_Id()), int(previous)); }
  void Exit(Mood next) override { trace += fmt::format("exit{}>{} ", int(get_Id()), int(next)); }
  void Tick() override { trace += "tick "; }
};

struct TracedTransition : MachineTransition<Mood> {
  using MachineTransition::MachineTransition;
  void Execute() override { trace += "between "; }
};

class Temper : public StateMachine<Mood> {};

TEST(StateMachine, RunsItsHooksInOrder) {
  const Ref<Temper> machine = GameObject::Create()->AddComponent<Temper>();
  machine->AddState(std::make_shared<TracedState>(Mood::Calm, machine))
      .AddState(std::make_shared<TracedState>(Mood::Angry, machine))
      .AddTransition(std::make_shared<TracedTransition>(Mood::Angry, Mood::Calm))
      .AddTransition(std::make_shared<TracedTransition>(Mood::Calm, Mood::Angry));
  machine->StateChanged.Add([] { trace += "told "; });
  // The first change has no state to leave: neither Exit nor the transition runs, and the previous
  // mood reads as 0.
  machine->ChangeState(Mood::Angry);
  // The machine isn't running yet, so this step adds no tick; the one tick in the trace comes
  // after set_IsRunning.
  FrameLoop::Step();
  machine->ChangeState(Mood::Calm);
  const ExpectedErrors errors("no state 2");
  // Asleep was never added. The change is refused with a logged error, and no hook or listener
  // runs.
  machine->ChangeState(Mood::Asleep);
  machine->set_IsRunning(true);
  FrameLoop::Step();
  EXPECT_EQ(trace, "enter1<0 told exit1>0 between enter0<1 told tick ");
}

// Angry leads to a new Fuse; any other mood stays, which must not call the hooks.
struct Fuse : EventState<Mood> {
  StateTransition<Mood> Handle(Mood event) override {
    if (event == Mood::Angry) return GoToTransition<Mood>(std::make_shared<Fuse>());
    return StayTransition<Mood>::Instance;
  }
  void OnEnter(EventState&, Mood) override { trace += "enter "; }
  void OnExit(EventState&, Mood) override { trace += "exit "; }
};

TEST(EventState, ChangesOnlyForATransitionWithATarget) {
  std::shared_ptr<EventState<Mood>> current = std::make_shared<Fuse>();
  const std::weak_ptr first = current;
  Fuse::Dispatch(current, Mood::Calm);
  Fuse::Dispatch(current, Mood::Angry);
  EXPECT_EQ(trace, "exit enter ");
  // Dispatch replaces the pointer passed to it. As current was the sole owner, the first state is
  // freed once the change is done.
  EXPECT_TRUE(first.expired());
}

}  // namespace
}  // namespace quenzo
