#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class ButtonHandler;
class ControlSizeEditor;

// The base of the windows that have a page for moving the touch controls: it keeps the previews that the player
// drags, and stores their places.
class ControlsLayoutWindow : public ScriptBehaviour {
 public:
  // Seven vectors in the order of HudLayout::Control, as they stand with the controls on the right.
  static constexpr char layoutKey[] = "option.controlPositions";

  static void Describe(Schema<ControlsLayoutWindow>& schema);

  static inline Event<> LayoutSaved;

  // Where each control stands for the side in force, in interface units from the bottom corner that it belongs to: the
  // left one for a positive x, the right one for a negative x. A stored layout that cannot be read gives the defaults.
  static std::vector<Vector3> CurrentPositions();
  static std::vector<Vector3> DefaultPositions();

  virtual void Save();
  virtual void RequestClose() { closeRequested = true; }
  void ResetLayout();
  void ArrangeForSide();
  void LoadLayout();

  Ref<GameObject> mainPage;
  Ref<GameObject> controlsPage;

 protected:
  void Awake() override;
  void OnEnable() override;

  bool closeRequested = false;

 private:
  void PlacePreviews(const std::vector<Vector3>& positions);

  Ref<ButtonHandler> saveButton;
  Ref<ButtonHandler> resetButton;
  Ref<ButtonHandler> closeButton;
  std::vector<Ref<Transform>> controlPreviews;
  Ref<Transform> leftAnchor;          // The left corner.
  Ref<Transform> rightAnchor;         // The right corner.
  Ref<ControlSizeEditor> sizeEditor;  // Saved and reset with the places.
};

// A preview on the controls page that follows the finger.
class ControlPreview : public ScriptBehaviour {
 public:
  static void Describe(Schema<ControlPreview>&) {}

  // With the preview's object, as a finger lands on it.
  static inline Event<Ref<GameObject>> Pressed;

 private:
  void OnPress(bool pressed) override;
  void OnDrag(Vector2 delta) override;
};

}  // namespace quenzo
