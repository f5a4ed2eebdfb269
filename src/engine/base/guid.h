// A 128-bit identifier, written as 36 characters: "3f2504e0-4f89-41d3-9a0c-0305e82c3301".
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quenzo {

struct Guid {
  std::array<std::uint8_t, 16> bytes{};

  // From secure random bytes, so two games with one seed still get different identifiers.
  static Guid NewGuid();
  // With or without the hyphens.
  static std::optional<Guid> TryParse(std::string_view text);
  std::string ToString() const;

  auto operator<=>(const Guid&) const = default;
};

}  // namespace quenzo
