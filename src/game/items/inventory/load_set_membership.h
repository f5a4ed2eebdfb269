#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"

namespace quenzo {

class GameObject;

// Which weapons a set hands out free, carried without having been bought: the defaults of the kind of match, the
// active timed items, the campaign's finds and the won rewards.
class LoadSetMembership {
 public:
  // Whether the weapon is carried without having been bought.
  static bool IsPrefabInLoadSet(const Ref<GameObject>& prefab, const std::vector<std::string>& extraNames, int setId);
  // The same before the prefab is read: a timed item may be in it, as its prefab is yet to say.
  static bool MayBeInLoadSet(const std::string& prefabName, const std::string& tag,
                             const std::vector<std::string>& extraNames, int setId);
};

}  // namespace quenzo
