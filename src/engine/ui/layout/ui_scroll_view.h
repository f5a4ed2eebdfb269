// Scrolls the children of a clipping panel: by dragging anywhere in it, with momentum and a spring at the ends, by
// the wheel, or from code. It moves the panel's object one way and its clip offset the other, so the window stays
// where it is. Scrolling a vertical list towards its end raises the object's local y.
#pragma once

#include "engine/base/event.h"
#include "engine/scene/scene.h"

namespace quenzo {

class UIPanel;
class UIProgressBar;

QUENZO_ENUM(UIScrollMovement, Horizontal, Vertical, Unrestricted);
QUENZO_ENUM(UIDragEffect, None, Momentum, MomentumAndSpring);

class UIScrollView : public ScriptBehaviour {
 public:
  using Movement = UIScrollMovement;
  using DragEffect = UIDragEffect;

  static void Describe(Schema<UIScrollView>& schema);

  Ref<UIPanel> panel() const;
  // Around the content's widgets, in the panel's space.
  Bounds bounds() const;
  bool canMoveHorizontally() const { return movement != Movement::Vertical; }
  bool canMoveVertically() const { return movement != Movement::Horizontal; }
  // Whether it can move that way and the content is larger than the window.
  bool shouldMoveHorizontally() const;
  bool shouldMoveVertically() const;
  bool isDragging() const { return pressed && dragStarted; }

  // Moves the content, in the panel's units or in the world's.
  void MoveRelative(Vector3 relative);
  void MoveAbsolute(Vector3 absolute);
  // Shows the content at a fraction of its range: (0, 0) is the top left. Scroll bars follow every move.
  void SetDragAmount(float x, float y);
  // Stops, and goes back to `contentOrigin`.
  void ResetPosition();
  // Goes to where the scroll bars say; an axis without a bar goes to its origin.
  void UpdatePosition();
  void UpdateScrollbars();
  // Brings strayed content back, at once or on a spring. Answers whether it had strayed.
  bool RestrictWithinBounds(bool instant);
  void DisableSpring();

  // The event camera's calls. Press and Drag read the current touch.
  void Press(bool isDown);
  void Drag();
  // Positive notches scroll towards the start.
  void Scroll(float notches);

  Movement movement = Movement::Vertical;
  DragEffect dragEffect = DragEffect::MomentumAndSpring;
  bool restrictWithinPanel = true;
  bool disableDragIfFits = true;
  // The fraction that ResetPosition shows, and where content smaller than the window sits: (0.5, 0) centres it.
  Vector2 contentOrigin;
  float scrollWheelFactor = 90;  // Units for each notch.
  float momentumAmount = 35;
  Ref<UIProgressBar> horizontalScrollBar;
  Ref<UIProgressBar> verticalScrollBar;

  // In world units; the content would glide on by currentMomentum x momentumAmount x 0.1.
  Vector3 currentMomentum;
  // Replaces the widgets' bounds, for a list whose rows do not all exist. Given the widgets' bounds.
  std::function<Bounds(Bounds)> adjustBounds;
  // Is offered the wheel's notches first, and answers whether it used them.
  std::function<bool(float)> interceptWheel;

  Event<> onDragStarted;
  Event<> onDragFinished;
  Event<> onStoppedMoving;
  // After every move, whatever made it.
  Event<> onMoved;

 private:
  // The least and greatest centre that the window may have, in the panel's space.
  struct Range {
    Vector2 min;
    Vector2 max;
  };

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

  Range CenterRange() const;
  Vector2 ContentSize() const;
  Vector2 WindowCenter() const;
  Vector2 WindowSize() const;
  // The move that would bring the content back within its ends.
  Vector3 Overshoot() const;
  Vector3 AlongAxes(Vector3 move) const;
  bool ShouldMove() const;
  bool IsSpringing() const;
  bool Springs() const { return dragEffect == DragEffect::MomentumAndSpring; }
  std::optional<Vector3> FingerPoint() const;
  void TrackSpeed(float seconds);
  void Glide(float seconds);
  void RollWheel(float seconds);
  void PlaceAtFirst();
  void FollowScrollBars();
  void FollowWindowSize();

  bool pressed = false;
  bool dragStarted = false;
  bool placed = false;  // Whether the content has been brought to its origin, or moved by anyone.
  bool followsBars = false;
  Vector2 lastWindowSize;
  Vector3 lastFingerPoint;
  Vector3 draggedThisFrame;  // World units.
  float wheelDistance = 0;   // Units still to roll.
};

}  // namespace quenzo
