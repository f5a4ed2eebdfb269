/*
 * Adds events to the start and end of an object's clips and passes them on to registered
 * callbacks. On waking, the hub collects the state names and writes events into the clips that
 * call its own methods by name when played; those methods, and cues written by hand, all end in
 * Dispatch. Dispatch runs the matching callbacks and then raises the general event, even if no
 * callback matched.
 */
#include "game/scene/animation/animation_event_hub.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/base/text.h"
#include "game/scene/animation/clip_events.h"

namespace quenzo {

QUENZO_REGISTER(AnimationEventHub);

// The first two names must equal the enum's value names, since Adopt uses those as the methods the
// clip events call.
void AnimationEventHub::Describe(Schema<AnimationEventHub>& schema) {
  schema.Method("OnClipStart", &AnimationEventHub::OnClipStart)
      .Method("OnClipEnd", &AnimationEventHub::OnClipEnd)
      .Method("OnClipEvent", &AnimationEventHub::OnClipEvent);
}

void AnimationEventHub::InjectClipEvents() {
  const Ref<Animator> animator = GetComponent<Animator>();
  // An Animation takes precedence; the Animator's controller is looked at only without one. In
  // both cases the state's name, not the clip's, is what callbacks must register under.
  if (const Ref<Animation> animation = GetComponent<Animation>()) {
    for (const Ref<AnimationState>& state : animation->states()) {
      Adopt(state->clip, state->name());
    }
  } else if (animator && animator->runtimeAnimatorController()) {
    for (const auto& state : animator->runtimeAnimatorController()->states) {
      if (state.clip) Adopt(state.clip, state.name);
    }
  }
  if (clipNames.empty()) Log::Error("{} has no clips to report on", Path());
}

void AnimationEventHub::Adopt(const Ref<AnimationClip>& clip, const std::string& clipName) {
  clipNames.push_back(clipName);
  ClipEvents::AddOnce(clip, 0, EnumName(ClipEventKind::OnClipStart), clipName);
  ClipEvents::AddOnce(clip, clip->length, EnumName(ClipEventKind::OnClipEnd), clipName);
}

Subscription AnimationEventHub::Register(std::string clipName, ClipEventKind kind, bool once,
                                         std::function<void()> callback) {
  // Ids start at 1 and count up, so an old id does not match a later registration.
  callbacks.push_back({static_cast<Subscription>(++lastId), std::move(clipName), kind, once, std::move(callback)});
  return callbacks.back().id;
}

void AnimationEventHub::Unregister(Subscription registration) {
  std::erase_if(callbacks, [&](const ClipCallback& entry) { return entry.id == registration; });
}

bool AnimationEventHub::HasClip(std::string_view clipName) const {
  return !clipName.empty() && std::ranges::count(clipNames, clipName) > 0;
}

void AnimationEventHub::OnClipStart(const std::string& clipName) {
  Dispatch(clipName, ClipEventKind::OnClipStart);
}

void AnimationEventHub::OnClipEnd(const std::string& clipName) {
  Dispatch(clipName, ClipEventKind::OnClipEnd);
}

void AnimationEventHub::OnClipEvent(const std::string& text) {
  const std::vector<std::string> parts = Text::Split(text, '_');
  // "Attack_OnClipCue" splits into a name and a kind. "Heavy_Attack_OnClipCue" gives three parts
  // and is ignored, so a clip with cues needs a name without underscores.
  if (parts.size() != 2) return;
  if (const auto kind = TryParseEnum<ClipEventKind>(parts[1], true)) Dispatch(parts[0], *kind);
}

// Over a copy, since a callback may register and unregister.
void AnimationEventHub::Dispatch(const std::string& clipName, ClipEventKind kind) {
  const std::vector<ClipCallback> newestFirst(callbacks.rbegin(), callbacks.rend());
  for (const ClipCallback& entry : newestFirst) {
    if (entry.kind != kind || entry.clipName != clipName) continue;
    // An earlier callback in this round may have unregistered this entry, which is still in the
    // copy.
    if (std::ranges::count(callbacks, entry.id, &ClipCallback::id) == 0) continue;
    // Removed before the call, so a one-time callback that sets off the same event again is not
    // run twice.
    if (entry.once || !entry.callback) Unregister(entry.id);
    if (entry.callback) entry.callback();
  }
  ClipEventRaised.Raise(clipName, kind);
}

}  // namespace quenzo
