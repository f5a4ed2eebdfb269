/*
 * Reads animation clips from content and poses objects from them. Loading settles the clip's
 * length first, because the curves and the events both depend on it, and then turns each label
 * into an address that says which track, and perhaps which axis, its keys belong to. Events are
 * kept in order of time. Sampling poses an object directly, without states, fades or events.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

#include "engine/animation/keyframes.h"
#include "engine/animation/rig.h"
#include "engine/base/text.h"

namespace quenzo {
namespace {

using Property = AnimationTrack::Property;

const ResourceKind kClipKind = ResourceKind::Of<AnimationClip>("clip", &AnimationClip::Load);

constexpr std::string_view kEndOfClip = "end";

struct BuiltInProperty {
  std::string_view name;
  Property property;
  bool relative;
};

constexpr BuiltInProperty kBuiltInProperties[] = {
    {"position", Property::Position, false}, {"move", Property::Position, true},
    {"rotation", Property::Rotation, false}, {"turn", Property::Rotation, true},
    {"scale", Property::Scale, false},       {"grow", Property::Scale, true},
    {"active", Property::Active, false}};

// What "turn.x" or "UISprite.color.a" names.
struct Address {
  AnimationTrack track;
  std::optional<size_t> axis;
};

Address ReadAddress(const std::string& target, const std::string& label, const ContentNode& place) {
  // A target of "." is stored as an empty one.
  Address address{.track = {.target = target == "." ? "" : target}};
  std::vector<std::string> words = Text::Split(label, '.');
  const size_t letter = std::string_view("xyzwrgba").find(words.back());
  if (words.size() > 1 && words.back().size() == 1 && letter != std::string_view::npos) {
    // Both spellings lead to the same axes: with four of them, "g" stands at 5 in the letters and
    // lands on 1, as "y" does.
    address.axis = letter % address.track.axes.size();
    words.pop_back();
  }

  const auto* builtIn = std::ranges::find(kBuiltInProperties, words.front(), &BuiltInProperty::name);
  // Once the axis is taken off, a built-in property is one word and a component's field two:
  // "turn.x" leaves "turn", and "UISprite.color.a" leaves "UISprite" and "color". Anything else
  // fails, including a built-in name followed by a second word.
  if (builtIn != std::end(kBuiltInProperties) && words.size() == 1) {
    address.track.property = builtIn->property;
    address.track.relative = builtIn->relative;
  } else if (builtIn == std::end(kBuiltInProperties) && words.size() == 2) {
    address.track.property = Property::Field;
    address.track.component = words[0];
    address.track.field = words[1];
  } else {
    place.Fail(fmt::format("unknown property '{}'", label));
  }
  return address;
}

// The axes of one property share a track.
AnimationTrack& FindOrAdd(std::vector<AnimationTrack>& tracks, const AnimationTrack& wanted, const ContentNode& place) {
  for (AnimationTrack& track : tracks) {
    if (track.target != wanted.target || track.property != wanted.property || track.component != wanted.component ||
        track.field != wanted.field) {
      continue;
    }
    // "position" and "move" name the same property and differ in this flag alone, so a clip cannot
    // use both on one target.
    if (track.relative != wanted.relative) place.Fail("a property is either set outright or measured from rest");
    return track;
  }
  return tracks.emplace_back(wanted);
}

void ReadTrack(AnimationClip& clip, const Address& address, ContentNode keys, const animation::KeyFormat& format) {
  AnimationTrack& track = FindOrAdd(clip.tracks, address.track, keys);
  if (address.axis) {
    // Fills one axis and leaves the others, so "turn.x" and "turn.y" can be given separately.
    track.axes[*address.axis] = animation::ReadCurves(keys, format).front();
    return;
  }
  const bool needsVectors = track.property == Property::Position || track.property == Property::Rotation;
  // A flat list such as [0, 1, 0] could be three keys or one vector. For positions and rotations
  // it is taken as a vector and wrapped into a list with a single key; any count but three fails.
  // Other properties pass it on unchanged.
  if (needsVectors && keys.IsList() && std::ranges::all_of(keys.Items(), &ContentNode::IsScalar)) {
    if (keys.Items().size() != 3) keys.Fail("expected a vector; name an axis to give keys of single numbers");
    keys = ContentNode::MakeList({keys}, keys);
  }
  std::ranges::copy(animation::ReadCurves(keys, format), track.axes.begin());
}

AnimationEvent ReadEvent(const ContentNode& node, float length) {
  node.AllowKeys({"time", "call", "string", "int", "float"});
  const ContentNode& time = node.Require("time");
  const AnimationEvent event{time.Text() == kEndOfClip ? length : time.As<float>(), node.Require("call").Text(),
                             node.Get("string", ""), node.Get("int", 0), node.Get("float", 0.0f)};
  // Both ends are allowed, so an event may fall at 0 or exactly at the length.
  if (event.time < 0 || event.time > length) time.Fail("the event lies outside the clip");
  return event;
}

float ImpliedLength(const ContentNode& node) {
  float length = 0;
  for (const auto& [target, properties] : node["tracks"].Entries()) {
    for (const auto& [label, keys] : properties.Entries()) {
      length = std::max(length, animation::LastKeyTime(keys));
    }
  }
  for (const ContentNode& event : node["events"].Items()) {
    // An event at the end takes its time from the length, so it cannot help to decide it. With
    // keys up to 1.2 and an event at 1.5, the clip lasts 1.5 seconds.
    if (event.Require("time").Text() != kEndOfClip) length = std::max(length, event["time"].As<float>());
  }
  return length;
}

}  // namespace

Ref<AnimationClip> AnimationClip::Load(const ContentNode& node) {
  node.AllowKeys({"length", "wrap", "ease", "tracks", "events"});
  const Ref<AnimationClip> clip = Create<AnimationClip>();
  clip->length = node.Has("length") ? node["length"].As<float>() : ImpliedLength(node);
  clip->wrapMode = node.Get("wrap", WrapMode::Default);

  animation::KeyFormat format{.length = clip->length, .loops = clip->wrapMode == WrapMode::Loop};
  // Set before any track is read, since ReadTrack passes the format on with every set of keys.
  if (node.Has("ease")) format.ease = animation::ReadEase(node["ease"]);
  for (const auto& [target, properties] : node["tracks"].Entries()) {
    for (const auto& [label, keys] : properties.Entries()) {
      ReadTrack(*clip, ReadAddress(target, label, keys), keys, format);
    }
  }
  for (const ContentNode& event : node["events"].Items()) {
    clip->AddEvent(ReadEvent(event, clip->length));
  }
  return clip;
}

void AnimationClip::AddEvent(AnimationEvent event) {
  // The upper bound puts an event after those of equal time, so they stay in the order in which
  // they were added.
  const auto place = std::ranges::upper_bound(events_, event.time, {}, &AnimationEvent::time);
  events_.insert(place, std::move(event));
}

void AnimationClip::SampleAnimation(Ref<GameObject> object, float time) {
  // The rig lasts for this call alone, and the clip is blended at full weight. The time is wrapped
  // by the clip's own mode, as there is no state or component to override it.
  animation::Rig rig(object->transform());
  rig.Blend(*this, WrapTime(time, length, wrapMode), 1);
  rig.Apply();
}

}  // namespace quenzo
