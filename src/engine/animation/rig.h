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
    Quaternion restRotation;  // `rest` as a rotation, for a rotation's slot.
    Vector4 sum;
    float weight = 0;
    float weightAbove = 0;
    bool returnsToRest = false;
  };

  // A track's slot, whether it is measured from the rest pose, and its value when that is the same at every time: a
  // blend of such a track reads nothing of the clip.
  struct Bound {
    Slot* slot = nullptr;
    bool fixed = false;
    bool relative = false;
    Vector4 value;
  };

  const std::vector<Bound>& Bind(const AnimationClip& clip);
  static bool IsFixed(const AnimationTrack& track, const Slot& slot);
  Slot& SlotFor(const Channel& channel);
  static Vector4 Evaluate(const AnimationTrack& track, float time, const Slot& slot);
  static void Accumulate(Slot& slot, Vector4 value, float weight);

  Ref<Transform> root_;
  std::deque<Slot> slots_;
  struct Binding {
    int clip = 0;
    std::vector<Bound> tracks;  // One for each of the clip's tracks; its slot is null where there is no part.
  };
  // One for each clip played: a rig plays few, and looks its clip up on every blend.
  std::vector<Binding> bindings_;
};

}  // namespace quenzo::animation
