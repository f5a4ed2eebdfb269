// Runs a state machine of clips, steered by parameters. Disabling it returns it to its first state and clears
// its triggers; flags and numbers are kept. Naming a state or parameter that the controller lacks logs a warning.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/scene/scene.h"

namespace quenzo {

class FrameHook;

namespace animation {
class Rig;
class PassedEvents;
}  // namespace animation

struct AnimatorStateInfo {
  bool IsName(std::string_view other) const { return name == other; }

  std::string name;
  float length = 0;
  float normalizedTime = 0;  // Runs on past 1.
};

class Animator : public Behaviour {
 public:
  static void Describe(Schema<Animator>& schema);
  static int StringToHash(std::string_view name);

  // A trigger stays set until a transition uses it.
  void SetTrigger(std::string_view name) { SetFloat(name, 1); }
  void ResetTrigger(std::string_view name) { SetFloat(name, 0); }
  void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1 : 0); }
  void SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  void SetFloat(std::string_view name, float value);
  bool GetBool(std::string_view name) { return GetFloat(name) != 0; }
  int GetInteger(std::string_view name) { return static_cast<int>(GetFloat(name)); }
  float GetFloat(std::string_view name);

  // Goes straight to a state. Without a time, the current state is not restarted.
  void Play(std::string_view stateName, std::optional<float> normalizedTime = {});
  AnimatorStateInfo GetCurrentAnimatorStateInfo() const;

  Ref<RuntimeAnimatorController> runtimeAnimatorController() const { return controller_; }
  void set_runtimeAnimatorController(Ref<RuntimeAnimatorController> controller);

  float speed = 1;
  bool unscaledTime = false;  // Keeps running while the game is paused.

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  using Transition = RuntimeAnimatorController::Transition;

  struct Playhead {
    size_t state = 0;
    float elapsed = 0;  // Seconds of the clip played, whichever way it runs.
    bool justStarted = true;
  };

  static void StepAll();
  static const FrameHook kFrameHook;

  void SetTriggerByName(const std::string& name) { SetTrigger(name); }
  void Step(float seconds);
  void Advance(Playhead& playhead, float seconds, animation::PassedEvents& events) const;
  const Transition* ChooseTransition();
  bool CanTake(const Transition& transition);
  void Take(const Transition& transition);
  void Pose();
  void Blend(const Playhead& playhead, float weight);
  float ClipTime(const Playhead& playhead) const;
  float Progress(const Playhead& playhead) const;
  void Enter(Playhead playhead, float fadeSeconds);
  const RuntimeAnimatorController::State& StateOf(const Playhead& playhead) const;
  std::vector<float>& Values();
  float* FindValue(std::string_view name);

  Ref<RuntimeAnimatorController> controller_;
  std::vector<float> values_;
  Playhead current_;
  Playhead previous_;
  float fadeSeconds_ = 0;
  float fadeLeft_ = 0;
  std::shared_ptr<animation::Rig> rig_;
};

}  // namespace quenzo
