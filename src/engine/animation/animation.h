// Plays clips by name on an object and its parts. Playing a clip stops the others of its layer; a higher layer
// overrides lower ones on the parts that it animates.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/scene/scene.h"

namespace quenzo {

class FrameHook;

namespace animation {
class Rig;
class PassedEvents;

// Clips by name, as content gives them and clones inherit them.
struct ClipList {
  std::vector<std::pair<std::string, Ref<AnimationClip>>> entries;
};
}  // namespace animation

// How one Animation plays one clip; its name is the one the clip is played by.
class AnimationState : public Asset {
 public:
  float length() const { return clip->length; }
  float normalizedTime() const;
  void set_normalizedTime(float fraction) { time = fraction * length(); }

  Ref<AnimationClip> clip;
  float time = 0;   // Seconds; runs on past the length while looping.
  float speed = 1;  // Negative plays backwards.
  float weight = 0;
  int layer = 0;
  WrapMode wrapMode = WrapMode::Default;  // Default follows the clip, then the Animation.

  // Whether it is playing: playing a clip and stopping it set this.
  bool enabled() const { return enabled_; }

 private:
  friend class Animation;

  void FadeTo(float target, float seconds);
  void Restart();

  float targetWeight_ = 0;
  float fadeRate_ = 0;  // Weight a second; 0 when not fading.
  bool justStarted_ = false;
  bool enabled_ = false;
};

enum class PlayMode { StopSameLayer, StopAll };

class Animation : public Behaviour {
 public:
  static constexpr float kDefaultFade = 0.3f;

  static void Describe(Schema<Animation>& schema);

  // A clip that is already playing goes on from where it is. False when there is no such clip.
  bool Play();
  bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
  void CrossFade(std::string_view name, float seconds = kDefaultFade, PlayMode mode = PlayMode::StopSameLayer);

  // Stopping rewinds, and leaves the pose as it is.
  void Stop();
  void Stop(std::string_view name);
  void Rewind();
  void Rewind(std::string_view name);

  // Poses the object from the enabled states now, without advancing them.
  void Sample();

  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;

  // Null when there is no such clip.
  Ref<AnimationState> GetState(std::string_view name) const;
  Ref<AnimationClip> GetClip(std::string_view name) const;
  const std::vector<Ref<AnimationState>>& states() const;
  int GetClipCount() const { return static_cast<int>(states().size()); }

  // Replaces any clip of that name.
  void AddClip(Ref<AnimationClip> added, std::string_view name);
  void RemoveClip(std::string_view name);

  // The default clip, which Play() and `playAutomatically` start.
  Ref<AnimationClip> clip() const;
  void set_clip(Ref<AnimationClip> clip);

  WrapMode wrapMode = WrapMode::Default;
  bool playAutomatically = true;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static void StepAll();
  static const FrameHook kFrameHook;

  void Step(float seconds);
  bool Advance(AnimationState& state, float seconds, animation::PassedEvents& events) const;
  void Mix();
  const std::vector<Ref<AnimationState>>& PlayingStates();
  void Begin(AnimationState& state);
  void Halt(AnimationState& state);
  WrapMode WrapModeOf(const AnimationState& state) const;

  animation::ClipList clips_;
  std::string defaultClip_;
  mutable std::vector<Ref<AnimationState>> states_;  // Made from `clips_` on first use.
  // How many of `states_` are enabled, so that one that plays nothing is passed over without visiting its states.
  int playing_ = 0;
  // The enabled states in the order of `states_`, made afresh once one has started or stopped: a frame's steps walk
  // these alone, and not every state of every clip.
  std::vector<Ref<AnimationState>> playingStates_;
  bool playingStale_ = false;
  std::shared_ptr<animation::Rig> rig_;
};

}  // namespace quenzo
