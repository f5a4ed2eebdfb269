#include "engine/animation/rig.h"

#include <algorithm>

namespace quenzo::animation {
namespace {

// The axes that the track animates, over those of `base`.
Vector4 Overlay(const AnimationTrack& track, float time, Vector4 base) {
  for (int axis = 0; axis < std::ssize(track.axes); ++axis) {
    if (track.axes[axis].length() > 0) base[axis] = track.axes[axis].Evaluate(time);
  }
  return base;
}

}  // namespace

void Rig::Blend(const AnimationClip& clip, float time, float weight) {
  if (weight <= 0) return;
  const std::vector<Bound>& tracks = Bind(clip);
  for (size_t i = 0; i < tracks.size(); ++i) {
    const Bound& bound = tracks[i];
    Slot* slot = bound.slot;
    if (!slot || slot->weightAbove >= 1 || !slot->channel.IsAlive()) continue;
    const Vector4 value = bound.fixed ? bound.value : Evaluate(clip.tracks[i], time, *slot);
    Accumulate(*slot, value, weight * (1 - slot->weightAbove));
    slot->returnsToRest = bound.relative;
  }
}

void Rig::NextLayer() {
  for (Slot& slot : slots_) {
    slot.weightAbove = slot.weight;
  }
}

void Rig::Apply() {
  // By index: switching a part on runs scripts, which may play further clips.
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    const bool driven = slot.weight > 0;
    if (!driven && !slot.returnsToRest) continue;

    const bool alive = slot.channel.IsAlive();
    if (alive && slot.weight < 1)
      Accumulate(slot, slot.returnsToRest ? slot.rest : slot.channel.Read(), 1 - slot.weight);
    const Vector4 value = alive ? slot.sum / slot.weight : Vector4::zero;
    slot.sum = Vector4::zero;
    slot.weight = slot.weightAbove = 0;
    slot.returnsToRest &= driven;
    if (alive) slot.channel.Write(value);
  }
}

void Rig::Rebind(const AnimationClip& clip) {
  std::erase_if(bindings_, [id = clip.GetInstanceID()](const Binding& binding) { return binding.clip == id; });
}

const std::vector<Rig::Bound>& Rig::Bind(const AnimationClip& clip) {
  const int id = clip.GetInstanceID();
  const auto known = std::ranges::find(bindings_, id, &Binding::clip);
  if (known != bindings_.end()) return known->tracks;
  std::vector<Bound> tracks;
  for (const AnimationTrack& track : clip.tracks) {
    const auto channel = Channel::Find(root_, track);
    Bound& bound = tracks.emplace_back();
    bound.relative = track.relative;
    if (!channel) continue;
    bound.slot = &SlotFor(*channel);
    bound.fixed = IsFixed(track, *bound.slot);
    if (bound.fixed) bound.value = Evaluate(track, 0, *bound.slot);
  }
  return bindings_.emplace_back(Binding{id, std::move(tracks)}).tracks;
}

// A curve of one key has that key's value at every time. A track of such curves that is measured from the rest
// pose, or that sets every axis of a rotation, comes out the same each time, since the part's rest pose is kept.
bool Rig::IsFixed(const AnimationTrack& track, const Slot& slot) {
  const bool fromRest = track.relative || slot.channel.IsRotation();
  if (!fromRest || track.property == AnimationTrack::Property::Active ||
      track.property == AnimationTrack::Property::Field) {
    return false;
  }
  return std::ranges::all_of(track.axes, [](const AnimationCurve& axis) { return axis.length() <= 1; });
}

Rig::Slot& Rig::SlotFor(const Channel& channel) {
  const auto known = std::ranges::find(slots_, channel, &Slot::channel);
  if (known != slots_.end()) return *known;
  Slot& slot = slots_.emplace_back(Slot{channel, channel.Read()});
  if (channel.IsRotation()) slot.restRotation = Unpack<Quaternion>(slot.rest);
  return slot;
}

Vector4 Rig::Evaluate(const AnimationTrack& track, float time, const Slot& slot) {
  if (slot.channel.IsRotation()) {
    const Quaternion& rest = slot.restRotation;
    if (track.relative) return Pack(rest * Quaternion::Euler(Overlay(track, time, Vector4::zero).xyz()));
    return Pack(Quaternion::Euler(Overlay(track, time, {rest.eulerAngles(), 0}).xyz()));
  }
  if (!track.relative) return Overlay(track, time, slot.channel.Read());
  if (slot.channel.IsScale()) return Vector4::Scale(slot.rest, Overlay(track, time, Vector4::one));
  return slot.rest + Overlay(track, time, Vector4::zero);
}

void Rig::Accumulate(Slot& slot, Vector4 value, float weight) {
  // A quaternion and its negative are one rotation; only those on the same side can be averaged.
  if (slot.channel.IsRotation() && Vector4::Dot(slot.sum, value) < 0) value = -value;
  slot.sum += value * weight;
  slot.weight += weight;
}

}  // namespace quenzo::animation
