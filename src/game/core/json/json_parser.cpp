/*
 * Reads JSON by recursive descent over `rest`, the one cursor that all methods share and shorten
 * from the front. NextToken classifies what comes next, and ParseByToken hands it to the matching
 * reader, which calls back for nested values. Opening brackets, quotation marks, colons and
 * numbers stay in `rest` for their readers to consume. Malformed containers return null locally,
 * whereas Abandon empties the cursor and marks the whole result as void.
 */
#include "game/core/json/json_parser.h"

#include <algorithm>
#include <charconv>

#include "game/core/json/json_escapes.h"

namespace quenzo {
namespace {

constexpr std::string_view kWordBreaks = "{}[],:\"";
constexpr std::string_view kAsciiSpaces = " \t\n\v\f\r";
// These are multi-byte UTF-8 sequences, so they are matched as prefixes and not byte by byte.
constexpr std::string_view kWideSpaces[] = {"\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003",
                                            "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A",
                                            "\u2028", "\u2029", "\u202F", "\u205F", "\u3000"};

bool IsAscii(char byte) {
  return static_cast<unsigned char>(byte) < 0x80;
}
bool IsContinuationByte(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}
bool IsDigit(char character) {
  return character >= '0' && character <= '9';
}

// The text must not be empty, because its first byte is read unchecked; the callers test `rest`
// first.
bool StartsWithSpace(std::string_view text) {
  if (IsAscii(text.front())) return kAsciiSpaces.find(text.front()) != std::string_view::npos;
  return std::ranges::any_of(kWideSpaces, [&](std::string_view space) { return text.starts_with(space); });
}

bool StartsWithWordBreak(std::string_view text) {
  return StartsWithSpace(text) || kWordBreaks.find(text.front()) != std::string_view::npos;
}

// Plain decimal notation with one sign before or after the digits; anything else is 0.
template <class Number>
Number ReadDecimal(std::string_view word) {
  std::string number(word);
  if (number.ends_with('-') || number.ends_with('+')) {
    if (number.starts_with('-')) return 0;
    // Moves a trailing sign to the front, so "5-" becomes "-5".
    std::rotate(number.begin(), number.end() - 1, number.end());
  }
  // std::from_chars accepts no leading plus, so "5+", by now "+5", must become "5".
  if (number.starts_with('+')) number.erase(0, 1);
  // Keeps out exponents and words such as "inf", which std::from_chars would accept for a double.
  if (number.find_first_not_of("-.0123456789") != std::string::npos) return 0;

  Number value = 0;
  const char* end = number.data() + number.size();
  const auto result = std::from_chars(number.data(), end, value);
  // Requiring the whole word to be used turns "1.2.3" into 0 instead of 1.2; a number out of range
  // also gives 0.
  return result.ec == std::errc() && result.ptr == end ? value : 0;
}

}  // namespace

JsonValue JsonParser::Parse(std::string_view text) {
  JsonParser parser(text);
  JsonValue value = parser.ParseByToken(parser.NextToken(), 0);
  // The flag decides, not the value: a bad escape in a top-level string still returns the text
  // gathered before it.
  return parser.abandoned ? JsonValue() : std::move(value);
}

// Closing brackets, commas and words are consumed; the rest is left for its reader.
JsonParser::Token JsonParser::NextToken() {
  EatWhitespace();
  if (rest.empty()) return Token::None;
  switch (rest.front()) {
    case '{':
      return Token::ObjectOpen;
    case '[':
      return Token::ArrayOpen;
    case '}':
      return Consumed(Token::ObjectClose);
    case ']':
      return Consumed(Token::ArrayClose);
    case ',':
      return Consumed(Token::Comma);
    case '"':
      return Token::String;
    case ':':
      return Token::Colon;
    default:
      break;
  }
  if (rest.front() == '-' || IsDigit(rest.front())) return Token::Number;

  const std::string_view word = NextWord();
  if (word == "true") return Token::True;
  if (word == "false") return Token::False;
  return word == "null" ? Token::Null : Token::None;
}

JsonParser::Token JsonParser::Consumed(Token token) {
  SkipCharacter();
  return token;
}

std::string_view JsonParser::NextWord() {
  const std::string_view start = rest;
  // Going byte by byte cannot split a character wrongly, since each listed wide space starts with
  // a UTF-8 lead byte, which no continuation byte equals.
  while (!rest.empty() && !StartsWithWordBreak(rest)) {
    rest.remove_prefix(1);
  }
  return start.substr(0, start.size() - rest.size());
}

void JsonParser::EatWhitespace() {
  while (!rest.empty() && StartsWithSpace(rest)) {
    SkipCharacter();
  }
}

// Drops one whole UTF-8 character: a first byte outside ASCII takes its continuation bytes with
// it, so U+3000 goes as three bytes.
void JsonParser::SkipCharacter() {
  if (rest.empty()) return;
  const bool wide = !IsAscii(rest.front());
  rest.remove_prefix(1);
  while (wide && !rest.empty() && IsContinuationByte(rest.front())) {
    rest.remove_prefix(1);
  }
}

// With nothing left to read, every open container ends at once.
void JsonParser::Abandon() {
  abandoned = true;
  rest = {};
}

JsonValue JsonParser::ParseByToken(Token token, int depth) {
  const bool opens = token == Token::ObjectOpen || token == Token::ArrayOpen;
  // `depth` counts the containers around this one, so exactly kMaxDepth may be nested and the next
  // one abandons the parse.
  if (opens && depth >= JsonEscapes::kMaxDepth) {
    Abandon();
    return {};
  }
  switch (token) {
    case Token::ObjectOpen:
      return ParseObject(depth + 1);
    case Token::ArrayOpen:
      return ParseArray(depth + 1);
    case Token::String:
      return ParseString();
    case Token::Number:
      return ParseNumber();
    case Token::True:
      return true;
    case Token::False:
      return false;
    default:
      return {};
  }
}

// Expects `rest` to start at the opening brace. Commas are skipped wherever a name could stand, so
// they may be missing, doubled or trailing. On a malformed member it returns null and leaves the
// cursor where it stopped, and the enclosing container reads on from there.
JsonValue JsonParser::ParseObject(int depth) {
  JsonObject members;
  SkipCharacter();
  for (Token token = NextToken(); token != Token::ObjectClose; token = NextToken()) {
    if (token == Token::None) return {};
    if (token == Token::Comma) continue;
    const std::string name = ParseString();
    if (NextToken() != Token::Colon) return {};
    SkipCharacter();
    // A repeated name overwrites the earlier member.
    members[name] = ParseByToken(NextToken(), depth);
  }
  return members;
}

JsonValue JsonParser::ParseArray(int depth) {
  JsonList items;
  SkipCharacter();
  for (Token token = NextToken(); token != Token::ArrayClose; token = NextToken()) {
    // NextToken does not consume a colon and ParseByToken would not either, so going on would loop
    // forever.
    if (token == Token::None || token == Token::Colon) return {};
    // Commas add no items: [1,,2] has two.
    if (token != Token::Comma) items.push_back(ParseByToken(token, depth));
  }
  return items;
}

JsonValue JsonParser::ParseNumber() {
  const std::string_view word = NextWord();
  // The point alone picks the type: "1.0" becomes a double and "1" a 64-bit integer. "1e5" takes
  // the integer path and gives 0.
  if (word.find('.') != std::string_view::npos) return ReadDecimal<double>(word);
  return ReadDecimal<int64_t>(word);
}

std::string JsonParser::ParseString() {
  std::string text;
  // Skips the opening quotation mark, which NextToken left in place.
  SkipCharacter();
  while (!rest.empty()) {
    const char character = rest.front();
    rest.remove_prefix(1);
    if (character == '"') break;
    if (character == '\\') {
      ParseEscape(text);
    } else {
      text += character;
    }
  }
  return text;
}

// An escape that means nothing is dropped.
void JsonParser::ParseEscape(std::string& text) {
  if (rest.empty()) return;
  const char letter = rest.front();
  // Skipping the whole character keeps the continuation bytes of an escaped wide letter out of the
  // text.
  SkipCharacter();
  if (letter == '"' || letter == '\\' || letter == '/') {
    text += letter;
  } else if (const std::optional<char> control = JsonEscapes::ControlFor(letter)) {
    text += *control;
  } else if (letter == 'u' && !JsonEscapes::ReadUnicodeEscape(rest, text)) {
    Abandon();
  }
}

}  // namespace quenzo
