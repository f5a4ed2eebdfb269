/*
 * Reads, strips and writes the bracket tags of labels. TagAtStart alone decides what a tag is, for
 * Read and StripSymbols alike, and brackets it turns down stay in the text as ordinary characters.
 */
#include "engine/ui/text/markup.h"

#include "engine/base/utf.h"

namespace quenzo::Markup {
namespace {

constexpr std::string_view kStyleTags[] = {"b", "i", "u", "s", "c", "sub", "sup"};
constexpr size_t kOpaqueColorDigits = 6;
constexpr size_t kColorDigits = 8;

struct Tag {
  size_t length = 0;
  std::optional<Color> color;
  bool endsColor = false;
};

bool IsStyleTag(std::string_view name) {
  if (name.starts_with("url=") || name == "/url") return true;
  if (name.starts_with('/')) name.remove_prefix(1);
  return std::ranges::find(kStyleTags, name) != std::end(kStyleTags);
}

std::optional<Tag> TagAtStart(std::string_view text) {
  if (!text.starts_with('[')) return std::nullopt;
  const size_t close = text.find_first_of("[]", 1);
  // Another opening bracket before the closing one rules out a tag here, so in "[a[b]" the "[a" is
  // text and "[b]" is a tag.
  if (close == std::string_view::npos || text[close] != ']') return std::nullopt;

  const std::string_view name = text.substr(1, close - 1);
  Tag tag{.length = close + 1, .endsColor = name == "-"};
  // Other lengths are not tried as colours, so "[fff]" stays text.
  if (name.size() == kOpaqueColorDigits || name.size() == kColorDigits) {
    tag.color = Color::Parse(fmt::format("#{}", name));
  }
  if (tag.color || tag.endsColor || IsStyleTag(name)) return tag;
  return std::nullopt;
}

}  // namespace

std::vector<Character> Read(std::string_view text, bool obeyTags) {
  std::vector<Character> characters;
  // A stack of the open colours: in "[ff0000]a[00ff00]b[-]c" the c is red again. A "[-]" with no
  // colour open is dropped without effect.
  std::vector<Color> colors;
  while (!text.empty()) {
    if (const std::optional<Tag> tag = obeyTags ? TagAtStart(text) : std::nullopt) {
      if (tag->color) colors.push_back(*tag->color);
      if (tag->endsColor && !colors.empty()) colors.pop_back();
      text.remove_prefix(tag->length);
      continue;
    }
    // The search starts at 1 because a bracket in front has already been refused as a tag, or tags
    // are off. From 0 the run would be empty and the loop would never end.
    const std::string_view run = text.substr(0, text.find('[', 1));
    for (const char32_t code : Utf::Decode(run)) {
      characters.push_back({code, colors.empty() ? std::nullopt : std::optional(colors.back())});
    }
    text.remove_prefix(run.size());
  }
  return characters;
}

std::string StripSymbols(std::string_view text) {
  std::string plain;
  for (const char byte : text) {
    plain += byte;
    if (byte != ']') continue;
    // Looking back from each closing bracket also finds the tag that "[[b]ff0000]" leaves behind.
    const size_t open = plain.rfind('[');
    if (open == std::string::npos) continue;
    // Cutting at `open` removes the tag and nothing more, as an earlier closing bracket after it
    // would have been judged in its own turn.
    if (TagAtStart(std::string_view(plain).substr(open))) plain.resize(open);
  }
  return plain;
}

std::string Colored(std::string_view text, Color color) {
  return fmt::format("[{}]{}[-]", color.ToHex(), text);
}

}  // namespace quenzo::Markup
