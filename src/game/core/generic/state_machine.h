#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"

namespace quenzo {

template <class TState>
class StateMachine;

// One state of a `StateMachine`, known by a value of the enumeration TState.
template <class TState>
class MachineState {
 public:
  MachineState(TState id, Ref<StateMachine<TState>> machine) : id(id), machine(machine) {}
  virtual ~MachineState() = default;

  TState get_Id() const { return id; }
  void set_Id(TState value) { id = value; }
  void ChangeState(TState next) { machine->ChangeState(next); }

  virtual void Enter(TState /*previous*/) {}
  virtual void Exit(TState /*next*/) {}
  // Called every frame while this state is current and the machine runs.
  virtual void Tick() {}

 private:
  TState id;
  Ref<StateMachine<TState>> machine;
};

// Work done between leaving one given state and entering another.
template <class TState>
class MachineTransition {
 public:
  MachineTransition(TState from, TState to) : from(from), to(to) {}
  virtual ~MachineTransition() = default;

  virtual void Execute() {}

  TState from;
  TState to;
};

// The base of a component that is always in one of a set of states. A state may change or reset the machine from
// inside its own hooks. A subclass that overrides Update calls this one.
template <class TState>
class StateMachine : public ScriptBehaviour {
 public:
  using State = MachineState<TState>;
  using Transition = MachineTransition<TState>;

  bool get_IsRunning() const { return running; }
  void set_IsRunning(bool value) { running = value; }
  const std::shared_ptr<State>& get_CurrentState() const { return current; }
  void set_CurrentState(std::shared_ptr<State> state) { current = std::move(state); }

  StateMachine& AddState(std::shared_ptr<State> state) {
    if (!state) throw NullReference("A state is required");
    const TState id = state->get_Id();
    if (!states.emplace(id, std::move(state)).second) Log::Error("State {} was added twice", static_cast<int>(id));
    return *this;
  }

  StateMachine& AddTransition(std::shared_ptr<Transition> transition) {
    transitions.push_back(std::move(transition));
    return *this;
  }

  // Changing to the current state leaves it and enters it again.
  void ChangeState(TState id) {
    const auto found = states.find(id);
    if (found == states.end()) {
      Log::Error("There is no state {} to change to", static_cast<int>(id));
      return;
    }
    const std::shared_ptr<State> next = found->second;
    if (current) LeaveFor(id);
    current = next;
    next->Enter(PreviousId());
    if (current) StateChanged.Raise(current->get_Id(), PreviousId());
  }

  // Forgets the states and transitions; the running flag and the handlers stay.
  void Reset() {
    states.clear();
    transitions.clear();
    current = nullptr;
    previous = nullptr;
  }

  void Update() override {
    if (const std::shared_ptr<State> state = current; running && state) state->Tick();
  }

  // The new state, then the one before it.
  Event<TState, TState> StateChanged;

 private:
  TState PreviousId() const { return previous ? previous->get_Id() : TState{}; }

  void LeaveFor(TState next) {
    const std::shared_ptr<State> left = current;
    previous = left;
    left->Exit(next);
    for (const std::shared_ptr<Transition>& transition : std::vector(transitions)) {
      if (transition->from == left->get_Id() && transition->to == next) transition->Execute();
    }
  }

  bool running = false;
  std::map<TState, std::shared_ptr<State>> states;
  std::vector<std::shared_ptr<Transition>> transitions;
  std::shared_ptr<State> current;
  std::shared_ptr<State> previous;
};

}  // namespace quenzo
