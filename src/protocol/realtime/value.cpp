#include "protocol/realtime/value.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

namespace quenzo::protocol {
namespace {

constexpr size_t kMaxProperties = 32;
constexpr size_t kMaxKeyBytes = 32;
constexpr size_t kMaxTextBytes = 128;

// A number is infinite or not a number when its exponent has all its bits set. The largest exponent of all is
// looked for, without stopping on the way, so that a long list is read a few numbers at a time.
bool AllFinite(std::span<const float> numbers) {
  constexpr uint32_t kExponent = 0x7f80'0000;
  uint32_t largest = 0;
  for (const float number : numbers) {
    largest = std::max(largest, std::bit_cast<uint32_t>(number) & kExponent);
  }
  return largest != kExponent;
}

std::optional<double> AsNumber(const Value& value) {
  return std::visit(
      []<class T>(const T& held) -> std::optional<double> {
        if constexpr (std::is_arithmetic_v<T>) return static_cast<double>(held);
        return std::nullopt;
      },
      value);
}

bool IsAcceptable(const Properties::value_type& property) {
  const auto& [key, value] = property;
  if (key.size() > kMaxKeyBytes) return false;
  if (const auto* text = std::get_if<std::string>(&value)) return text->size() <= kMaxTextBytes;
  return AsNumber(value) && IsFinite(value);
}

}  // namespace

bool IsFinite(const Value& value) {
  if (const auto* v = std::get_if<Vector3>(&value)) return AllFinite(std::array{v->x, v->y, v->z});
  if (const auto* q = std::get_if<Quaternion>(&value)) return AllFinite(std::array{q->x, q->y, q->z, q->w});
  if (const auto* numbers = std::get_if<std::vector<float>>(&value)) return AllFinite(*numbers);
  return std::isfinite(AsNumber(value).value_or(0));
}

bool IsFinite(const Values& values) {
  return std::ranges::all_of(values, [](const Value& value) { return IsFinite(value); });
}

std::partial_ordering Compare(const Value& a, const Value& b) {
  const auto* aText = std::get_if<std::string>(&a);
  const auto* bText = std::get_if<std::string>(&b);
  if (aText && bText) return *aText <=> *bText;
  const auto aNumber = AsNumber(a);
  const auto bNumber = AsNumber(b);
  if (aNumber && bNumber) return *aNumber <=> *bNumber;
  return std::partial_ordering::unordered;
}

bool AreAcceptable(const Properties& properties) {
  return properties.size() <= kMaxProperties && std::ranges::all_of(properties, IsAcceptable);
}

}  // namespace quenzo::protocol
