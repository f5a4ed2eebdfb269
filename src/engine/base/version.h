// A dotted version of two to four numbers. An absent number is -1, so "1.2" comes before "1.2.0".
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace quenzo {

struct Version {
  int Major = 0;
  int Minor = 0;
  int Build = -1;
  int Revision = -1;

  static std::optional<Version> TryParse(std::string_view text);
  static Version Parse(std::string_view text);  // Throws FormatError.
  std::string ToString() const;

  auto operator<=>(const Version&) const = default;
};

// This build's version, the one in the project's CMakeLists.txt: what `--version` prints and what the game reports.
std::string_view ProjectVersion();

}  // namespace quenzo
