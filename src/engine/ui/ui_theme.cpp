/*
 * Turns text from content into colours, trying the palette first and the general colour syntax
 * second, with an optional alpha after a slash.
 */
#include "engine/ui/ui_theme.h"

#include "engine/base/content_node.h"
#include "engine/base/text.h"

namespace quenzo {
namespace {

constexpr std::string_view kPaletteFile = "ui/theme/palette.yaml";

std::optional<Color> Named(std::string_view name) {
  // Loaded at the first lookup and kept until the program ends, so later edits to the file are not
  // seen.
  static const ContentNode& palette = *new ContentNode(ContentFiles::Load(kPaletteFile));
  if (palette.Has(name)) return palette[name].As<Color>();
  return Color::Parse(name);
}

}  // namespace

std::optional<Color> ThemeColor::Parse(std::string_view text) {
  const size_t slash = text.find('/');
  // Without a slash the whole text is the name. In "ink/0.5" the name is "ink", and 0.5 replaces
  // its alpha rather than multiplying it.
  const std::optional<Color> color = Named(text.substr(0, slash));
  if (!color || slash == std::string_view::npos) return color;
  const std::optional<float> alpha = TryParse<float>(text.substr(slash + 1));
  // An unreadable alpha rejects the whole colour.
  if (!alpha) return std::nullopt;
  return color->WithAlpha(*alpha);
}

ThemeColor ThemeColor::FromContent(const ContentNode& node) {
  // A missing node leaves the value unset, which is not an error; a widget then shows its natural
  // colour.
  if (!node) return {};
  if (!node.IsScalar()) return {node.As<Color>()};
  const std::optional<Color> color = Parse(node.Text());
  if (!color) node.Fail(fmt::format("'{}' is neither a colour nor in {}", node.Text(), kPaletteFile));
  return {color};
}

}  // namespace quenzo
