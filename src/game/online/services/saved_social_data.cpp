/*
 * Writes the social lists and records of OnlineServices to the preferences as JSON, each under its
 * own key, and reads them back. LoadSocialData fills the fields of OnlineServices directly over
 * several frames, while SaveSocialData writes everything in one go. The join times are held here
 * in a static map, and MarkFriendJoined changes them only in memory until a save or a pruning
 * writes them.
 */
#include "game/online/services/saved_social_data.h"

#include "engine/device/player_prefs.h"
#include "game/core/json/json.h"
#include "game/core/timing/scoped_timer.h"
#include "game/online/services/online_services.h"

namespace quenzo {
namespace {

// These names are the link to data already on the device: under a changed key the old value is no
// longer found.
constexpr char kFriendIdsKey[] = "social.friendIds";
constexpr char kReceivedRequestIdsKey[] = "social.receivedRequestIds";
constexpr char kProfileCacheKey[] = "social.profileCache";
constexpr char kFriendRecordsKey[] = "social.friendRecords";
constexpr char kRequestRecordsKey[] = "social.requestRecords";
constexpr char kFriendListRecordsKey[] = "social.friendListRecords";
constexpr char kJoinTimesKey[] = "social.joinTimes";

JsonValue Load(const char* key) {
  return Json::ParseOrNull(PlayerPrefs::GetString(key));
}

void Save(const char* key, const JsonValue& value) {
  PlayerPrefs::SetString(key, Json::Serialize(value));
}

PlayerRecords LoadSavedRecords(const char* key) {
  const ScopedTimer timer(fmt::format("reading {}", key));
  // Held in a local because the loop walks over its members by reference, and a temporary would be
  // gone before the first step.
  const JsonValue saved = Load(key);
  PlayerRecords records;
  for (const auto& [id, record] : MembersOf(saved)) {
    // Entries that are not objects are dropped here, so the maps start out with objects only.
    if (record.IsObject()) records[id] = record;
  }
  return records;
}

std::vector<TextMap> LoadSavedRecordList(const char* key) {
  const JsonValue saved = Load(key);
  std::vector<TextMap> records;
  for (const JsonValue& record : ElementsOf(saved))
    records.push_back(TextMembers(record));
  return records;
}

}  // namespace

Routine SavedSocialData::LoadSocialData() {
  const Ref<OnlineServices> services = OnlineServices::Instance;
  // The ids arrive some frames before the records, so a reader in between can meet a friend
  // without a record. A save should wait until this routine has ended, since it would write the
  // fields not yet loaded over the stored ones.
  services->friendIds = ToIdList(Load(kFriendIdsKey));
  co_await NextFrame();
  services->receivedRequestIds = ToIdList(Load(kReceivedRequestIdsKey));
  co_await NextFrame();
  services->profileCache = LoadSavedRecords(kProfileCacheKey);
  services->friendRecords = LoadSavedRecords(kFriendRecordsKey);
  services->requestRecords = LoadSavedRecords(kRequestRecordsKey);
  co_await NextFrame();
  services->friendListRecords = LoadSavedRecordList(kFriendListRecordsKey);
  co_await NextFrame();
  friendJoinTimes = TextMembers(Load(kJoinTimesKey));
  co_await NextFrame();
}

void SavedSocialData::SaveSocialData() {
  const OnlineServices& services = *OnlineServices::Instance;
  Save(kFriendIdsKey, JsonValue::ListOf(services.friendIds));
  Save(kReceivedRequestIdsKey, JsonValue::ListOf(services.receivedRequestIds));
  Save(kProfileCacheKey, services.profileCache);
  Save(kFriendRecordsKey, services.friendRecords);
  Save(kRequestRecordsKey, services.requestRecords);
  JsonList listRecords;
  for (const TextMap& record : services.friendListRecords)
    listRecords.push_back(JsonValue::ObjectOf(record));
  Save(kFriendListRecordsKey, listRecords);
  SaveFriendJoinTimes();
}

bool SavedSocialData::HasSavedFriendIds() {
  // Reads the preferences and not OnlineServices, so it can answer before anything has been
  // loaded.
  return !ToIdList(Load(kFriendIdsKey)).empty();
}

void SavedSocialData::MarkFriendJoined(const std::string& friendId) {
  // Stored in UTC to the whole second, as text that GetFriendJoinTime parses back.
  friendJoinTimes[friendId] = DateTime::UtcNow().ToString("s");
}

DateTime SavedSocialData::GetFriendJoinTime(const std::string& friendId) {
  return DateTime::TryParse(TextOf(friendJoinTimes, friendId)).value_or(DateTime::MinValue);
}

void SavedSocialData::SaveFriendJoinTimes() {
  Save(kJoinTimesKey, JsonValue::ObjectOf(friendJoinTimes));
}

void SavedSocialData::PruneFriendJoinTimes() {
  if (friendJoinTimes.empty()) return;
  const OnlineServices& services = *OnlineServices::Instance;
  for (const std::string& id : friendJoinTimes.Keys()) {
    // With an empty friend list every time is dropped; otherwise a time stays as long as
    // profileCache has an entry for that player.
    if (services.friendIds.empty() || !services.profileCache.contains(id)) friendJoinTimes.erase(id);
  }
  SaveFriendJoinTimes();
}

}  // namespace quenzo
