#pragma once

#include <optional>
#include <string>

#include "engine/base/date_time.h"
#include "engine/scene/scene.h"

namespace quenzo {

// The last push registration that the server took: the token, when (UTC) and the app's version then.
struct PushRegistrationRecord {
  std::string token;
  std::string date;
  std::string version;

  bool operator==(const PushRegistrationRecord&) const = default;
};

// Looks after push notifications: clears those delivered and the badge, asks the device for a push token unless a
// registration of the last two days is remembered, and sends the token with the player's state to the game's server
// as a signed form. The token itself is never written to the log.
class RemoteNotifications : public ScriptBehaviour {
 public:
  static void Describe(Schema<RemoteNotifications>& schema);

  static constexpr char kRecordPrefKey[] = "push.registration";
  static constexpr char kLastPurchasePrefKey[] = "store.lastPurchase";
  static constexpr char kDateFormat[] = "yyyy-MM-dd HH:mm:ss";

  static inline Ref<RemoteNotifications> Instance;

  static void ClearNotifications();
  bool TryRegister();
  void OnTokenReceived(const std::string& token);
  void OnRegistrationFailed(const std::string& error);
  void ResendStoredToken();
  static bool HasRecentRegistration();
  static std::string GetRecentToken();
  static bool IsExpired(const PushRegistrationRecord& record);
  static PushRegistrationRecord ReadStoredRecord();
  static std::string get_RegistrationUrl();
  Routine SendToken(std::string token);

  bool get_IsSending() const { return sending; }

 private:
  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;
  Routine ResumeRoutine();

  bool sending = false;
  bool tokenSent = false;
};

}  // namespace quenzo
