// JSON as text: reading and writing.
#include <charconv>
#include <cmath>

#include "engine/base/json.h"
#include "engine/base/text.h"
#include "engine/base/utf.h"

namespace quenzo {
namespace {

// Deeper nesting is refused, so that hostile text cannot exhaust the stack.
constexpr int kMaxDepth = 128;
// Runs parallel to kEscapedCharacters: the letter at an index stands for the character at the same
// index. Reader and writer both rely on this, so change the two together.
constexpr std::string_view kEscapeLetters = "\"\\bfnrt";
constexpr std::string_view kEscapedCharacters = "\"\\\b\f\n\r\t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kNone = std::string_view::npos;

// Each Read function answers false at the first thing it cannot accept.
class JsonReader {
 public:
  // Keeps only a view, so the text must outlive the reader.
  explicit JsonReader(std::string_view text) : rest_(text) {}

  bool ReadDocument(JsonValue& value) {
    Take(kByteOrderMark);
    // Only white space may follow the value: "1 2" is refused.
    return ReadValue(value, 0) && Text::IsBlank(rest_);
  }

 private:
  // Leaves the text untouched when it does not match, so callers can try one token after another.
  bool Take(std::string_view expected) {
    if (!rest_.starts_with(expected)) return false;
    rest_.remove_prefix(expected.size());
    return true;
  }

  // `end` may be kNone, which takes all that is left.
  std::string_view TakeUntil(std::size_t end) {
    const std::string_view taken = rest_.substr(0, end);
    rest_.remove_prefix(taken.size());
    return taken;
  }

  // Skips the white space even when the token then fails to match. Callers count on this and
  // follow up with a plain Take.
  bool TakeToken(std::string_view token) {
    TakeUntil(rest_.find_first_not_of(Text::kWhiteSpace));
    return Take(token);
  }

  bool ReadValue(JsonValue& value, int depth) {
    // `depth` counts the lists and objects around the value: inside 128 of them it is still read,
    // inside 129 no longer.
    if (depth > kMaxDepth) return false;
    if (TakeToken("{")) return ReadObject(value, depth + 1);
    if (Take("[")) return ReadList(value, depth + 1);
    if (Take("\"")) {
      std::string text;
      if (!ReadString(text)) return false;
      value = std::move(text);
    } else if (Take("true")) {
      value = true;
    } else if (Take("false")) {
      value = false;
    } else if (Take("null")) {
      value = nullptr;
    } else {
      // Whatever matched nothing above lands here, the end of the text included, and is refused if
      // it is no number.
      return ReadNumber(value);
    }
    return true;
  }

  bool ReadObject(JsonValue& value, int depth) {
    // Clears what an earlier entry with the same key left, so repeated objects replace each other
    // and do not merge.
    value = JsonObject();
    while (!TakeToken("}")) {
      std::string key;
      if (!Take("\"") || !ReadString(key) || !TakeToken(":") || !ReadValue(value[key], depth)) return false;
      // After a comma the loop looks for the closing brace again, which is what lets {"a":1,}
      // pass. Without a comma the brace must come now.
      if (!TakeToken(",")) return Take("}");
    }
    return true;
  }

  bool ReadList(JsonValue& value, int depth) {
    value = JsonList();
    while (!TakeToken("]")) {
      // The new item is read in place. Nested lists grow their own storage, so the reference stays
      // valid until the item is done.
      if (!ReadValue(value.AsList().emplace_back(), depth)) return false;
      if (!TakeToken(",")) return Take("]");
    }
    return true;
  }

  bool ReadNumber(JsonValue& value) {
    const std::string_view digits = TakeUntil(rest_.find_first_not_of("0123456789+-.eE"));
    // Integers are tried first to keep all their digits; what is not one, such as 1.5, is tried as
    // a double.
    if (const auto integer = TryParse<std::int64_t>(digits)) {
      value = *integer;
      return true;
    }
    const auto real = TryParse<double>(digits);
    if (real) value = *real;
    return real.has_value();
  }

  bool ReadString(std::string& text) {
    while (true) {
      // Copies the plain run up to the next quote or backslash. If the closing quote is missing,
      // this takes the rest and ReadEscape then fails on the empty text.
      text += TakeUntil(rest_.find_first_of("\"\\"));
      if (Take("\"")) return true;
      if (!ReadEscape(text)) return false;
    }
  }

  bool ReadEscape(std::string& text) {
    if (rest_.starts_with("\\u")) return ReadUnicodeEscapes(text);
    if (!Take("\\") || rest_.empty()) return false;
    const char letter = TakeUntil(1)[0];
    const std::size_t index = kEscapeLetters.find(letter);
    text += index == kNone ? letter : kEscapedCharacters[index];
    // An escaped slash is valid but stands outside the table, because the writer leaves slashes
    // bare. Any other unknown letter fails the parse.
    return index != kNone || letter == '/';
  }

  // A whole run is read at once, since a surrogate pair spans two escapes.
  bool ReadUnicodeEscapes(std::string& text) {
    std::u16string units;
    while (Take("\\u")) {
      const std::string_view hex = TakeUntil(4);
      std::uint16_t unit = 0;
      // from_chars stops at the first character that is no hex digit, so the end pointer has to be
      // checked: "12G4" stops after two.
      if (hex.size() != 4 || std::from_chars(hex.data(), hex.data() + 4, unit, 16).ptr != hex.data() + 4) return false;
      units += static_cast<char16_t>(unit);
    }
    text += Utf::FromUtf16(units);
    return true;
  }

  // The text not read yet. The reader moves on by cutting off its front.
  std::string_view rest_;
};

// Bytes of multi-byte UTF-8 characters pass through unchanged; the unsigned cast below keeps them
// from looking like control characters.
void WriteString(std::string& out, std::string_view text) {
  out += '"';
  for (const char character : text) {
    if (const std::size_t index = kEscapedCharacters.find(character); index != kNone) {
      out += '\\';
      out += kEscapeLetters[index];
    } else if (static_cast<unsigned char>(character) < ' ') {
      out += fmt::format("\\u{:04x}", static_cast<int>(character));
    } else {
      out += character;
    }
  }
  out += '"';
}

// Declared ahead because lists and objects write their items through it, and it writes them in
// turn.
void WriteValue(std::string& out, const JsonValue& value);

void WriteList(std::string& out, const JsonList& list) {
  out += '[';
  for (const char* separator = ""; const JsonValue& item : list) {
    // Yields the empty text before the first item and a comma before each later one.
    out += std::exchange(separator, ",");
    WriteValue(out, item);
  }
  out += ']';
}

void WriteObject(std::string& out, const JsonObject& object) {
  out += '{';
  for (const char* separator = ""; const auto& [key, item] : object) {
    out += std::exchange(separator, ",");
    WriteString(out, key);
    out += ':';
    WriteValue(out, item);
  }
  out += '}';
}

void WriteValue(std::string& out, const JsonValue& value) {
  if (value.IsObject()) {
    WriteObject(out, value.AsObject());
  } else if (value.IsList()) {
    WriteList(out, value.AsList());
  } else if (value.IsString()) {
    WriteString(out, value.AsString());
  } else if (value.IsBool()) {
    out += value.AsBool() ? "true" : "false";
  } else if (value.IsInt()) {
    out += fmt::to_string(value.AsInt64());
  } else if (value.IsDouble() && std::isfinite(value.AsDouble())) {
    out += fmt::to_string(value.AsDouble());
  } else {
    // Null, and also infinities and NaN, for which JSON has no notation.
    out += "null";
  }
}

}  // namespace

std::optional<JsonValue> JsonValue::Parse(std::string_view text) {
  JsonValue value;
  // A failure may leave `value` half filled, so it is dropped and not returned.
  if (!JsonReader(text).ReadDocument(value)) return std::nullopt;
  return value;
}

std::string JsonValue::ToString() const {
  std::string text;
  WriteValue(text, *this);
  return text;
}

}  // namespace quenzo
