/*
 * Collects stateless helpers for scene objects, movement, paths, time texts, random points,
 * colours and immediate drawing. Most stand alone; the two duration formatters share `ClockText`.
 * The shared random generator is the one piece of state kept here.
 */
#include "game/core/util/common_utils.h"

#include <filesystem>
#include <utility>

#include "engine/base/date_time.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/show.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/immediate/gui.h"

namespace quenzo {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

std::string ClockText(int64_t seconds, std::string_view separator) {
  // 3725 seconds with ":" give "01:02:05". Hours do not wrap at a day: 90000 seconds give
  // "25:00:00".
  return fmt::format("{1:02}{0}{2:02}{0}{3:02}", separator, seconds / 3600, seconds / 60 % 60, seconds % 60);
}

}  // namespace

void CommonUtils::SetActiveIfChanged(const Ref<GameObject>& object, bool active) {
  Show(object, active);
}

std::string CommonUtils::GetCleanName(const Ref<Object>& object) {
  return object ? Text::Replace(object->name(), kCloneSuffix, "") : "";
}

bool CommonUtils::IsDescendantOf(const Ref<GameObject>& object, const Ref<GameObject>& ancestor) {
  // An object does not count as its own descendant.
  return object && ancestor && object != ancestor && object->transform()->IsChildOf(ancestor->transform());
}

void CommonUtils::DisableLightProbesInHierarchy(const Ref<Transform>& root) {
  if (!root) return;
  for (const Ref<Renderer>& renderer : root->gameObject()->GetComponentsInChildren<Renderer>(true))
    renderer->useLightProbes = false;
}

void CommonUtils::SetActiveIfHierarchyDiffers(const Ref<GameObject>& object, bool active) {
  // Compares with the state in the whole hierarchy but sets the object's own flag. Below an
  // inactive parent, `true` therefore sets the flag each time without making the object visible,
  // and `false` leaves the flag as it was.
  if (object->activeInHierarchy() != active) object->SetActive(active);
}

Ref<GameObject> CommonUtils::FindChildByName(const Ref<GameObject>& root, std::string_view name, bool includeInactive) {
  // The root itself is tested first, even when it is inactive.
  if (root->name() == name) return root;
  for (const Ref<Transform>& child : root->transform()->liveChildren()) {
    // Skips the inactive child with everything below it. The search goes depth first, so a deep
    // match under an early child comes before a direct child further on.
    if (!includeInactive && !child->gameObject()->activeSelf()) continue;
    if (Ref<GameObject> found = FindChildByName(child->gameObject(), name, includeInactive)) return found;
  }
  return nullptr;
}

// The parameters are taken by value because the routine runs on over later frames. A duration of
// zero or less goes straight to the end position.
Routine CommonUtils::MoveOverTime(Ref<GameObject> target, Vector3 from, Vector3 to, float duration,
                                  std::function<void()> onDone) {
  float elapsed = 0;
  while (elapsed < duration) {
    target->transform()->set_position(Vector3::Lerp(from, to, elapsed / duration));
    elapsed += Time::deltaTime();
    co_await WaitForEndOfFrame();
  }
  // The loop stops short of a full step, so the exact end is set here before `onDone` runs.
  target->transform()->set_position(to);
  if (onDone) onDone();
}

std::string CommonUtils::CombinePaths(const std::vector<std::string>& parts) {
  if (parts.empty()) throw ArgumentError("There are no parts to combine");
  std::filesystem::path path;
  for (const std::string& part : parts) {
    // An absolute part replaces what came before it, as `/=` does in the standard library.
    if (!part.empty()) path /= part;
  }
  return path.string();
}

std::string CommonUtils::FormatDurationOrDays(int64_t seconds) {
  // Negative lengths show as "00:00:00".
  if (seconds < kSecondsPerDay) return ClockText(std::max<int64_t>(seconds, 0), ":");
  // Rounds to the nearest day, with an exact half going down: 129600 seconds give "1", 129601 give
  // "2".
  const bool roundsUp = seconds % kSecondsPerDay > kSecondsPerDay / 2;
  return std::to_string(seconds / kSecondsPerDay + (roundsUp ? 1 : 0));
}

std::string CommonUtils::FormatClock(int64_t seconds, std::string_view separator) {
  // Zero and negative lengths give an empty text here, unlike in `FormatDurationOrDays`.
  return seconds > 0 ? ClockText(seconds, separator) : "";
}

int64_t CommonUtils::UnixNowSeconds() {
  return DateTime::UtcNow().ToUnixSeconds();
}

Vector2 CommonUtils::PointOnCircle(float angleDegrees, float radius) {
  const float angle = angleDegrees * Mathf::Deg2Rad;
  return Vector2(std::cos(angle), std::sin(angle)) * radius;
}

Vector2 CommonUtils::RandomOnCircle(float radius) {
  return Random::insideUnitCircle().normalized() * radius;
}

Vector3 CommonUtils::RandomOnSphere(float radius) {
  return Random::insideUnitSphere().normalized() * radius;
}

Color CommonUtils::ColorFromHex(std::string_view text) {
  std::string digits = Text::Replace(Text::Replace(text, "0x", ""), "#", "");
  // Eight digits stay whole; a longer text of another length is cut to its first six.
  if (digits.size() != 8) digits.resize(6);
  const std::optional<Color> color = Color::Parse("#" + digits);
  if (!color) throw FormatError(fmt::format("\"{}\" is no colour", text));
  return *color;
}

std::string CommonUtils::ColorToHex(Color32 color) {
  // Alpha is left out, so it does not survive a round trip through `ColorFromHex`.
  return fmt::format("{:02X}{:02X}{:02X}", color.r, color.g, color.b);
}

RandomGenerator& CommonUtils::SharedRandom() {
  static RandomGenerator generator;
  return generator;
}

}  // namespace quenzo

namespace quenzo {

void CommonUtils::SetToggleSilently(const Ref<UIToggle>& toggle, bool state) {
  if (!toggle) return;
  // Switched on for this one change, then put back to what the toggle had.
  const bool wasInstant = std::exchange(toggle->instantTween, true);
  toggle->Set(state, false);
  toggle->instantTween = wasInstant;
}

void CommonUtils::DrawSolidRect(Rect rect, Color color) {
  // The tint is shared by all immediate drawing, so the old one is restored after the white
  // texture has been drawn in the wanted colour.
  const Color tint = std::exchange(GUI::color, color);
  GUI::DrawTexture(rect, Texture2D::whiteTexture());
  GUI::color = tint;
}

}  // namespace quenzo
