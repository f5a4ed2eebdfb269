/*
 * Plays clips as a state machine on the enabled animators, driven by the frame hook of the
 * animation phase. StepAll hands scaled time to Step, which takes at most one transition, moves
 * the playheads, poses the object through the rig and then raises the events that were passed.
 * current_ is the state being played; previous_ counts while fadeLeft_ is above zero. States and
 * parameters are known by their index in the controller, so replacing the controller resets both.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/animation/passed_events.h"
#include "engine/animation/rig.h"
#include "engine/base/guard.h"
#include "engine/scene/content_check.h"
#include "engine/scene/frame_loop.h"

namespace quenzo {
namespace {

using Condition = RuntimeAnimatorController::Condition;

std::vector<Ref<Animator>> enabledAnimators;

// Parameters of all kinds are floats. A flag is 0 or 1, so `ready` is tested as value != 0 and
// `not ready` as value == 0.
bool Holds(const Condition& condition, float value) {
  switch (condition.test) {
    case Condition::Test::Equal:
      return value == condition.operand;
    case Condition::Test::NotEqual:
      return value != condition.operand;
    case Condition::Test::Greater:
      return value > condition.operand;
    case Condition::Test::Less:
      return value < condition.operand;
  }
  return false;
}

// Each event of an animator's clips reaches a method of a component beside it.
const ContentCheck::Rule kAnimatorEventsHeard([](const Ref<GameObject>& root) {
  std::vector<std::string> complaints;
  for (const Ref<Animator>& animator : root->GetComponentsInChildren<Animator>(true)) {
    const Ref<RuntimeAnimatorController> controller = animator->runtimeAnimatorController();
    if (!controller) continue;
    for (std::string& complaint : animation::UnheardEvents(*animator->gameObject(), controller->animationClips()))
      complaints.push_back(std::move(complaint));
  }
  return complaints;
});

}  // namespace

QUENZO_REGISTER(Animator);

const FrameHook Animator::kFrameHook(FramePhase::Animation, &Animator::StepAll);

// Clip events call described methods, so an event that names SetTrigger and gives a string can
// steer the animator.
void Animator::Describe(Schema<Animator>& schema) {
  schema.Field("controller", &Animator::controller_)
      .Field("speed", &Animator::speed)
      .Field("unscaledTime", &Animator::unscaledTime)
      .Method("SetTrigger", &Animator::SetTriggerByName);
}

int Animator::StringToHash(std::string_view name) {
  return static_cast<int>(std::hash<std::string_view>()(name));
}

void Animator::SetFloat(std::string_view name, float value) {
  if (float* stored = FindValue(name)) *stored = value;
}

float Animator::GetFloat(std::string_view name) {
  const float* stored = FindValue(name);
  return stored ? *stored : 0;
}

void Animator::Play(std::string_view stateName, std::optional<float> normalizedTime) {
  if (!controller_) return;
  const auto& states = controller_->states;
  const auto state = std::ranges::find(states, stateName, &RuntimeAnimatorController::State::name);
  if (state == states.end()) {
    Log::Warning("{}: the animator has no state '{}'", Path(), stateName);
    return;
  }
  const auto index = static_cast<size_t>(state - states.begin());
  // The state index is 0 from the start, so naming the first state without a time changes nothing
  // there, even before the first step.
  if (index == current_.state && !normalizedTime) return;
  // The time counts as clip already played: 0.25 of a 2 second clip is 0.5 elapsed, which a state
  // with negative speed shows at 1.5.
  Enter({index, state->clip ? normalizedTime.value_or(0) * state->clip->length : 0}, 0);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
  if (!controller_) return {};
  const auto& state = StateOf(current_);
  return {state.name, state.clip ? state.clip->length : 0, Progress(current_)};
}

void Animator::set_runtimeAnimatorController(Ref<RuntimeAnimatorController> controller) {
  controller_ = std::move(controller);
  // Values and playheads hold positions in the old controller's lists. previous_ may keep such an
  // index, but with fadeLeft_ at 0 it is not read until Enter replaces it.
  values_.clear();
  current_ = {};
  fadeLeft_ = 0;
}

void Animator::OnEnable() {
  enabledAnimators.emplace_back(this);
}

void Animator::OnDisable() {
  std::erase(enabledAnimators, this);
  current_ = {};
  fadeLeft_ = 0;
  // Values() fills values_ on first use, so its size is the bound here and not the number of
  // parameters.
  for (size_t i = 0; controller_ && i < values_.size(); ++i) {
    if (controller_->parameters[i].isTrigger) values_[i] = 0;
  }
}

void Animator::StepAll() {
  // A copy, since events and `active` tracks switch others on and off; kept from frame to frame for its room.
  static std::vector<Ref<Animator>> stepping;
  stepping.assign(enabledAnimators.begin(), enabledAnimators.end());
  for (const Ref<Animator>& animator : stepping) {
    // Checked again at its turn, because the events of an earlier animator may have disabled or
    // destroyed this one since the copy was made.
    if (!animator || !animator->isActiveAndEnabled() || !animator->controller_) continue;
    const float seconds = animator->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // A negative speed here stands still. Playing backwards belongs to the speed of a state.
    Guard(animator.Get(), "animator", [&] { animator->Step(seconds * std::max(animator->speed, 0.0f)); });
  }
  stepping.clear();
}

// Transitions come before the advance, so a clip's last pose and events are shown before its state is left.
void Animator::Step(float seconds) {
  if (const Transition* transition = ChooseTransition()) Take(*transition);

  animation::PassedEvents events;
  Advance(current_, seconds, events);
  // Lowered before the test, so on the step that ends a fade the old state neither advances nor
  // adds events.
  fadeLeft_ = std::max(fadeLeft_ - seconds, 0.0f);
  if (fadeLeft_ > 0) Advance(previous_, seconds, events);
  Pose();
  // Comes last, because an event may call Play or replace the controller, and anything after it
  // would work on a different state.
  events.Raise(gameObject());
}

void Animator::Advance(Playhead& playhead, float seconds, animation::PassedEvents& events) const {
  const auto& state = StateOf(playhead);
  // Read before `elapsed` moves, since Collect needs both ends of the stretch just played.
  // `elapsed` grows whichever way the state runs; ClipTime applies the direction.
  const float from = ClipTime(playhead);
  playhead.elapsed += seconds * std::abs(state.speed);
  const bool justStarted = std::exchange(playhead.justStarted, false);
  if (state.clip) events.Collect(*state.clip, state.clip->wrapMode, from, ClipTime(playhead), justStarted);
}

const Animator::Transition* Animator::ChooseTransition() {
  const auto usesTrigger = [&](const Transition& transition) {
    return std::ranges::any_of(transition.conditions, [&](const Condition& condition) {
      return controller_->parameters[condition.parameter].isTrigger;
    });
  };
  // The first transition that can be taken wins, so list order is priority, and these go before
  // the state's own.
  for (const Transition& transition : controller_->anyStateTransitions) {
    // A flag that stays set would restart its state every frame.
    const bool restartsForEver = transition.destination == current_.state && !usesTrigger(transition);
    if (!restartsForEver && CanTake(transition)) return &transition;
  }
  for (const Transition& transition : StateOf(current_).transitions) {
    if (CanTake(transition)) return &transition;
  }
  return nullptr;
}

bool Animator::CanTake(const Transition& transition) {
  // An exit time can't end a state that has not been advanced yet. A state without a clip begins
  // at progress 1 and would otherwise be left before its first step.
  if (transition.exitTime && (current_.justStarted || Progress(current_) < *transition.exitTime)) return false;
  return std::ranges::all_of(transition.conditions, [&](const Condition& condition) {
    return Holds(condition, Values()[condition.parameter]);
  });
}

void Animator::Take(const Transition& transition) {
  // Uses up the triggers this transition tests; any other trigger stays set for a later one.
  for (const Condition& condition : transition.conditions) {
    if (controller_->parameters[condition.parameter].isTrigger) Values()[condition.parameter] = 0;
  }
  Enter({transition.destination}, transition.fadeSeconds);
}

// Entering a state in the middle of a fade makes the half-entered state the one to fade from, and
// the older one drops out at once.
void Animator::Enter(Playhead playhead, float fadeSeconds) {
  previous_ = std::exchange(current_, playhead);
  fadeSeconds_ = fadeLeft_ = fadeSeconds;
  if (rig_ && StateOf(current_).clip) rig_->Rebind(*StateOf(current_).clip);
}

void Animator::Pose() {
  if (!rig_) rig_ = std::make_shared<animation::Rig>(transform());
  // Enter sets both fade fields together, so fadeLeft_ above zero means the divisor is too. With
  // 0.1 left of 0.4, the old state weighs 0.25 and the new one 0.75.
  const float leaving = fadeLeft_ > 0 ? fadeLeft_ / fadeSeconds_ : 0;
  if (leaving > 0) Blend(previous_, leaving);
  Blend(current_, 1 - leaving);
  rig_->Apply();
}

void Animator::Blend(const Playhead& playhead, float weight) {
  const Ref<AnimationClip>& clip = StateOf(playhead).clip;
  if (clip) rig_->Blend(*clip, WrapTime(ClipTime(playhead), clip->length, clip->wrapMode), weight);
}

// Not wrapped for a clip that repeats.
float Animator::ClipTime(const Playhead& playhead) const {
  const auto& state = StateOf(playhead);
  if (!state.clip) return 0;
  // At speed -2, half a second makes `elapsed` 1, which is time 2 in a 3 second clip. A repeating
  // clip may run below 0 or past its length here; Blend folds it before sampling.
  const float time = state.speed < 0 ? state.clip->length - playhead.elapsed : playhead.elapsed;
  return Repeats(state.clip->wrapMode) ? time : WrapTime(time, state.clip->length, WrapMode::Once);
}

// A state with nothing to play has always played it.
float Animator::Progress(const Playhead& playhead) const {
  const Ref<AnimationClip>& clip = StateOf(playhead).clip;
  // In a state without a clip, an exit time of 1.5 is therefore met after half a second.
  return clip && clip->length > 0 ? playhead.elapsed / clip->length : 1 + playhead.elapsed;
}

const RuntimeAnimatorController::State& Animator::StateOf(const Playhead& playhead) const {
  return At(controller_->states, playhead.state);
}

// Appends the initial value of each parameter not stored yet. The pointers FindValue returns lead
// into this vector, so they must not be kept across a call that may grow or clear it.
std::vector<float>& Animator::Values() {
  for (size_t i = values_.size(); i < controller_->parameters.size(); ++i) {
    values_.push_back(controller_->parameters[i].initial);
  }
  return values_;
}

float* Animator::FindValue(std::string_view name) {
  for (size_t i = 0; controller_ && i < controller_->parameters.size(); ++i) {
    if (controller_->parameters[i].name == name) return &Values()[i];
  }
  Log::Warning("{}: the animator has no parameter '{}'", Path(), name);
  return nullptr;
}

}  // namespace quenzo
