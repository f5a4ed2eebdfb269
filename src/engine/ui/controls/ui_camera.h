// The event camera. Beside a Camera, it turns touches, the mouse and the wheel into messages (OnPress, OnClick,
// OnDrag, OnSelect, OnHover, OnScroll...) to the frontmost object under the pointer. Of the enabled event cameras,
// the one with the highest camera depth reads the input, with its settings; all are asked for hits, front to back.
#pragma once

#include <functional>
#include <optional>

#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/ui_touch.h"

namespace quenzo {

class Camera;

// UI cameras hit UIHitAreas; World cameras hit colliders.
QUENZO_ENUM(UIEventType, UI, World);

class UIWidget;

struct UIHit {
  Ref<GameObject> object;  // None when nothing takes the tap there, or a painted widget covers what would.
  Ref<Camera> camera;
  Vector3 point;
  // The frontmost widget painted at the point, whatever takes the tap; none where nothing is painted.
  Ref<UIWidget> shown;
};

class UICamera : public ScriptBehaviour {
 public:
  static void Describe(Schema<UICamera>& schema);

  // What a tap at this screen point would hit, in the order of drawing: the frontmost widget painted there is part of
  // the control that takes the tap, or it covers the controls beneath. A hit area with nothing painted for it (a
  // drag area, the open view) takes what reaches it past widgets that have no hit area of their own.
  static UIHit Raycast(Vector2 screenPoint);
  // How many times Raycast has looked through what is drawn: a frame's input asks it at most once at a point while
  // nothing that it tells changes between the asking.
  static uint64_t raycasts();
  // What Raycast hits there, for a pointer at rest: the last answer at the same point while nothing that decides it
  // has changed since (the lists of widgets and areas, the cameras, what is drawn, the areas' places and sizes). When
  // it looks anew, `fresh`, if given, receives the whole of Raycast's answer.
  static Ref<GameObject> HoveredAt(Vector2 screenPoint, std::optional<UIHit>* fresh = nullptr);
  // A screen point at which a player sees the object and a tap reaches it: on the screen, painted there in colour
  // that can be made out, by the object or a widget under it, and not covered; or its collider, for a World camera.
  static std::optional<Vector2> FindTapPoint(Ref<GameObject> object);
  // Whether an enabled camera draws the object's layer there, as the renderer has it: a screen with a camera of its
  // own is drawn by that camera alone.
  static bool IsOnScreen(Ref<GameObject> object);
  // Whether a model under the object, drawn by an enabled camera onto the screen, lies under the screen point: within
  // its box, as the ray from that point meets it. A control that holds a model is drawn only there by it.
  static bool ShowsModelAt(Ref<GameObject> object, Vector2 screenPoint);
  // The frontmost widget painted at the screen point by any camera that draws onto the screen, whether or not it or
  // anything else takes taps there; none where only the world, or nothing, is seen.
  static Ref<UIWidget> PaintedAt(Vector2 screenPoint);
  // Every widget painted there, from the front to the back.
  static std::vector<Ref<UIWidget>> AllPaintedAt(Vector2 screenPoint);
  // Why FindTapPoint finds no point for the object: what covers it, or why it cannot be seen. Empty when it can be
  // tapped.
  static std::string WhyNotTappable(Ref<GameObject> object);

  // The event camera that reads the input, and its camera.
  static Ref<UICamera> eventHandler();
  static Ref<Camera> mainCamera();
  static Ref<UICamera> FindCameraForLayer(int layer);

  // The finger whose message is being delivered; null at any other time.
  static UITouch* currentTouch();
  static int currentTouchID();  // -1 without one.
  // The finger that is down under this id, or null. Do not keep it beyond the frame.
  static UITouch* GetTouch(int id);
  static Vector2 lastTouchPosition();
  static bool IsPressed(Ref<GameObject> object);
  static bool isDragging();
  static Ref<GameObject> hoveredObject();

  // The object pressed last. Changing it sends OnSelect(false) to the old one, then OnSelect(true) to the new.
  static Ref<GameObject> selectedObject();
  static void set_selectedObject(Ref<GameObject> object);

  // How long a player takes to see what came under a pointer that he keeps still, and aim at it: a press there
  // sooner presses nothing (the second click of a double click on a window's close button leaves what the window
  // covered alone).
  static constexpr float kSeeingSeconds = 0.35f;
  // Pixels that a pointer held still may stray by, as a hand that clicks twice does.
  static constexpr float kStillPointerPixels = 4;
  // Whether something came under the resting mouse pointer less than kSeeingSeconds ago.
  static bool ChangedUnderRestingPointer();

  // Set by the game. When set, it decides `allowMultiTouch` at the start of every frame's input.
  static inline std::function<bool()> multiTouchGate;
  // Set by the game. While it answers true, a pressed object gets OnPressure (0..1) every frame.
  static inline std::function<bool()> pressureGate;

  // Reads this frame's input and sends its messages; the frame loop calls it before any Update.
  static void UpdateInput();

  Ref<Camera> cachedCamera() const;

  UIEventType eventType = UIEventType::UI;
  // Narrows the layers that the camera draws to those that take events.
  LayerMask eventReceiverMask = -1;
  // When off, only the first touch of a frame is handled, under id 1.
  bool allowMultiTouch = true;
  // Pixels that a pointer moves before it drags, and before its release is no longer a click.
  float touchDragThreshold = 40;
  float touchClickThreshold = 40;
  float mouseDragThreshold = 4;
  float mouseClickThreshold = 10;

 private:
  void OnEnable() override;
  void OnDisable() override;

  void ProcessTouchInput() const;

  // Found on first use, and again once that camera is gone.
  mutable Ref<Camera> camera_;
};

}  // namespace quenzo
