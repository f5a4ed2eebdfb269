#include "support/game.h"

#include <fmt/ranges.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <fstream>
#include <map>
#include <set>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/controls/ui_hit_area.h"
#include "engine/ui/text/markup.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/storage/storage.h"
#include "support/layout.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

std::vector<Ref<UILabel>> VisibleLabels() {
  std::vector<Ref<UILabel>> labels;
  for (const Ref<UIWidget>& widget : UIWidget::InDrawOrder()) {
    const Ref<UILabel> label = widget.As<UILabel>();
    if (label && !label->text().empty() && label->isVisible()) labels.push_back(label);
  }
  return labels;
}

// As a player reads it: a space that keeps two words on one line is a space.
std::string PlainText(const UILabel& label) {
  const std::string text = label.supportEncoding() ? Markup::StripSymbols(label.text()) : label.text();
  return Text::Replace(text, "\u00A0", " ");
}

bool HasPath(const Object& object, std::string_view ending) {
  const auto bare = [](const std::string& path) { return Text::Replace(path, kCloneSuffix, ""); };
  if (!ending.ends_with(bare(object.name()))) return false;
  return ("/" + bare(object.Path())).ends_with("/" + std::string(ending));
}

std::vector<Ref<GameObject>> ObjectsAt(std::string_view ending) {
  std::vector<Ref<GameObject>> objects;
  for (const Ref<Transform>& candidate : FindObjectsOfType<Transform>()) {
    if (HasPath(*candidate, ending)) objects.push_back(candidate->gameObject());
  }
  return objects;
}

// Where a player reads the label: the middle of the text that it prints, on the screen.
std::optional<Vector2> ReadingPoint(const UILabel& label) {
  const std::optional<Rect> printed = label.paintedRect();
  const Ref<Camera> camera = ScreenCameraOf(*label.gameObject());
  if (!printed || !camera) return std::nullopt;
  const Vector3 middle = label.transform()->TransformPoint(Vector3(printed->center().x, printed->center().y, 0));
  const Vector2 point = camera->WorldToScreenPoint(middle);
  if (point.x < 0 || point.y < 0 || point.x >= Screen::width() || point.y >= Screen::height()) return std::nullopt;
  return point;
}

// A widget drawn over a text less opaque than this is a veil that the text is read through, as a locked tab's dim.
constexpr float kReadThroughAlpha = 0.5f;

// Why a player does not read the visible label; empty when he does. He reads it where the middle of its text is drawn
// on the screen in colour that can be made out, with no other widget drawn over it there: what a tap there would see,
// save that a veil he reads through covers nothing. What the label holds (an icon in its line) is part of it.
std::string WhyNotRead(const UILabel& label) {
  const std::optional<Vector2> point = ReadingPoint(label);
  if (!point) return "off the screen";
  if (label.finalAlpha() < UIWidget::kFaintAlpha) return "too faint to read";
  const Ref<Transform> own = label.transform();
  for (const Ref<UIWidget>& painted : UICamera::AllPaintedAt(*point)) {
    bool isOwn = false;
    for (Ref<Transform> above = painted->transform(); above && !isOwn; above = above->parent()) {
      isOwn = above == own;
    }
    if (isOwn) return "";
    if (painted->finalAlpha() < kReadThroughAlpha) continue;
    return fmt::format("covered by {}", painted->gameObject()->Path());
  }
  return "not drawn there";
}

// The visible labels that hold the text, each with why a player does not read it; empty once one of them is read.
std::vector<std::string> WhereTextIsRead(std::string_view text, bool& read) {
  std::vector<std::string> where;
  read = false;
  for (const Ref<UILabel>& label : VisibleLabels()) {
    if (!Text::Contains(Text::ToLower(PlainText(*label)), Text::ToLower(text))) continue;
    const std::string why = WhyNotRead(*label);
    if (why.empty()) {
      read = true;
      return {};
    }
    where.push_back(fmt::format("{} ({})", label->gameObject()->Path(), why));
  }
  return where;
}

// The mouse's press, its even move over `seconds` and its release, unchecked. A hand that rests where something has
// just come under it waits until a player could have seen it, as the game asks.
void Stroke(Vector2 from, Vector2 to, float seconds) {
  if ((Vector2(Input::mousePosition()) - from).magnitude() < UICamera::kStillPointerPixels * 2) {
    const double end = Clock::Seconds() + UICamera::kSeeingSeconds * 2;
    while (UICamera::ChangedUnderRestingPointer() && Clock::Seconds() < end)
      Troupe::Step();
  }
  InputFeed::MouseMoveTo(from);
  InputFeed::MouseDown(0);
  Troupe::Step();
  const int frames = Mathf::RoundToInt(seconds / Troupe::kFrameSeconds);
  for (int frame = 1; frame <= frames; ++frame) {
    InputFeed::MouseMoveTo(Vector2::Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
    Troupe::Step();
  }
  InputFeed::MouseUp(0);
  Troupe::Step();
  Troupe::Step();
}

}  // namespace

void Game::WaitUntil(std::string_view what, const std::function<bool()>& condition, float seconds) {
  // The game's clock may run far ahead of the machine's, while an answer from a server, a worker thread or another
  // process comes in the machine's time: on a busy machine 30 s of the game's frames can pass in two. So a wait
  // gives up only once the machine's clock, too, has passed its length, or 10 s where it is longer.
  const double end = Clock::Seconds() + seconds;
  const auto machineEnd =
      std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                             std::chrono::duration<double>(std::min<double>(seconds, kPatience / 3)));
  while (!condition()) {
    if (Clock::Seconds() > end && std::chrono::steady_clock::now() > machineEnd) {
      throw std::runtime_error(fmt::format("waited {} s in vain for {}", seconds, what));
    }
    Step();
  }
}

void Game::WaitForScene(std::string_view scene, float seconds) {
  WaitUntil(fmt::format("the scene {}", scene), [&] { return Scene() == scene; }, seconds);
  Step();
  LookAtScreen();
}

void Game::WaitToSee(std::string_view text, float seconds) {
  try {
    WaitUntil(fmt::format("the text \"{}\"", text), [&] { return Sees(text); }, seconds);
  } catch (const std::runtime_error& error) {
    throw std::runtime_error(fmt::format("{}: {}", error.what(), WhyNotSeen(text)));
  }
}

std::vector<Ref<GameObject>> Game::TapCandidates(std::string_view target) const {
  std::vector<Ref<GameObject>> candidates = ObjectsAt(target);
  for (const Ref<UILabel>& label : VisibleLabels()) {
    if (Text::ToLower(PlainText(*label)) != Text::ToLower(target)) continue;
    const auto area = label->GetComponentInParent<UIHitArea>();
    if (area && std::ranges::find(candidates, area->gameObject()) == candidates.end()) {
      candidates.push_back(area->gameObject());
    }
  }
  return candidates;
}

std::optional<Vector2> Game::TapPoint(std::string_view target) const {
  for (const Ref<GameObject>& candidate : TapCandidates(target)) {
    if (const std::optional<Vector2> point = UICamera::FindTapPoint(candidate)) return point;
  }
  return std::nullopt;
}

std::string Game::WhyNotTappable(std::string_view target) const {
  const std::vector<Ref<GameObject>> candidates = TapCandidates(target);
  if (candidates.empty()) return fmt::format("no object is called \"{}\", and no visible label reads it", target);
  std::vector<std::string> reasons;
  for (const Ref<GameObject>& candidate : candidates) {
    std::string reason = UICamera::WhyNotTappable(candidate);
    if (reason.empty()) return "";
    reasons.push_back(fmt::format("{}: {}", candidate->Path(), reason));
  }
  return fmt::format("{}", fmt::join(reasons, "; "));
}

void Game::Tap(std::string_view target, float seconds) {
  // A window that is still sliding in would be gone from under the finger.
  std::optional<Vector2> point;
  const auto isAtRest = [&] {
    const std::optional<Vector2> before = std::exchange(point, TapPoint(target));
    return before && point && Vector2::Distance(*before, *point) < 2;
  };
  // A control that comes with a server's answer waits on the machine's clock too, as WaitUntil does.
  const auto awaitRest = [&] {
    try {
      WaitUntil(fmt::format("\"{}\" to tap", target), isAtRest, seconds);
    } catch (const std::runtime_error&) {
      const std::string why = WhyNotTappable(target);
      throw std::runtime_error(fmt::format("waited {} s in vain to tap \"{}\": {}", seconds, target,
                                           why.empty() ? "it did not come to rest" : why));
    }
  };
  awaitRest();
  if (pace > 0) {
    // The hand reaches for it after the player has seen it, where it is then.
    LookAtScreen();
    Linger();
    point.reset();
    awaitRest();
  }
  LookAtScreen();
  TapAt(*point);
}

void Game::QuickTap(std::string_view target, float seconds) {
  std::optional<Vector2> point;
  try {
    WaitUntil(fmt::format("\"{}\" to tap", target), [&] { return (point = TapPoint(target)).has_value(); }, seconds);
    // The frame's picture is what the player sees it in.
    Step();
    WaitUntil(fmt::format("\"{}\" to tap", target), [&] { return (point = TapPoint(target)).has_value(); }, seconds);
  } catch (const std::runtime_error&) {
    throw std::runtime_error(
        fmt::format("waited {} s in vain to tap \"{}\": {}", seconds, target, WhyNotTappable(target)));
  }
  QuickTapAt(*point);
}

void Game::QuickTapAt(Vector2 point) {
  std::string why = WhyThePointerIsOutOfReach();
  if (why.empty()) why = WhyNotTappableAt(point);
  if (!why.empty()) throw std::runtime_error(fmt::format("the click at ({}, {}) {}", point.x, point.y, why));
  InputFeed::MouseMoveTo(point);
  InputFeed::MouseDown(0);
  Troupe::StepFor(kPressSeconds);
  InputFeed::MouseUp(0);
  Step();
}

void Game::DoubleClickAt(Vector2 point) {
  QuickTapAt(point);
  InputFeed::MouseDown(0);
  Troupe::StepFor(kPressSeconds);
  InputFeed::MouseUp(0);
  Step();
}

void Game::TapUnseen(std::string_view target, std::string_view why, float seconds) {
  // The old hands: the first point at which the hit test answers with the control, drawn or not.
  std::optional<Vector2> point;
  const auto reach = [&] {
    for (const Ref<GameObject>& candidate : TapCandidates(target)) {
      if (!candidate->activeInHierarchy()) continue;
      const Ref<UIHitArea> area = candidate->GetComponent<UIHitArea>();
      const Ref<Camera> camera = area ? UICamera::FindCameraForLayer(candidate->layer())->cachedCamera() : nullptr;
      if (!camera) continue;
      for (const float y : {0.5f, 0.3f, 0.7f, 0.1f, 0.9f}) {
        for (const float x : {0.5f, 0.3f, 0.7f, 0.1f, 0.9f}) {
          const Vector2 screenPoint = camera->WorldToScreenPoint(area->WorldPoint({x, y}));
          if (UICamera::Raycast(screenPoint).object == candidate) {
            point = screenPoint;
            return true;
          }
        }
      }
    }
    return false;
  };
  WaitUntil(fmt::format("any way to reach \"{}\" (tapped unseen, because {})", target, why), reach, seconds);
  Log::Info("A journey taps \"{}\", which a player cannot: {} ({})", target, WhyNotTappable(target), why);
  InputFeed::MouseMoveTo(*point);
  InputFeed::MouseDown(0);
  Step();
  InputFeed::MouseUp(0);
  Step();
  Step();
}

void Game::TapAtUnseen(Vector2 point, std::string_view why) {
  Log::Info("A journey taps at ({}, {}), where a player cannot: {}", point.x, point.y, why);
  Stroke(point, point, 0);
}

void Game::TapAt(Vector2 point) {
  std::string why = WhyThePointerIsOutOfReach();
  if (why.empty()) why = WhyNotTappableAt(point);
  if (!why.empty()) throw std::runtime_error(fmt::format("the tap at ({}, {}) {}", point.x, point.y, why));
  Stroke(point, point, 0);
}

void Game::TapTheView() {
  TapAt(OpenViewPoint());
}

Vector2 Game::OpenViewPoint() {
  const auto isOpenView = [](Vector2 point) { return !UICamera::PaintedAt(point) && WhyNotTappableAt(point).empty(); };
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  // Rings around the place a right hand goes to first, out to the screen's middle band.
  const Vector2 first{width * 0.7f, height * 0.58f};
  for (float reach = 0; reach < width * 0.6f; reach += 24) {
    for (int step = 0; step < 16; ++step) {
      const float angle = static_cast<float>(step) * Mathf::PI / 8;
      const Vector2 point = first + Vector2(std::cos(angle), std::sin(angle)) * reach;
      if (point.y < height * 0.2f || point.y > height * 0.85f || point.x < 0 || point.x >= width) continue;
      if (isOpenView(point)) return point;
      if (reach == 0) break;
    }
  }
  throw std::runtime_error("no part of the view is free to click: something is drawn over all of it");
}

std::string Game::WhyNotTappableAt(Vector2 point) {
  if (point.x < 0 || point.y < 0 || point.x >= Screen::width() || point.y >= Screen::height()) {
    return fmt::format("is off the {}x{} screen", Screen::width(), Screen::height());
  }
  const UIHit hit = UICamera::Raycast(point);
  const Ref<UIHitArea> area = hit.object ? hit.object->GetComponent<UIHitArea>() : nullptr;
  if (!area) return "";
  const std::string reached = hit.object->Path();
  bool drawn = !hit.shown && UICamera::ShowsModelAt(hit.object, point);
  for (Ref<Transform> above = hit.shown ? hit.shown->transform() : nullptr; above; above = above->parent()) {
    drawn |= above == hit.object->transform();
  }
  if (drawn) {
    // Drawn so faintly that a player would not see it, as a hidden control; a faint pattern over a face of its own
    // that shows is seen.
    if (hit.shown && hit.shown->finalAlpha() < UIWidget::kFaintAlpha) {
      for (const Ref<UIWidget>& painted : UICamera::AllPaintedAt(point)) {
        if (painted->finalAlpha() < UIWidget::kFaintAlpha) continue;
        if (std::ranges::any_of(hit.object->GetComponentsInChildren<UIWidget>(),
                                [&](const Ref<UIWidget>& own) { return own == painted; }))
          return "";
        break;
      }
      return fmt::format("reaches {}, too faint to see there ({} has an alpha of {:.2f})", reached,
                         hit.shown->gameObject()->Path(), hit.shown->finalAlpha());
    }
    return "";
  }
  // Nothing of the control is drawn there. A large one with nothing at all drawn over the world is the open view or
  // a place to drag, which a player sees as the world; anything else is a control that no one can see, over what the
  // player does see there.
  const Vector3 low = hit.camera->WorldToScreenPoint(area->WorldPoint({0, 0}));
  const Vector3 high = hit.camera->WorldToScreenPoint(area->WorldPoint({1, 1}));
  const float pixels = std::abs((high.x - low.x) * (high.y - low.y));
  const bool isSmall = pixels < static_cast<float>(Screen::width() * Screen::height()) / 4;
  const Ref<UIWidget> seen = UICamera::PaintedAt(point);
  if (seen && seen->finalAlpha() >= UIWidget::kFaintAlpha) {
    return fmt::format("reaches {}, of which nothing is drawn there: a player sees {} there", reached,
                       seen->gameObject()->Path());
  }
  if (isSmall) return fmt::format("reaches {}, of which nothing is drawn there", reached);
  return "";
}

std::string Game::WhyNotPressableOn(Ref<GameObject> control, Vector2 point) {
  if (point.x < 0 || point.y < 0 || point.x >= Screen::width() || point.y >= Screen::height()) {
    return fmt::format("is off the {}x{} screen", Screen::width(), Screen::height());
  }
  if (!control || !control->activeInHierarchy()) {
    return fmt::format("is aimed at {}, which is not on the screen", control ? control->Path() : "nothing");
  }
  const auto isOwn = [&](const Ref<GameObject>& object) {
    for (Ref<Transform> above = object ? object->transform() : nullptr; above; above = above->parent()) {
      if (above == control->transform()) return true;
    }
    return false;
  };
  // A layer that holds the control and reads the fingers for it (the match's touch layer) passes the press on to it.
  const auto holdsControl = [&](const Ref<GameObject>& object) {
    for (Ref<Transform> above = control->transform()->parent(); above; above = above->parent()) {
      if (above == object->transform()) return true;
    }
    return false;
  };
  const UIHit hit = UICamera::Raycast(point);
  if (hit.object && !isOwn(hit.object) && !holdsControl(hit.object)) {
    return fmt::format("is aimed at {}, but {} takes the pointer there", control->Path(), hit.object->Path());
  }
  for (const Ref<UIWidget>& painted : UICamera::AllPaintedAt(point)) {
    if (painted->finalAlpha() < UIWidget::kFaintAlpha) continue;
    if (isOwn(painted->gameObject())) return "";
    return fmt::format("is aimed at {}, but {} is drawn over it there", control->Path(), painted->gameObject()->Path());
  }
  if (UICamera::ShowsModelAt(control, point)) return "";
  return fmt::format("is aimed at {}, of which nothing is drawn there that can be seen", control->Path());
}

void Game::TouchDown(int finger, Vector2 point, float pressure) {
  const std::string why = WhyNotTappableAt(point);
  if (!why.empty()) throw std::runtime_error(fmt::format("the touch at ({}, {}) {}", point.x, point.y, why));
  InputFeed::TouchDown(finger, point, pressure);
}

void Game::TouchDown(int finger, Ref<GameObject> control, Vector2 point) {
  const std::string why = WhyNotPressableOn(control, point);
  if (!why.empty()) throw std::runtime_error(fmt::format("the touch at ({}, {}) {}", point.x, point.y, why));
  InputFeed::TouchDown(finger, point);
}

void Game::TapOn(Ref<GameObject> control, Vector2 point) {
  TouchDown(0, control, point);
  Step();
  InputFeed::TouchUp(0);
  Step();
  Step();
}

std::string Game::WhyNotDraggableFrom(Vector2 point) {
  if (point.x < 0 || point.y < 0 || point.x >= Screen::width() || point.y >= Screen::height()) {
    return fmt::format("is off the {}x{} screen", Screen::width(), Screen::height());
  }
  // A drag area in front of all that is drawn there is often drawn only by the window under it: a player drags what
  // he sees of that window. Anything else is judged as a tap is.
  const UIHit hit = UICamera::Raycast(point);
  if (hit.object && hit.object->GetComponent<UIHitArea>() && !hit.shown && !UICamera::ShowsModelAt(hit.object, point)) {
    const Ref<UIWidget> seen = UICamera::PaintedAt(point);
    if (seen && seen->finalAlpha() >= UIWidget::kFaintAlpha) return "";
  }
  return WhyNotTappableAt(point);
}

void Game::Drag(Vector2 from, Vector2 to, float seconds) {
  std::string why = WhyThePointerIsOutOfReach();
  if (why.empty()) why = WhyNotDraggableFrom(from);
  if (!why.empty()) throw std::runtime_error(fmt::format("the drag from ({}, {}) {}", from.x, from.y, why));
  Stroke(from, to, seconds);
}

void Game::Scroll(Vector2 point, float notches) {
  const std::string why = WhyThePointerIsOutOfReach();
  if (!why.empty()) throw std::runtime_error(fmt::format("the wheel at ({}, {}) {}", point.x, point.y, why));
  InputFeed::MouseMoveTo(point);
  InputFeed::Scroll({0, notches});
  Step();
}

std::string Game::WhyThePointerIsOutOfReach() {
  if (!Cursor::IsCaptured()) return "";
  return "cannot be made: the mouse is captured for looking, so the pointer is hidden and a click fires the weapon";
}

void Game::Look(Vector2 by) {
  if (!Cursor::IsCaptured()) {
    throw std::runtime_error(
        "the mouse is free, so its motion moves the pointer and does not turn the view: click the view first");
  }
  InputFeed::MouseMoveBy(by);
}

void Game::Wheel(float notches) {
  InputFeed::Scroll({0, notches});
  Step();
}

void Game::MouseDown(int button) {
  if (!Cursor::IsCaptured()) {
    const Vector3 at = Input::mousePosition();
    const Vector2 pointer(at.x, at.y);
    const std::string why = WhyNotTappableAt(pointer);
    if (!why.empty()) {
      throw std::runtime_error(
          fmt::format("the mouse is free, and its press at the pointer ({}, {}) {}", pointer.x, pointer.y, why));
    }
  }
  InputFeed::MouseDown(button);
}

void Game::MouseUp(int button) {
  InputFeed::MouseUp(button);
}

void Game::RestPointerAt(Vector2 point) {
  const std::string why = WhyThePointerIsOutOfReach();
  if (!why.empty()) throw std::runtime_error(fmt::format("the pointer to ({}, {}) {}", point.x, point.y, why));
  InputFeed::MouseMoveTo(point);
  Step();
}

void Game::Linger() {
  if (pace <= 0) return;
  // From two thirds of the pace to four thirds, in a spread that repeats from run to run.
  constexpr unsigned kSpread = 7;
  const float share = static_cast<float>(lingered++ * 3 % kSpread) / (kSpread - 1);
  Wait(pace * (2.f / 3 + share * 2 / 3));
}

void Game::Press(KeyCode key) {
  Linger();
  Hold(key);
  Release(key);
  Step();
}

void Game::Hold(KeyCode key) {
  InputFeed::KeyDown(key);
  Step();
}

void Game::Release(KeyCode key) {
  InputFeed::KeyUp(key);
  Step();
}

void Game::Type(std::string text) {
  Linger();
  InputFeed::Type(std::move(text));
  Step();
}

std::vector<std::string> Game::ScreenTexts() const {
  std::vector<std::string> texts;
  for (const Ref<UILabel>& label : VisibleLabels()) {
    texts.push_back(PlainText(*label));
  }
  return texts;
}

bool Game::Sees(std::string_view text) const {
  bool read = false;
  WhereTextIsRead(text, read);
  return read;
}

std::string Game::WhyNotSeen(std::string_view text) const {
  bool read = false;
  const std::vector<std::string> where = WhereTextIsRead(text, read);
  if (read) return "";
  if (where.empty()) return fmt::format("no visible label reads \"{}\"", text);
  return fmt::format("\"{}\" is written where no one reads it, in {}", text, fmt::join(where, "; "));
}

std::string Game::TextOf(std::string_view object) const {
  for (const Ref<GameObject>& holder : ObjectsAt(object)) {
    for (const Ref<UILabel>& label : holder->GetComponentsInChildren<UILabel>()) {
      if (label->isVisible()) return PlainText(*label);
    }
  }
  return "";
}

Ref<GameObject> Game::Find(std::string_view object) const {
  const std::vector<Ref<GameObject>> found = ObjectsAt(object);
  return found.empty() ? nullptr : found.front();
}

std::string Game::Scene() const {
  return SceneManager::ActiveSceneName();
}
int Game::Coins() const {
  return Storage::GetInt(CoinsCurrency::CoinsKey);
}
int Game::Gems() const {
  return Storage::GetInt(GemsCurrency::GemsKey);
}
void Game::Screenshot(std::string_view name) {
  const Troupe::Doing doing(fmt::format("drawing and reading back the screenshot {}", name));
  Display::SaveScreenshot(TestFolders::Screenshot(name));
}

std::string Game::ScreenSignature() const {
  std::vector<std::string> shown;
  for (const Ref<UILabel>& label : VisibleLabels()) {
    shown.push_back(label->gameObject()->Path());
  }
  std::ranges::sort(shown);
  return fmt::format("{}: {}", Scene(), fmt::join(shown, ","));
}

void Game::LookAtScreen(std::string_view step) {
  // Outside a test (the benchmarks drive the game with the same hands) there is no one to show the screen to, and
  // saving pictures would only slow what is measured.
  const testing::TestInfo* running = testing::UnitTest::GetInstance()->current_test_info();
  if (running == nullptr) return;
  const std::string signature = ScreenSignature();
  if (signature == lastScreen && step.empty()) return;
  lastScreen = signature;
  const testing::TestInfo& test = *running;
  // A screen that a tap met before in this launch is drawn and checked again, but its picture is not saved again: a
  // long sitting comes back to the same screens hundreds of times, and compressing their pictures took half its time.
  // Each launch is a process of its own, which starts with none pictured.
  static std::map<std::string, std::string> pictured;
  std::string picture;
  if (const auto seen = pictured.find(signature); step.empty() && seen != pictured.end()) {
    const Troupe::Doing doing(fmt::format("drawing the screen of {} again", seen->second));
    Display::Capture();
    picture = seen->second;
  } else {
    std::string name = fmt::format("{}-{:02}-{}{}{}", getpid(), ++screensSeen, Scene(), step.empty() ? "" : "-", step);
    const auto unsafe = [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '-'; };
    std::ranges::replace_if(name, unsafe, '_');
    picture = fmt::format("journeys/{}.{}/{}", test.test_suite_name(), test.name(), name);
    Screenshot(picture);
    pictured.emplace(signature, picture);
  }
  const std::vector<std::string> faults = ScreenLayoutFaults();
  if (faults.empty()) return;
  std::ofstream list(TestFolders::Screenshot("layout-faults").replace_extension(".txt"), std::ios::app);
  for (const std::string& fault : faults) {
    list << fmt::format("{}.{}: {}: {}\n", test.test_suite_name(), test.name(), picture, fault);
  }
  if (layoutFaultsFail) {
    ADD_FAILURE() << fmt::format("In the scene {}, the screen shows its layout amiss:\n  {}\nSee {}", Scene(),
                                 fmt::join(faults, "\n  "), TestFolders::Screenshot(picture).string());
  }
}

namespace {

// Labels that blink or count come and go by themselves: a screen is told by those that stay over a few frames.
constexpr int kFramesSeen = 10;
using Shown = std::set<std::string>;

Shown ShownPaths() {
  Shown paths;
  for (const Ref<UILabel>& label : VisibleLabels()) {
    paths.insert(label->gameObject()->Path());
  }
  return paths;
}

void Watch(std::deque<Shown>& frames) {
  frames.push_back(ShownPaths());
  if (frames.size() > kFramesSeen) frames.pop_front();
}

Shown Always(const std::deque<Shown>& frames) {
  Shown kept = frames.front();
  for (const Shown& frame : frames) {
    std::erase_if(kept, [&](const std::string& path) { return !frame.contains(path); });
  }
  return kept;
}

Shown Ever(const std::deque<Shown>& frames) {
  Shown all;
  for (const Shown& frame : frames)
    all.insert(frame.begin(), frame.end());
  return all;
}

}  // namespace

void Game::LeaveByBack(float seconds) {
  std::deque<Shown> before;
  for (int frame = 0; frame < kFramesSeen; ++frame) {
    Watch(before);
    Step();
  }
  const std::string scene = Scene();
  const Shown stayed = Always(before);
  const Shown seen = Ever(before);
  Back();
  std::deque<Shown> after;
  const double end = Clock::Seconds() + seconds;
  while (true) {
    Watch(after);
    if (Scene() != scene) return;
    // Something that stayed has gone: a window closed, or the screen gave way to another.
    if (after.size() == kFramesSeen) {
      const Shown now = Ever(after);
      if (std::ranges::any_of(stayed, [&](const std::string& path) { return !now.contains(path); })) return;
    }
    if (Clock::Seconds() > end) {
      std::vector<std::string> came;
      for (const std::string& path : Always(after)) {
        if (!seen.contains(path)) came.push_back(path);
      }
      throw std::runtime_error(fmt::format(
          "the back key left nothing in {} s on this screen of the scene {}{}", seconds, scene,
          came.empty() ? ", and no line came to say why"
                       : fmt::format(": it brought up {}, which is no way out (a screen that cannot be left is "
                                     "checked for its reason)",
                                     fmt::join(came, ", "))));
    }
    Step();
  }
}

void Game::RefusedByBack(std::string_view reason, float seconds) {
  bool read = false;
  for (int frame = 0; frame < kFramesSeen; ++frame) {
    WhereTextIsRead(reason, read);
    if (read) throw std::runtime_error(fmt::format("\"{}\" is on the screen before the back key", reason));
    Step();
  }
  const std::string scene = Scene();
  Back();
  const double end = Clock::Seconds() + seconds;
  while (true) {
    if (Scene() != scene) {
      throw std::runtime_error(
          fmt::format("the back key left the scene {}, where it was to say \"{}\"", scene, reason));
    }
    const std::vector<std::string> where = WhereTextIsRead(reason, read);
    if (read) {
      LookAtScreen("back refused");
      return;
    }
    if (Clock::Seconds() > end) {
      throw std::runtime_error(fmt::format(
          "the back key did not say \"{}\" in {} s on this screen of the scene {}{}", reason, seconds, scene,
          where.empty() ? "" : fmt::format(": it is written where no one reads it, in {}", fmt::join(where, "; "))));
    }
    Step();
  }
}

void Game::ReportFailure(std::string_view message) {
  const std::string picture = fmt::format("failed/{}", testing::UnitTest::GetInstance()->current_test_info()->name());
  ADD_FAILURE() << fmt::format("{}\nIn the scene {}, showing: {}\nSee {}", message, Scene(),
                               fmt::join(ScreenTexts(), " | "), TestFolders::Screenshot(picture).string());
  Screenshot(picture);
}

}  // namespace quenzo
