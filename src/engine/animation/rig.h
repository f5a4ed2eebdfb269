// Mixes clips into a pose of one object's parts. Private to this module.
#pragma once

#include <deque>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/channel.h"

namespace quenzo::animation {

class Rig {
 public:
  explicit Rig(Ref<Transform> root) : root_(std::move(root)) {}

  // Looks the clip's parts up afresh at its next use, for a model that has changed.
  void Rebind(const AnimationClip& clip);

  // Blend the highest layer first: each gets the share of a part that those above it have left.
  void Blend(const AnimationClip& clip, float time, float weight);
  void NextLayer();

  // Writes the mix to the parts, and starts a new one.
  void Apply();

 private:
  struct Slot {
    Channel channel;
    Vector4 rest;
    Vector4 sum;
    float weight = 0;
    float weightAbove = 0;
    bool returnsToRest = false;
  };

  const std::vector<Slot*>& Bind(const AnimationClip& clip);
  Slot& SlotFor(const Channel& channel);
  static Vector4 Evaluate(const AnimationTrack& track, float time, const Slot& slot);
  static void Accumulate(Slot& slot, Vector4 value, float weight);

  Ref<Transform> root_;
  std::deque<Slot> slots_;
  struct Binding {
    int clip = 0;
    std::vector<Slot*> slots;  // The slot of each track, or null.
  };
  // One for each clip played: a rig plays few, and looks its clip up on every blend.
  std::vector<Binding> bindings_;
};

}  // namespace quenzo::animation
