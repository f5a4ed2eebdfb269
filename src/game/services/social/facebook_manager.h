/*
 * Puts posting and app events behind static calls, with the shared Instance and UserIdChanged also
 * static; only the friend list belongs to one object.
 */
#pragma once

#include "engine/base/ordered_map.h"
#include "engine/scene/scene.h"
#include "game/core/platform/platform_info.h"

namespace quenzo {

struct FacebookFriend {
  std::string id;
};

// Signing in to the social network, and posting there.
class FacebookManager : public MonoBehaviour {
 public:
  static void LogAppEvent();
  static void PostStory(const std::string& action, const std::string& objectType, int postKind,
                        const OrderedMap<std::string, std::string>& parameters);
  // True on every platform but one, the Windows Store.
  static bool IsNotWindowsStore() { return PlatformInfo::get_Platform() != PlatformInfo::kWindowsStore; }
  static inline Ref<FacebookManager> Instance;
  static inline Event<std::string> UserIdChanged;
  std::vector<FacebookFriend> friends;
};

}  // namespace quenzo
