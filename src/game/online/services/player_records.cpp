// Other players' records: by id, by search, as suggestions and from the social network.
#include "game/core/definitions/global_state.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/online/services/in_flight.h"
#include "game/online/services/online_services.h"
#include "game/online/services/saved_social_data.h"
#include "game/online/services/server_request.h"
#include "game/online/social_data/nearby_player_discovery.h"
#include "game/progression/levels/player_experience.h"
#include "game/services/social/facebook_manager.h"

namespace quenzo {
namespace {

constexpr float kWatchSeconds = 20;

}  // namespace

void OnlineServices::FetchFriendRecords() {
  if (onlineEnabled) StartFriendRecordsFetch();
}

void OnlineServices::StartFriendRecordsFetch() {
  // Friends and the senders of received requests go out as one list. If both are empty no fetch
  // starts, so FriendsUpdated is not raised and friendsFullRefresh keeps its value.
  IdList ids = friendIds;
  ids.insert(ids.end(), receivedRequestIds.begin(), receivedRequestIds.end());
  if (!ids.empty()) StartPlayerRecordsFetch(std::move(ids));
}

void OnlineServices::StartPlayerRecordsFetch(IdList ids) {
  StartCoroutine(FetchPlayerRecords(std::move(ids)));
}

// The server answers a long list in pages, each naming where the next begins.
Routine OnlineServices::FetchPlayerRecords(IdList ids) {
  // The whole id list is sent again with each page, and only the starting point changes. The loop
  // bound caps the pages at one more than there are ids, so 3 ids cost at most 4 requests even if
  // the server keeps naming new starts.
  const std::string list = SerializeIds(ids);
  std::string from;
  for (std::size_t page = 0; page <= ids.size(); ++page) {
    ServerForm form = ServerForm::Signed(action::kRecords);
    form.With(key::kIds, list).With(key::kId, AccountId);
    if (!from.empty()) form.With(key::kFrom, from);
    const ServerRequest request = form.Post();
    // Leaving here or after a failed answer keeps the pages already filed, but skips the event,
    // the save and the clearing of friendsFullRefresh below.
    if (!request.WasSent()) co_return;
    co_await request;
    // Raised for each answered or failed page, before the outcome is looked at.
    RaiseRequestFinished();
    const JsonValue records = request.Parsed();
    if (!request.Succeeded() || !records.IsObject()) co_return;
    for (const auto& [id, record] : records.AsObject()) {
      // The start of the next page is a member of the same object as the records. It is text, not
      // an object, so this check passes over it.
      if (record.IsObject()) FileRecord(id, record);
    }
    const JsonValue& next = records.Get(key::kNext);
    // A missing start means the last page, and a start equal to the one just asked for would fetch
    // the same page again.
    if (!next.IsString() || next.AsString() == from) break;
    from = next.AsString();
  }
  friendsFullRefresh = false;
  FriendsUpdated.Raise();
  SavedSocialData::SaveSocialData();
}

void OnlineServices::FileRecord(const std::string& playerId, const JsonValue& record) {
  profileCache[playerId] = record;
  // A friend's record goes to friendRecords and the method ends there, so a friend gets no
  // suggestion mark from here.
  if (HasId(friendIds, playerId)) {
    friendRecords[playerId] = record;
    return;
  }
  otherRecords[playerId] = record;
  if (playerId != AccountId && HasId(NearbyPlayerDiscovery::seenIds, playerId)) {
    // An existing mark wins: a player already marked Nearby stays Nearby and does not become
    // Known.
    newPlayerMarks.try_emplace(playerId, SuggestionMark::Known);
  }
}

Routine OnlineServices::FetchAndFileProfile(std::string playerId) {
  // Cleared before anything can fail, so after an empty id or a failed request it is null and does
  // not show the previous player.
  lastFetchedProfile = nullptr;
  if (playerId.empty()) co_return;
  const ServerRequest request = ServerForm::Signed(action::kGetProfile).With(key::kId, playerId).Post();
  {
    // The guard lives only as long as the wait, so it is gone before the record is filed and the
    // listeners of ProfileFiled run.
    const InFlight counted(profileRequestsInFlight);
    co_await request;
  }
  const JsonValue record = request.Parsed();
  if (!request.Succeeded() || !record.IsObject()) co_return;

  lastFetchedProfile = record;
  profileCache[playerId] = record;
  const bool isFriend = HasId(friendIds, playerId);
  if (isFriend) friendRecords[playerId] = record;
  // Only a player who already has an entry in requestRecords is refreshed there. A friend with
  // such an entry is updated in both maps, and otherRecords takes those who are in neither group.
  if (requestRecords.contains(playerId)) {
    requestRecords[playerId] = record;
  } else if (!isFriend) {
    otherRecords[playerId] = record;
  }
  ProfileFiled.Raise();
}

void OnlineServices::WatchProfile(const std::string& playerId) {
  // Restarting replaces a watch under way, so one player is watched at a time.
  if (onlineEnabled) Restart(&OnlineServices::WatchProfileRoutine, playerId);
}

void OnlineServices::StopWatchingProfile() {
  StopCoroutine(&OnlineServices::WatchProfileRoutine);
}

Routine OnlineServices::WatchProfileRoutine(std::string playerId) {
  while (true) {
    co_await WaitWhileTouchHeld();
    // The fetch is started but not awaited, so the pause runs from its start and a slow answer
    // does not hold up the next round.
    StartCoroutine(FetchAndFileProfile(playerId));
    co_await WaitRealtime(kWatchSeconds);
  }
}

Routine OnlineServices::SearchPlayers(std::string text) {
  // An unset list means there is no result. It stays unset for an empty text, a failed request and
  // an answer without players.
  searchResultIds.reset();
  if (text.empty()) co_return;
  const ServerRequest request = ServerForm::Signed(action::kSearch).With(key::kQuery, text).Post();
  co_await ShowProgressOf(request);
  const JsonValue players = request.Parsed();
  if (!request.Succeeded() || ElementsOf(players).empty()) co_return;
  searchResultIds.emplace();
  for (const JsonValue& player : players.AsList())
    searchResultIds->push_back(FileSummary(player));
}

// Lays a short description over what is known of the player, and answers his id.
std::string OnlineServices::FileSummary(const JsonValue& summary) {
  const std::string id = At(summary.AsObject(), key::kId).ToText();
  // Indexing creates the entry for a player not seen before. Members are then copied one by one,
  // so if the profile holds a name and a level and the summary brings only a name, the level
  // stays.
  JsonValue& profile = otherRecords[id][std::string(key::kProfile)];
  for (const auto& [member, value] : summary.AsObject())
    profile[member] = value;
  return id;
}

void OnlineServices::StartLevelReport() {
  StartCoroutine(LevelReportRoutine(PlayerExperience::GetHighestReachedLevel(),
                                    ConnectScreenController::defaultRoomKind, GlobalState::get_VersionTag()));
}

Routine OnlineServices::LevelReportRoutine(int level, int roomKind, std::string versionTag) {
  ServerForm form = ServerForm::Signed(action::kSuggest)
                        .With(key::kSocialFriends, GetSocialFriendIdsJson())
                        .With(key::kLevel, level)
                        .With(key::kRoomKind, roomKind)
                        .With(key::kAppVersion, versionTag);
  // The nearby list is left out when nobody has been seen, while the social list is always sent,
  // even when empty.
  if (!NearbyPlayerDiscovery::seenIds.empty()) form.With(key::kNearby, SerializeIds(NearbyPlayerDiscovery::seenIds));
  const ServerRequest request = form.Post();
  co_await request;
  const JsonValue lists = request.Parsed();
  if (!request.Succeeded() || !lists.IsObject()) co_return;
  // Old marks are dropped only once a usable answer is there, so a failed report leaves the
  // earlier suggestions standing.
  newPlayerMarks.clear();
  // The order of these calls sets the priority, because the first mark given to a player is kept.
  // Someone in both the social and the similar list ends up Known.
  FileSuggestions(lists.Get(key::kSocialFriends), SuggestionMark::Known);
  FileSuggestions(lists.Get(key::kNearby), SuggestionMark::Nearby);
  FileSuggestions(lists.Get(key::kSimilar), SuggestionMark::Similar);
  FriendsUpdated.Raise();
}

void OnlineServices::FileSuggestions(const JsonValue& players, SuggestionMark mark) {
  for (const JsonValue& player : ElementsOf(players)) {
    if (!player.Has(key::kId)) continue;
    const bool isFriend = HasId(friendIds, player.Get(key::kId).ToText());
    // A friend in the nearby list is skipped altogether. In the other lists his summary is still
    // filed, but he gets no mark.
    if (isFriend && mark == SuggestionMark::Nearby) continue;
    const std::string id = FileSummary(player);
    if (!isFriend) newPlayerMarks.try_emplace(id, mark);
  }
}

std::string OnlineServices::GetSocialFriendIdsJson() {
  IdList ids;
  if (FacebookManager::Instance) {
    for (const FacebookFriend& entry : FacebookManager::Instance->Friends)
      ids.push_back(entry.id);
  }
  return SerializeIds(ids);
}

void OnlineServices::StartSocialFriendsLookup(Callback onFound) {
  if (onlineEnabled) StartCoroutine(LookupSocialFriends(std::move(onFound)));
}

Routine OnlineServices::LookupSocialFriends(Callback onFound) {
  // Nothing has been stored or sent yet at this point, so the callback is dropped without being
  // called.
  if (!FacebookManager::IsNotWindowsStore() || !FacebookManager::Instance) co_return;
  // Kept in a member and not in the routine, so that it can be cleared while the request is under
  // way.
  socialLookupCallback = std::move(onFound);
  const ServerRequest request = ServerForm::Signed(action::kSocialLookup)
                                    .WithStoreKind()
                                    .With(key::kId, AccountId)
                                    .With(key::kIds, GetSocialFriendIdsJson())
                                    .Post();
  co_await request;
  // Whoever asked may have cleared it meanwhile.
  const Callback callback = std::exchange(socialLookupCallback, nullptr);
  const JsonValue players = request.Parsed();
  // The callback has already been taken out of the member, so a failed lookup ends without calling
  // it.
  if (!request.Succeeded() || !players.IsList()) co_return;
  for (const JsonValue& player : players.AsList()) {
    if (player.Get(key::kId).IsString()) socialFriendRecords[player.Get(key::kId).AsString()] = player;
  }
  if (callback) callback();
}

}  // namespace quenzo
