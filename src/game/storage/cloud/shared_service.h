#pragma once

#include <functional>
#include <string>

#include "engine/base/event.h"

namespace quenzo {

// The game-services account of store edition 2. In this build it is inert: it checks its arguments, is never enabled,
// and never calls back.
class SharedService {
 public:
  using Completion = std::function<void(bool success)>;

  // The preference that holds 1 after a failed sign-in or save, so that the menu does not ask again by itself.
  static constexpr char kFailureMarkKey[] = "service.signInFailed";

  // Whether this is the Android build of store edition 2.
  static bool IsItsEdition();
  static bool get_IsEnabled() { return false; }
  static void Initialize() {}

  // Asks for a sign-in.
  static void RequireNotNull(const Completion& callback, int requestKind = 0);
  // Reports steps of an achievement.
  static void Register(const std::string& identifier, int steps, const Completion& callback);

  // Signs in if need be, and notes how that went. `signedIn` runs once the account is there.
  static void RequestPlatformSave(std::function<void()> signedIn, bool suppressFailureMark);
  // Warns that a sync with this service was asked for in a build without it.
  static void LogNotice(std::string_view what);

  static inline Event<> StateChanged;
};

}  // namespace quenzo
