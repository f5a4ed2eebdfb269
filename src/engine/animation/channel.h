// One property of one object that clips can drive, read and written as four numbers. Private to this module.
#pragma once

#include <optional>

#include "engine/animation/animated_property.h"
#include "engine/animation/animation_clip.h"

namespace quenzo::animation {

struct FieldAccess;

class Channel {
 public:
  // Nothing when the part, or its component or field, is missing.
  static std::optional<Channel> Find(const Ref<Transform>& root, const AnimationTrack& track);

  bool IsAlive() const { return static_cast<bool>(owner_); }
  bool IsRotation() const { return property_ == AnimationTrack::Property::Rotation; }
  bool IsScale() const { return property_ == AnimationTrack::Property::Scale; }
  bool operator==(const Channel&) const = default;

  Vector4 Read() const;
  void Write(Vector4 value) const;

 private:
  Channel(Ref<Component> owner, AnimationTrack::Property property) : owner_(std::move(owner)), property_(property) {}

  static std::optional<Channel> FindField(const Ref<Component>& component, std::string_view name);
  void* FieldAddress() const;

  Ref<Component> owner_;
  AnimationTrack::Property property_;
  // A Field is reached through a setter, or else in place.
  const AnimatedProperty* setter_ = nullptr;
  const FieldAccess* access_ = nullptr;
  ptrdiff_t offset_ = 0;
};

}  // namespace quenzo::animation
