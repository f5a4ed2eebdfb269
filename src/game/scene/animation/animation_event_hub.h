#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/scene/scene.h"

namespace quenzo {

class AnimationClip;

QUENZO_ENUM(ClipEventKind, OnClipStart, OnClipEnd, OnClipCue);

// Turns the start and end of its object's clips into callbacks. A cue is written into a clip by hand:
//   events: [{time: 0.4, call: OnClipEvent, string: Attack_OnClipCue}]
class AnimationEventHub : public ScriptBehaviour {
 public:
  static void Describe(Schema<AnimationEventHub>& schema);

  // The newest registration runs first. Keep the answer to unregister.
  Subscription Register(std::string clipName, ClipEventKind kind, bool once, std::function<void()> callback);
  void Unregister(Subscription registration);
  bool HasClip(std::string_view clipName) const;

  void OnClipStart(const std::string& clipName);
  void OnClipEnd(const std::string& clipName);
  // Takes a clip's name and a kind, joined by an underscore.
  void OnClipEvent(const std::string& text);

  // After the callbacks.
  Event<const std::string&, ClipEventKind> ClipEventRaised;

 private:
  struct ClipCallback {
    Subscription id;
    std::string clipName;
    ClipEventKind kind;
    bool once;
    std::function<void()> callback;
  };

  void Awake() override { InjectClipEvents(); }
  void InjectClipEvents();
  void Adopt(const Ref<AnimationClip>& clip, const std::string& clipName);
  void Dispatch(const std::string& clipName, ClipEventKind kind);

  std::vector<std::string> clipNames;
  std::vector<ClipCallback> callbacks;
  int lastId = 0;
};

}  // namespace quenzo
