#pragma once

#include <string>

#include "engine/base/json.h"
#include "engine/scene/scene.h"
#include "game/online/services/online_service_part.h"
#include "game/online/services/online_services.h"
#include "game/online/social_data/social_types.h"

namespace quenzo {

// Other players' records on the server: by id, by search, as suggestions and from the social network, filed in the
// records of `OnlineServices`.
class OnlineRecords : public OnlineServicePart {
 public:
  static inline Ref<OnlineRecords> Instance;

  Routine FetchPlayerRecords(IdList ids);
  void FetchFriendRecords();
  void StartFriendRecordsFetch();  // Even before the sign-in, as is the next.
  void StartPlayerRecordsFetch(IdList ids);

  Routine FetchAndFileProfile(std::string playerId);
  const JsonValue& get_LastFetchedProfile() const { return lastFetchedProfile; }
  // Fetches the record every 20 seconds; one player is watched at a time.
  void WatchProfile(const std::string& playerId);
  void StopWatchingProfile();

  // Leaves its finds in the services' `searchResultIds`, which is unset while it runs and when nobody was found.
  Routine SearchPlayers(std::string text);

  // Asks for suggested players, even before the sign-in.
  void StartLevelReport();

  void StartSocialFriendsLookup(OnlineServices::Callback onFound);
  static std::string GetSocialFriendIdsJson();

 private:
  void Awake() override { Instance = this; }
  static OnlineServices& services() { return *OnlineServices::Instance; }
  void FileRecord(const std::string& playerId, const JsonValue& record);
  Routine WatchProfileRoutine(std::string playerId);
  Routine LevelReportRoutine(int level, int roomKind, std::string versionTag);
  std::string FileSummary(const JsonValue& summary);
  void FileSuggestions(const JsonValue& players, SuggestionMark mark);
  Routine LookupSocialFriends(OnlineServices::Callback onFound);

  JsonValue lastFetchedProfile;
};

}  // namespace quenzo
