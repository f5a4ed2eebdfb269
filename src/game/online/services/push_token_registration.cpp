/*
 * Gets the device's push token from the system, sends it to the push server and can withdraw it
 * there. Start asks for a token only if there is none yet; Update then looks every frame until
 * CheckDeviceToken finds one and starts the registration. The public calls send or withdraw a
 * token independently of that wait.
 */
#include "game/online/services/push_token_registration.h"

#include "engine/base/text.h"
#include "engine/device/notification_services.h"
#include "engine/device/system_info.h"
#include "game/online/services/server_request.h"
#include "game/online/web/server_urls.h"

namespace quenzo {

QUENZO_REGISTER(PushTokenRegistration);

void PushTokenRegistration::Describe(Schema<PushTokenRegistration>& schema) {
  schema.Field("serverBaseUrl", &PushTokenRegistration::serverBaseUrl);
}

void PushTokenRegistration::Start() {
  awaitingToken = NotificationServices::deviceToken().empty();
  if (awaitingToken) {
    NotificationServices::RegisterForNotifications(NotificationServices::kAlert | NotificationServices::kBadge |
                                                   NotificationServices::kSound);
  } else {
    CheckDeviceToken();
  }
}

void PushTokenRegistration::Update() {
  if (awaitingToken) CheckDeviceToken();
}

void PushTokenRegistration::CheckDeviceToken() {
  // This runs every frame while a token is awaited, so an error is logged only when it differs
  // from the last one.
  if (const std::string error = NotificationServices::registrationError(); error != loggedError) {
    loggedError = error;
    if (!error.empty()) Log::Info("There is no push token: {}", error);
  }
  const Bytes token = NotificationServices::deviceToken();
  if (token.empty()) return;
  // Ends the polling before the request starts; otherwise the next frame would register the token
  // again.
  awaitingToken = false;
  // The token travels as upper-case hex, so the bytes 10 and 255 become 0AFF.
  StartCoroutine(RegisterCoroutine(Text::ToUpper(Hex::Encode(token)), "automatic"));
}

void PushTokenRegistration::RegisterToken(std::string token) {
  Log::Info("Registering a push token");
  StartCoroutine(RegisterCoroutine(std::move(token), "manual"));
}

void PushTokenRegistration::Unregister() {
  NotificationServices::UnregisterForRemoteNotifications();
  if (registeredToken) StartCoroutine(UnregisterCoroutine(*registeredToken));
}

void PushTokenRegistration::UnregisterToken(std::string token) {
  Log::Info("Withdrawing a push token");
  StartCoroutine(UnregisterCoroutine(std::move(token)));
}

void PushTokenRegistration::SendDeviceCheck() {
  StartCoroutine(DeviceCheckCoroutine());
}

std::string PushTokenRegistration::UrlOf(const char* path) const {
  // The two parts are joined as they are, so any separator has to be in one of them.
  return serverBaseUrl.empty() ? ServerUrls::Of(path) : serverBaseUrl + path;
}

Routine PushTokenRegistration::RegisterCoroutine(std::string token, std::string source) {
  // Set before the request and kept if it fails, so Unregister can withdraw a token whose
  // registration got no answer.
  registeredToken = token;
  co_await ServerForm()
      .With(key::kDevice, SystemInfo::deviceUniqueIdentifier())
      .With(key::kSource, source)
      .With(key::kToken, token)
      .PostAlways(UrlOf(protocol::path::kPushToken));
}

Routine PushTokenRegistration::UnregisterCoroutine(std::string token) {
  const ServerRequest request = ServerForm().With(key::kToken, token).PostAlways(UrlOf(protocol::path::kPushWithdraw));
  co_await request;
  // Only a reply that reads as a whole number counts as a withdrawal; after any other the token
  // stays on record.
  if (TryParse<int>(request.Reply())) registeredToken = "";
}

Routine PushTokenRegistration::DeviceCheckCoroutine() {
  const ServerRequest request = ServerForm()
                                    .With(key::kDevice, SystemInfo::deviceUniqueIdentifier())
                                    .PostAlways(UrlOf(protocol::path::kPushCheck));
  co_await request;
  Log::Info("The push server's check of this device: {}", request.WasAnswered() ? request.Reply() : request.Problem());
}

}  // namespace quenzo
