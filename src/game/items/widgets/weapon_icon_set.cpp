/*
 * Looks up a layout of six sprites by id in a table and keeps a copy until the id changes.
 */
#include "game/items/widgets/weapon_icon_set.h"

namespace quenzo {

QUENZO_REGISTER(WeaponIconSet);

ItemLayoutDefaults ItemLayoutDefaults::FromContent(const ContentNode& row) {
  ItemLayoutDefaults layout = {.id = row.Require("id").As<int>(), .entries = {}};
  // The order fixes the indices in entries: 0 is the centre and 5 the bottom.
  constexpr std::array<const char*, 6> kKeys = {"centre", "top", "cornerTop", "side", "cornerBottom", "bottom"};
  for (size_t k = 0; k < kKeys.size(); ++k) {
    const ContentNode& entry = row[kKeys[k]];
    const Vector2 size = entry.Get("size", Vector2());
    layout.entries[k] = {entry.Get("sprite", ""), size.x, size.y, entry.Get("offset", Vector2())};
  }
  return layout;
}

void WeaponIconSet::Describe(Schema<WeaponIconSet>& schema) {
  schema.Field("iconSetId", &WeaponIconSet::iconSetId);
}

const std::vector<ItemLayoutDefaults>& WeaponIconSet::LoadIconCatalog() {
  // A function static, so the table is read once, at the first call, and shared by all instances.
  static const auto catalog = ContentFiles::Load("tables/crosshairs.yaml").As<std::vector<ItemLayoutDefaults>>();
  return catalog;
}

void WeaponIconSet::set_IconSetId(int id) {
  iconSetId = id;
  // Without this get_Icons would go on returning the former id's layout.
  cachedIcons.reset();
}

const ItemLayoutDefaults& WeaponIconSet::get_Icons() {
  if (!cachedIcons) {
    const auto found = std::ranges::find(LoadIconCatalog(), iconSetId, &ItemLayoutDefaults::id);
    // An unknown id yields a default layout, which is cached like a found one.
    cachedIcons = found == LoadIconCatalog().end() ? ItemLayoutDefaults() : *found;
  }
  return *cachedIcons;
}

}  // namespace quenzo
