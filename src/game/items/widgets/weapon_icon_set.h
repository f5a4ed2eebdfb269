#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/content_node.h"
#include "engine/scene/scene.h"

namespace quenzo {

// A crosshair: a row of tables/crosshairs.yaml. Sizes and offsets are in interface units.
struct ItemLayoutDefaults {
  enum Part { kCentre, kTop, kCorners, kSides, kRing, kBottom };
  struct Entry {
    Vector2 size;
    std::string sprite;  // Empty: the part is not shown.
    Vector2 offset;
  };

  static ItemLayoutDefaults FromContent(const ContentNode& row);

  int id = 0;
  std::vector<Entry> entries = {{{6, 6}, "circle", {0, 0}}, {{6, 10}, "round_small", {0, 5}},
                                {{12, 12}, "", {8, 8}},     {{10, 6}, "round_small", {5, 0}},
                                {{0, 0}, "", {0, 0}},       {{6, 10}, "round_small", {0, 5}}};
};

// Names the crosshair of a weapon.
class WeaponIconSet : public MonoBehaviour {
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
