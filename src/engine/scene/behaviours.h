#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace quenzo {

// Drives the life cycle of all behaviours. Internal to the scene core.
class Behaviours {
 public:
  // Gives the behaviour the Awake, OnEnable or OnDisable that its switch and its object now call for.
  static void Settle(Behaviour& behaviour);
  // A batch in the order of execution, engine behaviours before scripts; the list is put in that order.
  static void Settle(std::vector<Ref<Behaviour>>& batch);

  // The two steps of destruction: OnDisable and the end of its routines, then OnDestroy.
  static void Stop(Behaviour& behaviour);
  static void Farewell(Behaviour& behaviour);

  // Takes the behaviour off the Update list for good, as its default Update does.
  static void StopUpdates(Behaviour& behaviour);

  static void RunStarts();
  // Those of RunStarts that lie under `root`, at once; the rest keep waiting for the frame's next pass.
  static void RunStartsUnder(const Ref<Transform>& root);
  static void RunFixedUpdates();
  static void RunUpdates();
  static void RunLateUpdates();
  static void RunGui(void (*beforeEach)());

 private:
  static void Enable(Behaviour& behaviour);
  static void Disable(Behaviour& behaviour);
  static void Enlist(Behaviour& behaviour);
  static void StartEach(const std::vector<Ref<Behaviour>>& batch);
  static void Run(Behaviour::FrameCallback callback, void (Behaviour::*method)(), std::string_view name,
                  void (*beforeEach)() = nullptr);
};

}  // namespace quenzo
