#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/base/bytes.h"
#include "engine/base/crypto.h"
#include "engine/base/date_time.h"
#include "engine/scene/scene.h"
#include "game/online/social_data/friend_game_status.h"
#include "game/online/social_data/social_types.h"
#include "protocol/backend/request_frame.h"

namespace quenzo {

class ServerForm;
class ServerRequest;
enum class ProfileDialogMode;

// The client of the game's own server: the account, the server's clock and settings, friends, the clan and the league.
// It is made at start-up and lives to the end. Unless a comment says otherwise, a function that starts a request does
// nothing, and calls nothing back, until `onlineEnabled` is set. Callbacks may be empty; an empty id or text means
// none. Each group below has a source file of its own; the parts beside it on its object are in ARCHITECTURE.md.
class OnlineServices : public ScriptBehaviour {
 public:
  using Callback = std::function<void()>;
  using ResultCallback = std::function<void(bool succeeded)>;
  // `already`: the server had such a request or invitation before.
  using DeliveryCallback = std::function<void(bool delivered, bool already)>;
  using FailureCallback = std::function<void(const std::string& problem)>;

  // ---- The core

  static inline Ref<OnlineServices> Instance;
  static inline bool onlineEnabled = false;  // From the first accepted registration or sign-in.
  static inline bool debugLogging = true;    // Requests are logged in the editor.
  static inline float OnlineThreshold = 60;  // A player idle for more seconds than this is away.

  // Around the requests for which the friends screens show progress.
  static inline Event<> RequestStarted;
  static inline Event<> RequestFinished;
  static void RaiseRequestStarted() { RequestStarted.Raise(); }
  static void RaiseRequestFinished() { RequestFinished.Raise(); }

  static std::string get_ServerUrl();
  static bool get_IsTestBuild();
  // The key pair that signs the account's requests: made on this device at its first use and kept in the keychain,
  // beside nothing else, so that it goes wherever the keychain goes. The server keeps the public half.
  static const Ed25519Key& AccountKey();
  // Adds the stamp, the nonce, the account's signature and the game's seal to the fields of a post to `path`. False,
  // with a warning, before the game's key is known.
  static bool SignFields(std::string_view path, protocol::FormFields& fields);
  // Signs the fields of a post that was tagged within a session as `tagged` and sent back, with the same stamp and
  // nonce: a server that sent it back never took the nonce, while one that carried it out refuses the copy.
  static bool SignFieldsAgain(std::string_view path, protocol::FormFields& fields, const protocol::FormFields& tagged);
  // Tags the fields of such a post within the account's session instead, and answers the session's id; answers
  // empty, adding nothing, where no session is open for the signer (`BackendSession`).
  static std::string TagFields(std::string_view path, protocol::FormFields& fields);
  static Wait WaitRealtime(float seconds) { return WaitForSecondsRealtime(seconds); }

  // Sees a request through whose reply changes nothing.
  static Routine SendOnce(ServerRequest request);
  // Waits for a request between RequestStarted and RequestFinished.
  static Routine ShowProgressOf(ServerRequest request);

  // Starts everything, a step in each frame.
  Routine InitializationSteps();

  // Requests under way.
  int profileRequestsInFlight = 0;
  int listRequestsInFlight = 0;  // Counted by the leaderboards.
  int clanRequestsInFlight = 0;
  int clanCreatesInFlight = 0;
  // The screen has been touched without a break for over 30 seconds; the polling loops rest meanwhile.
  bool touchHeld = false;

  // ---- The account

  static constexpr char accountIdKey[] = "online.accountId";  // In `Storage`, as is the next.
  static constexpr char socialUserIdKey[] = "online.socialUserId";
  static constexpr char accountKeyKey[] = "online.accountKey";  // In the keychain: the private key's seed.
  // In the preferences, until the player has been told: the account that a server did not know, and replaced.
  static constexpr char replacedAccountKey[] = "online.replacedAccount";
  // What stands for a player in a match until his id is known.
  static constexpr char kPlaceholderId[] = "-1";

  std::string AccountId;
  std::string socialUserId;
  int serverCode = -1;  // 1 bars the player from online play.
  bool isSignedIn = false;

  // The empty id unlinks the social network.
  void SetSocialUserId(std::string id);
  static bool IsLocalPlayer(const std::string& id);

  // The server has said that the daily gift is due; whoever hands it out clears this.
  static inline bool dailyGiftDue = false;
  void StartDailyGiftCheck();

  // ---- The player's own profile

  // What other areas keep for the upload. In `Storage`: matches won (an int), and two times as decimal texts.
  static constexpr char kRatingKey[] = "profile.rating";
  static constexpr char kSecondsPlayedKey[] = "profile.secondsPlayed";
  static constexpr char kSecondsInMatchesKey[] = "profile.secondsInMatches";
  // In the preferences: the score in the last leaderboards reply.
  static constexpr char kOwnScoreKey[] = "profile.ownScore";

  static float profileUploadInterval;  // Seconds; 36 in a test build, else 360.
  static inline Event<> OwnProfileReceived;
  JsonValue ownProfile;  // Null until fetched.
  void StartOwnProfileFetch();

  void StartProfileUpload(bool withSkin);
  void UploadProfileIfDue();
  // Takes the first snapshot, before which no upload is sent, and uploads it with the skin as soon as that is possible.
  void StartInitialUpload();
  void CaptureProfileSnapshot();

  // Taken afresh by each upload.
  std::string snapshotNickname;
  std::string snapshotSkinPng;
  int snapshotLevel = 0;
  int snapshotRating = 0;
  int snapshotBestArenaRun = 0;
  int snapshotBestCoopScore = 0;
  bool snapshotReady = false;

  void UploadAppearance();
  static std::string BuildAppearancePayload();

  // ---- Friends

  static inline Event<> FriendsUpdated;    // The lists or the records have changed.
  static inline Event<> FriendsRefreshed;  // A poll has succeeded.

  IdList friendIds;
  IdList sentRequestIds;
  IdList receivedRequestIds;
  IdList invitedIds;  // Asked from this device since the last poll.
  IdList friendScratchIds;
  bool friendsFullRefresh = false;  // The next poll fetches every record again.
  std::vector<TextMap> friendListRecords;
  OrderedMap<std::string, TextMap> friendStatuses;
  // The friends whom the last statuses found in a match that nobody joins once it has begun (a duel, the last one
  // standing): left out of friendStatuses, which lists where a friend may be followed, but known to be playing.
  OrderedMap<std::string, TextMap> unjoinableStatuses;

  // ---- Other players' records

  static inline Event<> ProfileFiled;

  PlayerRecords profileCache;  // Every record fetched.
  PlayerRecords friendRecords;
  // New friends listed with a record held of them from elsewhere (a request's, a profile's, a ranking's): the next
  // poll fetches their own.
  IdList borrowedFriendRecordIds;
  PlayerRecords requestRecords;
  PlayerRecords otherRecords;
  PlayerRecords socialFriendRecords;
  OrderedMap<std::string, SuggestionMark> newPlayerMarks;
  // The finds of `OnlineRecords::SearchPlayers`: unset while it runs and when nobody was found.
  std::optional<IdList> searchResultIds;
  Callback socialLookupCallback;  // Set while a lookup of the social network's friends runs.

  // ---- The clan

  static inline Event<> ClanDataUpdated;
  static inline Event<std::string> ClanIdChanged;
  Event<std::string> ClanNameChanged;
  Event<int> ClanCreated;  // The new id, or -1 when the name is taken.

  std::string clanName;
  std::string previousClanName;
  std::string clanLogo;  // A PNG in Base64.
  std::string clanLeaderId;
  std::vector<TextMap> clanMembers;
  IdList clanInvitedIds;

  // The caller adds a player's id before it starts the matching request. The id goes when that fails, or when the
  // clan's data shows that it has taken effect.
  IdList pendingClanInviteIds;
  IdList pendingInvitationCancelIds;
  IdList pendingMemberRequestIds;

  // The clan being joined: the caller of JoinClan stages its values, which become the player's on success.
  std::string pendingClanJoinId;
  std::string stagedClanId;
  std::string stagedClanLogo;
  std::string stagedClanName;
  std::string stagedClanLeaderId;

  const std::string& get_ClanId() const { return clanId; }
  void set_ClanId(std::string id);

 private:
  // The core.
  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void StartBackgroundWork();
  void WatchTouches();
  Routine Resume();
  void RefreshShownScene();
  // Starts a routine in place of any earlier run of it.
  template <class... Parameters, class... Args>
  void Restart(Routine (OnlineServices::*routine)(Parameters...), Args... arguments) {
    StopCoroutine(routine);
    StartCoroutine(routine, std::move(arguments)...);
  }
  Wait WaitForAccountId();
  Wait WaitWhileTouchHeld();

  static inline std::optional<std::string> signingKey;  // From the settings, once start-up has read it.
  float touchFreeStamp = 0;

  // The account.
  void LoadAccount();
  void StoreAccountId(const std::string& id);
  Routine FetchRegistrationToken();
  Routine RegisterPlayer();
  Routine SignIn();
  void ApplySignInReply(const std::string& reply);
  // A new account starts with no league points on the server: the ones the device holds are sent to it.
  void SubmitKeptLeaguePoints();
  static void RegisterForPushes();
  void StartSignedInRoutines();
  Routine FetchServerCode();
  Routine CheckDailyGift();
  Routine RoomTicketLoop();
  // Takes the back-end's reply to a room ticket: the ticket, and the room server that it gives.
  static void TakeRoomTicket(const std::string& reply);

  std::string registrationToken;

  // The player's own profile.
  Routine FetchOwnProfile();
  void StoreOwnProfileStats() const;
  Routine UploadProfileWhenOnline();
  Routine UploadProfile(bool withSkin);
  ServerForm BuildProfileForm(bool withSkin) const;

  bool initialUploadStarted = false;
  float lastProfileUploadTime = 0;

  std::string clanId;
};

}  // namespace quenzo
