#pragma once

#include <optional>
#include <string>

namespace quenzo {

// Resource paths and the like are joined with one separator throughout the game.
class TextUtil {
 public:
  static constexpr char kSeparator[] = "/";

  // a, the separator and b; the empty text when either is missing. An empty text counts as present.
  static std::string JoinWithSeparator(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (!a || !b) return {};
    return *a + kSeparator + *b;
  }
};

}  // namespace quenzo
