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
  const std::vector<Slot*>& slots = Bind(clip);
  for (size_t i = 0; i < slots.size(); ++i) {
    Slot* slot = slots[i];
    if (!slot || !slot->channel.IsAlive() || slot->weightAbove >= 1) continue;
    Accumulate(*slot, Evaluate(clip.tracks[i], time, *slot), weight * (1 - slot->weightAbove));
    slot->returnsToRest = clip.tracks[i].relative;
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

const std::vector<Rig::Slot*>& Rig::Bind(const AnimationClip& clip) {
  const int id = clip.GetInstanceID();
  const auto known = std::ranges::find(bindings_, id, &Binding::clip);
  if (known != bindings_.end()) return known->slots;
  std::vector<Slot*> slots;
  for (const AnimationTrack& track : clip.tracks) {
    const auto channel = Channel::Find(root_, track);
    slots.push_back(channel ? &SlotFor(*channel) : nullptr);
  }
  return bindings_.emplace_back(Binding{id, std::move(slots)}).slots;
}

Rig::Slot& Rig::SlotFor(const Channel& channel) {
  const auto known = std::ranges::find(slots_, channel, &Slot::channel);
  if (known != slots_.end()) return *known;
  return slots_.emplace_back(Slot{channel, channel.Read()});
}

Vector4 Rig::Evaluate(const AnimationTrack& track, float time, const Slot& slot) {
  if (slot.channel.IsRotation()) {
    const Quaternion rest = Unpack<Quaternion>(slot.rest);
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
