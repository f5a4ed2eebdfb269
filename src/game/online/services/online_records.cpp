/*
 * Fetches players' records and files them in the stores of `OnlineServices`. A full record goes
 * into the profile cache and, by whether the player is a friend when it arrives, into the friends'
 * records or the others. Search results and suggestions bring only short descriptions, which
 * FileSummary lays over what is known. Listeners are told by events after the filing, so they find
 * the new data in place.
 */
#include "game/online/services/online_records.h"

#include "game/core/definitions/version_tag.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/online/services/in_flight.h"
#include "game/online/services/online_services.h"
#include "game/online/services/saved_social_data.h"
#include "game/online/services/server_request.h"
#include "game/online/social_data/nearby_player_discovery.h"
#include "game/progression/levels/player_experience.h"
#include "game/services/social/social_network_manager.h"

namespace quenzo {
namespace {

constexpr float kWatchSeconds = 20;

}  // namespace

QUENZO_REGISTER(OnlineRecords);

void OnlineRecords::FetchFriendRecords() {
  if (OnlineServices::onlineEnabled) StartFriendRecordsFetch();
}

void OnlineRecords::StartFriendRecordsFetch() {
  // A copy, so that adding the requesters does not change the friends' list itself.
  IdList ids = services().friendIds;
  ids.insert(ids.end(), services().receivedRequestIds.begin(), services().receivedRequestIds.end());
  if (!ids.empty()) StartPlayerRecordsFetch(std::move(ids));
}

void OnlineRecords::StartPlayerRecordsFetch(IdList ids) {
  StartCoroutine(FetchPlayerRecords(std::move(ids)));
}

// The server answers a long list in pages, each naming where the next begins.
Routine OnlineRecords::FetchPlayerRecords(IdList ids) {
  const std::string list = SerializeIds(ids);
  std::string from;
  // The bound stops a server that keeps naming new pages: for 3 ids at most 4 requests go out.
  for (std::size_t page = 0; page <= ids.size(); ++page) {
    ServerForm form = ServerForm::Signed(action::kRecords);
    form.With(key::kIds, list).With(key::kId, services().AccountId);
    if (!from.empty()) form.With(key::kFrom, from);
    const ServerRequest request = form.Post();
    if (!request.WasSent()) co_return;
    co_await request;
    OnlineServices::RaiseRequestFinished();
    const JsonValue records = request.Parsed();
    // Leaving here keeps friendsFullRefresh set, so the next poll is a full one again. Pages
    // already filed stay in memory.
    if (!request.Succeeded() || !records.IsObject()) co_return;
    for (const auto& [id, record] : records.AsObject()) {
      // The reply holds the next page's start beside the records; being a string, it is passed
      // over here.
      if (record.IsObject()) FileRecord(id, record);
    }
    const JsonValue& next = records.Get(key::kNext);
    // A page that names its own start again would loop. On the first page `from` is empty, so an
    // empty name ends it too.
    if (!next.IsString() || next.AsString() == from) break;
    from = next.AsString();
  }
  services().friendsFullRefresh = false;
  OnlineServices::FriendsUpdated.Raise();
  SavedSocialData::SaveSocialData();
}

void OnlineRecords::FileRecord(const std::string& playerId, const JsonValue& record) {
  services().profileCache[playerId] = record;
  if (HasId(services().friendIds, playerId)) {
    services().friendRecords[playerId] = record;
    // The friend's fetched record has replaced the borrowed one, so it need not be asked for
    // again.
    RemoveId(services().borrowedFriendRecordIds, playerId);
    return;
  }
  services().otherRecords[playerId] = record;
  if (playerId != services().AccountId && HasId(NearbyPlayerDiscovery::seenIds, playerId)) {
    // A mark the player already has is kept.
    services().newPlayerMarks.try_emplace(playerId, SuggestionMark::Known);
  }
}

Routine OnlineRecords::FetchAndFileProfile(std::string playerId) {
  // Cleared first, so after a failure it does not still show the player fetched before.
  lastFetchedProfile = nullptr;
  if (playerId.empty()) co_return;
  const ServerRequest request = ServerForm::Signed(action::kGetProfile).With(key::kId, playerId).Post();
  {
    // The block limits the count to the wait for the reply; the filing below no longer counts as
    // in flight.
    const InFlight counted(services().profileRequestsInFlight);
    co_await request;
  }
  const JsonValue record = request.Parsed();
  if (!request.Succeeded() || !record.IsObject()) co_return;

  lastFetchedProfile = record;
  services().profileCache[playerId] = record;
  const bool isFriend = HasId(services().friendIds, playerId);
  if (isFriend) {
    services().friendRecords[playerId] = record;
    RemoveId(services().borrowedFriendRecordIds, playerId);
  }
  // A player with an entry among the request records is updated there, friend or not. Only one who
  // is neither goes to the others.
  if (services().requestRecords.contains(playerId)) {
    services().requestRecords[playerId] = record;
  } else if (!isFriend) {
    services().otherRecords[playerId] = record;
  }
  OnlineServices::ProfileFiled.Raise();
}

void OnlineRecords::WatchProfile(const std::string& playerId) {
  // Restart replaces the watch under way, so one player is watched at a time.
  if (OnlineServices::onlineEnabled) Restart(&OnlineRecords::WatchProfileRoutine, playerId);
}

void OnlineRecords::StopWatchingProfile() {
  StopCoroutine(&OnlineRecords::WatchProfileRoutine);
}

Routine OnlineRecords::WatchProfileRoutine(std::string playerId) {
  while (true) {
    co_await WaitWhileTouchHeld();
    // Started but not awaited, so the pause runs from the start of the request and a slow reply
    // does not stretch it.
    StartCoroutine(FetchAndFileProfile(playerId));
    co_await WaitRealtime(kWatchSeconds);
  }
}

Routine OnlineRecords::SearchPlayers(std::string text) {
  // Without a value there is no result: none asked for, none yet, a failure or nobody found. Once
  // set, it holds at least one id.
  services().searchResultIds.reset();
  if (text.empty()) co_return;
  const ServerRequest request = ServerForm::Signed(action::kSearch).With(key::kQuery, text).Post();
  co_await OnlineServices::ShowProgressOf(request);
  const JsonValue players = request.Parsed();
  if (!request.Succeeded() || ElementsOf(players).empty()) co_return;
  services().searchResultIds.emplace();
  for (const JsonValue& player : players.AsList())
    services().searchResultIds->push_back(FileSummary(player));
}

// Lays a short description over what is known of the player, and answers his id.
std::string OnlineRecords::FileSummary(const JsonValue& summary) {
  const std::string id = At(summary.AsObject(), key::kId).ToText();
  // Members missing from the summary stay: a profile with a nickname and level 5, given only level
  // 6, keeps the nickname. For an unknown player the entry is created here.
  JsonValue& profile = services().otherRecords[id][std::string(key::kProfile)];
  for (const auto& [member, value] : summary.AsObject())
    profile[member] = value;
  return id;
}

void OnlineRecords::StartLevelReport() {
  StartCoroutine(LevelReportRoutine(PlayerExperience::GetHighestReachedLevel(),
                                    ConnectScreenController::defaultRoomKind, VersionTag::get_VersionTag()));
}

Routine OnlineRecords::LevelReportRoutine(int level, int roomKind, std::string versionTag) {
  ServerForm form = ServerForm::Signed(action::kSuggest)
                        .With(key::kSocialFriends, GetSocialFriendIdsJson())
                        .With(key::kLevel, level)
                        .With(key::kRoomKind, roomKind)
                        .With(key::kAppVersion, versionTag);
  if (!NearbyPlayerDiscovery::seenIds.empty()) form.With(key::kNearby, SerializeIds(NearbyPlayerDiscovery::seenIds));
  const ServerRequest request = form.Post();
  co_await request;
  const JsonValue lists = request.Parsed();
  if (!request.Succeeded() || !lists.IsObject()) co_return;
  // Cleared only once a usable reply is in, so a failed report keeps the old marks.
  services().newPlayerMarks.clear();
  // The order decides, because the first mark given to a player stays: one who is both a social
  // friend and nearby is marked Known.
  FileSuggestions(lists.Get(key::kSocialFriends), SuggestionMark::Known);
  FileSuggestions(lists.Get(key::kNearby), SuggestionMark::Nearby);
  FileSuggestions(lists.Get(key::kSimilar), SuggestionMark::Similar);
  OnlineServices::FriendsUpdated.Raise();
}

void OnlineRecords::FileSuggestions(const JsonValue& players, SuggestionMark mark) {
  for (const JsonValue& player : ElementsOf(players)) {
    // FileSummary files under the id, so an entry without one cannot be kept.
    if (!player.Has(key::kId)) continue;
    const bool isFriend = HasId(services().friendIds, player.Get(key::kId).ToText());
    // A friend in the nearby list is passed over altogether. In the other two lists his
    // description is still filed, but he gets no mark.
    if (isFriend && mark == SuggestionMark::Nearby) continue;
    const std::string id = FileSummary(player);
    if (!isFriend) services().newPlayerMarks.try_emplace(id, mark);
  }
}

std::string OnlineRecords::GetSocialFriendIdsJson() {
  IdList ids;
  if (FacebookManager::Instance) {
    for (const FacebookFriend& entry : FacebookManager::Instance->Friends)
      ids.push_back(entry.id);
  }
  return SerializeIds(ids);
}

void OnlineRecords::StartSocialFriendsLookup(OnlineServices::Callback onFound) {
  if (OnlineServices::onlineEnabled) StartCoroutine(LookupSocialFriends(std::move(onFound)));
}

Routine OnlineRecords::LookupSocialFriends(OnlineServices::Callback onFound) {
  // Here the lookup ends without calling onFound.
  if (!FacebookManager::IsNotWindowsStore() || !FacebookManager::Instance) co_return;
  // Kept in the shared state rather than in this routine, so that the asker can withdraw it during
  // the wait.
  services().socialLookupCallback = std::move(onFound);
  const ServerRequest request = ServerForm::Signed(action::kSocialLookup)
                                    .WithStoreKind()
                                    .With(key::kId, services().AccountId)
                                    .With(key::kIds, GetSocialFriendIdsJson())
                                    .Post();
  co_await request;
  // Whoever asked may have cleared it meanwhile.
  const OnlineServices::Callback callback = std::exchange(services().socialLookupCallback, nullptr);
  const JsonValue players = request.Parsed();
  // The shared callback has been taken out by now, so a failed lookup leaves none behind and calls
  // nobody.
  if (!request.Succeeded() || !players.IsList()) co_return;
  for (const JsonValue& player : players.AsList()) {
    if (player.Get(key::kId).IsString()) services().socialFriendRecords[player.Get(key::kId).AsString()] = player;
  }
  // Called last, when the records found are already filed.
  if (callback) callback();
}

}  // namespace quenzo
