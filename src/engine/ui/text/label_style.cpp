/*
 * Reads the label styles from one content file and finds them by name. The entry "default" is read
 * first and is the base of the others, so a style needs to state only what differs. The file is
 * read at the first Find and the styles are kept from then on, which lets LabelStyleName hold a
 * plain pointer to one.
 */
#include "engine/ui/text/label_style.h"

#include "engine/base/content_node.h"
#include "engine/ui/text/typeface.h"
#include "engine/ui/ui_theme.h"

namespace quenzo {
namespace {

constexpr std::string_view kStylesFile = "ui/theme/label_styles.yaml";
constexpr const char* kDefaultName = "default";

// `style` comes in holding the fallbacks, and a key that is absent leaves its field as it was.
LabelStyle Read(const ContentNode& node, LabelStyle style) {
  node.AllowKeys({"font", "fontSize", "color", "shade", "effect", "effectColor"});
  const auto color = [&node](std::string_view key, Color fallback) {
    return ThemeColor::FromContent(node[key]).value.value_or(fallback);
  };
  if (node.Has("font")) style.face = &Typeface::Get(node["font"].Text());
  style.fontSize = node.Get("fontSize", style.fontSize);
  style.color = color("color", style.color);
  style.shade = color("shade", style.shade);
  style.effect = node.Get("effect", style.effect);
  style.effectColor = color("effectColor", style.effectColor);
  return style;
}

std::map<std::string, LabelStyle> ReadAll() {
  const ContentNode file = ContentFiles::Load(kStylesFile);
  const LabelStyle base = Read(file.Require(kDefaultName), {.face = &Typeface::Default()});
  std::map<std::string, LabelStyle> styles;
  for (const auto& [name, node] : file.Entries()) {
    // The default entry is read over itself, which changes nothing but puts it in the map for
    // Default to find.
    styles[name] = Read(node, base);
  }
  return styles;
}

}  // namespace

const LabelStyle* LabelStyle::Find(const std::string& name) {
  static const auto& styles = *new auto(ReadAll());
  const auto found = styles.find(name);
  return found == styles.end() ? nullptr : &found->second;
}

const LabelStyle& LabelStyle::Default() {
  static const LabelStyle& style = *Find(kDefaultName);
  return style;
}

LabelStyleName LabelStyleName::FromContent(const ContentNode& node) {
  LabelStyleName name;
  // No node leaves the pointer null, which style() takes as the default style; only a name that is
  // not in the file fails.
  if (!node) return name;
  name.named_ = LabelStyle::Find(node.Text());
  if (!name.named_) node.Fail(fmt::format("there is no style '{}' in {}", node.Text(), kStylesFile));
  return name;
}

}  // namespace quenzo
