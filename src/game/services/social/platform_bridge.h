#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/scene.h"
#include "game/services/social/social_network_manager.h"

namespace quenzo {

// The microblogging service as the platform offers it: one variant for each platform.
class MicroblogApi {
 public:
  virtual ~MicroblogApi() = default;
  virtual void Init(const std::string& consumerKey, const std::string& consumerSecret) = 0;
  virtual bool IsLoggedIn() = 0;
  virtual void Post(const std::string& text) = 0;
  virtual void Login(std::function<void()> onDone) = 0;
  virtual void Logout() = 0;
};

// The game's one, persistent component over the microblogging service: signs the player in with a one-time reward,
// posts status texts (signing in first when need be), and keeps a day's post ledger with quotas by kind.
class PlatformBridge : public ScriptBehaviour {
 public:
  static void Describe(Schema<PlatformBridge>& schema);
  using Action = std::function<void()>;

  static constexpr char kLedgerKey[] = "microblog.postLedger";
  static constexpr char kDefaultSource[] = "renewal";
  static constexpr char kConsumerKeySetting[] = "microblog.consumerKey";
  static constexpr char kConsumerSecretSetting[] = "microblog.consumerSecret";

  static bool IsNotWindowsStore() { return FacebookManager::IsNotWindowsStore(); }
  static bool IsLoggedIn();
  void Login(Action onSuccess, Action onFailure, const std::string& source);
  void OnLoginClicked();
  static void Logout();
  void LoginAndPost(const std::string& text, Action onPosted);
  void PostAndRecord(const std::string& text, int kind);
  bool IsBelowLimit(int kind) const;
  static bool IsQuotaUsed();
  void RecordPost(int kind);
  static void GrantLoginReward(const std::optional<std::string>& source);
  void OnPostLimitsReceived(int all, int first, int second, int third);

  static MicroblogApi& get_Api();
  static std::unique_ptr<MicroblogApi> CreateApi();

  static inline Ref<PlatformBridge> Instance;
  bool get_PostInProgress() const { return postInProgress; }

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  static inline std::map<int, int> limits{{PostLedger::kAnyKind, 7}, {1, 3}, {2, 1}, {3, 1}};

  std::string loginSource = kDefaultSource;
  bool postInProgress = false;
  float lastPurgeTime = 0;
  PostLedger ledger{kLedgerKey};
};

}  // namespace quenzo

namespace quenzo {

// Sits on a menu's sign-in button of the microblog.
class MicroblogSignInButton : public ScriptBehaviour {
 public:
  static void Describe(Schema<MicroblogSignInButton>& schema);
  void Click();
};

}  // namespace quenzo
