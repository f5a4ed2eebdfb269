#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class UIProgressBar;
class UIWidget;

// How small and how large the player may make one touch control, and the size that it has until they change it.
class ControlSizeRange : public ScriptBehaviour {
 public:
  static void Describe(Schema<ControlSizeRange>& schema);

  // Keeps the three in order: the largest is at least the smallest, and the default lies between them.
  void Validate();

  int minSize = 60;
  int maxSize = 200;
  int defaultSize = 100;

 private:
  void Awake() override { Validate(); }
};

// The controls whose size the player sets, in the order in which their sizes are stored, and the slider that sets them.
class ControlSizeSet : public ScriptBehaviour {
 public:
  static constexpr size_t kSlots = 9;

  static void Describe(Schema<ControlSizeSet>& schema);

  std::vector<Ref<UIWidget>> controls = std::vector<Ref<UIWidget>>(kSlots);  // Empty slots are stored as 0.
  Ref<UIProgressBar> sizeSlider;
};

struct ActiveChangedArgs {
  bool Value = false;

  bool get_Value() const { return Value; }
  void set_Value(bool value) { Value = value; }
};

// Tells its listeners when its object comes into view and when it goes.
class ActiveStateNotifier : public ScriptBehaviour {
 public:
  static void Describe(Schema<ActiveStateNotifier>& schema);

  Ref<GameObject> sender;
  Event<Ref<GameObject>, ActiveChangedArgs> ActiveChanged;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

// The size page of the controls: a tap on a control's preview selects it in red, and the slider sets its width between
// its own limits. Saved with the layout, the widths are what the touch controls of a match take.
class ControlSizeEditor : public ScriptBehaviour {
 public:
  // A JSON list of widths in interface units, one for each slot of the set; 0 or nothing leaves a control its default.
  static constexpr char sizesKey[] = "option.controlSizes";
  static constexpr char kDefaultSizes[] = "[]";
  static inline const Color kSelectedColour{1, 0, 0, 1};

  static void Describe(Schema<ControlSizeEditor>& schema);
  // What is stored, one entry for each slot; an entry that is missing or not above 0 is left as 0.
  static std::vector<int> StoredSizes(size_t count);
  // Sets a control's width; its height and what it carries keep their proportions.
  static void ResizeControl(const Ref<UIWidget>& widget, int width);

  void OnControlPressed(Ref<GameObject> sender);
  void OnPanelActiveChanged(Ref<GameObject> sender, ActiveChangedArgs args);
  void OnSizeSliderChanged(Ref<UIProgressBar> slider);
  void OnSaveClicked();
  void OnResetClicked();
  void OnLogClicked();

  void Select(Ref<UIWidget> widget, Ref<UIProgressBar> slider);
  void SyncSlider(Ref<UIProgressBar> slider);
  void LoadSizes();
  void SaveSizes();

  Ref<UIWidget> get_Selected() const { return selected; }

  Ref<ControlSizeSet> sizeSet;

 private:
  void Awake() override;
  void OnDestroy() override;
  void OnSliderMoved();

  Ref<UIWidget> selected;
  Ref<ActiveStateNotifier> panelNotifier;
};

}  // namespace quenzo
