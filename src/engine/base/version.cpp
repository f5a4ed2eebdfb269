/*
 * Turns dotted text into a Version and back, using -1 for absent numbers in both directions.
 */
#include "engine/base/version.h"

#include "engine/base/text.h"

namespace quenzo {

std::optional<Version> Version::TryParse(std::string_view text) {
  std::vector<int> numbers;
  for (const std::string& field : Text::Split(text, '.')) {
    // The namespace is spelled out because the member TryParse hides the free one. Unreadable and
    // negative fields both end up below 0 and are rejected.
    numbers.push_back(quenzo::TryParse<int>(field).value_or(-1));
    if (numbers.back() < 0) return std::nullopt;
  }
  if (numbers.size() < 2 || numbers.size() > 4) return std::nullopt;
  numbers.resize(4, -1);
  return Version{numbers[0], numbers[1], numbers[2], numbers[3]};
}

Version Version::Parse(std::string_view text) {
  if (const std::optional<Version> version = TryParse(text)) return *version;
  throw FormatError(fmt::format("'{}' is not a version", text));
}

std::string Version::ToString() const {
  std::vector<int> numbers = {Major, Minor, Build, Revision};
  // "1.2" is held as 1, 2, -1, -1 and prints as "1.2" again.
  std::erase(numbers, -1);
  return Text::Join(numbers, ".");
}

}  // namespace quenzo
