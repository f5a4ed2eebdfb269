// The event camera's memory of fingers, hover and selection, and the rules that turn their changes into messages.
// Scripts ask UICamera instead.
#pragma once

#include <list>

#include "engine/input/touch.h"
#include "engine/ui/controls/ui_touch.h"

namespace quenzo {

class UICamera;

class PointerRouter {
 public:
  static PointerRouter& Instance();

  // Follows one finger through this frame. A finger whose landing was not seen is ignored.
  void Track(const Touch& input, int reportedId, const UICamera& settings);
  // Lets go, without a click, of the fingers that are not among these.
  void CancelAllBut(std::span<const Touch> inputs);
  // Follows the free mouse pointer and its wheel.
  void TrackMouse();
  // Looks under the free mouse pointer at the start of a frame's input, before its presses are followed, and notes
  // when what lies there changed under a pointer that stayed.
  void LookUnderPointer();
  // Whether what lies under the resting mouse pointer changed less than UICamera::kSeeingSeconds ago: a press there
  // now was aimed at what was there before, and presses nothing.
  bool ChangedUnderRestingPointer() const;
  void Hover(Ref<GameObject> object);
  void Select(Ref<GameObject> object);

  std::list<UITouch> touches;
  UITouch* current = nullptr;
  Vector2 lastPosition;
  Ref<GameObject> hovered;
  Ref<GameObject> selected;

 private:
  void Press(UITouch& touch, Ref<Camera> camera);
  void Move(UITouch& touch, Ref<GameObject> previous, const UICamera& settings);
  void Release(UITouch& touch);
  void Click(Ref<GameObject> object);
  static bool PairsWithPress(const UITouch& touch);

  // What lay under the free mouse pointer, and where, as a frame's input began.
  struct Look {
    bool valid = false;
    Vector2 point;
    Ref<GameObject> object;
    // Unscaled seconds at which the pointer, resting at the point, found the object there after another.
    float changedAt = -1e9f;
  };

  Look look;
  bool mouseInUse = false;
  float hoverCheckedAt = 0;
  Ref<GameObject> lastClicked;
  float lastClickedAt = 0;
};

}  // namespace quenzo
