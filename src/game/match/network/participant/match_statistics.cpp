/*
 * Keeps play statistics in PlayerPrefs, most of them under keys that end in the player's current
 * level. CountFinishedMatch raises the overall count and reports it to analytics, then raises the
 * level's count and hands mode and minutes to AddModeStatistics, which updates two JSON records.
 * StopPlayTime measures in minutes, the unit the minutes record adds up. Without a
 * PlayerExperience only the overall count is stored and reported.
 */
#include "engine/device/player_prefs.h"
#include "game/core/json/json.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/network/match_network_player.h"
#include "game/progression/levels/player_experience.h"
#include "game/services/analytics/analytics_facade.h"

namespace quenzo {

namespace {

// A record of numbers by mode, stored as JSON under a key of the player's level. A record that does not exist yet is
// left so: it is created where the level is first reached.
void AddToRecord(const std::string& key, const std::string& mode, double amount) {
  if (!PlayerPrefs::HasKey(key)) return;
  const std::string stored = PlayerPrefs::GetString(key);
  JsonValue record = Json::ParseOrNull(stored);
  if (!record.IsObject()) {
    if (!stored.empty() && stored != "{}") Log::Warning("The statistics under {} were not a record: {}", key, stored);
    record = JsonObject();
  }
  const JsonValue* present = record.Find(mode);
  // The right side is evaluated first, so present is read before record[mode] can insert an entry.
  // A missing or non-numeric entry counts as 0: adding 2.5 to 4 stores 6.5, to nothing 2.5.
  record[mode] = (present && present->IsNumber() ? present->ToDouble() : 0) + amount;
  PlayerPrefs::SetString(key, Json::Serialize(record));
}

constexpr char kFinishedMatchesEvent[] = "matches_finished";

int CurrentLevel() {
  return PlayerExperience::Instance ? PlayerExperience::Instance->get_CurrentLevel() : 0;
}

}  // namespace

void MatchNetworkPlayer::AddModeStatistics(int mode, double minutes) {
  if (!PlayerExperience::Instance) return;
  const std::string level = std::to_string(CurrentLevel());
  const std::string modeText = std::to_string(mode);
  AddToRecord(kModeMinutesPrefix + level, modeText, minutes);
  if (PlayerPrefs::HasKey(kModeMatchesPrefix + level)) {
    const std::string key = kModeMatchesPrefix + level;
    JsonValue record = Json::ParseOrNull(PlayerPrefs::GetString(key));
    if (!record.IsObject()) record = JsonObject();
    const JsonValue* present = record.Find(modeText);
    // Matches are read and stored as whole numbers, unlike the minutes.
    record[modeText] = (present && present->IsNumber() ? present->ToInt() : 0) + 1;
    PlayerPrefs::SetString(key, Json::Serialize(record));
  }
  PlayerPrefs::Save();
}

double MatchNetworkPlayer::StopPlayTime() {
  if (!playStartTime) return 0;
  // The exchange clears the start as it reads it, so a second call returns 0; 90 seconds give 1.5.
  const double minutes = (Time::realtimeSinceStartup() - *std::exchange(playStartTime, std::nullopt)) / 60.0;
  return minutes;
}

int MatchNetworkPlayer::CountFinishedMatch(int mode, double minutes) {
  const int finished = PlayerPrefs::GetInt(kFinishedMatchesKey) + 1;
  PlayerPrefs::SetInt(kFinishedMatchesKey, finished);
  AnalyticsFacade::LogValueEvent(kFinishedMatchesEvent, {{"matches", JsonValue(finished)}});
  if (PlayerExperience::Instance) {
    const std::string key = kLevelMatchesPrefix + std::to_string(CurrentLevel());
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key) + 1);
  }
  AddModeStatistics(mode, minutes);
  return finished;
}

void MatchNetworkPlayer::CountWin() {
  if (!PlayerExperience::Instance) return;
  // Wins are counted apart for each level: at level 7 the key ends in 7.
  const std::string key = kLevelWinsPrefix + std::to_string(CurrentLevel());
  PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key) + 1);
}

}  // namespace quenzo
