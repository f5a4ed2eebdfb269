/*
 * Asks the server what friends or clan-mates are playing and sorts the answers into two maps of
 * `OnlineServices`: matches to show and matches nobody can join late. Separate loops serve the
 * friends' statuses, the statuses with clans, and the clan-mates. Their answers meet in
 * `ApplyFriendStatuses`, which replaces both maps whole, so these hold the latest answer alone.
 * `ParseOnlineStatus` turns such a status into one that says whether the match can be joined and,
 * if not, why. `JoinFriendGame` works from the map of shown matches.
 */
#include "game/online/services/friend_statuses.h"

#include "engine/base/text.h"
#include "game/core/definitions/version_tag.h"
#include "game/match/connect/match_connect_window_localized.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/maps/map_entry.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/online/services/online_clan.h"
#include "game/online/services/online_services.h"
#include "game/online/services/saved_social_data.h"
#include "game/online/services/server_request.h"
#include "game/online/social_data/friend_game_status.h"
#include "game/progression/levels/experience_controller.h"
#include "protocol/game_modes.h"

namespace quenzo {
namespace {

constexpr float kRefreshSeconds = 20;

// Nobody can join these two modes late, so they are not shown.
bool IsHidden(int code) {
  const int mode = FriendGameStatus::ModeOfCode(code);
  return mode == GameMode::kLastStanding || mode == GameMode::kDuel;
}

// Null when the text is no number, and also while there is no map catalogue.
Ref<MapEntry> FindMap(const std::string& idText) {
  const std::optional<int> id = TryParse<int>(idText);
  return id && MapCatalogue::Instance ? MapCatalogue::Instance->FindById(*id) : nullptr;
}

// The order of the checks decides which reason is given, since the first that applies is returned.
// A match with the default room kind and the player's tier, but another version and an unknown
// map, gives `kOtherVersion`. A match among friends is settled before version and map are looked
// at.
FriendGameStatus::JoinState JoinStateOf(int code, const std::string& version, const Ref<MapEntry>& map) {
  if (code == FriendGameStatus::kFriendsMode) return FriendGameStatus::kAmongFriends;
  // A code that carries no room kind counts as kind 0.
  const int roomKind = FriendGameStatus::RoomKindOfCode(code).value_or(0);
  const int tier = FriendGameStatus::TierOfCode(code);
  // On a map that offers the match among friends, neither tier nor room kind counts.
  if (roomKind != ConnectScreenController::kLockedRoomKind && !(map && map->HasMode(FriendGameStatus::kFriendsMode))) {
    if (roomKind != ConnectScreenController::defaultRoomKind) return FriendGameStatus::kOtherRoomKind;
    if (tier != ExperienceController::GetTierFromStoredLevel()) return FriendGameStatus::kOtherTier;
  }
  if (version != VersionTag::get_VersionTag()) return FriendGameStatus::kOtherVersion;
  return map ? FriendGameStatus::kJoinable : FriendGameStatus::kUnknownMap;
}

ServerRequest AskForStatuses(const std::string& action, const IdList& ids) {
  return ServerForm::Signed(action)
      .With(key::kId, OnlineServices::Instance->AccountId)
      .With(key::kIds, SerializeIds(ids))
      .Post();
}

}  // namespace

QUENZO_REGISTER(FriendStatuses);

// Needs `OnlineServices::Instance` to be set already.
OnlineServices& FriendStatuses::services() {
  return *OnlineServices::Instance;
}

void FriendStatuses::RefreshShown(bool friends) {
  StartCoroutine(friends ? RefreshFriendStatuses() : RefreshClanMemberStatuses());
}

void FriendStatuses::ApplyFriendStatuses(const JsonValue& statuses) {
  // An answer that is no object leaves the former statuses standing.
  if (!statuses.IsObject()) return;
  // Both maps are emptied first, so a player whom the answer leaves out no longer has a status,
  // and one who changed mode is not in both.
  services().friendStatuses.clear();
  services().unjoinableStatuses.clear();
  for (const auto& [id, members] : statuses.AsObject()) {
    TextMap status = TextMembers(members);
    const std::optional<int> code = TryParse<int>(TextOf(status, key::kStatus));
    // A status whose code is no number is left out of both maps.
    if (!code) continue;
    (IsHidden(*code) ? services().unjoinableStatuses : services().friendStatuses)[id] = std::move(status);
  }
}

void FriendStatuses::StartFriendStatusLoop() {
  StartStatusLoop(friendStatusLoop, &FriendStatuses::RefreshFriendStatuses);
}

void FriendStatuses::StopFriendStatusLoop() {
  friendStatusLoop.Stop();
}

void FriendStatuses::StartFriendProfileLoop() {
  StartStatusLoop(friendProfileLoop, &FriendStatuses::RefreshFriendStatusesAndProfiles);
}

void FriendStatuses::StopFriendProfileLoop() {
  friendProfileLoop.Stop();
}

void FriendStatuses::StartClanMemberStatusLoop() {
  StartStatusLoop(clanMemberStatusLoop, &FriendStatuses::RefreshClanMemberStatuses);
}

void FriendStatuses::StopClanMemberStatusLoop() {
  clanMemberStatusLoop.Stop();
}

void FriendStatuses::StartStatusLoop(Coroutine& loop, Routine (FriendStatuses::*refresh)()) {
  if (!OnlineServices::onlineEnabled) return;
  // Ends a loop already running, so that a second start does not leave two of them asking.
  loop.Stop();
  loop = StartCoroutine(StatusLoop(refresh));
}

Routine FriendStatuses::StatusLoop(Routine (FriendStatuses::*refresh)()) {
  while (true) {
    co_await WaitWhileTouchHeld();
    // Started but not awaited: the 20 seconds run from the asking, and a slow answer does not hold
    // up the next round.
    StartCoroutine(refresh);
    co_await WaitRealtime(kRefreshSeconds);
  }
}

Routine FriendStatuses::RefreshFriendStatuses() {
  return RequestFriendStatuses(services().friendIds);
}

Routine FriendStatuses::RefreshClanMemberStatuses() {
  return RequestFriendStatuses(OnlineClan::Instance->ClanMemberIds());
}

// The ids are taken by value, so the friends or members may change while the answer is awaited.
// With no ids nothing is sent, and the kept statuses stay.
Routine FriendStatuses::RequestFriendStatuses(IdList ids) {
  if (!OnlineServices::onlineEnabled || ids.empty()) co_return;
  const ServerRequest request = AskForStatuses(action::kStatuses, ids);
  co_await request;
  if (request.Succeeded()) ApplyFriendStatuses(request.Parsed());
}

Routine FriendStatuses::RefreshFriendStatusesAndProfiles() {
  if (!OnlineServices::onlineEnabled || services().friendIds.empty()) co_return;
  const ServerRequest request = AskForStatuses(action::kStatusesAndClans, services().friendIds);
  co_await request;
  const JsonValue reply = request.Parsed();
  // Here the statuses are one member of the reply. Without them the clans are not applied either.
  if (!request.Succeeded() || !reply.Get(key::kStatuses).IsObject()) co_return;
  ApplyFriendStatuses(reply.Get(key::kStatuses));
  ApplyFriendClans(reply.Get(key::kClans));
}

void FriendStatuses::ApplyFriendClans(const JsonValue& clans) {
  for (const auto& [id, clan] : MembersOf(clans)) {
    // A player's record may be in either store or in both, and each copy is brought up to date.
    for (PlayerRecords* records : {&services().profileCache, &services().friendRecords}) {
      // Only a record that already has a profile is changed; none is created for a clan alone.
      if (!records->contains(id) || !records->at(id).Get(key::kProfile).IsObject()) continue;
      JsonObject& profile = records->at(id).AsObject().at(key::kProfile).AsObject();
      for (const char* member : {key::kLeader, key::kClanName, key::kClanLogo}) {
        // A member that the reply leaves out keeps its former value in the profile.
        if (clan.Has(member)) profile[member] = clan.Get(member).ToText();
      }
    }
  }
}

// The map may be unknown: the status is still returned, with the reason in `joinState`.
std::optional<FriendGameStatus> FriendStatuses::GetFriendGameStatus(const std::string& code, const std::string& version,
                                                                    const std::string& mapId) {
  const std::optional<int> number = TryParse<int>(code);
  if (!number) return std::nullopt;
  FriendGameStatus status;
  status.set_Code(code);
  status.mapIdText = mapId;
  status.joinState = JoinStateOf(*number, version, FindMap(mapId));
  return status;
}

// A status without an app version gives nothing, as does one whose code is no number.
std::optional<FriendGameStatus> FriendStatuses::ParseOnlineStatus(const TextMap& status) {
  if (!status.contains(key::kAppVersion)) return std::nullopt;
  return GetFriendGameStatus(TextOf(status, key::kStatus), TextOf(status, key::kAppVersion), TextOf(status, key::kMap));
}

void FriendStatuses::JoinFriendGame(const std::string& friendId) {
  // Looks only among the shown statuses, so a friend in one of the hidden modes cannot be
  // followed.
  if (!OnlineServices::Instance || !OnlineServices::Instance->friendStatuses.contains(friendId)) return;
  // A copy, which stays whole even if the map of statuses is refilled before its last use.
  const TextMap status = OnlineServices::Instance->friendStatuses.at(friendId);
  const Ref<MatchConnectWindowLocalized> window = MatchConnectWindowLocalized::Instance;
  // Tests only that the map is known. Tier, room kind and version are judged in `JoinStateOf`.
  if (!window || !FindMap(TextOf(status, key::kMap))) return;
  window->JoinFriendMatch(TryParse<int>(TextOf(status, key::kStatus)).value_or(0), TextOf(status, key::kRoom),
                          TextOf(status, key::kMap));
  SavedSocialData::MarkFriendJoined(friendId);
}

}  // namespace quenzo
