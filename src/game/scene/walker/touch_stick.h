#pragma once

#include <vector>

#include "engine/input/touch.h"
#include "engine/scene/scene.h"

namespace quenzo {

class Texture;

// The corners that a stick's knob may take, in pixels.
struct KnobBounds {
  Vector2 min;
  Vector2 max;
};

// An on-screen touch control drawn with the immediate-mode GUI, for the side-scroll scenes. As a stick, a knob by the
// lower-left corner follows the finger within a box, and `output` is its offset from home, -1 to 1 an axis. As a pad,
// a zone (with buttons: the right half of the screen, up to 60 % of its height) gives the finger's motion since the
// last frame, at most 25 pixels an axis, and carries the fire, second-action and corner buttons, which send
// `kFireMessage` and `kAltMessage` to `messageTarget`. A finger that one stick takes, the others let go. Sizes are
// pixels at a screen 640 high, scaled to the screen. Rectangles count y up from the bottom, as touches do.
class TouchStick : public ScriptBehaviour {
 public:
  static void Describe(Schema<TouchStick>& schema);

  static constexpr char kStickTexture[] = "touch/stick";
  // Also the name of the walker's jump.
  static constexpr char kPadTexture[] = "touch/pad";
  static constexpr char kAutoFireKey[] = "touch.autoFire";
  static constexpr char kFireMessage[] = "OnFirePressed";
  static constexpr char kAltMessage[] = "OnAltPressed";
  static constexpr float kReferenceHeight = 640;
  static constexpr float kPadMotionLimit = 25;
  static constexpr float kPulseSeconds = 0.5f;
  static inline float tapWindow = 0.3f;

  void ResetStick();
  bool IsFingerDown() const { return ownFinger != -1; }
  void ReleaseFinger(int fingerId);
  void Disable();
  void Enable();
  void SetAutoFire(bool on) { autoFire = on; }
  void StartPulse();
  void StopPulse();

  Vector2 output;
  int taps = 0;

 private:
  void Start() override;
  void Update() override;
  void OnGUI() override;

  static void FindAll();
  void LayOutButtons(float width, float height);
  void Touched(const Touch& touch);
  void ApplyDeadBand();
  Routine Pulse();

  static inline std::vector<Ref<TouchStick>> all;
  static inline bool allFound = false;

  bool padMode = false;
  Rect padZone;
  Vector2 deadBand;
  bool rescale = false;
  bool withButtons = false;
  int ownFinger = -1;
  float tapWindowLeft = 0;
  Vector2 lastFingerPos;
  float fingerDownAt = 0;
  Rect homeRect;
  KnobBounds knobBounds;
  Vector2 halfSize;
  Vector2 homeCenter;
  bool cornerPressed = false;
  Ref<Texture> fireTexture;
  Ref<Texture> altTexture;
  Ref<Texture> altPulseTexture;
  Rect fireRect;
  Ref<GameObject> messageTarget;
  Rect altRect;
  Vector2 lastPadTouch;
  bool pulsePhase = false;
  bool pulseRunning = true;  // Though no pulse has started: only a stop lets one start.
  bool autoFire = false;
  Vector3 screenOffset;  // Shares of the screen, added to the home once.
  Rect knobRect;
  Rect cornerRect;
  Ref<Texture> knobTexture;
  Ref<Texture> cornerTexture;
  bool pressBeganOnFire = false;
  Coroutine pulse;
};

}  // namespace quenzo
