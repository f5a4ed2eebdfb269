/*
 * Counts the friends held by the online services against the limit; a count equal to it is already
 * full.
 */
#include "game/menus/social/social_panels.h"

#include "game/core/definitions/online_tuning.h"
#include "game/online/services/online_services.h"

namespace quenzo {

bool SocialPanels::IsListAtLimit() {
  const Ref<OnlineServices> online = OnlineServices::Instance;
  return online && std::ssize(online->friendIds) >= OnlineTuning::FriendLimit;
}

}  // namespace quenzo
