#pragma once

#include "engine/scene/scene.h"

// Small components that show a piece of game state on a menu. None stores anything: each reads counters and flags
// kept elsewhere and updates its widgets.

namespace quenzo {

class UILabel;

// The counter on a social button: unread messages, friend requests, or both, followed as each poll brings them.
class SocialBadge : public ScriptBehaviour {
 public:
  static void Describe(Schema<SocialBadge>& schema);

  void Refresh();

 private:
  void Start() override { Refresh(); }
  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }

  bool countMessages = false;
  bool countRequests = false;
  Ref<GameObject> badge;
  Ref<UILabel> countLabel;
};

// Its first child shows while any message is unread.
class MessageDot : public ScriptBehaviour {
 public:
  static void Describe(Schema<MessageDot>& schema);

  void Refresh();

 private:
  void Start() override;
  // As each poll brings messages and as they are read, while the screen it stands on stays open.
  void Update() override { Refresh(); }

  Ref<GameObject> marker;
};

// Names the play mode; hides itself and its companion in the team modes, whose screens say so themselves.
class ModeTitleLabel : public ScriptBehaviour {
 public:
  static void Describe(Schema<ModeTitleLabel>& schema);

  // The term of the designated peaceful maps' title.
  static constexpr char ModeTitleTerm[] = "mode.peaceful";

 private:
  void Start() override;

  Ref<GameObject> companion;
};

// Changes its caption when the friend list becomes full, and back when a slot frees.
class FriendSlotsCaption : public ScriptBehaviour {
 public:
  static void Describe(Schema<FriendSlotsCaption>& schema);

 private:
  void Update() override;

  bool full = false;
  bool wasFull = false;
};

}  // namespace quenzo
