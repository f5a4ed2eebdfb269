#pragma once

#include "engine/input/cursor.h"
#include "engine/scene/scene.h"

namespace quenzo {

// The keyboard and mouse in a match, as the touch controls' requests under the same gates. By default WASD walks, the
// captured mouse looks, its left button fires and its right one zooms, Space jumps, R reloads, 1 to 6 choose a weapon
// and the wheel the next or the one before, G uses the gadget, Tab held shows the score table and T or Enter opens the
// chat; KeyBindings holds the player's own choices. A click on the open view captures the mouse; Escape frees it again
// and opens the pause menu. While it is captured the on-screen controls step back.
class DesktopMatchInput : public ScriptBehaviour {
 public:
  static void Describe(Schema<DesktopMatchInput>& schema);

  // What the movement keys ask of the stick: zero while the controls are off.
  static Vector2 MovementKeys();
  static void Capture();
  static void Release();
  // Until a finger touches the screen, and again once the mouse is captured: the keys are what the player uses, whether
  // the mouse is free for a menu now or not. A desktop starts with its keyboard and mouse.
  static bool KeyboardAndMouseInUse() { return keyboardAndMouse; }
  // A change of the pointer in use rewords the labels that show a term, "Click" for the mouse and "Tap" for a finger.
  static void SetKeyboardAndMouseInUse(bool inUse);
  // Whether the on-screen sticks and buttons step back out of sight: while the keys and mouse are in use, from a
  // level's first frame on, and not only once the mouse has been captured. A finger on the screen brings them back.
  static bool TouchControlsStepBack() { return keyboardAndMouse || Cursor::IsCaptured(); }
  // Whether a player on the keys and mouse must click the view before he can look: the controls are live and the
  // mouse is free, at a level's start and after every pause.
  static bool WaitsForClick();
  // The chat was opened by its key over a captured mouse, which it keeps for the game until it closes.
  static bool ChatKeepsMouse();

 private:
  void Update() override;
  void OnDisable() override;

  void CaptureOnClick();
  void ReadMouse();
  void ReadKeys();
  void SwitchWeaponBy(int step);
  void LetGo();
  void PeekTable(bool shown);
  void OpenChat();
  bool SayWhyHeldBack(int category);
  void SayWhatTheCampaignHoldsBack();

  static inline bool keyboardAndMouse = true;
  static inline bool chatKeepsMouse = false;

  bool mouseFiring = false;
  bool keyJumping = false;
  bool gadgetKeyHeld = false;
  bool tableHeld = false;
  bool heldBackSaid = false;  // The level's first look has said what the campaign holds back.
};

}  // namespace quenzo
