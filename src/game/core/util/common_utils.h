#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/scene/scene.h"
#include "game/core/json/json_convert.h"

namespace quenzo {

class UIToggle;

// The small operations that nearly every screen and gameplay class needs.
class CommonUtils {
 public:
  // Objects. The first four accept an object that is gone; GetCleanName then answers the empty text.
  static void SetActiveIfChanged(const Ref<GameObject>& object, bool active);
  // Without telling its listeners, and without its fade.
  static void SetToggleSilently(const Ref<UIToggle>& toggle, bool state);
  // The name without the mark that clones carry.
  static std::string GetCleanName(const Ref<Object>& object);
  static bool IsDescendantOf(const Ref<GameObject>& object, const Ref<GameObject>& ancestor);
  static void SetActiveIfHierarchyDiffers(const Ref<GameObject>& object, bool active);
  // Every renderer under the root, inactive ones and the root's own included, lit without light probes, as the
  // menus' figures and models are. Nothing happens for no root.
  static void DisableLightProbesInHierarchy(const Ref<Transform>& root);
  // Depth first; the root itself can match.
  static Ref<GameObject> FindChildByName(const Ref<GameObject>& root, std::string_view name,
                                         bool includeInactive = false);
  // Moves in world space, once at the end of each frame.
  static Routine MoveOverTime(Ref<GameObject> target, Vector3 from, Vector3 to, float duration,
                              std::function<void()> onDone = nullptr);

  // Looks only at the first object of that name.
  template <class T>
  static Ref<T> FindComponentInChildrenByName(const Ref<GameObject>& root, std::string_view name,
                                              bool includeInactive = false) {
    const Ref<GameObject> child = FindChildByName(root, name, includeInactive);
    return child ? child->GetComponent<T>() : nullptr;
  }

  // Inactive parents count too.
  template <class T>
  static Ref<T> GetComponentInSelfOrParents(const Ref<GameObject>& object) {
    for (Ref<Transform> level = object->transform(); level; level = level->parent()) {
      if (Ref<T> component = level->GetComponent<T>()) return component;
    }
    return nullptr;
  }

  // Texts and times.
  static std::string CombinePaths(const std::vector<std::string>& parts);
  // "23:59:59", and from one day on the number of days, rounded.
  static std::string FormatDurationOrDays(int64_t seconds);
  // "01:01:01"; empty for 0 or less.
  static std::string FormatClock(int64_t seconds, std::string_view separator = ":");
  static int64_t UnixNowSeconds();

  // Flags kept as ints.
  static int ToInt(bool flag) { return flag ? 1 : 0; }
  static bool ToBool(int value) { return value > 0; }

  // Geometry and colours.
  static Vector2 PointOnCircle(float angleDegrees, float radius);
  static Vector2 RandomOnCircle(float radius);
  static Vector3 RandomOnSphere(float radius);
  static Vector3 OffsetXY(Vector3 point, Vector2 offset) { return {point.x + offset.x, point.y + offset.y, point.z}; }
  // "rrggbb" or "rrggbbaa", after an optional "#" or "0x"; else a `FormatError`.
  static Color ColorFromHex(std::string_view text);
  // "RRGGBB".
  static std::string ColorToHex(Color32 color);
  // Only while the immediate-mode GUI is being drawn.
  static void DrawSolidRect(Rect rect, Color color);

  // A member of a JSON object, converted. False, with the type's default, when it is absent or does not convert.
  template <class T>
  static bool TryGetValue(const JsonObject& object, const std::string& key, T& value) {
    const auto found = object.find(key);
    return TryConvert(found == object.end() ? nullptr : &found->second, value);
  }
  template <class T>
  static bool TryGetValue(const JsonValue& object, const std::string& key, T& value) {
    return TryConvert(object.Find(key), value);
  }

  // By name, in any letter case. Logs an error and answers the fallback when there is no such name.
  template <NamedEnum E>
  static std::optional<E> ParseEnum(std::string_view text, std::optional<E> fallback = std::nullopt) {
    for (const E value : EnumValues<E>()) {
      if (Text::EqualsIgnoreCase(EnumName(value), text)) return value;
    }
    Log::Error("\"{}\" is no {}", text, EnumTableOf(E{}).typeName());
    return fallback;
  }

  // In the order the enumeration declares them.
  template <NamedEnum E>
  static std::vector<E> GetEnumValues() {
    return EnumValues<E>();
  }
  template <NamedEnum E, class F>
  static void ForEachEnumValue(F&& action) {
    for (const E value : EnumValues<E>())
      action(value);
  }

  // Every item but the last; nothing for one item or none.
  template <class T>
  static std::vector<T> AllButLast(const std::vector<T>& items) {
    if (items.empty()) return {};
    return std::vector<T>(items.begin(), items.end() - 1);
  }

  // The items in an order drawn afresh from the clock on each call, unlike the shared sequence of Shuffle.
  template <class T>
  static std::vector<T> OrderRandomly(const std::vector<T>& items) {
    RandomGenerator generator(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::vector<std::pair<int, size_t>> keys;
    for (size_t i = 0; i < items.size(); ++i)
      keys.emplace_back(generator.Next(INT32_MAX), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> ordered;
    for (const auto& key : keys)
      ordered.push_back(items[key.second]);
    return ordered;
  }

  template <class T>
  static Ref<T> GetOrAddComponent(const Ref<GameObject>& object) {
    if (Ref<T> found = object->GetComponent<T>()) return found;
    return object->AddComponent<T>();
  }

  // Up to `count` of the items, drawn without repetition.
  template <class T>
  static std::vector<T> RandomSample(std::vector<T> items, int count) {
    std::vector<T> sample;
    while (!items.empty() && std::ssize(sample) < count) {
      const auto drawn = items.begin() + Random::Range(0, items.size());
      sample.push_back(std::move(*drawn));
      items.erase(drawn);
    }
    return sample;
  }

  template <class T>
  static void Shuffle(std::vector<T>& items) {
    for (int count = static_cast<int>(items.size()); count > 1; --count) {
      std::swap(items[SharedRandom().Next(count)], items[count - 1]);
    }
  }

  template <class T>
  static std::vector<T> ShuffledCopy(std::vector<T> items) {
    Shuffle(items);
    return items;
  }

  // The shuffles' own sequence, which leaves the engine's undisturbed.
  static RandomGenerator& SharedRandom();

 private:
  template <class T>
  static bool TryConvert(const JsonValue* member, T& value) {
    value = T{};
    if (!member || (member->IsNull() && std::is_arithmetic_v<T>)) return false;
    try {
      value = ConvertJson<T>(*member);
      return true;
    } catch (const Error&) {
      return false;
    }
  }
};

}  // namespace quenzo
