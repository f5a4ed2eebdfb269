#pragma once

#include "engine/scene/scene.h"
#include "engine/ui/controls/event_delegate.h"

namespace quenzo {

class UIToggle;
class UIWidget;

// Keeps its first child shown exactly while sound effects are on. On a very weak device it removes itself.
class SoundSwitchChild : public ScriptBehaviour {
 public:
  static void Describe(Schema<SoundSwitchChild>& schema);

 private:
  void Start() override;
  void Update() override;

  Ref<GameObject> child;
  bool isVeryWeakDevice = false;
};

// Sets its renderer's sorting order once, at start.
class SortingOrderSetter : public ScriptBehaviour {
 public:
  static void Describe(Schema<SortingOrderSetter>& schema);

  int sortingOrder = 0;

 private:
  void Start() override;
};

// A button that shows the match's score table, or hides it, unless a window or the level-up is in the way.
class MatchTableButton : public ScriptBehaviour {
 public:
  static void Describe(Schema<MatchTableButton>& schema);

  void OnClick() override;

  bool show = true;
};

// Mirrors the check box on its object into its widget's alpha: one value while checked, another while not.
class ToggleValueMirror : public ScriptBehaviour {
 public:
  static void Describe(Schema<ToggleValueMirror>& schema);

  float onValue = 1;
  float offValue = 0.4f;

 private:
  void Start() override;
  void OnDestroy() override;
  void Write();

  Ref<UIToggle> toggle;
  Ref<UIWidget> widget;
  EventDelegate listener;
};

}  // namespace quenzo
