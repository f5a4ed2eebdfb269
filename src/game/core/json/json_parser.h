#pragma once

#include <string>
#include <string_view>

#include "engine/base/json.h"

namespace quenzo {

// The game's forgiving JSON reader. It reads one value and ignores what follows. Commas are optional, a string may
// lack its closing mark, a number it cannot read (one with an exponent, say) is 0, and a malformed object or array is
// null without failing the one around it. A bad \u escape or too deep a nesting makes the whole result null.
class JsonParser {
 public:
  static JsonValue Parse(std::string_view text);

 private:
  enum class Token {
    None,
    ObjectOpen,
    ObjectClose,
    ArrayOpen,
    ArrayClose,
    Colon,
    Comma,
    String,
    Number,
    True,
    False,
    Null
  };

  explicit JsonParser(std::string_view text) : rest(text) {}

  Token NextToken();
  Token Consumed(Token token);
  std::string_view NextWord();
  void EatWhitespace();
  void SkipCharacter();
  void Abandon();

  JsonValue ParseByToken(Token token, int depth);
  JsonValue ParseObject(int depth);
  JsonValue ParseArray(int depth);
  JsonValue ParseNumber();
  std::string ParseString();
  void ParseEscape(std::string& text);

  std::string_view rest;
  bool abandoned = false;
};

}  // namespace quenzo
