/*
 * Plays named clips on an object, each through a state that holds its time, speed and weight.
 * Starting and stopping go through Begin and Halt, which keep the count of playing states right
 * and mark the cached list of them stale. Once a frame StepAll steps the enabled animations:
 * states advance and collect events, the rig blends them and poses the object, and the events are
 * raised last. States are made lazily from the clip list, so code that walks `states_` looks a
 * state up first or has none to visit.
 */
#include "engine/animation/animation.h"

#include <algorithm>

#include "engine/animation/passed_events.h"
#include "engine/animation/rig.h"
#include "engine/base/guard.h"
#include "engine/scene/frame_loop.h"

namespace quenzo {
namespace {

// So that a state with no weight to lose still reaches the end of its fade.
constexpr float kLeastFade = 0.001f;

std::vector<Ref<Animation>> enabledAnimations;

Ref<AnimationState> MakeState(std::string_view name, Ref<AnimationClip> clip) {
  const Ref<AnimationState> state = Create<AnimationState>();
  state->set_name(std::string(name));
  state->clip = std::move(clip);
  return state;
}

}  // namespace

// A map from names to clips, or a list of clips that go by their own names.
template <>
struct FieldCodec<animation::ClipList> {
  static void Read(animation::ClipList& field, const ContentNode& node, const FieldContext& context) {
    field.entries.clear();
    const auto add = [&](const std::string& name, const ContentNode& recipe) {
      Ref<AnimationClip> clip;
      FieldCodec<Ref<AnimationClip>>::Read(clip, recipe, context);
      if (!clip) return;
      // The entry's name is given to the clip itself only when the recipe is more than a scalar; a
      // clip named by a scalar keeps its own name and is merely listed under the entry's.
      if (!recipe.IsScalar()) clip->set_name(name);
      field.entries.emplace_back(name.empty() ? clip->name() : name, clip);
    };
    if (node.IsMap()) {
      for (const auto& [name, recipe] : node.Entries()) {
        add(name, recipe);
      }
    } else {
      for (const ContentNode& recipe : node.Items()) {
        add({}, recipe);
      }
    }
  }
  static void Remap(animation::ClipList&, const CloneMap&) {}
  static JsonValue Write(const animation::ClipList&) { return {}; }
};

QUENZO_REGISTER(Animation);

const FrameHook Animation::kFrameHook(FramePhase::Animation, &Animation::StepAll);

float AnimationState::normalizedTime() const {
  return length() > 0 ? time / length() : 0;
}

// Scripts ask for the same fade every frame, which must not draw it out.
void AnimationState::FadeTo(float target, float seconds) {
  if (fadeRate_ > 0 && targetWeight_ == target) return;
  targetWeight_ = target;
  // The rate is fixed from the present weight: going from 1 to 0 in 0.3 seconds loses about 3.3 a
  // second. A rate of 0 means no fade, so without the minimum a state already at weight 0 would
  // never be halted by Advance. `seconds` must be above 0, which CrossFade sees to.
  fadeRate_ = std::max(std::abs(target - weight), kLeastFade) / seconds;
}

void AnimationState::Restart() {
  time = 0;
  justStarted_ = true;
}

void Animation::Describe(Schema<Animation>& schema) {
  schema.Field("clips", &Animation::clips_)
      .Field("clip", &Animation::defaultClip_)
      .Field("wrapMode", &Animation::wrapMode)
      .Field("playAutomatically", &Animation::playAutomatically);
}

bool Animation::Play() {
  return Play(defaultClip_);
}

bool Animation::Play(std::string_view name, PlayMode mode) {
  const Ref<AnimationState> state = GetState(name);
  if (!state) return false;
  for (const Ref<AnimationState>& other : states_) {
    if (other != state && (mode == PlayMode::StopAll || other->layer == state->layer)) Halt(*other);
  }
  // Does nothing to a state that is already playing, so its time runs on; the lines after it cut
  // short any fade it was in.
  Begin(*state);
  state->weight = 1;
  state->fadeRate_ = 0;
  return true;
}

void Animation::CrossFade(std::string_view name, float seconds, PlayMode mode) {
  const Ref<AnimationState> state = GetState(name);
  if (!state) return;
  // FadeTo divides by the seconds, so an immediate change goes through Play.
  if (seconds <= 0) {
    Play(name, mode);
    return;
  }
  // A halted state has weight 0 and fades in from there, while one still fading out turns round at
  // the weight it has.
  Begin(*state);
  state->FadeTo(1, seconds);
  for (const Ref<AnimationState>& other : states_) {
    const bool displaced = other != state && (mode == PlayMode::StopAll || other->layer == state->layer);
    // States that are not playing are left alone, since Advance would never visit them to finish a
    // fade.
    if (displaced && other->enabled_) other->FadeTo(0, seconds);
  }
}

void Animation::Stop() {
  for (const Ref<AnimationState>& state : states_) {
    Halt(*state);
  }
}

void Animation::Stop(std::string_view name) {
  if (const auto state = GetState(name)) Halt(*state);
}

void Animation::Rewind() {
  for (const Ref<AnimationState>& state : states_) {
    state->Restart();
  }
}

void Animation::Rewind(std::string_view name) {
  if (const auto state = GetState(name)) state->Restart();
}

void Animation::Sample() {
  Mix();
  rig_->Apply();
}

bool Animation::isPlaying() const {
  return playing_ > 0;
}

bool Animation::IsPlaying(std::string_view name) const {
  const Ref<AnimationState> state = GetState(name);
  return state && state->enabled_;
}

Ref<AnimationState> Animation::GetState(std::string_view name) const {
  if (name.empty()) return nullptr;
  // A state's own name comes before any clip's, so the clips are read only when no state has the name.
  for (const Ref<AnimationState>& state : states()) {
    if (state->name() == name) return state;
  }
  for (const Ref<AnimationState>& state : states_) {
    if (state->clip->name() == name) return state;
  }
  return nullptr;
}

Ref<AnimationClip> Animation::GetClip(std::string_view name) const {
  const Ref<AnimationState> state = GetState(name);
  return state ? state->clip : nullptr;
}

const std::vector<Ref<AnimationState>>& Animation::states() const {
  // States stand in the same order as the entries, and new entries go to the end, so just the
  // missing tail is made: with three clips and two states, only the third. RemoveClip has to erase
  // from both lists to keep this true.
  for (size_t i = states_.size(); i < clips_.entries.size(); ++i) {
    states_.push_back(MakeState(clips_.entries[i].first, clips_.entries[i].second));
  }
  return states_;
}

void Animation::AddClip(Ref<AnimationClip> added, std::string_view name) {
  if (!added) throw ArgumentError(fmt::format("There is no clip to add as '{}'", name));
  RemoveClip(name);
  clips_.entries.emplace_back(name, std::move(added));
}

void Animation::RemoveClip(std::string_view name) {
  std::erase_if(clips_.entries, [&](const auto& entry) { return entry.first == name; });
  std::erase_if(states_, [&](const auto& state) {
    if (state->name() != name) return false;
    // The state goes without passing through Halt, so the count is corrected here. The cached list
    // may still hold it, hence the stale mark below.
    if (state->enabled_) --playing_;
    return true;
  });
  playingStale_ = true;
}

Ref<AnimationClip> Animation::clip() const {
  return GetClip(defaultClip_);
}

void Animation::set_clip(Ref<AnimationClip> clip) {
  defaultClip_.clear();
  if (!clip) return;
  // Looks for the very same clip, not its name, so a clip listed under another name keeps that
  // one. Otherwise it is added under its own name and replaces any entry there.
  const auto known = std::ranges::find_if(clips_.entries, [&](const auto& entry) { return entry.second == clip; });
  if (known != clips_.entries.end()) {
    defaultClip_ = known->first;
  } else {
    defaultClip_ = clip->name();
    AddClip(clip, defaultClip_);
  }
}

void Animation::OnEnable() {
  enabledAnimations.emplace_back(this);
  if (playAutomatically && !isPlaying()) Play();
}

void Animation::OnDisable() {
  std::erase(enabledAnimations, this);
  Stop();
}

void Animation::StepAll() {
  // A copy, since events and `active` tracks switch others on and off; kept from frame to frame for its room.
  static std::vector<Ref<Animation>> stepping;
  stepping.assign(enabledAnimations.begin(), enabledAnimations.end());
  for (const Ref<Animation>& animation : stepping) {
    // Checked just before each step, because the events of an earlier animation may have stopped
    // or disabled this one since the copy was taken.
    if (!animation || !animation->isPlaying() || !animation->isActiveAndEnabled()) continue;
    Guard(animation.Get(), "animation", [&] { animation->Step(Time::deltaTime()); });
  }
  stepping.clear();
}

void Animation::Step(float seconds) {
  animation::PassedEvents events;
  std::vector<Ref<AnimationState>> finished;
  // Advancing runs no scripts, so no state starts or stops on the way.
  for (const Ref<AnimationState>& state : PlayingStates()) {
    // Halting is put off until after the walk and the mix: Halt clears the time and weight that
    // Mix needs for the last pose.
    if (!Advance(*state, seconds, events)) finished.push_back(state);
  }
  // A finished clip shows its last pose, but has stopped by the time that scripts hear of it.
  Mix();
  for (const Ref<AnimationState>& state : finished) {
    Halt(*state);
  }
  rig_->Apply();
  events.Raise(gameObject());
}

// False once the state has run out or faded away.
bool Animation::Advance(AnimationState& state, float seconds, animation::PassedEvents& events) const {
  const WrapMode mode = WrapModeOf(state);
  // Repeating modes let the time run on, and Mix wraps it: in a clip of 2 seconds, 1.9 plus 0.3 is
  // kept as 2.2. Other modes are confined before the step as well, since scripts can set any time.
  const auto confine = [&](float time) { return Repeats(mode) ? time : WrapTime(time, state.length(), mode); };
  const float from = confine(state.time);
  state.time = confine(from + state.speed * seconds);
  events.Collect(*state.clip, mode, from, state.time, std::exchange(state.justStarted_, false));

  if (state.fadeRate_ > 0) {
    state.weight = Mathf::MoveTowards(state.weight, state.targetWeight_, state.fadeRate_ * seconds);
    if (state.weight == state.targetWeight_) state.fadeRate_ = 0;
    // Fading out to nothing ends a state in every wrap mode, even one that loops.
    if (state.weight == 0 && state.targetWeight_ == 0) return false;
  }
  // Playing backwards ends at 0, forwards at the length, and a speed of 0 has no end. Of the wrap
  // modes, Once alone stops here.
  const bool atEnd = state.speed < 0 ? state.time <= 0 : state.speed > 0 && state.time >= state.length();
  return !(mode == WrapMode::Once && atEnd);
}

void Animation::Mix() {
  if (!rig_) rig_ = std::make_shared<animation::Rig>(transform());
  // Nothing in the mix runs scripts, so one list serves every mix.
  static std::vector<const AnimationState*> playing;
  playing.clear();
  for (const Ref<AnimationState>& state : PlayingStates()) {
    playing.push_back(state.Get());
  }
  // Higher layers are blended first, and the rig is told at each change of layer: for layers 2, 0
  // and 0, once, before the second state.
  std::ranges::sort(playing, std::greater{}, &AnimationState::layer);
  for (size_t i = 0; i < playing.size(); ++i) {
    const AnimationState& state = *playing[i];
    if (i > 0 && state.layer != playing[i - 1]->layer) rig_->NextLayer();
    rig_->Blend(*state.clip, WrapTime(state.time, state.length(), WrapModeOf(state)), state.weight);
  }
}

const std::vector<Ref<AnimationState>>& Animation::PlayingStates() {
  // Rebuilding happens on the next call, not when a state starts or stops, so a caller's walk over
  // the list is not disturbed by Halt.
  if (std::exchange(playingStale_, false)) {
    playingStates_.clear();
    for (const Ref<AnimationState>& state : states_) {
      if (state->enabled_) playingStates_.push_back(state);
    }
  }
  return playingStates_;
}

void Animation::Begin(AnimationState& state) {
  if (state.enabled_) return;
  state.enabled_ = true;
  ++playing_;
  playingStale_ = true;
  state.justStarted_ = true;
  // A clip of 2 seconds played backwards from rest starts at 2; from 0 it would count as finished
  // on its first step.
  if (state.speed < 0 && state.time == 0) state.time = state.length();
  if (rig_) rig_->Rebind(*state.clip);
}

void Animation::Halt(AnimationState& state) {
  // Keeps `playing_` from being counted down twice for one state.
  if (!state.enabled_) return;
  state.enabled_ = false;
  --playing_;
  playingStale_ = true;
  // `targetWeight_` may stay as it is, because FadeTo compares it only while `fadeRate_` is above
  // 0.
  state.time = state.weight = state.fadeRate_ = 0;
}

WrapMode Animation::WrapModeOf(const AnimationState& state) const {
  // The state's own mode comes first, then the clip's, then this component's; if all are Default,
  // the clip plays once.
  for (const WrapMode mode : {state.wrapMode, state.clip->wrapMode, wrapMode}) {
    if (mode != WrapMode::Default) return mode;
  }
  return WrapMode::Once;
}

}  // namespace quenzo
