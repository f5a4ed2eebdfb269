#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"

namespace quenzo {

class GameObject;
class ItemPrefab;

// The order the menus list weapons in: the weaker first, then the cheaper, then the fixed order of all weapons,
// category by category and within one as the arsenal lists them.
class ItemOrderComparer {
 public:
  using Prefabs = std::vector<Ref<GameObject>>;

  static const std::vector<std::string>& itemOrder();
  // -1 for a tag that is no weapon's.
  static int PositionOf(const std::string& tag);

  // -1, 0 or 1; the weaker first, then the cheaper.
  static int CompareItems(const Ref<ItemPrefab>& a, const Ref<ItemPrefab>& b);
  static int CompareItemObjects(const Ref<GameObject>& a, const Ref<GameObject>& b);
  static int CompareGroupHeads(const Prefabs& a, const Prefabs& b);
};

}  // namespace quenzo
