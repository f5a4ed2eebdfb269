#include "support/game.h"

#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/base/text.h"
#include "engine/input/input_feed.h"
#include "engine/render/display.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/controls/ui_hit_area.h"
#include "engine/ui/text/markup.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/global_definitions.h"
#include "game/storage/storage.h"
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

std::string PlainText(const UILabel& label) {
  return label.supportEncoding() ? Markup::StripSymbols(label.text()) : label.text();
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

}  // namespace

void Game::WaitUntil(std::string_view what, const std::function<bool()>& condition, float seconds) {
  const double end = Clock::Seconds() + seconds;
  while (!condition()) {
    if (Clock::Seconds() > end) throw std::runtime_error(fmt::format("waited {} s in vain for {}", seconds, what));
    Step();
  }
}

void Game::WaitForScene(std::string_view scene, float seconds) {
  WaitUntil(fmt::format("the scene {}", scene), [&] { return Scene() == scene; }, seconds);
  Step();
}

void Game::WaitToSee(std::string_view text, float seconds) {
  WaitUntil(fmt::format("the text \"{}\"", text), [&] { return Sees(text); }, seconds);
}

std::optional<Vector2> Game::TapPoint(std::string_view target) const {
  std::vector<Ref<GameObject>> candidates = ObjectsAt(target);
  for (const Ref<UILabel>& label : VisibleLabels()) {
    if (Text::ToLower(PlainText(*label)) != Text::ToLower(target)) continue;
    if (const auto area = label->GetComponentInParent<UIHitArea>()) candidates.push_back(area->gameObject());
  }
  for (const Ref<GameObject>& candidate : candidates) {
    if (const std::optional<Vector2> point = UICamera::FindTapPoint(candidate)) return point;
  }
  return std::nullopt;
}

void Game::Tap(std::string_view target, float seconds) {
  // A window that is still sliding in would be gone from under the finger.
  std::optional<Vector2> point;
  const auto isAtRest = [&] {
    const std::optional<Vector2> before = std::exchange(point, TapPoint(target));
    return before && point && Vector2::Distance(*before, *point) < 2;
  };
  WaitUntil(fmt::format("a chance to tap \"{}\"", target), isAtRest, seconds);
  TapAt(*point);
}

void Game::TapAt(Vector2 point) {
  Drag(point, point, 0);
}

void Game::Drag(Vector2 from, Vector2 to, float seconds) {
  InputFeed::MouseMoveTo(from);
  InputFeed::MouseDown(0);
  Step();
  const int frames = Mathf::RoundToInt(seconds / Troupe::kFrameSeconds);
  for (int frame = 1; frame <= frames; ++frame) {
    InputFeed::MouseMoveTo(Vector2::Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
    Step();
  }
  InputFeed::MouseUp(0);
  Step();
  Step();
}

void Game::Scroll(Vector2 point, float notches) {
  InputFeed::MouseMoveTo(point);
  InputFeed::Scroll({0, notches});
  Step();
}

void Game::Press(KeyCode key) {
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
  return std::ranges::any_of(ScreenTexts(), [&](const std::string& shown) {
    return Text::Contains(Text::ToLower(shown), Text::ToLower(text));
  });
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
  return Storage::GetInt(GlobalDefinitions::FirstCurrencyKey);
}
int Game::Gems() const {
  return Storage::GetInt(GlobalDefinitions::SecondCurrencyKey);
}
void Game::Screenshot(std::string_view name) {
  Display::SaveScreenshot(TestFolders::Screenshot(name));
}

void Game::ReportFailure(std::string_view message) {
  const std::string picture = fmt::format("failed/{}", testing::UnitTest::GetInstance()->current_test_info()->name());
  ADD_FAILURE() << fmt::format("{}\nIn the scene {}, showing: {}\nSee {}", message, Scene(),
                               fmt::join(ScreenTexts(), " | "), TestFolders::Screenshot(picture).string());
  Screenshot(picture);
}

}  // namespace quenzo
