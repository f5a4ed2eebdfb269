/*
 * Builds a JsonNode tree in a single loop over the characters, without recursion. Characters
 * gather in `token`; a colon moves them into `name`, and a comma or closing bracket attaches them
 * to `current`. An opening bracket attaches a new container to `current` and then takes its place,
 * while the `open` stack remembers the way back. Text without a container yields null.
 */
#include "engine/base/errors.h"
#include "engine/base/text.h"
#include "game/core/json/json_escapes.h"
#include "game/core/json/json_node.h"

namespace quenzo {
namespace {

// One pass over the text, with its own stack of open containers.
class NodeParser {
 public:
  explicit NodeParser(std::string_view text) : rest(text) {}

  JsonNodePtr Parse() {
    while (!rest.empty()) {
      const char character = Take();
      if (character == '"') {
        quoted = !quoted;
      } else if (character == '\\') {
        ReadEscape();
      } else if (character == '\r' || character == '\n') {
        // This test comes before the one for `quoted`, so raw line breaks are dropped inside
        // strings too.
        continue;
      } else if (quoted) {
        token += character;
      } else {
        ReadBare(character);
      }
    }
    if (quoted) throw FormatError("The JSON text has unbalanced quotation marks");
    return current;
  }

 private:
  char Take() {
    const char character = rest.front();
    rest.remove_prefix(1);
    return character;
  }

  void ReadBare(char character) {
    switch (character) {
      case '{':
        return Open(std::make_shared<JsonNodeObject>());
      case '[':
        return Open(std::make_shared<JsonNodeArray>());
      case '}':
      case ']':
        return Close();
      case ':':
        // Emptying the token here lets the value that follows start afresh.
        name = std::exchange(token, {});
        return;
      case ',':
        return EndValue();
      case ' ':
      case '\t':
        return;
      default:
        token += character;
    }
  }

  void ReadEscape() {
    if (rest.empty()) return;
    const char letter = Take();
    if (!quoted) return;
    if (letter != 'u') {
      // A letter without a control meaning stands for itself, which covers escaped quotes,
      // backslashes and slashes.
      token += JsonEscapes::ControlFor(letter).value_or(letter);
    } else if (!JsonEscapes::ReadUnicodeEscape(rest, token)) {
      throw FormatError("The JSON text has a bad \\u escape");
    }
  }

  void Open(JsonNodePtr container) {
    // A second top-level container replaces the first.
    if (open.empty()) current = nullptr;
    JsonNode::CheckDepth(static_cast<int>(open.size()));
    TrimName();
    // The parent is still `current` here, so attaching must come before the name is cleared and
    // `current` moves on.
    Attach(container);
    name.clear();
    token.clear();
    open.push_back(container);
    current = std::move(container);
  }

  // The last value belongs to the container being closed, so `current` moves to the parent only
  // after EndValue. In {"a":[1]} the ] adds 1 to the array and then returns to the object. Closing
  // the outermost container leaves `current` on it as the result.
  void Close() {
    if (open.empty()) throw FormatError("The JSON text has too many closing brackets");
    open.pop_back();
    TrimName();
    EndValue();
    if (!open.empty()) current = open.back();
  }

  void EndValue() {
    // The token is empty after a nested container, so the comma that follows one adds nothing.
    if (!token.empty()) Attach(JsonNode::FromText(token));
    name.clear();
    token.clear();
  }

  void TrimName() { name = std::string(Text::Trim(name)); }

  // An object takes no member without a name.
  void Attach(JsonNodePtr node) {
    if (current && (current->get_AsArray() || !name.empty())) current->Add(name, std::move(node));
  }

  std::string_view rest;
  std::vector<JsonNodePtr> open;
  JsonNodePtr current;
  std::string token;
  std::string name;
  bool quoted = false;
};

}  // namespace

JsonNodePtr JsonNode::Parse(std::string_view text) {
  return NodeParser(text).Parse();
}

}  // namespace quenzo
