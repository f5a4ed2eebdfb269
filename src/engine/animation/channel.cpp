/*
 * Finds what a track drives and carries its value in and out as a Vector4. Find resolves the names
 * in a track to a Channel, so Read and Write need no lookups. Transform properties and the active
 * flag go through the owner's transform and object, a Field through a setter or straight to its
 * memory. Reading and writing need a living owner, which callers can ask of IsAlive.
 */
#include "engine/animation/channel.h"

namespace quenzo::animation {

// The functions take untyped pointers, so `type` has to be matched with the field before either is
// called.
struct FieldAccess {
  const std::type_info* type;
  Vector4 (*read)(const void* field);
  void (*write)(void* field, Vector4 value);
};

namespace {

using Property = AnimationTrack::Property;

template <typename T>
constexpr FieldAccess kAccess{&typeid(T), [](const void* field) { return Pack(*static_cast<const T*>(field)); },
                              [](void* field, Vector4 value) { *static_cast<T*>(field) = Unpack<T>(value); }};

// Channels keep pointers to these entries and compare them for equality, which works because the
// table lives as long as the program.
constexpr FieldAccess kFieldAccesses[] = {kAccess<float>,   kAccess<int>,     kAccess<bool>, kAccess<Vector2>,
                                          kAccess<Vector3>, kAccess<Vector4>, kAccess<Color>};

}  // namespace

std::optional<Channel> Channel::Find(const Ref<Transform>& root, const AnimationTrack& track) {
  const Ref<Transform> part = track.target.empty() ? root : root->FindDescendant(track.target);
  // A missing part gives nothing without a word in the log, unlike a missing field further down.
  if (!part) return {};
  if (track.property != Property::Field) return Channel(part, track.property);

  // The track may name a base class, which a component's description does not record: the first component with such
  // a field stands in when none has the very name.
  std::optional<Channel> found;
  for (const Ref<Component>& component : part->gameObject()->components()) {
    const auto channel = FindField(component, track.field);
    if (channel && component->GetType().name == track.component) return channel;
    if (!found) found = channel;
  }
  if (!found) Log::Warning("{}: there is no {}.{} to animate", part->Path(), track.component, track.field);
  return found;
}

std::optional<Channel> Channel::FindField(const Ref<Component>& component, std::string_view name) {
  Channel channel(component, Property::Field);
  channel.setter_ = AnimatedProperty::Find(*component, name);
  // A setter goes before a described field of the same name, which would be written in place
  // without the component taking part.
  if (channel.setter_) return channel;

  for (const FieldInfo& field : component->GetType().fields) {
    if (field.name != name) continue;
    for (const FieldAccess& access : kFieldAccesses) {
      // Compares the type_info objects and not their addresses, as one type may have several such
      // objects across shared libraries. A field of a type outside the table gives no channel.
      if (*access.type != *field.operations->type) continue;
      channel.access_ = &access;
      channel.offset_ = field.offset;
      return channel;
    }
  }
  return {};
}

Vector4 Channel::Read() const {
  const Transform& transform = *owner_->transform();
  switch (property_) {
    case Property::Position:
      return Pack(transform.localPosition());
    case Property::Rotation:
      return Pack(transform.localRotation());
    case Property::Scale:
      return Pack(transform.localScale());
    case Property::Active:
      return Pack(owner_->gameObject()->activeSelf());
    case Property::Field:
      break;
  }
  // FindField returns a channel with either setter_ or access_ set, so one of them is there.
  return setter_ ? setter_->Read(*owner_) : access_->read(FieldAddress());
}

void Channel::Write(Vector4 value) const {
  Transform& transform = *owner_->transform();
  switch (property_) {
    case Property::Position:
      return transform.set_localPosition(Unpack<Vector3>(value));
    case Property::Rotation:
      return transform.set_localRotation(Unpack<Quaternion>(value));
    case Property::Scale:
      return transform.set_localScale(Unpack<Vector3>(value));
    case Property::Active:
      return owner_->gameObject()->SetActive(Unpack<bool>(value));
    case Property::Field:
      return setter_ ? setter_->Write(*owner_, value) : access_->write(FieldAddress(), value);
  }
}

void* Channel::FieldAddress() const {
  // dynamic_cast to void* gives the start of the complete object, whichever base the reference
  // points to, and offset_ is added to that.
  return static_cast<std::byte*>(dynamic_cast<void*>(owner_.Get())) + offset_;
}

}  // namespace quenzo::animation
