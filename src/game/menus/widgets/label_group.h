#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class UIButton;
class UIInput;
class UILabel;
class UISprite;

// Several labels that always say the same: a caption and its shadow copy, say.
class LabelGroup : public ScriptBehaviour {
 public:
  static void Describe(Schema<LabelGroup>& schema);

  void SetText(const std::string& text);

  std::vector<Ref<UILabel>> labels;
};

// Copies one label's text to others every frame.
class LabelMirror : public ScriptBehaviour {
 public:
  static void Describe(Schema<LabelMirror>& schema);

  Ref<UILabel> source;
  std::vector<Ref<UILabel>> targets;

 private:
  void LateUpdate() override;
};

// Keeps a label's font as tall as the label, however the layout sizes it.
class LabelFontFitter : public ScriptBehaviour {
 public:
  static void Describe(Schema<LabelFontFitter>&) {}

  static constexpr float kRefitDelay = 0.05f;  // Seconds after the object comes on, once the layout has settled.

 private:
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void Fit();

  Ref<UILabel> label;
};

// Shows another picture on the peaceful maps.
class DedicatedLobbySprite : public ScriptBehaviour {
 public:
  static void Describe(Schema<DedicatedLobbySprite>& schema);

  std::string spriteName;

 private:
  void Start() override;
};

// Shows one object while an input is empty and another once it holds text: a hint, or a clear button.
class EmptyInputToggle : public ScriptBehaviour {
 public:
  static void Describe(Schema<EmptyInputToggle>& schema);

  Ref<UIInput> input;
  Ref<GameObject> emptyObject;
  Ref<GameObject> filledObject;

 private:
  void Update() override;
};

// Puts its object back at its parent's origin as it starts.
class LocalPositionReset : public ScriptBehaviour {
 public:
  static void Describe(Schema<LocalPositionReset>&) {}

 private:
  void Start() override;
};

// Switches the game's speed between two values, and its button's picture with it.
class TimeScaleToggle : public ScriptBehaviour {
 public:
  static void Describe(Schema<TimeScaleToggle>& schema);

  void OnClick();

  std::string normalSprite;
  std::string alternateSprite;
  float normalTimeScale = 1;
  float alternateTimeScale = 0.5f;
  Ref<UISprite> button;

 private:
  bool alternate = false;
};

// Hides its object on the platform whose store forbids what it offers.
class WindowsStoreHider : public ScriptBehaviour {
 public:
  static void Describe(Schema<WindowsStoreHider>&) {}

 private:
  void Start() override;
};

// Marks an object for code that looks for it; it does nothing itself.
class MarkerBehaviour : public ScriptBehaviour {
 public:
  static void Describe(Schema<MarkerBehaviour>&) {}
};

// Counts up on a label once a button has become usable: after a first wait, until the button is no longer disabled,
// and a second wait, it shows 0, 1, 2 ... up to `count` - 1, a step at a time, then hides. Waits are in real time.
class DelayedCountLabel : public ScriptBehaviour {
 public:
  static void Describe(Schema<DelayedCountLabel>& schema);

  float firstDelay = 0;    // Seconds.
  float secondDelay = 3;   // Seconds.
  float stepDelay = 0.3f;  // Seconds.
  Ref<UILabel> label;
  Ref<UIButton> watchedButton;
  std::string format = "{0}";
  int count = 0;

 private:
  void Start() override;
  Routine Count();
};

}  // namespace quenzo
