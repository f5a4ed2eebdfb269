#pragma once

#include "engine/base/ordered_map.h"
#include "engine/scene/scene.h"

namespace quenzo {

// Signing in to the social network, and posting there.
class FacebookManager : public MonoBehaviour {
 public:
  static void PostStory(const std::string& action, const std::string& objectType, int postKind,
                        const OrderedMap<std::string, std::string>& parameters);
};

}  // namespace quenzo
