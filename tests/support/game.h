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
  // ("Shop/Close"). Tap waits until a tap can reach it.
  void Tap(std::string_view target, float seconds = kPatience);
  bool CanTap(std::string_view target) const { return TapPoint(target).has_value(); }
  std::optional<Vector2> TapPoint(std::string_view target) const;

  // Points are pixels from the bottom-left corner.
  void TapAt(Vector2 point);
  void Drag(Vector2 from, Vector2 to, float seconds = 0.3f);
  void Scroll(Vector2 point, float notches);

  void Press(KeyCode key);
  void Hold(KeyCode key);
  void Release(KeyCode key);
  void Back() { Press(KeyCode::Escape); }
  void Type(std::string text);

  // The visible labels' texts, without markup, from the back to the front.
  std::vector<std::string> ScreenTexts() const;
  // Whether one of them contains the text, in any case.
  bool Sees(std::string_view text) const;
  // The text of the first visible label on or under the object of that name or path; empty without one.
  std::string TextOf(std::string_view object) const;
  // An active object by name or end of path, or none.
  Ref<GameObject> Find(std::string_view object) const;
  std::string Scene() const;

  int Coins() const;
  int Gems() const;

  // Writes build/screenshots/NAME.png.
  void Screenshot(std::string_view name);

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
  TestServer& server;
};

}  // namespace quenzo
