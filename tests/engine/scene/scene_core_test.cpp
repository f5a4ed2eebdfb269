/*
 * Runs small hierarchies of test behaviours through the frame loop and checks what the engine
 * calls, in which order, and what it refuses. Behaviours append their callbacks to one shared
 * string; a test builds objects, steps frames, then takes the string and compares it with the
 * expected text. Taking it also empties it, so each comparison covers just what happened since the
 * last one, and a take whose result is dropped skips the setup's entries. Other tests count calls
 * in a field instead, or read poses, look-ups, content problems and JSON directly.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/guard.h"
#include "engine/base/text.h"
#include "engine/scene/bound_call.h"
#include "engine/scene/content_check.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/frame_updates.h"
#include "engine/scene/json_utility.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "support/log_watch.h"

namespace quenzo {
namespace {

// Each entry ends with a space, so the expected texts do too, down to their last character.
std::string trace;

// Reads and empties in one step, so that no entry is seen by two comparisons.
std::string TakeTrace() {
  return std::exchange(trace, "");
}

// Stands as a local in a routine, where its destructor runs both when the body finishes and when
// the suspended routine is destroyed. The entry thus shows the moment at which a routine's scopes
// are closed.
struct NoteOnExit {
  ~NoteOnExit() { trace += "cleanup "; }
};

// Writes its callbacks into the trace and does what a test tells it to.
class Probe : public ScriptBehaviour {
 public:
  // These names are what content files and SendMessage go by. Count is left out, and the content
  // check test depends on that: it names Probe.Count and expects to be told that no such method is
  // described.
  static void Describe(Schema<Probe>& schema) {
    schema.Field("number", &Probe::number)
        .Field("tint", &Probe::tint)
        .Field("partner", &Probe::partner)
        .Field("spare", &Probe::spare)
        .Field("onUse", &Probe::onUse)
        .Method("Add", &Probe::Add);
  }

  void Add(int amount) { number += amount; }
  void Count() { ++number; }

  // Waits before it acts, so the action first runs in a later step than the one that reached the
  // wait, and the loop has no end of its own: it goes on until it is stopped or its host goes.
  Routine Repeat(std::function<void()> action) {
    const NoteOnExit note;
    for (;;) {
      co_await NextFrame();
      action();
      // Counted after the action, so a round in which the action stops this very routine still
      // counts: the body runs on to its next wait before it can be ended.
      ++number;
    }
  }

  int number = 0;
  Color tint = Color::white;
  Ref<Probe> partner;
  Ref<GameObject> spare;
  BoundCall onUse;
  // Empty by default, in which case Update does nothing and leaves no entry.
  std::function<void()> onUpdate;

 private:
  void Note(const char* callback) { trace += name() + "." + callback + " "; }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Update() override {
    if (onUpdate) onUpdate();
  }
};
QUENZO_REGISTER(Probe);

// On an active object Awake and OnEnable have run by the time this returns, while Start waits for
// a frame. Below a dormant or inactive parent none of them has run yet.
Ref<Probe> MakeProbe(const char* name, const Ref<Transform>& parent = nullptr) {
  return GameObject::Create(name, parent)->AddComponent<Probe>();
}

// What the objects that the test before left behind said as they went is not this test's.
class SceneCore : public testing::Test {
 protected:
  void SetUp() override { trace.clear(); }
};

TEST_F(SceneCore, CallbacksComeInLifeCycleOrder) {
  const Ref<GameObject> prefab = GameObject::CreateDormant("a");
  prefab->AddComponent<Probe>();
  // Switched off on its own, so once the clone enters the scene this one gets Awake and, at the
  // end, OnDestroy, but no OnEnable, Start, Update or OnDisable.
  MakeProbe("b", prefab->transform())->set_enabled(false);
  EXPECT_EQ(TakeTrace(), "");

  const Ref<GameObject> clone = Instantiate(prefab);
  // An entry takes the name as it is when the callback runs. Those made inside Instantiate
  // therefore read a(Clone), and the later ones read a.
  clone->set_name("a");
  clone->GetComponent<Probe>()->onUpdate = [] { trace += "Update "; };
  EXPECT_EQ(TakeTrace(), "a(Clone).Awake a(Clone).OnEnable b.Awake ");
  FrameLoop::Step();
  EXPECT_EQ(TakeTrace(), "a.Start Update ");

  // The step while switched off adds no Update, and switching on again brings OnEnable but no
  // second Start. Destroy merely marks the object: the reference still holds, the next step gives
  // it one more Update, and then it goes.
  clone->SetActive(false);
  FrameLoop::Step();
  clone->SetActive(true);
  Destroy(clone);
  EXPECT_TRUE(clone);
  FrameLoop::Step();
  EXPECT_EQ(TakeTrace(), "a.OnDisable a.OnEnable Update a.OnDisable a.OnDestroy b.OnDestroy ");
  EXPECT_FALSE(clone);
}

TEST_F(SceneCore, AStaleReferenceThrowsAndCostsOneCallback) {
  const Ref<Probe> gone = MakeProbe("gone");
  DestroyImmediate(gone->gameObject());
  FrameLoop::Step();
  // A reference to a destroyed object compares equal to null, and using it throws rather than
  // reaching the old object.
  EXPECT_EQ(gone, nullptr);
  EXPECT_THROW(gone->Count(), NullReference);

  const Ref<Probe> faulty = MakeProbe("faulty");
  const Ref<Probe> sound = MakeProbe("sound");
  // The throw ends this one callback. The frame goes on to the next behaviour, and the faulty one
  // stays switched on, so two steps give two errors and two calls of the sound one.
  faulty->onUpdate = [&] { gone->Count(); };
  sound->onUpdate = [&] { sound->Count(); };
  const ExpectedErrors errors("NullReference in Update of Probe at 'faulty'");
  FrameLoop::Step();
  FrameLoop::Step();
  EXPECT_EQ(errors.count(), 2);
  EXPECT_EQ(sound->number, 2);
}

TEST_F(SceneCore, AnObjectCanBeDestroyedFromItsOwnCallbackOrRoutine) {
  const Ref<Probe> first = MakeProbe("first");
  const Ref<Probe> second = MakeProbe("second");
  // The two are destroyed while their own code is on the stack, one in Update and one in a resumed
  // routine, so the engine has to get back out through an object that is already gone.
  first->onUpdate = [&] { DestroyImmediate(first->gameObject()); };
  second->StartCoroutine(second->Repeat([&] { DestroyImmediate(second->gameObject()); }));
  FrameLoop::StepFor(0.1f);
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  // The cleanup comes after OnDestroy because a coroutine's frame cannot be destroyed while its
  // body is running; it has to wait until the action has returned and the body is suspended again.
  EXPECT_TRUE(TakeTrace().ends_with("second.OnDestroy cleanup "));
}

TEST_F(SceneCore, ARoutineStopsItselfOrStopsWithItsObject) {
  const Ref<Probe> probe = MakeProbe("p");
  // Started by method and arguments rather than from a ready routine, which is what lets
  // StopCoroutine find it by the method.
  const Coroutine own = probe->StartCoroutine(&Probe::Repeat, [&] { probe->StopCoroutine(&Probe::Repeat); });
  FrameLoop::StepFor(0.1f);
  EXPECT_TRUE(own.isDone());
  EXPECT_EQ(probe->number, 1);

  // Switching off the behaviour leaves its routine running, hence the count of 2 after the step.
  // Deactivating the object ends it, and since OnDisable came with the first switch, the cleanup
  // is the one entry left.
  probe->StartCoroutine(probe->Repeat([] {}));
  probe->set_enabled(false);
  FrameLoop::Step();
  TakeTrace();
  probe->gameObject()->SetActive(false);
  EXPECT_EQ(TakeTrace(), "cleanup ");
  EXPECT_EQ(probe->number, 2);
}

TEST_F(SceneCore, ARoutineOnAnotherHostOutlivesItsOwnObjectSafely) {
  const Ref<Probe> guest = MakeProbe("guest");
  int steps = 0;
  // The routine belongs to the host that started it, not to the object whose method it is, so the
  // guest's end does not stop it. At 60 frames a second 0.05 seconds are three frames, hence three
  // steps.
  MakeProbe("host")->StartCoroutine(guest->Repeat([&] { ++steps; }));
  DestroyImmediate(guest->gameObject());
  FrameLoop::StepFor(0.05f);
  EXPECT_EQ(steps, 3);
}

// Fails after a wait, so the throw comes in some later frame, when nothing that first started the
// routine is on the stack any more.
Routine FailLater() {
  co_await WaitForSeconds(0.5f);
  throw FormatError("late");
}

// The fault of the awaited routine comes out of the co_await as if it were a plain call, and
// having caught it this one carries on to its next wait.
Routine Patient() {
  try {
    co_await FailLater();
  } catch (const FormatError&) {
    trace += "caught ";
  }
  co_await WaitForSecondsRealtime(1);
  trace += "done ";
}

TEST_F(SceneCore, WaitsFollowTheirOwnClocksAndNestedFaultsReachTheCaller) {
  MakeProbe("p")->StartCoroutine(Patient());
  // With the scale at 0 two seconds of frames pass without game time, so the half-second wait must
  // not move. Had it ended early, the take below would have swallowed its entry and the next
  // comparison would fail.
  Time::set_timeScale(0);
  FrameLoop::StepFor(2);
  Time::set_timeScale(1);
  TakeTrace();
  FrameLoop::StepFor(0.5f);
  EXPECT_EQ(TakeTrace(), "caught ");
  // The second wait counts real time, so it has to run out although game time stands still again.
  Time::set_timeScale(0);
  FrameLoop::StepFor(1);
  EXPECT_EQ(TakeTrace(), "done ");
}

// Adds two steps, one on each side of a frame's wait; Outer adds the third after its own last
// wait.
Routine Inner(int* steps) {
  co_await WaitForSeconds(100);
  ++*steps;
  co_await NextFrame();
  ++*steps;
}

Routine Outer(int* steps) {
  const NoteOnExit note;
  co_await WaitForSecondsRealtime(100);
  co_await Inner(steps);
  // A yielded number is a wait as well, in seconds.
  co_yield 0.5f;
  ++*steps;
}

TEST_F(SceneCore, ARoutineSteppedByHandIgnoresItsWaitsAndClosesItsScopesWhenDropped) {
  int steps = 0;
  // Steps the routine to its end at once: waits of a hundred seconds are passed over, and the
  // nested routine is run through in its place.
  Outer(&steps).RunToEnd();
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(TakeTrace(), "cleanup ");
  {
    // The first move stops at the wait in Outer, on real time. The second enters Inner and stops
    // at its wait on game time, so Waiting reports the innermost routine's wait. Leaving the block
    // then destroys the routine halfway, which closes Outer's scope without any further step being
    // counted.
    Routine dropped = Outer(&steps);
    ASSERT_TRUE(dropped.MoveNext());
    EXPECT_EQ(dropped.Waiting().kind, Wait::Kind::RealTime);
    ASSERT_TRUE(dropped.MoveNext());
    EXPECT_EQ(dropped.Waiting().kind, Wait::Kind::GameTime);
    EXPECT_EQ(TakeTrace(), "");
  }
  EXPECT_EQ(TakeTrace(), "cleanup ");
  EXPECT_EQ(steps, 3);
}

TEST_F(SceneCore, DelayedCallsRepeatUntilCancelled) {
  const Ref<Probe> probe = MakeProbe("p");
  // First after 1 second, then each 0.5: at 1, 1.5 and 2, which makes three calls by 2.1. The
  // extra tenth keeps the third call clear of rounding at the frame's edge.
  probe->InvokeRepeating(&Probe::Count, 1, 0.5f);
  FrameLoop::StepFor(2.1f);
  probe->CancelInvoke(&Probe::Count);
  FrameLoop::StepFor(2);
  EXPECT_EQ(probe->number, 3);
  EXPECT_FALSE(probe->IsInvoking());
}

TEST_F(SceneCore, AnEventSkipsHandlersRemovedOrDestroyedWhileItIsRaised) {
  const Ref<Probe> removed = MakeProbe("removed");
  const Ref<Probe> destroyed = MakeProbe("destroyed");
  const Ref<Probe> twice = MakeProbe("twice");
  Event<int> event;
  // Added first, so it runs before the handlers that it removes and destroys, while the event is
  // already being raised.
  event.Add([&] {
    event.Remove(removed, &Probe::Add);
    DestroyImmediate(destroyed);
  });
  for (const Ref<Probe>& probe : {removed, destroyed, twice, twice}) {
    event.Add(probe, &Probe::Add);
  }
  event.Raise(3);
  EXPECT_EQ(removed->number, 0);
  EXPECT_EQ(twice->number, 6);
  // Five were added: this leaves out the removed handler and the one whose object is destroyed.
  // The probe that was added twice keeps both its places and is called twice, 3 + 3 = 6.
  EXPECT_EQ(event.Count(), 3);
}

TEST_F(SceneCore, ACloneRefersIntoItself) {
  const Ref<Probe> prefab = Resources::Load<Probe>("tests/scene_core/lamps/bright");
  const Ref<Probe> clone = Instantiate(prefab);
  EXPECT_EQ(clone->name(), "bright(Clone)");
  // In the prefab the partner is a child of its own. The clone must point at its copy of that
  // child, not at the prefab's.
  EXPECT_EQ(clone->partner->transform()->parent(), clone->transform());
  EXPECT_EQ(clone->partner->tint, Color::red);

  clone->onUse.Invoke();
  clone->gameObject()->SendMessage("Add", 100);
  // The 18 that the prefab still holds, 100 from the message and 5 from the stored call. The
  // prefab's own number shows that the stored call was turned towards the clone as well.
  EXPECT_EQ(clone->number, 123);
  EXPECT_EQ(prefab->number, 18);
}

TEST_F(SceneCore, ASceneReplacesAllButPersistentObjects) {
  const Ref<Probe> old = MakeProbe("old");
  const Ref<Probe> persistent = MakeProbe("persistent");
  DontDestroyOnLoad(persistent);
  SceneManager::LoadScene("LampRoom");
  FrameLoop::Step();
  EXPECT_FALSE(old);
  EXPECT_TRUE(persistent);

  const Ref<Probe> lightSwitch = GameObject::Find("Switch")->GetComponent<Probe>();
  EXPECT_EQ(lightSwitch->partner->transform()->position(), Vector3(1.5f, 3, 0));
  // The two refer to each other, so whichever is built first has to be given a reference to one
  // that comes later.
  EXPECT_EQ(lightSwitch->partner->partner, lightSwitch);
  // This reference leads to a dormant object, one that has not entered the scene.
  EXPECT_TRUE(lightSwitch->spare->IsDormant());
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Glass").size(), 2u);
  // A roundabout path to a lamp that does exist finds nothing, since a resource is looked up by
  // its path as written.
  EXPECT_FALSE(Resources::Load<GameObject>("tests/../tests/scene_core/lamps/dim"));
}

TEST_F(SceneCore, BackgroundLoadsWaitTheirTurnAndFoldersLoadWhole) {
  std::vector<std::string> names;
  for (const Ref<Probe>& lamp : Resources::LoadAll<Probe>("tests/scene_core/lamps"))
    names.push_back(lamp->name());
  // Dim comes before bright, so the order is not that of the alphabet.
  EXPECT_EQ(names, (std::vector<std::string>{"dim", "bright"}));
  // A folder's name has to match as a whole: lamp is just the beginning of lamps and finds
  // nothing.
  EXPECT_TRUE(Resources::LoadAll<Probe>("tests/scene_core/lamp").empty());

  const ResourceRequest<Probe> request = Resources::LoadAsync<Probe>("tests/scene_core/lamps/dim");
  EXPECT_FALSE(request.isDone());
  FrameLoop::Step();
  ASSERT_TRUE(request.isDone());
  EXPECT_EQ(request.asset()->number, 4);

  const Ref<Probe> old = MakeProbe("old");
  const std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync("LampRoom");
  // Holds the new scene back. For as long as this is false the old objects stay, nothing of the
  // new scene can be found, and the progress rests at 0.9 without the load being done.
  load->allowSceneActivation = false;
  FrameLoop::StepFor(1);
  EXPECT_TRUE(old);
  EXPECT_FALSE(GameObject::Find("Switch"));
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  load->allowSceneActivation = true;
  FrameLoop::Step();
  FrameLoop::Step();
  EXPECT_TRUE(load->isDone());
  EXPECT_FALSE(old);
  EXPECT_TRUE(GameObject::Find("Switch"));
}

TEST_F(SceneCore, SiblingOrderAndActiveStateFollowTheHierarchy) {
  const Ref<Transform> parent = GameObject::Create("parent")->transform();
  for (const char* name : {"a", "b", "c"})
    GameObject::Create(name, parent);
  const auto order = [&] {
    std::string text;
    for (const Ref<Transform>& child : parent->children())
      text += child->name();
    return text;
  };
  // From abc this gives cab. An index past the end then puts c last, abc again, and b moved to 0
  // gives bac.
  parent->Find("c")->SetAsFirstSibling();
  EXPECT_EQ(order(), "cab");
  parent->Find("c")->SetSiblingIndex(99);
  parent->Find("b")->SetSiblingIndex(0);
  EXPECT_EQ(order(), "bac");
  EXPECT_EQ(parent->Find("a")->GetSiblingIndex(), 1);

  const Ref<GameObject> child = parent->Find("a")->gameObject();
  parent->gameObject()->SetActive(false);
  // The child's own switch is untouched by its parent's; it is inactive merely because something
  // above it is. Find passes over such objects, even when given their full path.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_FALSE(GameObject::Find("parent/a"));
  parent->gameObject()->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_EQ(GameObject::Find("parent/a"), child);
}

// A probe of a narrower kind, for finding components by what they are.
class NarrowProbe : public Probe {
 public:
  static void Describe(Schema<NarrowProbe>&) {}
};
QUENZO_REGISTER(NarrowProbe);

// A behaviour that is no probe, whose methods a probe must not be handed.
class Stranger : public ScriptBehaviour {
 public:
  // Shared by all objects, so that a call wrongly let through on an object of another class would
  // still show up here.
  static inline int calls = 0;
  void Count() { ++calls; }
  Routine Run() {
    ++calls;
    co_return;
  }
};

TEST_F(SceneCore, DelayedCallsAndRoutinesTakeOnlyMethodsOfTheObjectsOwnClassOrItsBases) {
  // The object's own class, and a base of it.
  const Ref<NarrowProbe> narrow = GameObject::Create("narrow")->AddComponent<NarrowProbe>();
  // Cancelling by method has to clear the single and the repeating call together. After it one new
  // call is made, so 1.5 seconds leave the count at exactly 1; a surviving repeat would have added
  // to it.
  narrow->Invoke(&Probe::Count, 1);
  narrow->InvokeRepeating(&Probe::Count, 0.5f, 1);
  narrow->CancelInvoke(&Probe::Count);
  EXPECT_FALSE(narrow->IsInvoking(&Probe::Count));
  narrow->Invoke(&Probe::Count, 1);
  EXPECT_TRUE(narrow->IsInvoking(&Probe::Count));
  FrameLoop::StepFor(1.5f);
  EXPECT_EQ(narrow->number, 1);

  // Another class, beside it: the call would run this object as if it were that one, so nothing is scheduled or run,
  // and each refusal is logged.
  const ToleratedErrors refusals("of a method of another class was refused");
  const Ref<Probe> probe = GameObject::Create("probe")->AddComponent<Probe>();
  probe->Invoke(&Stranger::Count, 0.1f);
  probe->InvokeRepeating(&Stranger::Count, 0.1f, 0.1f);
  EXPECT_FALSE(probe->IsInvoking(&Stranger::Count));
  EXPECT_FALSE(probe->IsInvoking());
  probe->StartCoroutine(&Stranger::Run);
  // Nor is a behaviour taken for a class derived from it.
  const Ref<ScriptBehaviour> plain = GameObject::Create("plain")->AddComponent<Stranger>();
  // The reference is to a base of both classes, so its type says nothing against the call. What
  // decides is the class of the object itself, a Stranger.
  plain->Invoke(&Probe::Count, 0.1f);
  EXPECT_FALSE(plain->IsInvoking());
  FrameLoop::StepFor(0.5f);
  EXPECT_EQ(Stranger::calls, 0);
  EXPECT_EQ(probe->number, 0);
  // Invoke, InvokeRepeating and StartCoroutine on the probe, and Invoke on the plain behaviour.
  EXPECT_EQ(refusals.count(), 4);
}

TEST_F(SceneCore, AComponentIsFoundByEachClassItIsAndByNoOther) {
  const Ref<GameObject> plain = GameObject::Create("plain");
  const Ref<Probe> probe = plain->AddComponent<Probe>();
  const Ref<GameObject> narrow = GameObject::Create("narrow");
  const Ref<Transform> narrowTransform = narrow->transform();
  const Ref<NarrowProbe> narrowProbe = narrow->AddComponent<NarrowProbe>();
  // Asked in turns, so that what one question found about a class of component meets the next question.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(plain->GetComponent<Probe>(), probe);
    EXPECT_FALSE(plain->GetComponent<NarrowProbe>());
    EXPECT_EQ(narrow->GetComponent<NarrowProbe>(), narrowProbe);
    // Both sides must be references of one type to be compared, hence the new reference made from
    // the same object.
    EXPECT_EQ(narrow->GetComponent<Probe>(), Ref<Probe>(narrowProbe.Get()));
    EXPECT_EQ(narrow->GetComponent<Transform>(), narrowTransform);
    EXPECT_FALSE(plain->GetComponent<Transform>() == narrowTransform);
    EXPECT_EQ(narrow->GetComponents<Probe>().size(), 1u);
    EXPECT_TRUE(plain->GetComponents<NarrowProbe>().empty());
  }
  // Once a component is gone, the look-ups find those after it as they are.
  const Ref<NarrowProbe> later = plain->AddComponent<NarrowProbe>();
  EXPECT_EQ(plain->GetComponent<Probe>(), probe);
  DestroyImmediate(probe);
  // With the first probe gone, the one added after it answers, being a Probe by inheritance.
  EXPECT_EQ(plain->GetComponent<Probe>(), Ref<Probe>(later.Get()));
  EXPECT_EQ(plain->GetComponent<NarrowProbe>(), later);
  EXPECT_EQ(plain->GetComponent<Transform>(), plain->transform());
  DestroyImmediate(later);
  EXPECT_FALSE(plain->GetComponent<Probe>());
}

// What each of many classes of component says it is, asked by a cast across the classes.
class Marking {
 public:
  virtual ~Marking() = default;
  virtual int Mark() const = 0;
};

// What the even ones are besides.
class EvenMark {
 public:
  // The virtual destructor is all it needs: it makes the type polymorphic, which a cast at run
  // time from it to Marking requires.
  virtual ~EvenMark() = default;
};
// Takes the place of EvenMark in the odd classes, so that one template can declare both kinds; no
// look-up asks for it.
class OddMark {};

// One of many classes of component, each its own, more than a small table of classes would hold.
template <int kMark>
class Marked : public std::conditional_t<kMark % 2 == 0, Probe, NarrowProbe>,
               public Marking,
               public std::conditional_t<kMark % 2 == 0, EvenMark, OddMark> {
 public:
  int Mark() const override { return kMark; }
};

// The fold over the comma runs from left to right, so the components are added in the order of
// their marks, which the order checks rely on.
template <int... kMarks>
void AddMarked(const Ref<GameObject>& holder, std::integer_sequence<int, kMarks...>) {
  (holder->AddComponent<Marked<kMarks>>(), ...);
}

// Each check sits in a lambda called on the spot, since the macro is a statement and a fold takes
// expressions.
template <int... kMarks>
void ExpectEachMarkedFound(const Ref<GameObject>& holder, std::integer_sequence<int, kMarks...>) {
  ([&] { EXPECT_EQ(holder->GetComponent<Marked<kMarks>>()->Mark(), kMarks); }(), ...);
}

TEST_F(SceneCore, ComponentsOfManyClassesAreFoundByEachClassTheyAreInTheirOrder) {
  constexpr auto kMarks = std::make_integer_sequence<int, 80>();
  const Ref<GameObject> holder = GameObject::Create("holder");
  AddMarked(holder, kMarks);
  const Ref<GameObject> child = GameObject::Create("child", holder->transform());
  // One odd and one even, of classes that the holder has too. Searches that start at the child can
  // thus tell its own components from the holder's.
  child->AddComponent<Marked<3>>();
  child->AddComponent<Marked<6>>();
  std::vector<int> evens;
  for (int mark = 0; mark < 80; mark += 2)
    evens.push_back(mark);
  // Twice, so that the second round is answered by what the first found of each class.
  for (int round = 0; round < 2; ++round) {
    ExpectEachMarkedFound(holder, kMarks);
    EXPECT_EQ(holder->GetComponent<EvenMark>().As<Marking>()->Mark(), 0);
    std::vector<int> found;
    for (const Ref<EvenMark>& mark : holder->GetComponents<EvenMark>())
      found.push_back(mark.As<Marking>()->Mark());
    EXPECT_EQ(found, evens);
    EXPECT_EQ(holder->GetComponent<NarrowProbe>().As<Marking>()->Mark(), 1);
    // The 40 odd classes derive from NarrowProbe. The other 40 derive straight from Probe, and as
    // NarrowProbe is itself a Probe, all 80 are found as that.
    EXPECT_EQ(holder->GetComponents<NarrowProbe>().size(), 40u);
    EXPECT_EQ(holder->GetComponents<Probe>().size(), 80u);
    EXPECT_EQ(holder->GetComponents<Behaviour>().size(), 80u);
    EXPECT_FALSE(holder->GetComponent<Marked<6>>() == child->GetComponent<Marked<6>>());
    // The child has no component of this class, so the search must climb to the holder.
    EXPECT_EQ(child->GetComponentInParent<Marked<79>>(), holder->GetComponent<Marked<79>>());
    EXPECT_EQ(child->GetComponent<EvenMark>().As<Marking>()->Mark(), 6);
    found.clear();
    for (const Ref<NarrowProbe>& mark : holder->GetComponentsInChildren<NarrowProbe>()) {
      found.push_back(mark.As<Marking>()->Mark());
    }
    // The holder's 40 odd ones and the child's single one, which comes last because children
    // follow their parent.
    EXPECT_EQ(found.size(), 41u);
    EXPECT_EQ(found.back(), 3);
  }
  // With mark 0 gone the first even one is 2, while the first Probe is 1, an odd one that is a
  // Probe through NarrowProbe.
  DestroyImmediate(holder->GetComponent<Marked<0>>());
  EXPECT_EQ(holder->GetComponent<EvenMark>().As<Marking>()->Mark(), 2);
  EXPECT_EQ(holder->GetComponent<Probe>().As<Marking>()->Mark(), 1);
  EXPECT_FALSE(holder->GetComponent<Marked<0>>());
}

// Receives arguments by constant reference and by value.
class Receiver : public ScriptBehaviour {
 public:
  static void Describe(Schema<Receiver>& schema) {
    schema.Method("Name", &Receiver::Name)
        .Method("Scale", &Receiver::Scale)
        .Method("Keep", &Receiver::Keep)
        .Method("Pair", &Receiver::Pair);
  }

  void Name(const std::string& text) {
    named = text;
    // Kept to be compared as an address and not read through, since the text may be gone once the
    // call is over.
    seen = &text;
  }
  void Scale(const double& factor) { scaled = factor; }
  void Keep(std::vector<int> values) { kept = std::move(values); }
  void Pair(const Ref<Probe>& other) { paired = other; }

  std::string named;
  const void* seen = nullptr;
  double scaled = 0;
  std::vector<int> kept;
  Ref<Probe> paired;
};

TEST_F(SceneCore, AMethodCalledByNameIsGivenItsArgumentsAsItTakesThem) {
  const Ref<Receiver> receiver = GameObject::Create("receiver")->AddComponent<Receiver>();
  const Ref<Probe> probe = MakeProbe("partner");
  const auto call = [&](std::string_view method, std::vector<std::any> arguments) {
    const MethodInfo* found = receiver->GetType().FindMethod(method, arguments);
    ASSERT_TRUE(found) << method;
    found->call(*receiver, arguments);
    // The same address means that the method was handed the string inside the argument itself and
    // no copy of it. This has to be checked here, while the arguments still exist.
    if (method == "Name") EXPECT_EQ(receiver->seen, std::any_cast<std::string>(&arguments[0]));
  };
  // A constant reference to a string is given the argument's own string.
  call("Name", {MakeArgument("ada")});
  EXPECT_EQ(receiver->named, "ada");
  // One to a number is given a widened copy.
  call("Scale", {MakeArgument(3)});
  EXPECT_EQ(receiver->scaled, 3.0);
  call("Scale", {MakeArgument(0.25)});
  EXPECT_EQ(receiver->scaled, 0.25);
  call("Keep", {MakeArgument(std::vector<int>{4, 5})});
  EXPECT_EQ(receiver->kept, (std::vector<int>{4, 5}));
  call("Pair", {MakeArgument(probe)});
  EXPECT_EQ(receiver->paired, probe);
  // The message takes the same road by name, and its result says that a receiver was found.
  EXPECT_TRUE(receiver->gameObject()->SendMessage("Name", "grace"));
  EXPECT_EQ(receiver->named, "grace");
}

// Behaviours switched off or destroyed by another's update miss the updates until they are back, and come back after
// the others.
TEST_F(SceneCore, UpdatesFollowSwitchesMadeDuringThePass) {
  const Ref<Probe> first = MakeProbe("first");
  const Ref<Probe> second = MakeProbe("second");
  const Ref<Probe> third = MakeProbe("third");
  for (const Ref<Probe>& probe : {first, second, third}) {
    // Captures its probe by value, as the loop's variable is gone when the update runs.
    probe->onUpdate = [probe] { trace += probe->name() + " "; };
  }
  FrameLoop::Step();
  TakeTrace();
  // By now first has had its update in this pass and third has not, so switching both off costs
  // third its call at once and first its call from the next pass on.
  second->onUpdate = [&] {
    trace += "second ";
    first->set_enabled(false);
    third->set_enabled(false);
  };
  FrameLoop::Step();
  EXPECT_EQ(TakeTrace(), "first second first.OnDisable third.OnDisable ");
  FrameLoop::Step();
  EXPECT_EQ(TakeTrace(), "second ");
  second->onUpdate = [&] {
    trace += "second ";
    DestroyImmediate(second->gameObject());
  };
  // Back on, first joins behind second, although it was created earlier. In the first step second
  // runs, destroys itself, and the pass still goes on to first; in the second step first is alone.
  first->set_enabled(true);
  FrameLoop::Step();
  FrameLoop::Step();
  EXPECT_EQ(TakeTrace(), "first.OnEnable second second.OnDisable second.OnDestroy first first ");
  third->set_enabled(true);
  FrameLoop::Step();
  EXPECT_EQ(TakeTrace(), "third.OnEnable first third ");
}

// Probes that wake early or late in a batch, and one that is an engine behaviour rather than a script.
class EarlyProbe : public Probe {
 public:
  // Lower numbers come earlier, and a class that sets none stands between this one and LateProbe.
  static void Describe(Schema<EarlyProbe>& schema) { schema.ExecutionOrder(-5); }
};
QUENZO_REGISTER(EarlyProbe);
class LateProbe : public Probe {
 public:
  static void Describe(Schema<LateProbe>& schema) { schema.ExecutionOrder(5); }
};
QUENZO_REGISTER(LateProbe);
class EngineProbe : public Behaviour {
 public:
  static void Describe(Schema<EngineProbe>&) {}

 private:
  // Writes entries in the same form as Probe's, so that engine behaviours and scripts can be
  // compared in one text.
  void Note(const char* callback) { trace += name() + "." + callback + " "; }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
};
QUENZO_REGISTER(EngineProbe);

// One switch settles all the behaviours below it in one batch: engine behaviours before scripts, each in the order of
// execution, and in the order of the hierarchy where that is the same. Batches long and short are put in order alike.
TEST_F(SceneCore, ASwitchSettlesItsBatchByKindThenOrderThenHierarchy) {
  for (const int fillers : {0, 40}) {
    const Ref<GameObject> root = GameObject::Create("root");
    // Switched off before any component is added, so nothing wakes while the hierarchy is built
    // and the whole of it falls into one batch later.
    root->SetActive(false);
    root->AddComponent<LateProbe>();
    const Ref<GameObject> a = GameObject::Create("a", root->transform());
    a->AddComponent<Probe>();
    a->AddComponent<EngineProbe>();
    const Ref<GameObject> b = GameObject::Create("b", root->transform());
    b->AddComponent<EarlyProbe>();
    b->AddComponent<Probe>();
    // Placed below b, so by hierarchy its components follow those of b.
    const Ref<GameObject> c = GameObject::Create("c", b->transform());
    c->AddComponent<EngineProbe>();
    c->AddComponent<EarlyProbe>();
    // Switched-off members of the batch, which add nothing to the trace but its length.
    for (int i = 0; i < fillers; ++i) {
      GameObject::Create("filler", root->transform())->AddComponent<Probe>()->set_enabled(false);
    }
    EXPECT_EQ(TakeTrace(), "");
    root->SetActive(true);
    std::string woken = TakeTrace();
    // Switched-off behaviours still get Awake. Each such entry is 13 characters long with its
    // space and is cut out, so that both rounds can be held against one text.
    for (size_t at; (at = woken.find("filler.Awake ")) != std::string::npos;)
      woken.erase(at, 13);
    // Engine behaviours of a and c first, then the early ones of b and c, the plain ones of a and
    // b, and the late one of root. Each gets Awake and OnEnable together before the next has its
    // turn.
    EXPECT_EQ(woken,
              "a.Awake a.OnEnable c.Awake c.OnEnable b.Awake b.OnEnable c.Awake c.OnEnable a.Awake a.OnEnable "
              "b.Awake b.OnEnable root.Awake root.OnEnable ")
        << fillers << " fillers";
    root->SetActive(false);
    // Switching off goes through the batch in the same order, not in reverse.
    EXPECT_EQ(TakeTrace(), "a.OnDisable c.OnDisable b.OnDisable c.OnDisable a.OnDisable b.OnDisable root.OnDisable ")
        << fillers << " fillers";
    DestroyImmediate(root);
    TakeTrace();
  }
}

// Those that join the updates take their place by their execution order, before members of a later order and after
// those of their own that came before them.
TEST_F(SceneCore, UpdatesKeepTheExecutionOrderOfThoseWhoJoin) {
  std::vector<Ref<Probe>> probes;
  // The pointer is never read: it is null and is there to name the class to add. The captured name
  // is a string literal, so it outlives the probes.
  const auto add = [&]<class Kind>(const char* name, Kind*) {
    const Ref<Probe> probe(GameObject::Create(name)->AddComponent<Kind>().Get());
    probe->onUpdate = [name] { trace += std::string(name) + " "; };
    probes.push_back(probe);
  };
  add("late", static_cast<LateProbe*>(nullptr));
  add("plain", static_cast<Probe*>(nullptr));
  FrameLoop::Step();
  TakeTrace();
  FrameLoop::Step();
  // The late one was added first and still runs after the plain one.
  EXPECT_EQ(TakeTrace(), "plain late ");
  add("plain2", static_cast<Probe*>(nullptr));
  add("late2", static_cast<LateProbe*>(nullptr));
  add("early", static_cast<EarlyProbe*>(nullptr));
  add("plain3", static_cast<Probe*>(nullptr));
  TakeTrace();
  FrameLoop::Step();
  // Their Starts come by execution order too, and in the order they came among equals.
  const std::string started = TakeTrace();
  // Just the beginning is compared, since the updates of the same step follow in the text.
  EXPECT_TRUE(started.starts_with("early.Start plain2.Start plain3.Start late2.Start ")) << started;
  FrameLoop::Step();
  EXPECT_EQ(TakeTrace(), "early plain plain2 plain3 late late2 ");
  add("late3", static_cast<LateProbe*>(nullptr));
  FrameLoop::Step();
  TakeTrace();
  FrameLoop::Step();
  EXPECT_EQ(TakeTrace(), "early plain plain2 plain3 late late2 late3 ");
  for (const Ref<Probe>& probe : probes)
    DestroyImmediate(probe->gameObject());
}

// Wakes its partner's spare object as it starts.
class WakingProbe : public Probe {
 public:
  static void Describe(Schema<WakingProbe>&) {}

 private:
  // Takes the place of Probe's own Start, so it writes the entry itself, then wakes another object
  // while the Starts are still being run.
  void Start() override {
    trace += name() + ".Start ";
    partner->spare->SetActive(true);
  }
};
QUENZO_REGISTER(WakingProbe);

// A hierarchy started at once runs its own Starts in their order of execution, and those of what they wake beneath it,
// while another's wait for the frame; switched off and on again it starts nothing twice.
TEST_F(SceneCore, AHierarchyStartedAtOnceLeavesTheOthersWaiting) {
  const Ref<GameObject> root = GameObject::Create("root");
  root->AddComponent<LateProbe>();
  const Ref<Probe> child = MakeProbe("child", root->transform());
  child->onUpdate = [] { trace += "child.Update "; };
  GameObject::Create("early", root->transform())->AddComponent<EarlyProbe>();
  const Ref<GameObject> later = GameObject::Create("later", root->transform());
  // Switched off before it gets its probe, so even Awake waits until waker starts.
  later->SetActive(false);
  later->AddComponent<Probe>();
  child->spare = later;
  GameObject::Create("waker", root->transform())->AddComponent<WakingProbe>()->partner = child;
  const Ref<Probe> other = MakeProbe("other");
  TakeTrace();

  root->StartHierarchy();
  // The woken probe gets Awake and OnEnable inside waker's Start, but its own Start comes after
  // root's, although root's order is later: it joins behind those already lined up instead of
  // being sorted in among them. Nothing of other appears, as it stands outside the hierarchy.
  EXPECT_EQ(TakeTrace(), "early.Start child.Start waker.Start later.Awake later.OnEnable root.Start later.Start ");
  root->SetActive(false);
  root->SetActive(true);
  TakeTrace();
  FrameLoop::Step();
  // The step owes a Start to other alone; for those below root the frame brings updates.
  EXPECT_EQ(TakeTrace(), "other.Start child.Update ");
  DestroyImmediate(root);
  DestroyImmediate(other->gameObject());
  TakeTrace();
}

// A behaviour that stops its updates, from its own Update, another's or outside the pass, is not called in the passes
// after, not even after it is switched off and on, and the others keep their order and their calls.
TEST_F(SceneCore, ABehaviourThatStopsItsUpdatesIsNotCalledAgain) {
  std::vector<Ref<Probe>> probes;
  for (const char* name : {"a", "b", "c", "d"}) {
    const Ref<Probe> probe = MakeProbe(name);
    // The plain pointer is enough here, because the function is stored in the very probe it points
    // to.
    probe->onUpdate = [name, raw = probe.Get()] {
      trace += std::string(name) + " ";
      ++raw->number;
    };
    probes.push_back(probe);
  }
  const Ref<Probe>& a = probes[0];
  const Ref<Probe>& b = probes[1];
  const Ref<Probe>& d = probes[3];
  FrameLoop::Step();
  TakeTrace();
  FrameLoop::Step();
  EXPECT_EQ(TakeTrace(), "a b c d ");
  // b stops itself in its own call; a stops d, whom the same pass has yet to reach.
  b->onUpdate = [&] {
    trace += "b ";
    StopUpdates(*b);
  };
  a->onUpdate = [&] {
    trace += "a ";
    StopUpdates(*d);
  };
  FrameLoop::Step();
  // Although a stopped d before its turn, d is still called: a stop counts from the next pass on,
  // unlike switching off, which takes effect within the pass.
  EXPECT_EQ(TakeTrace(), "a b c d ");
  FrameLoop::Step();
  EXPECT_EQ(TakeTrace(), "a c ");
  // c stopped between passes is not called in the next.
  a->onUpdate = [] { trace += "a "; };
  StopUpdates(*probes[2]);
  FrameLoop::Step();
  EXPECT_EQ(TakeTrace(), "a ");
  b->set_enabled(false);
  b->set_enabled(true);
  d->gameObject()->SetActive(false);
  d->gameObject()->SetActive(true);
  TakeTrace();
  FrameLoop::Step();
  FrameLoop::Step();
  EXPECT_EQ(TakeTrace(), "a a ");
  // One stopped before it ever started is never called.
  const Ref<Probe> late = MakeProbe("late");
  late->onUpdate = [] { trace += "late "; };
  StopUpdates(*late);
  FrameLoop::Step();
  // Stopping the updates does not hold back Start, which still comes in the first step.
  EXPECT_EQ(TakeTrace(), "late.Awake late.OnEnable late.Start a ");
  // Two plain passes and the one in which a stopped it.
  EXPECT_EQ(d->number, 3);
  for (const Ref<Probe>& probe : probes)
    DestroyImmediate(probe->gameObject());
  DestroyImmediate(late->gameObject());
  TakeTrace();
}

TEST_F(SceneCore, ReparentingKeepsTheWorldPose) {
  const Ref<Transform> parent = GameObject::Create()->transform();
  parent->set_position({1, 2, 3});
  parent->set_eulerAngles({0, 90, 0});
  parent->set_localScale({2, 2, 2});
  const Ref<Transform> child = GameObject::Create()->transform();
  child->set_position({5, 2, 3});
  child->set_parent(parent);
  // The child is 4 along x from the parent. Undoing the quarter turn about y makes that 4 along z,
  // and the parent's scale of 2 halves it to 2.
  EXPECT_LT(Vector3::Distance(child->localPosition(), {0, 0, 2}), 1e-5f);
  EXPECT_EQ(child->lossyScale(), Vector3::one);

  const uint32_t version = child->version();
  parent->Translate({0, 1, 0}, Space::World);
  // The child's local pose is the same as before, but its world pose moved with the parent, so its
  // version has to change.
  EXPECT_NE(child->version(), version);
  // This would make the parent its own descendant.
  EXPECT_THROW(parent->set_parent(child), InvalidOperation);
}

// Whoever follows a transform by its version (colliders, widgets' meshes) hears of a move only when its pose changes.
TEST_F(SceneCore, SettingTheSamePoseAgainIsNoMove) {
  const Ref<Transform> parent = GameObject::Create()->transform();
  const Ref<Transform> child = GameObject::Create()->transform();
  child->set_parent(parent);
  parent->set_localPosition({1, 2, 3});
  parent->set_localEulerAngles({10, 20, 30});
  parent->set_localScale({2, 2, 2});
  const Quaternion unnormalised(0, 0.6f, 0, 0.8f);
  // The sets are made on the parent and the version is read on the child, so a false move would
  // show even where it is merely passed down.
  const std::function<void()> sets[] = {
      [&] { parent->set_localPosition(parent->localPosition()); },
      [&] { parent->set_localRotation(parent->localRotation()); },
      [&] { parent->set_localScale(parent->localScale()); },
      [&] { parent->set_rotation(parent->rotation()); },
      [&] { parent->set_localEulerAngles({10, 20, 30}); },
  };
  for (const std::function<void()>& set : sets) {
    const uint32_t before = child->version();
    set();
    EXPECT_EQ(child->version(), before);
  }
  // A rotation is kept normalised, so the same rotation at another length is no move either.
  parent->set_localRotation(unnormalised);
  uint32_t before = child->version();
  // The first quaternion has length 1 and this one length 2; both turn by about 73.7 degrees about
  // y, so the turn to 91 below is a true move.
  parent->set_localRotation(Quaternion(0, 1.2f, 0, 1.6f));
  EXPECT_EQ(child->version(), before);
  parent->set_localRotation(Quaternion::Euler({0, 91, 0}));
  EXPECT_NE(child->version(), before);
  EXPECT_LT(Quaternion::Angle(child->rotation(), Quaternion::Euler({0, 91, 0})), 1e-3f);
}

TEST_F(SceneCore, TheContentCheckNamesFileAndLine) {
  // The fault of each case sits on its second line, and the expected text begins with that
  // position.
  const std::pair<const char*, const char*> cases[] = {
      {"name: x\nPrope: {}", "bad.yaml:2: there is no component 'Prope'"},
      {"Probe:\n  numbre: 1", "bad.yaml:2: Probe has no field 'numbre'"},
      {"Probe:\n  number: many", "bad.yaml:2: expected a whole number"},
      {"Probe:\n  partner: Nobody", "bad.yaml:2: there is no object 'Nobody'"},
      {"Probe:\n  spare: res:nothing", "bad.yaml:2: there is no resource 'nothing'"},
      {"Probe:\n  onUse: Probe.Count", "bad.yaml:2: Probe describes no method 'Count'"},
      {"name: x\ntag: $unknown", "bad.yaml:2: there is no parameter 'unknown'"},
      {"name: x\nchildren: [}", "bad.yaml:2: did not find"},
  };
  for (const auto& [yaml, expected] : cases) {
    // Parsing happens inside the function, so that even malformed text reaches the check as a
    // problem with a position. Each round defines the same path again and expects a single
    // problem, so the definition has to replace the one before.
    Resources::Define("faulty/case", "prefab", [yaml] { return ContentNode::Parse(yaml, "bad.yaml"); });
    const std::vector<std::string> problems = ContentCheck::Run("faulty/");
    ASSERT_EQ(problems.size(), 1u) << yaml;
    EXPECT_TRUE(problems[0].starts_with(expected)) << problems[0];
  }
}

TEST_F(SceneCore, AFaultyContentFileSeenByACallbackIsNotedForTheGameToEndOn) {
  // The text is made from the name given to Guard, and it matches the errors of both calls below.
  const ExpectedErrors errors("in a test");
  // An error that did not come from reading content is logged like any other but leaves the flag
  // alone. The flag is read before the second call, whose failed conversion of a content value is
  // what sets it.
  Guard(nullptr, "a test", [] { throw FormatError("no content"); });
  EXPECT_FALSE(ContentFaultReported());
  Guard(nullptr, "a test", [] { ContentNode::Parse("count: many", "bad.yaml")["count"].As<int>(); });
  EXPECT_TRUE(ContentFaultReported());
}

struct Record {
  static void Describe(Schema<Record>& schema) {
    schema.Field("name", &Record::name).Field("stamps", &Record::stamps).Field("parts", &Record::parts);
  }

  // A value that shows when the text has no name: a missing key leaves the field as it was built,
  // whereas an empty string in the text replaces it.
  std::string name = "unnamed";
  std::vector<int64_t> stamps;
  std::vector<Record> parts;
};

TEST_F(SceneCore, RecordsRoundTripThroughJson) {
  // The stamp is far above 2^53, about 9.007e15, so it would lose its last digit if it passed
  // through a double. The inner record shows that empty strings and lists are written out too.
  const std::string text = R"({"name":"a","stamps":[638000000000000001],"parts":[{"name":"","stamps":[],"parts":[]}]})";
  EXPECT_EQ(JsonUtility::ToJson(JsonUtility::FromJson<Record>(text)), text);
  // An unknown key is passed over, so text with fields that the record lacks can still be read.
  EXPECT_EQ(JsonUtility::FromJson<Record>(R"({"newer":1})").name, "unnamed");
  // A key that is known but holds an object where a list belongs is an error.
  EXPECT_THROW(JsonUtility::FromJson<Record>(R"({"stamps":{"a":1}})"), FormatError);
}

}  // namespace
}  // namespace quenzo
