#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/json.h"
#include "engine/base/ordered_map.h"
#include "engine/device/social_network.h"
#include "engine/scene/scene.h"
#include "game/core/platform/platform_info.h"

namespace quenzo {

// A friend of the last friend list read from the social network.
struct FacebookFriend {
  std::optional<std::string> name;
  std::string id;
  bool installed = false;
};

// A post made through a social service: its kind and unix seconds, both kept as decimal text.
struct PostLedger {
  static constexpr char kKindMember[] = "kind";
  static constexpr char kTimeMember[] = "time";
  static constexpr std::int64_t kWindowSeconds = 86400;
  // The kind that the limits count every post under, whatever its own kind.
  static constexpr int kAnyKind = 0;

  // Loaded from, and saved to, a JSON list under `key` of the key-value store.
  explicit PostLedger(std::string key) : key(std::move(key)) {}
  void EnsureKey() const;
  void Load();
  void Save() const;
  void Record(int kind);
  // Drops the entries older than a day. Throws for an entry that cannot be read.
  void Purge();
  // Throws for an entry that cannot be read, or a kind that the limits lack.
  bool IsBelowLimit(int kind, const std::map<int, int>& limits) const;

  std::string key;
  JsonList entries;
};

// The game's one, persistent component over the social network's SDK: its start, the player's sign-in (reading first,
// publishing right after), the busy flag while a sign-in dialog is open, the one-time sign-in reward and the offer
// that advertises it, the user id for the online services, a day's post ledger with quotas by kind, app events, the
// game's feed share, and the actions that need a permission: stories, the friend list and invitations.
class FacebookManager : public ScriptBehaviour {
 public:
  static void Describe(Schema<FacebookManager>& schema);
  using Action = std::function<void()>;
  using DictionaryAction = std::function<void(const JsonObject&)>;
  using ResultAction = std::function<void(const SocialNetworkResult*)>;

  static constexpr char kReadPermission[] = "user_friends";
  static constexpr char kPublishPermission[] = "publish_actions";
  static constexpr char kLedgerKey[] = "social.postLedger";
  static constexpr char kOfferStartKey[] = "social.firstSeen";
  static constexpr char kOfferShownCountKey[] = "social.offerShownCount";
  static constexpr char kFeedShareCountPrefKey[] = "social.feedShares";
  static constexpr char kRewardEvent[] = "Social Sign-In Reward";

  static bool IsNotWindowsStore() { return PlatformInfo::get_Platform() != PlatformInfo::kWindowsStore; }
  static bool get_IsBusy() { return busy; }
  static void set_IsBusy(bool value) { busy = value; }
  static bool IsLoggedIn() { return SocialNetwork::IsLoggedIn(); }

  bool get_RewardOffered() const { return rewardOffered; }
  bool IsBelowLimit(int kind) const;
  static bool IsQuotaUsedOrInMatchRoom();
  static void RecordPostStatic(int kind);
  void RecordPost(int kind);
  void PurgeOldPosts();
  void LoadPostLedger();
  void SavePostLedger();
  void EnsurePostLedgerKey();

  static void Login(Action onSuccess, Action onFailure, const std::string& source, Action onPublishGranted = nullptr);
  static void GrantLoginReward(const std::optional<std::string>& source);
  // Match start, when nothing is named.
  static void LogAppEvent(const std::string& name = "Match Started", const JsonObject* parameters = nullptr);
  static void ShareGameFeed();
  bool ShouldShowRewardOffer() const;
  static void MarkRewardOfferShown();
  void ResetRewardOfferCount();
  std::string GetRewardTimeLeftText() const;
  void OnPostLimitsReceived(int all, int stories);
  static Routine RunAfterFrames(Action action);

  // Actions behind a permission.
  static void GraphGet(const std::string& path, DictionaryAction onDictionary, ResultAction onFailure = nullptr);
  static void GraphPost(const std::string& path, JsonObject form, DictionaryAction onDictionary,
                        ResultAction onResult = nullptr);
  static void RunLoggedIn(Action action, const std::string& permission, bool onlyIfLoggedIn, Action onFailure);
  static void PostStory(const std::string& action, const std::string& objectType, int postKind,
                        const OrderedMap<std::string, std::string>& parameters);
  void RefreshFriends(Action onDone, bool onlyIfLoggedIn);
  void InviteFriends(Action onDone);

  static inline Ref<FacebookManager> Instance;
  static inline Event<bool> RewardOfferChanged;
  static inline Event<std::string> UserIdChanged;
  std::vector<FacebookFriend> Friends;
  std::map<int, int>& get_Limits() { return limits; }

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  bool ComputeRewardOffered() const;
  void InitSdk();
  void OnSdkInitialized();
  Routine FetchUserIdRoutine();
  void RaiseLoggedOutId();

  static inline bool busy = false;
  static inline std::map<int, int> limits{{PostLedger::kAnyKind, 7}, {1, 3}};

  PostLedger ledger{kLedgerKey};
  std::string invitationTitle = "Join me in Quenzo";
  std::string invitationMessage = "Come and play a match of Quenzo with me!";
  bool rewardOffered = false;
  float lastPurgeTime = 0;
  bool invitationInProgress = false;
  TimeSpan offerDuration = TimeSpan::FromDays(1'000'000);
  TimeSpan offerRepeatInterval = TimeSpan::FromHours(24);
  DateTime offerStart;
  bool idFetched = false;
};

}  // namespace quenzo
