/*
 * Turns a filter's text into nested closures by recursive descent: alternatives hold terms, and a
 * term is a comparison or alternatives in parentheses. Each step eats what it reads from the front
 * of rest and never goes back, so the first failure ends in no filter at all. The closures own
 * copies of keys and values, so a filter outlives its text.
 */
#include "server/rooms/room_filter.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace quenzo::server {
namespace {

using protocol::Properties;
using protocol::Value;

constexpr size_t kMaxFilterBytes = 4096;
// Bounds the recursion in parsing and in running the filter: 16 nested parentheses pass, the 17th
// is refused.
constexpr int kMaxDepth = 16;

struct Comparison {
  std::string_view symbol;
  bool whenLess;
  bool whenEqual;
  bool whenGreater;

  // An unordered result meets none of the three tests, so even != is false for it.
  bool Accepts(std::partial_ordering order) const {
    return (order < 0 && whenLess) || (order == 0 && whenEqual) || (order > 0 && whenGreater);
  }
};

// Longer symbols first, since they begin like the shorter ones.
constexpr Comparison kComparisons[] = {
    {"!=", true, false, true}, {"<>", true, false, true}, {"<=", true, true, false}, {">=", false, true, true},
    {"=", false, true, false}, {"<", true, false, false}, {">", false, false, true},
};

bool IsWordCharacter(unsigned char c) {
  return std::isalnum(c) || c == '_';
}

class Parser {
 public:
  explicit Parser(std::string_view text) : rest(text) {}

  bool AtEnd() {
    SkipSpaces();
    return rest.empty();
  }

  // The outer loop splits at OR and the inner at AND, so a=1 OR b=2 AND c=3 gives {a=1} and {b=2,
  // c=3}.
  std::optional<RoomFilter> ParseAlternatives(int depth) {
    std::vector<std::vector<RoomFilter>> alternatives;
    do {
      auto& terms = alternatives.emplace_back();
      do {
        auto term = ParseTerm(depth);
        if (!term) return std::nullopt;
        terms.push_back(std::move(*term));
      } while (TakeKeyword("AND"));
    } while (TakeKeyword("OR"));

    return [alternatives = std::move(alternatives)](const Properties& properties) {
      const auto holds = [&](const RoomFilter& term) { return term(properties); };
      return std::ranges::any_of(alternatives, [&](const auto& terms) { return std::ranges::all_of(terms, holds); });
    };
  }

 private:
  std::optional<RoomFilter> ParseTerm(int depth) {
    if (!Take("(")) return ParseComparison();
    if (depth == kMaxDepth) return std::nullopt;
    auto inner = ParseAlternatives(depth + 1);
    return Take(")") ? inner : std::nullopt;
  }

  std::optional<RoomFilter> ParseComparison() {
    const std::string key(PeekWord());
    rest.remove_prefix(key.size());
    // Take eats the symbol that it finds, and the search stops there. With < ahead of <=, the text
    // <=5 would leave =5, which is no literal.
    const auto* comparison = std::ranges::find_if(kComparisons, [&](const Comparison& c) { return Take(c.symbol); });
    const auto literal = ParseLiteral();
    if (key.empty() || comparison == std::end(kComparisons) || !literal) return std::nullopt;

    return [key, comparison, value = *literal](const Properties& properties) {
      const auto found = properties.find(key);
      return found != properties.end() && comparison->Accepts(protocol::Compare(found->second, value));
    };
  }

  // A text runs to the next quote of its own kind, with no escapes, so it can hold the other kind.
  std::optional<Value> ParseLiteral() {
    for (const std::string_view quote : {"\"", "'"}) {
      if (!Take(quote)) continue;
      const size_t end = rest.find(quote);
      if (end == std::string_view::npos) return std::nullopt;
      std::string text(rest.substr(0, end));
      rest.remove_prefix(end + 1);
      return text;
    }
    double number = 0;
    // The failed Take calls have already skipped the spaces, which from_chars would not.
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    if (error != std::errc()) return std::nullopt;
    rest.remove_prefix(end - rest.data());
    return number;
  }

  bool Take(std::string_view symbol) {
    SkipSpaces();
    if (!rest.starts_with(symbol)) return false;
    rest.remove_prefix(symbol.size());
    return true;
  }

  bool TakeKeyword(std::string_view keyword) {
    const auto upper = [](unsigned char c) { return static_cast<char>(std::toupper(c)); };
    // The whole word must match, so a word such as ORDER is not taken for OR.
    if (!std::ranges::equal(PeekWord(), keyword, {}, upper)) return false;
    rest.remove_prefix(keyword.size());
    return true;
  }

  std::string_view PeekWord() {
    SkipSpaces();
    return {rest.begin(), std::ranges::find_if_not(rest, IsWordCharacter)};
  }

  // With nothing but spaces left the search gives npos, which min cuts to the size.
  void SkipSpaces() { rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(" \t\r\n"))); }

  std::string_view rest;
};

}  // namespace

std::optional<RoomFilter> ParseRoomFilter(std::string_view text) {
  if (text.size() > kMaxFilterBytes) return std::nullopt;
  Parser parser(text);
  if (parser.AtEnd()) return [](const Properties&) { return true; };
  auto filter = parser.ParseAlternatives(0);
  // Anything left over, as in a=1 b=2, voids the filter.
  return parser.AtEnd() ? filter : std::nullopt;
}

}  // namespace quenzo::server
