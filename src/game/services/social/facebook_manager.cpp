/*
 * Gives the two static calls bodies that read no argument and go straight to Unbuilt.
 */
#include "game/services/social/facebook_manager.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void FacebookManager::PostStory(const std::string&, const std::string&, int,
                                const OrderedMap<std::string, std::string>&) {
  Unbuilt();
}

void FacebookManager::LogAppEvent() {
  Unbuilt();
}

}  // namespace quenzo
