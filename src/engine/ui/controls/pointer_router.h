// The event camera's memory of fingers, hover and selection, and the rules that turn their changes into messages.
// Scripts ask UICamera instead.
#pragma once

#include <list>

#include "engine/input/touch.h"
#include "engine/ui/controls/ui_camera.h"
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
  // Mark a frame's input: between them, a hit test at the point of the last one, with nothing told of the pointer or
  // asked about it since, answers as that one did, for nothing else has run that could change it.
  void BeginInput();
  void EndInput();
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
  // UICamera::Raycast, or the last answer at the same point during the frame's input while nothing has run since.
  UIHit HitAt(Vector2 point);
  void Remember(Vector2 point, const UIHit& hit);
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
  // The last hit test of this frame's input.
  struct Answered {
    bool valid = false;
    Vector2 point;
    UIHit hit;
    uint64_t told = 0;
  };
  Answered answered;
  bool reading = false;
  bool mouseInUse = false;
  float hoverCheckedAt = 0;
  Ref<GameObject> lastClicked;
  float lastClickedAt = 0;
};

}  // namespace quenzo
