#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/input/key_code.h"
#include "support/test_server.h"
#include "support/troupe.h"

namespace quenzo {

class GameObject;

// The running game as a journey's script sees it: what a player can do, and what a player can read. Waiting in vain
// ends the script with the texts on the screen and a screenshot. Times are simulated seconds, at 30 frames a second.
class Game {
 public:
  static constexpr float kPatience = 30;

  explicit Game(TestServer& testServer) : server(testServer) {}

  void Step() { Troupe::Step(); }
  void Wait(float seconds) { Troupe::StepFor(seconds); }
  void WaitUntil(std::string_view what, const std::function<bool()>& condition, float seconds = kPatience);
  void WaitForScene(std::string_view scene, float seconds = kPatience);
  void WaitToSee(std::string_view text, float seconds = kPatience);

  // A target is the whole text of a visible label (in any case), an object's name, or the end of its path
  // ("Shop/Close"). Only what a player could tap is tapped: a control drawn on the screen in colour that can be made
  // out, where the same hit test as the mouse's finds it, and at rest. Tap waits for that, and else fails the script
  // with what covers the target or why it cannot be seen.
  void Tap(std::string_view target, float seconds = kPatience);
  bool CanTap(std::string_view target) const { return TapPoint(target).has_value(); }
  // A player's quick click: the press lands as soon as a picture has shown the target drawn and not covered, moving
  // or not, is held for `kPressSeconds` and let go, and the hands are free again at once, with no frame to spare
  // after the release. What a player sees is checked as Tap checks it. Clicks in a row with `kBetweenClicksSeconds`
  // between them are a player clicking his way through screens and windows.
  static constexpr float kPressSeconds = 0.1f;
  static constexpr float kBetweenClicksSeconds = 0.15f;
  void QuickTap(std::string_view target, float seconds = kPatience);
  // The same click at a point, checked as TapAt checks it.
  void QuickTapAt(Vector2 point);
  // A quick click at the point and a second one at once, as a hand that clicks twice reaches a game whose frames are
  // slow: the second press comes in the frame after the first release, before the picture of what that release
  // changed has been seen. Only the first is checked as TapAt checks it: the second is aimed at what the first found.
  void DoubleClickAt(Vector2 point);
  std::optional<Vector2> TapPoint(std::string_view target) const;
  // Why the target cannot be tapped now; empty when it can.
  std::string WhyNotTappable(std::string_view target) const;
  // Taps a control that a player cannot see or reach, for a fault of the game that is known and named by `why`.
  // Each use is a fault to mend, after which the call becomes a Tap.
  void TapUnseen(std::string_view target, std::string_view why, float seconds = kPatience);

  // Points are pixels from the bottom-left corner. A point off the screen fails the script, and so does one where the
  // tap reaches a control of which nothing is drawn there: a small one, or one over which a widget is seen. Only the
  // open view, where nothing is drawn over the world, takes a tap that reaches nothing drawn.
  void TapAt(Vector2 point);
  // Why TapAt refuses the point: off the screen, or what a player sees there is not what the tap reaches. Empty when
  // it would tap.
  static std::string WhyNotTappableAt(Vector2 point);
  // Clicks the open view, where nothing is drawn over the world, as a player does to take the mouse: the right half
  // of the screen's middle first, else wherever the view shows. Fails the script when no part of it is free.
  void TapTheView();
  // Where TapTheView would click.
  static Vector2 OpenViewPoint();
  // Taps a point without those checks, for a fault of the game that is known and named by `why`.
  void TapAtUnseen(Vector2 point, std::string_view why);
  // Why a press at the point, aimed at the control, is refused: off the screen, the control not active, nothing of it
  // drawn there in colour that can be made out, or another widget drawn over it there, or another control that takes
  // the pointer there. Empty when a player would press the control there.
  static std::string WhyNotPressableOn(Ref<GameObject> control, Vector2 point);
  // Puts a finger down as a player does, where TapAt would tap, or on the drawn control; a refused point fails the
  // script. The finger is then the test's to move and lift.
  static void TouchDown(int finger, Vector2 point, float pressure = 1);
  static void TouchDown(int finger, Ref<GameObject> control, Vector2 point);
  // Taps a control that draws itself and reads the fingers on its own (the match's touch buttons) at a point of it.
  void TapOn(Ref<GameObject> control, Vector2 point);
  // A drag starts where a player sees what he drags: one that starts off the screen, on a control of which nothing
  // is drawn there, or on one that another widget covers there, fails the script. A drag area drawn only by the
  // window under it is dragged where that window shows.
  void Drag(Vector2 from, Vector2 to, float seconds = 0.3f);
  // Why Drag refuses to start at the point; empty when it would drag.
  static std::string WhyNotDraggableFrom(Vector2 point);
  // The wheel turned with the pointer at the point; the pointer cannot be moved while the mouse is captured.
  void Scroll(Vector2 point, float notches);

  // While the mouse is captured for looking the pointer is hidden and stays where it is: only the mouse's motion
  // turns the view, and its buttons fire and aim. Every hand above that moves the pointer, presses on the interface
  // or drags fails the script then, and so does the motion below while the mouse is free.
  // Turns the view with the captured mouse by that many units.
  void Look(Vector2 by);
  // The wheel turned where the pointer stands: with the captured mouse, it changes the weapon.
  void Wheel(float notches);
  // A mouse button pressed where the pointer stands: with the captured mouse it fires or aims; with a free one it is
  // a press at the pointer, checked as TapAt checks it.
  void MouseDown(int button);
  void MouseUp(int button);
  // The free pointer moved to the point and left there, as a hand waits over where a control is about to show.
  void RestPointerAt(Vector2 point);
  // Why a hand that uses the pointer fails now: the mouse is captured. Empty while it is free.
  static std::string WhyThePointerIsOutOfReach();

  // A player's pace: having seen what he acts on, he takes about that many seconds (from a third less to a third more)
  // before each tap, key press or text he types, and a control that moves or goes meanwhile is looked for again. At 0,
  // as a game starts, the hands act on the frame at which the control comes to rest. Holding and letting go of a key,
  // as a player moves in a match, keeps its own timing.
  void set_pace(float seconds) { pace = seconds; }
  float get_Pace() const { return pace; }

  void Press(KeyCode key);
  void Hold(KeyCode key);
  void Release(KeyCode key);
  void Back() { Press(KeyCode::Escape); }
  void Type(std::string text);

  // The visible labels' texts, without markup, from the back to the front.
  std::vector<std::string> ScreenTexts() const;
  // Whether a player reads the text, in any case, in one of them: where the middle of its line is drawn on the screen,
  // in colour that can be made out, and no other widget is drawn over it there, as a tap finds what covers a control.
  bool Sees(std::string_view text) const;
  // Why Sees does not see the text: no label holds it, or each that does is off the screen, too faint or covered,
  // and by what. Empty when it sees it.
  std::string WhyNotSeen(std::string_view text) const;
  // The text of the first visible label on or under the object of that name or path; empty without one.
  std::string TextOf(std::string_view object) const;
  // An active object by name or end of path, or none.
  Ref<GameObject> Find(std::string_view object) const;
  std::string Scene() const;

  int Coins() const;
  int Gems() const;

  // Writes build/screenshots/NAME.png.
  void Screenshot(std::string_view name);
  // Looks at the screen as it stands, when what it shows differs from the screen looked at last: saves it under
  // build/screenshots/journeys/TEST/, and fails the script on what a player would see amiss in its layout (see
  // ScreenLayoutFaults). Tap does this on each screen that it taps on. A journey that names the step is always
  // given the picture, under that name.
  void LookAtScreen(std::string_view step = {});
  // Whether a fault of the layout fails the script, as it does unless told otherwise; either way it is written to
  // build/screenshots/layout-faults.txt.
  void FailOnLayoutFaults(bool fail) { layoutFaultsFail = fail; }
  // Presses the back key, which must leave the screen: the scene changes, or what stayed on the screen goes (a window
  // closes). A line that comes up and leaves the rest as it was is no way out, and fails the script.
  void LeaveByBack(float seconds = 3);
  // Presses the back key on a screen that it must not leave, which must then say why: a line that reads `reason`,
  // which was not on the screen before, comes up where a player reads it, on the screen and not covered.
  void RefusedByBack(std::string_view reason, float seconds = 3);

  // Orders several players' scripts without using the network. A cue can carry a text.
  void Cue(const std::string& name, const std::string& text = {}) { Troupe::Cue(name, text); }
  bool IsCued(const std::string& name) const { return Troupe::IsCued(name); }
  std::string AwaitCue(const std::string& name) { return Troupe::AwaitCue(name); }

  // Runs `work(TestServer&)` where the server lives. It may capture plain values only.
  template <class Work>
  void OnServer(Work work) {
    Troupe::InConductor([work, target = &server] { work(*target); });
  }

  // Ends the game as a crash would, with nothing saved.
  [[noreturn]] void Kill() { Troupe::Vanish(); }

  void ReportFailure(std::string_view message);

 private:
  // The objects that a target may name, in the order in which they are tried.
  std::vector<Ref<GameObject>> TapCandidates(std::string_view target) const;
  // What sets one screen apart from another: the scene, and which labels show.
  std::string ScreenSignature() const;

  // Waits out the player's pace before an action.
  void Linger();

  std::string lastScreen;
  int screensSeen = 0;
  float pace = 0;
  unsigned lingered = 0;
  bool layoutFaultsFail = true;

  TestServer& server;
};

}  // namespace quenzo
