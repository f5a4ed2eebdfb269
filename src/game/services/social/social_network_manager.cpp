/*
 * Runs the social network's sign-in, its one-time reward, posts under a quota, the friend list and
 * invitations. Posting, reading friends and inviting go through RunLoggedIn, whose RunContext
 * checks the permission, asks for it when missing, and ends in the action or in onFailure. Answers
 * arrive later through callbacks, which hold the component by Ref and the context by shared
 * pointer. A successful Login also raises the user id, refreshes the friends and, some frames
 * later, asks to publish. PostLedger counts posts in memory and relies on regular purges, and on
 * saves at pause and destruction.
 */
#include "game/services/social/social_network_manager.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/device/player_prefs.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/scene/game_time.h"
#include "engine/scene/routine.h"
#include "game/core/definitions/rules/economy_rules.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/definitions/social_reward_keys.h"
#include "game/core/flow/coroutine_host.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/json/json.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/platform_helper.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_grants.h"
#include "game/items/registry/item_registry.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/matchmaking/room_requests.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_guards.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/shop/store_manager.h"
#include "game/online/services/online_services.h"
#include "game/online/services/online_settings.h"
#include "game/progression/premium/premium_account.h"
#include "game/progression/quests/quest_mediator.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/storage/records/progress_memento_store.h"
#include "game/storage/storage.h"

namespace quenzo {

QUENZO_REGISTER(FacebookManager);

namespace {

// The offer's times are stored as local time in this form and read back with DateTime::TryParse,
// which must be able to read whatever is written here.
constexpr char kDateFormat[] = "yyyy-MM-dd HH:mm:ss";
constexpr char kRewardId[] = "socialNetworkSignIn";
constexpr char kSourceKey[] = "source";
constexpr char kSharedAfterBuyingEvent[] = "Shared Three Times After Buying";
constexpr char kSharedThreeTimesEvent[] = "Shared Three Times";
constexpr char kSharedAfterBuyingLoggedKey[] = "social.firstShareEvent";
constexpr char kSharedThreeTimesLoggedKey[] = "social.secondShareEvent";
constexpr char kShareGatePrefKey[] = "social.shareGate";
constexpr char kUserPath[] = "me";
constexpr char kIdKey[] = "id";
constexpr char kPermissionsPath[] = "me/permissions";
constexpr char kFriendsPath[] = "me/friends";
constexpr char kStoryPathPrefix[] = "me/quenzo:";
constexpr char kObjectBase[] = "https://example.org/quenzo/objects/";
constexpr char kStoryFlagKey[] = "fb:explicitly_shared";
constexpr char kTrueLiteral[] = "true";
constexpr char kListKey[] = "data";
constexpr char kPermissionKey[] = "permission";
constexpr char kStatusKey[] = "status";
constexpr char kNameKey[] = "name";
constexpr char kInstalledKey[] = "installed";
// Searched for in the raw reply of a failed permission check; finding it leads to a sign-out and a
// new sign-in.
constexpr char kRenewalMarker[] = "OAuthException";
constexpr char kRenewalSource[] = "renewal";
constexpr int kDelayFrames = 30;

DateTime LocalNow() {
  return Clock::UtcNow().ToLocalTime();
}

// Percent-encodes every byte but letters, digits and the four marks: "Red Fox" becomes
// "Red%20Fox", and a two-byte UTF-8 character becomes two escapes. The loop's unsigned char
// matters, as isalnum is undefined for negative values.
std::string Escape(const std::string& text) {
  std::string escaped;
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      escaped += static_cast<char>(c);
    } else {
      escaped += fmt::format("%{:02X}", c);
    }
  }
  return escaped;
}

}  // namespace

// ---- The post ledger

void PostLedger::EnsureKey() const {
  // Leaves an existing ledger alone; only a missing one becomes an empty list.
  if (!Storage::HasKey(key)) Storage::SetString(key, "[]");
}

// Replaces whatever is in memory, so posts recorded since the last Save are gone after it. Stored
// text that is no list gives an empty ledger.
void PostLedger::Load() {
  entries.clear();
  try {
    const JsonValue stored = Json::ParseOrNull(Storage::GetString(key));
    if (!stored.IsList()) return;
    for (const JsonValue& entry : stored.AsList())
      entries.push_back(entry.IsObject() ? entry : JsonValue(JsonObject()));
    Purge();
  } catch (const std::exception& failure) {
    // A failure halfway drops the entries read so far too, so the ledger is never left partly
    // loaded.
    entries.clear();
    Log::Error("The post ledger could not be read: {}", failure.what());
  }
}

void PostLedger::Save() const {
  Storage::SetString(key, Json::Serialize(JsonValue(entries)));
}

// Kind and time are stored as text, which Purge and IsBelowLimit turn back into numbers. The entry
// stays in memory until Save.
void PostLedger::Record(int kind) {
  entries.push_back(JsonObject{{kKindMember, JsonValue(std::to_string(kind))},
                               {kTimeMember, JsonValue(std::to_string(PremiumAccount::UnixTimeNow()))}});
}

// The comparison is strict: an entry exactly kWindowSeconds old stays, and one a second older
// goes.
void PostLedger::Purge() {
  const std::int64_t oldest = PremiumAccount::UnixTimeNow() - kWindowSeconds;
  std::erase_if(entries, [&](const JsonValue& entry) { return entry.AsObject().at(kTimeMember).ToInt64() < oldest; });
}

// Counts the entries as they stand, without purging first. With three entries of kind 1 and a
// limit of 3, 3 < 3 is false and the quota is used up. A kind missing from the limits throws,
// which callers have to catch.
bool PostLedger::IsBelowLimit(int kind, const std::map<int, int>& limits) const {
  int count = 0;
  for (const JsonValue& entry : entries) {
    if (kind == kAnyKind || entry.AsObject().at(kKindMember).ToInt() == kind) ++count;
  }
  return count < limits.at(kind);
}

// ---- Component

void FacebookManager::Describe(Schema<FacebookManager>&) {}

void FacebookManager::Awake() {
  if (!IsNotWindowsStore()) return;
  OnlineSettings::SettingsPairReceived.Add(this, &FacebookManager::OnPostLimitsReceived);
  std::string text = Storage::GetString(kOfferStartKey);
  // The offer's time runs from the first start of the game; a stored time that cannot be read
  // starts it anew from now.
  if (!Storage::HasKey(kOfferStartKey) || !DateTime::TryParse(text)) {
    text = LocalNow().ToString(kDateFormat);
    Storage::SetString(kOfferStartKey, text);
  }
  // Read back from the text even when it was just written, so that offerStart equals the stored
  // value, cut to whole seconds.
  if (const std::optional<DateTime> parsed = DateTime::TryParse(text)) {
    offerStart = *parsed;
    // Worked out here already, so that Update raises RewardOfferChanged for a real change and not
    // for the first value.
    rewardOffered = ComputeRewardOffered();
  } else {
    Log::Error("The social network's first day could not be read");
  }
}

void FacebookManager::Start() {
  DontDestroyOnLoad(gameObject());
  Instance = Ref<FacebookManager>(this);
  if (IsNotWindowsStore()) InitSdk();
  // The key has to be there before the ledger is loaded, as Load reads it straight away.
  EnsurePostLedgerKey();
  LoadPostLedger();
  ResetRewardOfferCount();
}

void FacebookManager::Update() {
  const bool offered = ComputeRewardOffered();
  // Listeners hear of a change only. The new value is kept before the event is raised, so a
  // listener that asks sees the same answer as the one it was handed.
  if (offered != rewardOffered) {
    rewardOffered = offered;
    if (!RewardOfferChanged.IsEmpty()) RewardOfferChanged.Raise(offered);
  }
  if (Time::realtimeSinceStartup() - lastPurgeTime > 10) PurgeOldPosts();
  // Checked on every frame while signed out; the event keeps being raised until socialUserId is
  // empty, and then stops.
  if (IsNotWindowsStore() && !SocialNetwork::IsLoggedIn()) RaiseLoggedOutId();
}

// An empty id tells the listeners that nobody is signed in. Nothing is raised when the online
// services hold no id to take back.
void FacebookManager::RaiseLoggedOutId() {
  const Ref<OnlineServices> online = OnlineServices::Instance;
  if (online && !online->socialUserId.empty() && !UserIdChanged.IsEmpty()) UserIdChanged.Raise("");
}

void FacebookManager::OnApplicationPause(bool paused) {
  if (paused) {
    SavePostLedger();
    return;
  }
  // Time has passed while the game was away, so the ledger is read and purged again and the offer
  // may be due once more.
  if (SocialNetwork::IsInitialized()) SocialNetwork::ActivateApp();
  LoadPostLedger();
  ResetRewardOfferCount();
}

void FacebookManager::OnDestroy() {
  SavePostLedger();
  if (IsNotWindowsStore()) OnlineSettings::SettingsPairReceived.Remove(this, &FacebookManager::OnPostLimitsReceived);
  // Cleared only when it still points here, so that another component that has become the Instance
  // keeps its place.
  if (Instance == this) Instance = nullptr;
}

// ---- SDK and user id

void FacebookManager::InitSdk() {
  if (!IsNotWindowsStore()) return;
  try {
    // The answer can come after this component is gone, hence the Ref, which is tested before use.
    SocialNetwork::Init(
        [self = Ref<FacebookManager>(this)] {
          if (self) self->OnSdkInitialized();
        },
        [](bool) { Log::Info("The social network hides the game"); });
  } catch (const std::exception& failure) {
    Log::Warning("The social network could not start: {}", failure.what());
  }
}

void FacebookManager::OnSdkInitialized() {
  try {
    SocialNetwork::ActivateApp();
    // A session left from an earlier run needs no Login, so the user id is fetched here instead.
    if (SocialNetwork::IsLoggedIn()) StartCoroutine(&FacebookManager::FetchUserIdRoutine);
  } catch (const std::exception& failure) {
    Log::Error("The social network's start failed: {}", failure.what());
  }
}

// Asks for the user id every 30 seconds until a reply arrives or the player is signed out. It
// first waits for the online services to exist.
Routine FacebookManager::FetchUserIdRoutine() {
  if (!IsNotWindowsStore()) co_return;
  co_await quenzo::WaitUntil([] { return static_cast<bool>(OnlineServices::Instance); });
  idFetched = false;
  while (SocialNetwork::IsLoggedIn() && !idFetched) {
    GraphGet(kUserPath, [self = Ref<FacebookManager>(this)](const JsonObject& reply) {
      try {
        if (!UserIdChanged.IsEmpty()) UserIdChanged.Raise(reply.at(kIdKey).ToText());
      } catch (const std::exception& failure) {
        Log::Error("The social network's user id could not be read: {}", failure.what());
      }
      // Set even when the id could not be read from the reply: only a request that failed
      // outright, which does not reach this handler, is sent again.
      if (self) self->idFetched = true;
    });
    const float asked = Time::realtimeSinceStartup();
    // Waits out the full time even after a quick reply: asked at second 100, the loop looks at
    // idFetched again at second 130.
    co_await quenzo::WaitUntil([asked] { return Time::realtimeSinceStartup() - asked >= 30; });
  }
}

// ---- Sign-in and its reward

void FacebookManager::Login(Action onSuccess, Action onFailure, const std::string& source, Action onPublishGranted) {
  if (!IsNotWindowsStore()) return;
  // Marks the reward as pending before the sign-in starts, since GrantLoginReward pays only while
  // the mark is 1. The mark outlives a failed attempt.
  if (Storage::GetInt(SocialRewardKeys::SocialRewardTakenKey, true) == 0) {
    Storage::SetInt(SocialRewardKeys::SocialRewardPendingKey, 1);
  }
  busy = true;
  try {
    SocialNetwork::LogInWithReadPermissions(
        {kReadPermission}, [onSuccess, onFailure, source, onPublishGranted](const SocialNetworkResult& result) {
          busy = false;
          // Called before the outcome is known to be good, because it tests the sign-in itself and
          // does nothing for a player who is not signed in.
          GrantLoginReward(source);
          if (!SocialNetwork::IsLoggedIn()) {
            if (onFailure) onFailure();
            return;
          }
          // Success is told before the id, the friends and the publishing request, so a failure in
          // one of those does not turn the sign-in into a failed one.
          if (onSuccess) onSuccess();
          try {
            if (!UserIdChanged.IsEmpty()) UserIdChanged.Raise(result.dictionary.at(SocialNetwork::kUserIdKey).ToText());
          } catch (const std::exception& failure) {
            Log::Error("The signed-in user's id could not be read: {}", failure.what());
          }
          try {
            if (Instance) Instance->RefreshFriends(nullptr, false);
          } catch (const std::exception& failure) {
            Log::Error("The friend list could not be asked for: {}", failure.what());
          }
          // The second request waits for RunAfterFrames, and runs on the shared host because this
          // method is static and has no component of its own to run it on.
          CoroutineHost::get_Instance()->StartCoroutine(RunAfterFrames([onPublishGranted] {
            busy = true;
            try {
              SocialNetwork::LogInWithPublishPermissions(
                  {kPublishPermission}, [onPublishGranted](const SocialNetworkResult& granted) {
                    busy = false;
                    // A refusal to publish is passed over in silence: the player stays signed in
                    // and onPublishGranted is not called.
                    if (granted.error.empty() && !granted.cancelled && onPublishGranted) onPublishGranted();
                  });
            } catch (const std::exception& failure) {
              busy = false;
              Log::Error("Publishing could not be asked for: {}", failure.what());
            }
          }));
        });
  } catch (const std::exception& failure) {
    busy = false;
    Log::Error("The social network's sign-in failed: {}", failure.what());
  }
}

// Pays once, to a signed-in player whose reward is pending and not taken. Without a source it
// throws before it looks at any of that.
void FacebookManager::GrantLoginReward(const std::optional<std::string>& source) {
  if (!IsNotWindowsStore()) return;
  if (!source) throw ArgumentError("source is null");
  if (Storage::GetInt(SocialRewardKeys::SocialRewardTakenKey, true) != 0) return;
  if (Storage::GetInt(SocialRewardKeys::SocialRewardPendingKey) != 1) return;
  if (!SocialNetwork::IsLoggedIn()) return;
  // Both marks change before anything is handed out, so that a second call made meanwhile returns
  // at the checks above.
  Storage::SetInt(SocialRewardKeys::SocialRewardPendingKey, 0);
  Storage::SetInt(SocialRewardKeys::SocialRewardTakenKey, 1, true);
  CurrencyShop::AddGems(EconomyRules::Get().signInRewardGems, true, CurrencyGrantSource::Earned);
  if (ProgressMementoStore* store = ProgressMementoStore::get_Instance()) store->MarkFulfilled(kRewardId);
  QuestMediator::NotifySocialInteraction(kRewardId);
  const JsonObject values{{kSourceKey, JsonValue(*source)}};
  AnalyticsFacade::LogEvent(kRewardEvent, values);
  AnalyticsFacade::LogEventWithObject(kRewardEvent, values);
  // The sign-in weapon, when this build has it and the player has not had it yet.
  const std::string& tag = FixedWeapons::SignInRewardName();
  const ItemRecord* weapon = ItemRegistry::GetByTag(tag);
  // The stored number under the weapon's own tag keeps a player who already has it from being
  // granted it again.
  if (weapon && !weapon->PrefabName.empty() && Storage::GetInt(tag, true) == 0) {
    WeaponGrants::GrantItemByTag(tag);
  } else {
    Log::Info("No sign-in weapon {} to grant", tag);
  }
}

// The offer needs an untaken reward and time left on the clock; at exactly offerDuration after the
// start it is over. The last test can still withhold it.
bool FacebookManager::ComputeRewardOffered() const {
  if (!IsNotWindowsStore()) return false;
  if (Storage::GetInt(SocialRewardKeys::SocialRewardTakenKey, true) != 0) return false;
  if (!(LocalNow() - offerStart < offerDuration)) return false;
  return !MenuGuards::IsStoredCountBelowThree();
}

// Works with the two methods below as a cycle: a count of 0 lets the offer show,
// MarkRewardOfferShown raises it to 1, and ResetRewardOfferCount sets it back to 0 once
// offerRepeatInterval has passed.
bool FacebookManager::ShouldShowRewardOffer() const {
  return Storage::GetInt(kOfferShownCountKey) == 0 && rewardOffered &&
         SceneLoader::get_ActiveSceneName() == SceneNames::kMainMenu &&
         Storage::GetInt(SocialRewardKeys::SocialRewardTakenKey, true) == 0;
}

void FacebookManager::MarkRewardOfferShown() {
  const int count = Storage::GetInt(kOfferShownCountKey);
  Storage::SetString(SocialRewardKeys::SocialOfferShownAtKey, LocalNow().ToString(kDateFormat));
  Storage::SetInt(kOfferShownCountKey, count + 1);
}

void FacebookManager::ResetRewardOfferCount() {
  if (!IsNotWindowsStore()) return;
  if (!Storage::HasKey(SocialRewardKeys::SocialOfferShownAtKey))
    Storage::SetString(SocialRewardKeys::SocialOfferShownAtKey, "");
  const std::optional<DateTime> shown = DateTime::TryParse(Storage::GetString(SocialRewardKeys::SocialOfferShownAtKey));
  // Without a readable time there is nothing to measure from, and the count stays as it is.
  if (!shown) return;
  if (LocalNow() - *shown >= offerRepeatInterval) Storage::SetInt(kOfferShownCountKey, 0);
}

// Relies on rewardOffered, which Update keeps current, to avoid a negative time. With 1 hour, 2
// minutes and 5 seconds left it gives "01:02:05".
std::string FacebookManager::GetRewardTimeLeftText() const {
  if (!rewardOffered) return "";
  const TimeSpan left = offerStart + offerDuration - LocalNow();
  return fmt::format("{:02}:{:02}:{:02}", left.Hours(), left.Minutes(), left.Seconds());
}

// ---- Posts

bool FacebookManager::IsBelowLimit(int kind) const {
  try {
    return ledger.IsBelowLimit(kind, limits);
  } catch (const std::exception& failure) {
    Log::Error("The social network's quota could not be told: {}", failure.what());
    // A quota that cannot be worked out, as for a kind without a limit, counts as used up, so no
    // post is made on a guess.
    return false;
  }
}

// True means that posting should wait, either because the total quota is used up or because the
// player is in a multiplayer room with a known map.
bool FacebookManager::IsQuotaUsedOrInMatchRoom() {
  if (!IsNotWindowsStore()) return false;
  if (Instance && !Instance->IsBelowLimit(PostLedger::kAnyKind)) return true;
  const bool connected = RoomNetwork::connected() || RoomNetwork::offlineMode();
  return MatchModeState::IsMultiplayer() && connected && static_cast<bool>(RoomRequests::MapOfCurrentRoom());
}

void FacebookManager::RecordPostStatic(int kind) {
  // Without a live component the post goes uncounted.
  if (Instance) Instance->RecordPost(kind);
}

void FacebookManager::RecordPost(int kind) {
  if (IsNotWindowsStore()) ledger.Record(kind);
}

void FacebookManager::PurgeOldPosts() {
  // Noted before the purge, so that a failing one is retried after ten seconds and not on the next
  // frame.
  lastPurgeTime = Time::realtimeSinceStartup();
  try {
    ledger.Purge();
  } catch (const std::exception& failure) {
    Log::Error("Old posts could not be dropped: {}", failure.what());
  }
}

void FacebookManager::LoadPostLedger() {
  ledger.Load();
  // Load has just purged the ledger, so Update's ten seconds start again from here.
  lastPurgeTime = Time::realtimeSinceStartup();
}

void FacebookManager::SavePostLedger() {
  ledger.Save();
}

void FacebookManager::EnsurePostLedgerKey() {
  ledger.EnsureKey();
}

// Takes effect at the next quota check; posts already in the ledger count against the new numbers
// too.
void FacebookManager::OnPostLimitsReceived(int all, int stories) {
  limits[PostLedger::kAnyKind] = all;
  limits[1] = stories;
}

// ---- App events and the feed

void FacebookManager::LogAppEvent(const std::string& name, const JsonObject* parameters) {
  if (!IsNotWindowsStore()) return;
  try {
    // Failures stop here and are only logged, so callers such as ShareGameFeed carry on as if the
    // event had been sent.
    SocialNetwork::LogAppEvent(name, std::nullopt, parameters ? *parameters : JsonObject());
  } catch (const std::exception& failure) {
    Log::Error("The app event could not be sent: {}", failure.what());
  }
}

// Counts the share, reports two milestones at most once each, then opens the share itself. After
// two earlier shares the count is 3: a player with a purchase can log both events now, one without
// logs just the second.
void FacebookManager::ShareGameFeed() {
  if (!IsNotWindowsStore()) return;
  const int count = PlayerPrefs::GetInt(kFeedShareCountPrefKey, 0) + 1;
  PlayerPrefs::SetInt(kFeedShareCountPrefKey, count);
  PlayerPrefs::Save();
  const int gate = PlayerPrefs::GetInt(kShareGatePrefKey, 0);
  // Tests for 3 or more, not exactly 3, so that a player who first buys something after the third
  // share is still reported at the next one.
  if (PlayerPrefs::GetInt(kSharedAfterBuyingLoggedKey, 0) == 0 && count >= 3 &&
      Storage::GetInt(StoreManager::kPurchaseCountKey, true) >= 1 && gate >= 1) {
    LogAppEvent(kSharedAfterBuyingEvent);
    PlayerPrefs::SetInt(kSharedAfterBuyingLoggedKey, 1);
  }
  if (PlayerPrefs::GetInt(kSharedThreeTimesLoggedKey, 0) == 0 && count >= 3 && gate >= 1) {
    LogAppEvent(kSharedThreeTimesEvent);
    PlayerPrefs::SetInt(kSharedThreeTimesLoggedKey, 1);
  }
  SocialNetwork::FeedShare(PlatformHelper::GetPlatformText(), "Quenzo", "A blocky shooter for everyone",
                           "Fight in the arena, hatch pets and paint your own skins.");
}

// Takes the action by value: it is then stored with the coroutine, while a reference could point
// to a temporary that is gone after the first wait.
Routine FacebookManager::RunAfterFrames(Action action) {
  for (int frame = 0; frame < kDelayFrames; ++frame)
    co_await NextFrame();
  if (action) action();
}

// ---- Actions behind a permission

void FacebookManager::GraphGet(const std::string& path, DictionaryAction onDictionary, ResultAction onFailure) {
  SocialNetwork::Graph(path, false, {}, [onDictionary, onFailure](const SocialNetworkResult& result) {
    try {
      // Turns the service's error into an exception, so that one catch serves both a failed
      // request and a reply that onDictionary cannot read. onFailure can therefore run after
      // onDictionary has begun.
      if (!result.error.empty()) throw InvalidOperation(result.error);
      if (onDictionary) onDictionary(result.dictionary);
    } catch (const std::exception& failure) {
      if (onFailure) onFailure(&result);
      Log::Warning("A request to the social network failed: {}", failure.what());
    }
  });
}

void FacebookManager::GraphPost(const std::string& path, JsonObject form, DictionaryAction onDictionary,
                                ResultAction onResult) {
  SocialNetwork::Graph(path, true, std::move(form), [onDictionary, onResult](const SocialNetworkResult& result) {
    try {
      // Unlike GraphGet, this hands over the result whether or not it holds an error, so onResult
      // has to look at the error itself, as PostStory does.
      if (onResult) onResult(&result);
      if (onDictionary) onDictionary(result.dictionary);
    } catch (const std::exception& failure) {
      Log::Error("A post to the social network failed: {}", failure.what());
    }
  });
}

namespace {

// One run of an action behind a permission. It must be owned by a shared pointer, since each
// pending callback holds it through shared_from_this and keeps it alive until the answer comes.
struct RunContext : std::enable_shared_from_this<RunContext> {
  std::string permission;
  FacebookManager::Action action;
  FacebookManager::Action onFailure;

  // With secondTry true, a missing permission is asked for through Acquire; with false, it ends
  // the run in onFailure. Checks that follow a request pass false, which keeps a player who
  // refuses from being asked in a loop.
  void Check(bool secondTry) {
    if (permission.empty()) {
      if (action) action();
      return;
    }
    auto self = shared_from_this();
    FacebookManager::GraphGet(
        kPermissionsPath,
        [self, secondTry](const JsonObject& reply) {
          bool granted = false;
          for (const JsonValue& entry : reply.at(kListKey).AsList()) {
            const JsonObject& item = entry.AsObject();
            // The service lists refused permissions too, so the name alone is not enough: the same
            // entry must also be marked as granted.
            if (item.at(kStatusKey).ToText() == SocialNetwork::kGranted &&
                item.at(kPermissionKey).ToText() == self->permission)
              granted = true;
          }
          if (granted) {
            if (self->action) self->action();
          } else if (!secondTry) {
            if (self->onFailure) self->onFailure();
          } else {
            self->Acquire(false);
          }
        },
        [self](const SocialNetworkResult* result) { self->FailedCheck(result); });
  }

  // A reply with the renewal marker means that the old session is of no use: the player is signed
  // out and in again. Any other failure ends the run.
  void FailedCheck(const SocialNetworkResult* result) {
    if (result && result->rawResult.find(kRenewalMarker) != std::string::npos) {
      SocialNetwork::LogOut();
      auto self = shared_from_this();
      // Check is handed over as onPublishGranted, so the run goes on only after Login's second
      // step, the permission to publish, has been given.
      FacebookManager::Login(nullptr, self->onFailure, kRenewalSource, [self] { self->Check(false); });
      return;
    }
    if (onFailure) onFailure();
  }

  // Publishing takes two steps for a player who is not signed in: a plain sign-in, then the
  // request for the permission. A signed-in player comes here from Check with false and goes
  // straight to Request.
  void Acquire(bool plainLoginFirst) {
    auto self = shared_from_this();
    if (plainLoginFirst && permission == FacebookManager::kPublishPermission) {
      FacebookManager::set_IsBusy(true);
      SocialNetwork::LogInWithReadPermissions({}, [self](const SocialNetworkResult& result) {
        FacebookManager::set_IsBusy(false);
        if (result.error.empty() && !result.cancelled) {
          // Leaves some frames between the two dialogs, as Login does before its own publishing
          // request.
          CoroutineHost::get_Instance()->StartCoroutine(FacebookManager::RunAfterFrames([self] { self->Request(); }));
        } else {
          // A cancelled sign-in ends the run as a refusal, so that whoever waits on it (an invitation) is let go.
          Log::Info("The social network's sign-in before a permission did not happen");
          if (self->onFailure) self->onFailure();
        }
      });
      return;
    }
    Request();
  }

  void Request() {
    auto self = shared_from_this();
    FacebookManager::set_IsBusy(true);
    // Being signed in does not prove that the permission was given, so the answer leads to a fresh
    // Check, which passes false and so cannot ask again.
    const auto answered = [self](const SocialNetworkResult&) {
      FacebookManager::set_IsBusy(false);
      if (SocialNetwork::IsLoggedIn()) {
        self->Check(false);
      } else if (self->onFailure) {
        self->onFailure();
      }
    };
    if (permission == FacebookManager::kPublishPermission) {
      SocialNetwork::LogInWithPublishPermissions({permission}, answered);
    } else {
      SocialNetwork::LogInWithReadPermissions({permission}, answered);
    }
  }
};

}  // namespace

// Runs the action now or after the sign-in and permission dialogs. A signed-in player without the
// permission goes through Check(true), then Acquire and Request, then Check(false). On the Windows
// Store neither callback runs.
void FacebookManager::RunLoggedIn(Action action, const std::string& permission, bool onlyIfLoggedIn, Action onFailure) {
  if (!IsNotWindowsStore()) return;
  // This way opens no dialog and does not check the permission; for a signed-out player the call
  // ends without telling onFailure.
  if (onlyIfLoggedIn) {
    if (SocialNetwork::IsLoggedIn() && action) action();
    return;
  }
  auto context = std::make_shared<RunContext>();
  context->permission = permission;
  context->action = std::move(action);
  context->onFailure = std::move(onFailure);
  if (SocialNetwork::IsLoggedIn()) {
    context->Check(true);
  } else {
    context->Acquire(permission == kPublishPermission);
  }
}

// Posts a story whose object is a web address carrying the parameters. The values are copied into
// the callback, as the dialogs may outlast the caller's own.
void FacebookManager::PostStory(const std::string& action, const std::string& objectType, int postKind,
                                const OrderedMap<std::string, std::string>& parameters) {
  RunLoggedIn(
      [action, objectType, postKind, parameters] {
        std::string address = kObjectBase + Escape(objectType);
        char separator = '?';
        for (const auto& [key, value] : parameters) {
          // Spaces in a name become underscores and values are escaped: "pet name" = "Red Fox",
          // then "level" = "5", gives "?pet_name=Red%20Fox&level=5".
          std::string name = key;
          std::replace(name.begin(), name.end(), ' ', '_');
          address += fmt::format("{}{}={}", separator, name, Escape(value));
          separator = '&';
        }
        JsonObject form{{objectType, JsonValue(address)}, {kStoryFlagKey, JsonValue(kTrueLiteral)}};
        GraphPost(kStoryPathPrefix + action, std::move(form), nullptr, [postKind](const SocialNetworkResult* result) {
          // A story that the service turned down is not recorded and uses up no quota.
          if (result && result->error.empty()) RecordPostStatic(postKind);
        });
      },
      kPublishPermission, false, nullptr);
}

void FacebookManager::RefreshFriends(Action onDone, bool onlyIfLoggedIn) {
  RunLoggedIn(
      [self = Ref<FacebookManager>(this), onDone] {
        GraphGet(kFriendsPath, [self, onDone](const JsonObject& reply) {
          if (!self) return;
          try {
            const JsonList& list = reply.at(kListKey).AsList();
            if (BuildEdition::get_IsTestBuild()) Log::Info("Friends: {}", Json::Serialize(JsonValue(reply)));
            // Emptied only after the reply has shown its list, so a reply without one leaves the
            // earlier friends in place.
            self->Friends.clear();
            for (const JsonValue& entry : list) {
              const JsonObject& item = entry.AsObject();
              FacebookFriend found;
              // The name may be missing or of another type and then stays as it was made; the id
              // and the installed mark are read without such a test.
              if (item.contains(kNameKey) && item.at(kNameKey).IsString()) found.name = item.at(kNameKey).AsString();
              found.id = item.at(kIdKey).ToText();
              // Compared as lower-case text, so that "True" and "true" both count as installed.
              std::string installed = item.at(kInstalledKey).ToText();
              std::transform(installed.begin(), installed.end(), installed.begin(), ::tolower);
              found.installed = installed == kTrueLiteral;
              self->Friends.push_back(std::move(found));
            }
            if (onDone) onDone();
          } catch (const std::exception& failure) {
            Log::Error("The friend list could not be read: {}", failure.what());
          }
        });
      },
      kReadPermission, onlyIfLoggedIn, nullptr);
}

// Lets one invitation run at a time. A call made meanwhile returns at once, and its onDone is not
// called.
void FacebookManager::InviteFriends(Action onDone) {
  if (invitationInProgress) return;
  invitationInProgress = true;
  const Ref<FacebookManager> self(this);
  RunLoggedIn(
      [self, onDone] {
        if (!self) return;
        SocialNetwork::AppRequest(self->invitationMessage, self->invitationTitle,
                                  [self, onDone](const SocialNetworkResult&) {
                                    // Cleared before onDone runs, so that onDone may start the
                                    // next invitation itself.
                                    if (self) self->invitationInProgress = false;
                                    if (onDone) onDone();
                                  });
      },
      kPublishPermission, false,
      [self] {
        // A refused sign-in or permission ends the invitation as well; without this the flag would
        // stay set and turn later ones away.
        if (self) self->invitationInProgress = false;
      });
}

}  // namespace quenzo
