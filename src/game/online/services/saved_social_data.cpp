// The last known friends and records, kept in the preferences so that the screens have something to show at once.
#include "engine/device/player_prefs.h"
#include "game/core/json/json.h"
#include "game/core/timing/scoped_timer.h"
#include "game/online/services/online_services.h"

namespace quenzo {
namespace {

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
  const JsonValue saved = Load(key);
  PlayerRecords records;
  for (const auto& [id, record] : MembersOf(saved)) {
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

// A little in each frame, since the records carry pictures.
Routine OnlineServices::LoadSocialData() {
  friendIds = ToIdList(Load(kFriendIdsKey));
  co_await NextFrame();
  receivedRequestIds = ToIdList(Load(kReceivedRequestIdsKey));
  co_await NextFrame();
  profileCache = LoadSavedRecords(kProfileCacheKey);
  friendRecords = LoadSavedRecords(kFriendRecordsKey);
  requestRecords = LoadSavedRecords(kRequestRecordsKey);
  co_await NextFrame();
  friendListRecords = LoadSavedRecordList(kFriendListRecordsKey);
  co_await NextFrame();
  friendJoinTimes = TextMembers(Load(kJoinTimesKey));
  co_await NextFrame();
}

void OnlineServices::SaveSocialData() const {
  Save(kFriendIdsKey, JsonValue::ListOf(friendIds));
  Save(kReceivedRequestIdsKey, JsonValue::ListOf(receivedRequestIds));
  Save(kProfileCacheKey, profileCache);
  Save(kFriendRecordsKey, friendRecords);
  Save(kRequestRecordsKey, requestRecords);
  JsonList listRecords;
  for (const TextMap& record : friendListRecords)
    listRecords.push_back(JsonValue::ObjectOf(record));
  Save(kFriendListRecordsKey, listRecords);
  SaveFriendJoinTimes();
}

bool OnlineServices::HasSavedFriendIds() {
  return !ToIdList(Load(kFriendIdsKey)).empty();
}

void OnlineServices::MarkFriendJoined(const std::string& friendId) {
  friendJoinTimes[friendId] = DateTime::UtcNow().ToString("s");
}

DateTime OnlineServices::GetFriendJoinTime(const std::string& friendId) const {
  return DateTime::TryParse(TextOf(friendJoinTimes, friendId)).value_or(DateTime::MinValue);
}

void OnlineServices::SaveFriendJoinTimes() const {
  Save(kJoinTimesKey, JsonValue::ObjectOf(friendJoinTimes));
}

void OnlineServices::PruneFriendJoinTimes() {
  if (friendJoinTimes.empty()) return;
  for (const std::string& id : friendJoinTimes.Keys()) {
    if (friendIds.empty() || !profileCache.contains(id)) friendJoinTimes.erase(id);
  }
  SaveFriendJoinTimes();
}

}  // namespace quenzo
