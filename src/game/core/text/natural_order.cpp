#include "game/core/text/natural_order.h"

#include <algorithm>
#include <string>

#include "engine/base/text.h"

namespace quenzo {
namespace {

bool IsDigit(char character) {
  return character >= '0' && character <= '9';
}

// The leading run of digits, or of other characters.
std::string_view TakeChunk(std::string_view& text) {
  const bool digits = IsDigit(text.front());
  const auto end = std::ranges::find_if(text, [&](char character) { return IsDigit(character) != digits; });
  const std::string_view chunk(text.begin(), end);
  text.remove_prefix(chunk.size());
  return chunk;
}

// Compared as texts, so that no number is too long.
int CompareNumbers(std::string_view a, std::string_view b) {
  const std::string first = Text::TrimStart(a, "0");
  const std::string second = Text::TrimStart(b, "0");
  return first.size() == second.size() ? first.compare(second) : static_cast<int>(first.size() - second.size());
}

// As in a dictionary: letter case only settles a tie, small letters first.
int CompareWords(std::string_view a, std::string_view b) {
  const int order = Text::ToLower(a).compare(Text::ToLower(b));
  return order != 0 ? order : b.compare(a);
}

}  // namespace

int NaturalOrder::CompareNatural(std::string_view a, std::string_view b) {
  const int lengthOrder = static_cast<int>(a.size()) - static_cast<int>(b.size());
  while (!a.empty() && !b.empty()) {
    const bool numbers = IsDigit(a.front()) && IsDigit(b.front());
    const std::string_view first = TakeChunk(a);
    const std::string_view second = TakeChunk(b);
    if (const int order = numbers ? CompareNumbers(first, second) : CompareWords(first, second)) return order;
  }
  return lengthOrder;
}

}  // namespace quenzo
