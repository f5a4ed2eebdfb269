/*
 * Evaluates a short sum by recursive descent: Comparison calls Sum, Sum calls Product and Product
 * calls Factor, each taking what it reads off the front of `rest`. Spaces are not skipped, so they
 * count as a fault.
 */
#include "engine/art/script/arithmetic.h"

#include <charconv>
#include <cmath>

namespace quenzo::art {
namespace {

// A fault anywhere yields NaN, which the arithmetic carries to the top.
class Calculator {
 public:
  explicit Calculator(std::string_view text) : rest(text) {}

  float Whole() {
    const float value = Comparison();
    // Leftover text is a fault, as in "1<2<3", where one comparison is read and "<3" remains.
    return rest.empty() ? value : NAN;
  }

 private:
  bool Take(char sign) {
    if (!rest.starts_with(sign)) return false;
    rest.remove_prefix(1);
    return true;
  }

  // NaN is passed on because comparing it would give 0 and hide the fault.
  static float IsPositive(float value) { return std::isnan(value) ? value : static_cast<float>(value > 0); }

  float Comparison() {
    const float left = Sum();
    if (Take('<')) return IsPositive(Sum() - left);
    if (Take('>')) return IsPositive(left - Sum());
    return left;
  }

  float Sum() {
    float value = Product();
    while (rest.starts_with('+') || rest.starts_with('-')) {
      // The sign stays in place for Factor to read, so "5-2" adds -2 to 5.
      value += Product();
    }
    return value;
  }

  float Product() {
    float value = Factor();
    while (true) {
      if (Take('*')) {
        value *= Factor();
      } else if (Take('/')) {
        value /= Factor();
      } else if (Take('%')) {
        value = std::fmod(value, Factor());
      } else {
        return value;
      }
    }
  }

  float Factor() {
    if (Take('-')) return -Factor();
    if (Take('+')) return Factor();
    // Binds to one factor only: "!0+1" is 2.
    if (Take('!')) return 1 - IsPositive(std::abs(Factor()));
    if (Take('(')) {
      const float value = Comparison();
      return Take(')') ? value : NAN;
    }
    float value = NAN;
    // When no number is found, `value` stays NaN and nothing is taken.
    const char* const end = std::from_chars(rest.data(), rest.data() + rest.size(), value).ptr;
    rest.remove_prefix(end - rest.data());
    return value;
  }

  std::string_view rest;
};

}  // namespace

std::optional<float> Calculate(std::string_view text) {
  const float value = Calculator(text).Whole();
  // Also turns away infinity, such as the result of "1/0".
  return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

}  // namespace quenzo::art
