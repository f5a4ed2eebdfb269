#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/content_node.h"
#include "engine/scene/scene.h"

namespace quenzo {

// One of a crosshair's parts. Sizes and offsets are in interface units.
struct CrosshairPart {
  std::string spriteName;  // Empty: the part is not drawn.
  float width = 0;
  float height = 0;
  Vector2 offset;
};

// A crosshair: a row of tables/crosshairs.yaml. A side and a corner are drawn twice, the second time mirrored.
struct ItemLayoutDefaults {
  enum Entry { kCentre, kTop, kCornerTop, kSide, kCornerBottom, kBottom };

  static ItemLayoutDefaults FromContent(const ContentNode& row);
  const CrosshairPart& get_Part(Entry entry) const { return entries.at(entry); }

  int id = 0;
  std::array<CrosshairPart, 6> entries = {
      CrosshairPart{"circle", 6, 6, {0, 0}}, CrosshairPart{"round_small", 6, 10, {0, 5}},
      CrosshairPart{"", 12, 12, {8, 8}},     CrosshairPart{"round_small", 10, 6, {5, 0}},
      CrosshairPart{"", 0, 0, {0, 0}},       CrosshairPart{"round_small", 6, 10, {0, 5}}};
};

// Names the crosshair of a weapon.
class WeaponIconSet : public ScriptBehaviour {
 public:
  static void Describe(Schema<WeaponIconSet>& schema);
  static const std::vector<ItemLayoutDefaults>& LoadIconCatalog();

  int get_IconSetId() const { return iconSetId; }
  void set_IconSetId(int id);
  // The plain cross if the table lacks the id.
  const ItemLayoutDefaults& get_Icons();

  int iconSetId = 0;

 private:
  std::optional<ItemLayoutDefaults> cachedIcons;
};

}  // namespace quenzo
