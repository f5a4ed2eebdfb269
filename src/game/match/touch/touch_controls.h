#pragma once

#include <array>

#include "engine/input/touch.h"
#include "engine/scene/scene.h"
#include "game/match/touch/touch_look.h"

namespace quenzo {

class HudItemElement;
class PlayerController;
class UILabel;
class UISprite;
class UIWidget;

// Turns touches into the local player's actions: four buttons (fire, jump, reload, zoom), the gadget button, and the
// look area, where a finger turns the view. It keeps request flags that the player and its movement read every frame;
// the keyboard and mouse make the same requests through the Press functions, under the same gates.
//
// The object carries a hit area over the whole screen; the buttons are plain pictures on it, found by their screen
// rectangles, so that one finger can hold fire while another looks.
class TouchControls : public ScriptBehaviour {
 public:
  // Tuned from the options for the rest of the run.
  static inline int dragThreshold = 70;  // Interface units that a finger on the gadget button may wander.
  static inline float holdDelay = 0.5f;  // Seconds that a finger on the gadget button waits to begin a hold.
  static constexpr float kSelectorCloseSeconds = 5;  // Of real time, after a release beside the selector.
  static constexpr float kSteppedBackAlpha = 0;

  static void Describe(Schema<TouchControls>& schema);

  static inline Ref<TouchControls> Instance;

  // The requests.
  bool fireRequested = false;
  bool pressureFireRequested = false;
  bool pressureFireAllowed = true;  // A hard press may fire.
  bool jumpRequested = false;
  // Presses are ignored while set: for a moment after the controls appear, so that the tap that closed a menu does not
  // fire.
  bool ignorePresses = true;
  bool controlsEnabled = true;
  bool selectorPanelOpen = false;  // Buttons under the gadget selector fade out meanwhile.

  // The finger that turns the view, and the captured mouse's movement.
  TouchLook look;

  void EnableControls();
  void DisableControls();
  // Make the reload button and the HUD's blinkers blink, and stop them: the weapon in hand wants reloading.
  static void StartReloadBlink();
  static void StopReloadBlink();
  void ResetAll();

  // What a press at a screen point asks for, and its release.
  void PressAt(Vector2 point);
  void ReleaseAll();
  // The same requests by name. Each answers whether its gate let it through.
  bool PressFire();
  bool PressJump();
  bool PressReload();
  bool PressZoom();
  // A finger down on the gadget button at a screen point: held for a moment it begins the gadget, lifted sooner it
  // uses it at once; dragged away it opens the selector. On the peaceful maps the confetti button stands in its place:
  // held, it winds up a throw of confetti, thrown when it is let go; with none left a tap on it buys one.
  void PressGadget(Vector2 point = {});
  // `onButton`: the finger lifted over the button (a key always is).
  void ReleaseGadget(bool onButton = true);
  static constexpr char kConfettiTag[] = "gadget_confetti_ball";
  bool get_SelectorOpen() const { return selectorOpen; }
  Ref<HudItemElement> get_GadgetElement() const { return gadgetElement; }
  const std::array<Rect, 3>& get_GadgetSlotRects() const { return gadgetSlotRects; }
  const Rect& get_JumpRect() const { return jumpRect; }
  // Movement of the captured mouse, in pixels, while the controls are enabled.
  void AddLookDelta(Vector2 pixels);

  bool IsOnButton(Vector2 point) const;
  // In the last-standing mode nobody fires before the round has begun.
  static bool RoundStarted();
  Ref<PlayerController> FindPlayer();

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;
  void OnPress(bool pressed) override;
  void OnPressure(float pressure) override;

  Routine Unblock();
  void Layout();
  void ApplySide();
  void OnSideChanged();
  void OnLayoutChanged();
  void SyncGadgetElement();
  void TrackGadgetFinger(const Touch& touch);
  void HoldStart();
  void UseGadgetAtOnce();
  void ChooseSlotAt(Vector2 point);
  void CloseSelector();
  void UpdateSlotHighlights();
  void UpdateButtons();
  void UpdateFading();
  void UpdateKeyCaptions(bool steppedBack);
  bool IsTrainingGateOpen() const;
  bool IsMounted() const;
  void PressConfetti();
  void ReleaseConfetti(bool onButton);
  bool MayThrowConfettiNow() const;
  bool IsConfettiUsable() const;
  int ConfettiLeft() const;
  void UpdateConfettiButton();
  bool GadgetButtonShown() const;

  Ref<GameObject> fireButton;
  Ref<GameObject> jumpButton;
  Ref<GameObject> reloadButton;
  Ref<GameObject> zoomButton;
  Ref<GameObject> gadgetButton;
  Ref<HudItemElement> gadgetElement;
  // The peaceful maps' stand-in for the gadget button, where the gadget button is.
  Ref<GameObject> confettiButton;
  Ref<UISprite> confettiSprite;
  Ref<UILabel> confettiCountLabel;
  // The key that throws the grenade or uses the gadget, written on the button while the keys are in use.
  Ref<GameObject> gadgetKey;
  Ref<UILabel> gadgetKeyLabel;
  Ref<GameObject> confettiKey;
  Ref<UILabel> confettiKeyLabel;
  Ref<GameObject> confettiBuyMarker;  // With none left: a tap buys one.
  std::string confettiPressedSprite = "button_purple_down";
  std::string confettiSpriteName;
  Ref<GameObject> blockIndicator;
  Ref<UISprite> reloadSprite;
  std::string reloadSpriteName;
  std::string reloadBlinkSprite = "button_red";

  Ref<PlayerController> player;

  Rect fireRect;
  Rect jumpRect;
  Rect reloadRect;
  Rect zoomRect;
  Rect gadgetRect;
  float fireAlpha = 1;
  float jumpAlpha = 1;
  float reloadAlpha = 1;
  float zoomAlpha = 1;
  int layoutWidth = 0;
  int layoutHeight = 0;

  std::array<Rect, 3> gadgetSlotRects;  // Slot 0 is the gadget button itself.

  bool changePending = false;  // The layout changed while the controls were away; taken again when they return.
  int gadgetTouchId = -1;
  bool holdActive = false;          // A hold has begun and waits for the finger to lift.
  bool gadgetPressPending = false;  // A finger is down on the gadget button, within the hold delay.
  bool gadgetPressActive = false;   // Meanwhile the other buttons and the look are left alone.
  bool selectorOpen = false;
  bool confettiBuyPressed = false;  // The confetti button was pressed with none left.
  Vector2 gadgetPressPosition;
  bool selectorCloseArmed = false;
  float selectorCloseTime = 0;  // Real time when the close wait began.
};

}  // namespace quenzo
