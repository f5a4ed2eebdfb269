#pragma once

#include <functional>
#include <string>

#include "engine/base/event.h"

namespace quenzo {

// The game-services account of store edition 2. In this build it is inert: it checks its arguments, is never enabled,
// and never calls back.
class SharedService {
 public:
  // The one service of the run, made on first use.
  static SharedService& get_Instance();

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

  // Raised when the account signs in or out; in this build only when the player signs out.
  static inline Event<> StateChanged;
  static void RaiseStateChanged() { StateChanged.Raise(); }
};

// How a request to the service ended: a kind, a code and the service's message.
class ServiceStatus {
 public:
  // Of the kinds the service gives, the one of success; the others are the service's own.
  static constexpr int kSuccessKind = 0;

  ServiceStatus(int kind, int code, std::string message) : kind(kind), code(code), message(std::move(message)) {}

  int get_Kind() const { return kind; }
  int get_Code() const { return code; }
  const std::string& get_Message() const { return message; }
  std::string ToString() const;

 private:
  int kind;
  int code;
  std::string message;
};

}  // namespace quenzo
