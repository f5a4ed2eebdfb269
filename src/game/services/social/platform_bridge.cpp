/*
 * Signs the player in to the microblog, posts for them and counts the posts against a quota. The
 * platform picks one MicroblogApi variant, which starts a sign-in or a post; the outcome comes
 * back later through the static Microblog events. Handlers added in Awake stay for the component's
 * life and reset its state, while Login and LoginAndPost add handlers of their own that are
 * removed once answered. The ledger of posts lives in memory; it is loaded at the start and on
 * resume, and saved on pause and destruction.
 */
#include "game/services/social/platform_bridge.h"

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/device/settings.h"
#include "engine/device/social_network.h"
#include "engine/scene/game_time.h"
#include "game/core/definitions/rules/economy_rules.h"
#include "game/core/definitions/social_reward_keys.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/services/online_services.h"
#include "game/online/services/online_settings.h"
#include "game/progression/quests/quest_mediator.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/storage/records/progress_memento_store.h"
#include "game/storage/storage.h"

namespace quenzo {

QUENZO_REGISTER(PlatformBridge);

namespace {

constexpr char kRewardId[] = "microblogSignIn";
constexpr char kSourceKey[] = "microblogSource";

// The plugin of the phone's platform.
class PluginMicroblog : public MicroblogApi {
 public:
  void Init(const std::string& key, const std::string& secret) override { Microblog::Init(key, secret); }
  bool IsLoggedIn() override { return Microblog::IsLoggedIn(); }
  void Post(const std::string& text) override { Microblog::PostStatusUpdate(text); }
  void Login(std::function<void()>) override { Microblog::ShowLoginDialog(); }
  void Logout() override { Microblog::Logout(); }
};

class UnsupportedMicroblog : public MicroblogApi {
 public:
  void Init(const std::string&, const std::string&) override {}
  bool IsLoggedIn() override { throw NotSupported("the microblog is not offered on this platform"); }
  void Post(const std::string&) override {}
  void Login(std::function<void()>) override {}
  void Logout() override {}
};

class FallbackMicroblog : public MicroblogApi {
 public:
  void Init(const std::string&, const std::string&) override {}
  bool IsLoggedIn() override { return PlatformInfo::get_Platform() != PlatformInfo::kWindowsStore; }
  void Post(const std::string&) override {}
  void Login(std::function<void()>) override {}
  void Logout() override {}
};

// One-shot handlers on the plugin's events, which remove one another.
struct OneShot {
  // Filled in after the handlers are made, which is why they hold this struct through a shared
  // pointer: each handler finds both subscriptions when it runs.
  Subscription first{};
  Subscription second{};
};

}  // namespace

void PlatformBridge::Describe(Schema<PlatformBridge>& schema) {
  schema.Method("OnLoginClicked", &PlatformBridge::OnLoginClicked);
}

void PlatformBridge::OnLoginClicked() {
  Login(nullptr, nullptr, "menu");
}

std::unique_ptr<MicroblogApi> PlatformBridge::CreateApi() {
  switch (PlatformInfo::get_Platform()) {
    case PlatformInfo::kIos:
      return std::make_unique<PluginMicroblog>();
    case PlatformInfo::kAndroid:
      return std::make_unique<UnsupportedMicroblog>();
    default:
      return std::make_unique<FallbackMicroblog>();
  }
}

MicroblogApi& PlatformBridge::get_Api() {
  // Made on the first call and kept until the program ends, so the platform is looked up once and
  // the reference stays valid between calls.
  static const std::unique_ptr<MicroblogApi> api = CreateApi();
  return *api;
}

bool PlatformBridge::IsLoggedIn() {
  return get_Api().IsLoggedIn();
}

void PlatformBridge::Awake() {
  Instance = Ref<PlatformBridge>(this);
  if (!IsNotWindowsStore()) return;
  get_Api().Init(Settings::GetString(kConsumerKeySetting, ""), Settings::GetString(kConsumerSecretSetting, ""));
  // loginSource is used first and reset last: after a click that passed "menu", the next success
  // reports "menu", and a later one that no Login started reports "renewal".
  Microblog::LoginSucceeded().Add(this, [this](const std::string& user) {
    GrantLoginReward(loginSource);
    Log::Info("Signed in to the microblog as {} from {}", user, loginSource);
    loginSource = kDefaultSource;
  });
  Microblog::LoginFailed().Add(this, [this](const std::string& error) {
    Log::Info("The microblog's sign-in from {} ended: {}", loginSource, error);
    loginSource = kDefaultSource;
  });
  // This handler and the next let a new post through, as LoginAndPost turns posts away while
  // postInProgress is set.
  Microblog::RequestFinished().Add(this, [this](const JsonValue& reply) {
    postInProgress = false;
    Log::Info("Posted to the microblog: {}", reply.ToString());
  });
  Microblog::RequestFailed().Add(this, [this](const std::string& error) {
    postInProgress = false;
    Log::Info("A microblog post failed: {}", error);
  });
  OnlineSettings::SettingsQuadReceived.Add(this, &PlatformBridge::OnPostLimitsReceived);
}

void PlatformBridge::Start() {
  DontDestroyOnLoad(gameObject());
  ledger.EnsureKey();
  ledger.Load();
  lastPurgeTime = Time::realtimeSinceStartup();
}

void PlatformBridge::Update() {
  if (Time::realtimeSinceStartup() - lastPurgeTime <= 10) return;
  // The time is noted before the purge, so a purge that throws is tried again after ten seconds
  // and not on every frame.
  lastPurgeTime = Time::realtimeSinceStartup();
  try {
    ledger.Purge();
  } catch (const std::exception& failure) {
    Log::Error("Old microblog posts could not be dropped: {}", failure.what());
  }
}

// Recorded posts reach storage here and in OnDestroy, not when they are made; coming back replaces
// the list in memory with the stored one.
void PlatformBridge::OnApplicationPause(bool paused) {
  if (paused) {
    ledger.Save();
  } else {
    ledger.Load();
  }
}

void PlatformBridge::OnDestroy() {
  ledger.Save();
  Microblog::LoginSucceeded().RemoveAll(this);
  Microblog::LoginFailed().RemoveAll(this);
  Microblog::RequestFinished().RemoveAll(this);
  Microblog::RequestFailed().RemoveAll(this);
  if (IsNotWindowsStore()) OnlineSettings::SettingsQuadReceived.Remove(this, &PlatformBridge::OnPostLimitsReceived);
  if (Instance == this) Instance = nullptr;
}

// Ends in at most one of the two callbacks, since whichever event comes first removes both
// handlers. On the Windows Store neither is called.
void PlatformBridge::Login(Action onSuccess, Action onFailure, const std::string& source) {
  if (!IsNotWindowsStore()) return;
  auto shot = std::make_shared<OneShot>();
  shot->first = Microblog::LoginSucceeded().Add([shot, onSuccess](const std::string&) {
    if (onSuccess) onSuccess();
    Microblog::LoginSucceeded().Remove(shot->first);
    Microblog::LoginFailed().Remove(shot->second);
  });
  shot->second = Microblog::LoginFailed().Add([shot, onFailure](const std::string&) {
    if (onFailure) onFailure();
    Microblog::LoginSucceeded().Remove(shot->first);
    Microblog::LoginFailed().Remove(shot->second);
  });
  // GrantLoginReward pays only while this mark is 1. A failed sign-in leaves it set, so a later
  // success still earns the reward.
  if (Storage::GetInt(SocialRewardKeys::MicroblogRewardTakenKey, true) == 0) {
    Storage::SetInt(SocialRewardKeys::MicroblogRewardPendingKey, 1);
  }
  loginSource = source;
  get_Api().Login(nullptr);
}

void PlatformBridge::Logout() {
  if (IsNotWindowsStore()) get_Api().Logout();
}

// Posts at once when signed in, or else after a sign-in. When another post is still under way, the
// text is dropped and onPosted is not called.
void PlatformBridge::LoginAndPost(const std::string& text, Action onPosted) {
  if (!IsNotWindowsStore()) return;
  auto steps = std::make_shared<OneShot>();
  const Ref<PlatformBridge> self(this);
  auto loggedIn = [self, steps, text, onPosted] {
    Microblog::LoginSucceeded().Remove(steps->first);
    Microblog::LoginFailed().Remove(steps->second);
    if (!self || self->postInProgress) return;
    if (onPosted) {
      auto request = std::make_shared<OneShot>();
      // Added before Post, so that the answer cannot come first; a failure removes both handlers
      // without calling onPosted.
      request->first = Microblog::RequestFinished().Add([request, onPosted](const JsonValue&) {
        onPosted();
        Microblog::RequestFinished().Remove(request->first);
        Microblog::RequestFailed().Remove(request->second);
      });
      request->second = Microblog::RequestFailed().Add([request](const std::string&) {
        Microblog::RequestFinished().Remove(request->first);
        Microblog::RequestFailed().Remove(request->second);
      });
    }
    self->postInProgress = true;
    get_Api().Post(text);
  };
  if (get_Api().IsLoggedIn()) {
    loggedIn();
    return;
  }
  steps->first = Microblog::LoginSucceeded().Add([loggedIn](const std::string&) { loggedIn(); });
  steps->second = Microblog::LoginFailed().Add([steps](const std::string&) {
    Microblog::LoginSucceeded().Remove(steps->first);
    Microblog::LoginFailed().Remove(steps->second);
  });
  get_Api().Login(loggedIn);
}

// Only a finished post is recorded, as onPosted is not called for one that failed or was dropped;
// those use up no quota.
void PlatformBridge::PostAndRecord(const std::string& text, int kind) {
  const Ref<PlatformBridge> self(this);
  LoginAndPost(text, [self, kind] {
    if (self) self->RecordPost(kind);
  });
}

bool PlatformBridge::IsBelowLimit(int kind) const {
  try {
    return ledger.IsBelowLimit(kind, limits);
  } catch (const std::exception& failure) {
    Log::Error("The microblog's quota could not be told: {}", failure.what());
    // A kind without a limit makes the ledger's lookup throw, and is answered as a used-up quota.
    return false;
  }
}

bool PlatformBridge::IsQuotaUsed() {
  if (!IsNotWindowsStore() || !Instance) return false;
  return !Instance->IsBelowLimit(PostLedger::kAnyKind);
}

void PlatformBridge::RecordPost(int kind) {
  if (IsNotWindowsStore()) ledger.Record(kind);
}

// Pays once: the reward must be untaken and pending, and the player signed in. Both marks change
// before the gems are added, so a call made while they are handed out returns early.
void PlatformBridge::GrantLoginReward(const std::optional<std::string>& source) {
  if (!IsNotWindowsStore()) return;
  if (Storage::GetInt(SocialRewardKeys::MicroblogRewardTakenKey, true) != 0) return;
  if (Storage::GetInt(SocialRewardKeys::MicroblogRewardPendingKey) != 1) return;
  if (!get_Api().IsLoggedIn()) return;
  Storage::SetInt(SocialRewardKeys::MicroblogRewardPendingKey, 0);
  Storage::SetInt(SocialRewardKeys::MicroblogRewardTakenKey, 1, true);
  CurrencyShop::AddGems(EconomyRules::Get().signInRewardGems, true, CurrencyGrantSource::Earned);
  if (ProgressMementoStore* store = ProgressMementoStore::get_Instance()) store->MarkFulfilled(kRewardId);
  QuestMediator::NotifySocialInteraction(kRewardId);
  const JsonObject values{{kSourceKey, JsonValue(source.value_or(kDefaultSource))}};
  AnalyticsFacade::LogEvent(FacebookManager::kRewardEvent, values);
  AnalyticsFacade::LogEventWithObject(FacebookManager::kRewardEvent, values);
}

// Replaces the limits for every bridge, as the map is static. With 5 for all kinds and 2 for the
// first, two recent posts of kind 1 use up that kind, while kinds 2 and 3 still have their own
// limits.
void PlatformBridge::OnPostLimitsReceived(int all, int first, int second, int third) {
  limits[PostLedger::kAnyKind] = all;
  limits[1] = first;
  limits[2] = second;
  limits[3] = third;
}

}  // namespace quenzo

namespace quenzo {

QUENZO_REGISTER(MicroblogSignInButton);

void MicroblogSignInButton::Describe(Schema<MicroblogSignInButton>& schema) {
  schema.Method("Click", &MicroblogSignInButton::Click);
}

// The outcome is not awaited here: Awake's handlers grant the reward and report "menu" as its
// source.
void MicroblogSignInButton::Click() {
  if (const Ref<PlatformBridge> bridge = PlatformBridge::Instance) bridge->Login(nullptr, nullptr, "menu");
}

}  // namespace quenzo
