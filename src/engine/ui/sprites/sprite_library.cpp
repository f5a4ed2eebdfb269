/*
 * Indexes the sprites of every content file by name and turns an entry into a recipe when it is
 * first wanted. Entries builds the index once; RecipeOf then completes an entry from what it is
 * like or from its file's defaults, has Read parse the result, and stores it in the entry. Reading
 * can come back to RecipeOf through "use" lines, so a nesting count is passed along to stop
 * circles.
 */
#include "engine/ui/sprites/sprite_library.h"

#include "engine/base/text.h"
#include "engine/scene/resources.h"
#include "engine/ui/ui_theme.h"

namespace quenzo {
namespace {

constexpr const char* kKind = "sprites";
constexpr std::string_view kDefaultsKey = "defaults";
constexpr std::string_view kCounter = "@n";
constexpr int kDeepestNesting = 8;

struct Entry {
  std::string file;
  ContentNode node;
  ContentNode defaults;
  // Empty until RecipeOf first succeeds for this entry.
  std::optional<SpriteRecipe> recipe;
};

using Index = OrderedMap<std::string, Entry>;

// The entries of `over` replace those of `under`.
ContentNode Merged(const ContentNode& under, const ContentNode& over) {
  ContentNode merged = ContentNode::MakeMap(under.Entries(), over);
  for (const auto& [key, value] : over.Entries()) {
    // Other values are replaced whole, lists included, but "with" is merged by key: {a: 1, b: 2}
    // under {b: 3} gives {a: 1, b: 3}.
    merged = merged.With(key, key == "with" ? Merged(under[key], value) : value);
  }
  return merged;
}

void AddEntry(Index& index, const std::string& name, Entry entry) {
  // The index is shared by all files, so a name has to be unique across them.
  if (const auto taken = index.find(name); taken != index.end()) {
    entry.node.Fail(fmt::format("the sprite '{}' is also at {}", name, taken->second.node.Place()));
  }
  index[name] = std::move(entry);
}

void AddFile(Index& index, const std::string& file) {
  const ContentNode document = Resources::Document(file, kKind);
  for (const auto& [name, written] : document.Entries()) {
    if (name == kDefaultsKey) continue;
    // A sprite written without a map is short for its "draw" alone, and the rest comes from the
    // file's defaults.
    const ContentNode node = written.IsMap() ? written : ContentNode::MakeMap({{"draw", written}}, written);
    if (!node.Has("count")) {
      AddEntry(index, name, {file, node, document[kDefaultsKey]});
      continue;
    }
    // Both ends are included: "bar@n" with a count of 1 to 3 makes bar1, bar2 and bar3. The number
    // also joins "with", so that drawing lines can use @n.
    for (int n = node["count"][0].As<int>(); n <= node["count"][1].As<int>(); ++n) {
      const std::string number = std::to_string(n);
      const ContentNode with = Merged(node["with"], {}).With("n", ContentNode::MakeScalar(number, node));
      AddEntry(index, Text::Replace(name, kCounter, number), {file, node.With("with", with), document[kDefaultsKey]});
    }
  }
}

Index& Entries() {
  // Never destroyed, and nothing is added once it is built, so references to entries stay valid
  // until the process ends.
  static Index& index = *new Index([] {
    Index all;
    for (const std::string& file : Resources::Names(kKind)) {
      AddFile(all, file);
    }
    return all;
  }());
  return index;
}

Entry& Referenced(const std::string& name, const ContentNode& place, int nesting) {
  const auto found = Entries().find(name);
  if (found == Entries().end()) place.Fail(fmt::format("there is no sprite '{}'", name));
  // A circle is recognised by depth alone: nesting runs from 0, and the tenth reference in a row
  // fails.
  if (nesting > kDeepestNesting) place.Fail(fmt::format("the sprite '{}' is made of itself", name));
  return found->second;
}

// The entry with what it is `like`, or else its file's defaults, merged under it.
ContentNode Completed(const Entry& entry, int nesting) {
  const ContentNode& like = entry.node["like"];
  if (!like) return Merged(entry.defaults, entry.node);
  // Defaults enter at the end of the "like" chain, from the file of that last entry; each entry on
  // the way back overrides what lies under it.
  return Merged(Completed(Referenced(like.Text(), like, nesting), nesting + 1), entry.node);
}

std::string Substituted(const ContentNode& text, const ContentNode& with) {
  ContentNode::Map values = with.Entries();
  // Longest first, or "@light" would be read as "@l" and "ight".
  std::ranges::sort(values, std::greater(), [](const auto& value) { return value.first.size(); });
  std::string result = text.Text();
  // Each replacement works on the result so far, so a value that itself holds the "@" name of a
  // later, shorter one is filled in too.
  for (const auto& [name, value] : values) {
    result = Text::Replace(result, "@" + name, value.Text());
  }
  return result;
}

const SpriteRecipe& RecipeOf(Entry& entry, int nesting);

// "use NAME [x y [scale]]" draws the layers of another sprite.
void AddUsedLayers(SpriteRecipe& recipe, const std::string& line, const ContentNode& place, int nesting) {
  const std::vector<std::string> words = Text::Split(line, ' ', Text::Empty::Remove);
  const auto number = [&words](size_t index, float fallback) {
    return index < words.size() ? Parse<float>(words[index]) : fallback;
  };
  const std::string name = words.size() > 1 ? words[1] : "";
  // Only the layers are taken; the other sprite's size, outline and ink are not. "use star 10 20
  // 0.5" moves them by 10 and 20 at half size, and left-out numbers mean no offset and scale 1.
  for (const SpriteLayer& layer : RecipeOf(Referenced(name, place, nesting), nesting + 1).layers) {
    recipe.layers.push_back(layer.Placed({number(2, 0), number(3, 0)}, number(4, 1)));
  }
}

SpriteRecipe Read(const ContentNode& node, int nesting) {
  node.AllowKeys({"size", "border", "outline", "drop", "ink", "soft", "draw", "like", "with", "count"});
  // The second and fourth numbers change places in the recipe: 1, 2, 3, 4 is stored as 1, 4, 3, 2.
  const Vector4 border = node.Get("border", Vector4());
  SpriteRecipe recipe{.size = node.Require("size").As<Vector2>(),
                      .border = {border.x, border.w, border.z, border.y},
                      .outline = node.Get("outline", 0.0f),
                      .drop = node.Get("drop", 0.0f),
                      .ink = ThemeColor::FromContent(node["ink"]).value.value_or(ThemeColor::Parse("ink").value()),
                      .soft = node.Get("soft", false)};
  if (recipe.size.x <= 0 || recipe.size.y <= 0) node.Fail("a sprite needs a width and a height");

  const ContentNode& draw = node.Require("draw");
  // A single line counts as a list of one, and layers keep their written order.
  for (const ContentNode& item : draw.IsScalar() ? ContentNode::List{draw} : draw.Items()) {
    const std::string line = Substituted(item, node["with"]);
    try {
      if (line.starts_with("use ")) {
        AddUsedLayers(recipe, line, item, nesting);
      } else {
        recipe.layers.push_back(SpriteLayer::Parse(line, recipe.size));
      }
    } catch (const FormatError& error) {
      // Parsing errors know only the text, so they are raised again from the item.
      item.Fail(error.what());
    }
  }
  return recipe;
}

const SpriteRecipe& RecipeOf(Entry& entry, int nesting) {
  // The "like" chain counts from 0 by itself, while nesting follows the "use" lines. If reading
  // throws, nothing is stored and the next call tries again.
  if (!entry.recipe) entry.recipe = Read(Completed(entry, 0), nesting);
  return *entry.recipe;
}

// Loading a file as a resource reads all its recipes, which is how the content check finds their faults.
class SpriteFile : public Asset {};

Ref<Object> LoadFile(const ContentNode& document) {
  for (const auto& [name, node] : document.Entries()) {
    const bool isCounted = node.IsMap() && node.Has("count");
    // A counted sprite is read for its first number only. The defaults are not in the index, so
    // looking them up just finds nothing.
    SpriteLibrary::Find(isCounted ? Text::Replace(name, kCounter, node["count"][0].Text()) : name);
  }
  return Create<SpriteFile>();
}

const ResourceKind kSpritesKind = ResourceKind::Of<SpriteFile>(kKind, &LoadFile);

}  // namespace

bool SpriteLibrary::Has(const std::string& name) {
  return Entries().contains(name);
}

const SpriteRecipe* SpriteLibrary::Find(const std::string& name) {
  const auto found = Entries().find(name);
  // The recipe lives in the index, so the pointer stays good for later use.
  return found == Entries().end() ? nullptr : &RecipeOf(found->second, 0);
}

std::vector<std::string> SpriteLibrary::Names(const std::string& file) {
  std::vector<std::string> names;
  for (const auto& [name, entry] : Entries()) {
    if (file.empty() || entry.file == file) names.push_back(name);
  }
  return names;
}

}  // namespace quenzo
