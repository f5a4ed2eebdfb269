// Gives each weapon of the arsenal its prefab, companion and icon, from the templates in content/weapons.
#include <algorithm>

#include "engine/base/json.h"
#include "engine/base/text.h"
#include "engine/scene/content_template.h"
#include "engine/scene/resources.h"
#include "game/core/definitions/resource_paths.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/arsenal.h"
#include "game/items/weapons/item_features.h"
#include "game/items/weapons/weapon_names.h"

namespace quenzo {
namespace {

// Weapons of one class share a sound, so each chain plays it at one of a few pitches.
float PitchOf(const WeaponDesign& weapon) {
  constexpr int kPitchCount = 7;
  // The first id stands for the whole chain, so all its weapons sound alike. An id of 10 gives 10
  // % 7 = 3 and a pitch of 1.0; the range is 0.85 to 1.15.
  const int chainNumber = weapon.recipe["ids"][0].As<int>();
  return 0.85f + 0.05f * (chainNumber % kPitchCount);
}

JsonList FeatureNumbers(const ContentNode& recipe) {
  JsonList numbers;
  // Zoom goes first, whatever the order in the recipe.
  if (recipe["zoom"].As<int>() > 0) numbers.push_back(ItemFeatures::kZoom);
  for (const ContentNode& name : recipe["features"].Items()) {
    const JsonValue number = ItemFeatures::NumberOf(name.Text());
    // A feature listed twice, or a zoom already added above, is kept once.
    if (std::ranges::count(numbers, number) == 0) numbers.push_back(number);
  }
  return numbers;
}

float TopRating() {
  // Found once and then kept. The last rating of each weapon is compared, and the arsenal must not
  // be empty.
  static const float top = std::ranges::max(Arsenal::Weapons(), {}, [](const WeaponDesign& weapon) {
                             return weapon.rating.back();
                           }).rating.back();
  return top;
}

ContentNode TemplateParameters(const WeaponDesign& weapon) {
  const ContentNode& recipe = weapon.recipe;
  const auto paints = recipe["palette"].As<std::vector<std::string>>();
  // These values are worked out rather than written in the recipe. A clip of 30 with a capacity of
  // 2.5 gives 75 rounds, and the palette must name four paints.
  const JsonObject derived = {
      {"baseTag", weapon.baseTag},
      {"tier", weapon.tier},
      {"damage", JsonList(weapon.damage.begin(), weapon.damage.end())},
      {"rating", JsonList(weapon.rating.begin(), weapon.rating.end())},
      {"topRating", TopRating()},
      {"shotSeconds", weapon.shotSeconds},
      {"rounds", Mathf::RoundToInt(recipe["clip"].As<float>() * recipe["capacity"].As<float>())},
      {"featureNumbers", FeatureNumbers(recipe)},
      {"pitch", PitchOf(weapon)},
      {"colours", Text::FormatList("main={0} trim={1} grip={2} lit={3}", paints)},
      {"look",
       fmt::format("weapons/shapes/{} len={} grade={}", recipe["look"].Text(), recipe["length"].Text(), weapon.grade)},
  };
  const ContentNode parameters = MergeContent(recipe, ContentNode::FromJson(derived));
  // The row carries a second copy of itself under "held"; that inner copy has no "held" of its
  // own.
  return parameters.With("held", parameters);
}

// `weapon` lasts as long as the program.
void Define(std::string name, std::string kind, const char* templateName, const WeaponDesign& weapon) {
  // The template is built only when the function is called, so it keeps a pointer and a reference,
  // and both must outlive this call. The callers pass string literals.
  Resources::Define(std::move(name), std::move(kind), [templateName, &weapon] {
    const ContentNode base =
        ContentNode::MakeScalar(std::string("weapons/templates/") + templateName, weapon.recipe["tag"]);
    return ContentNode::MakeMap({{"extends", base}, {"row", TemplateParameters(weapon)}}, base);
  });
}

void DefineWeapons() {
  // The loop must bind by reference: Define keeps the address, and a copy would be gone after each
  // turn.
  for (const WeaponDesign& weapon : Arsenal::Weapons()) {
    const std::string prefab = ResourcePaths::get_ItemResourceFolder() + weapon.prefabName;
    Define(prefab, "prefab", "item", weapon);
    Define(prefab + ResourcePaths::get_ItemResourceSuffix(), "prefab", "companion", weapon);
    // Grades count from 0 and icons from 1.
    Define(ItemRegistry::IconPath(weapon.baseTag, weapon.grade + 1), "icon", "picture", weapon);
    Define(prefab + WeaponNames::kPreviewClipSuffix, "clip", "preview", weapon);
    // AttachOverride looks for this same path. For other weapons it finds nothing and the
    // companion stays in view.
    if (std::ranges::count(weapon.recipe["sets"].As<std::vector<int>>(), WeaponSet::kPeaceful) > 0) {
      Define(WeaponNames::kOverrideFolder + weapon.prefabName, "prefab", "ridden", weapon);
    }
  }
}

// Hands DefineWeapons over during static initialisation; nothing else here calls it.
const ResourceSource kWeapons(&DefineWeapons);

}  // namespace
}  // namespace quenzo
