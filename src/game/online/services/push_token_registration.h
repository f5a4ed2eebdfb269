#pragma once

#include <optional>

#include "engine/scene/scene.h"

namespace quenzo {

// Asks the system for the device's push token and reports it to the push server, or withdraws it there. It needs no
// account, sends even during a match, and never tries twice.
class PushTokenRegistration : public ScriptBehaviour {
 public:
  static void Describe(Schema<PushTokenRegistration>& schema);

  void RegisterToken(std::string token);
  void Unregister();
  void UnregisterToken(std::string token);
  void SendDeviceCheck();

  // Unset before the first registration, and empty after a withdrawal.
  std::optional<std::string> registeredToken;

 private:
  void Start() override;
  void Update() override;
  void CheckDeviceToken();
  Routine RegisterCoroutine(std::string token, std::string source);
  Routine UnregisterCoroutine(std::string token);
  Routine DeviceCheckCoroutine();
  std::string UrlOf(const char* path) const;

  std::string serverBaseUrl;  // Empty for the game's own server.
  bool awaitingToken = false;
  std::string loggedError;
};

}  // namespace quenzo
