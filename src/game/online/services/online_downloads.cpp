#include "game/online/services/online_downloads.h"

#include "engine/base/guard.h"
#include "engine/device/player_prefs.h"
#include "game/core/definitions/online_tuning.h"
#include "game/core/json/json.h"
#include "game/core/text/word_filter.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/online/config/experiment_cohort.h"
#include "game/online/services/cached_download.h"
#include "game/online/services/server_request.h"
#include "game/online/services/training_waits.h"
#include "game/online/web/server_urls.h"
#include "game/progression/league/league_progress.h"
#include "game/progression/rating/match_rating.h"
#include "game/progression/rating/performance_balancer.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr float kBalanceRetrySeconds = 20;
constexpr float kRefreshSeconds = 1800;
constexpr float kRankTableHeldBackSeconds = 60;
constexpr float kRankTableRetrySeconds = 600;
constexpr float kCountsRetrySeconds = 18;
constexpr float kCountsMalformedSeconds = 20;

// Gives each item the read mark of its stored copy, and answers whether any is unread.
bool CarryOverReadMarks(JsonList& items, const JsonList& stored) {
  bool anyUnread = false;
  for (JsonValue& item : items) {
    const auto dateOf = [](const JsonValue& entry) { return entry.Get(OnlineDownloads::NewsKeyDate).ToInt64(); };
    const auto known = std::ranges::find(stored, dateOf(item), dateOf);
    const int mark = known == stored.end() ? 0 : known->Get(OnlineDownloads::NewsKeyRead).ToInt();
    item[std::string(OnlineDownloads::NewsKeyRead)] = mark;
    anyUnread |= mark == 0;
    if (known != stored.end()) continue;
    Guard(nullptr, "reporting news",
          [] { AnalyticsFacade::LogEvent("News", JsonObject{{"CTR", "Received"}, {"Conversion", "Received"}}); });
  }
  return anyUnread;
}

// A mode takes the latest counts that it got; one that the reply leaves empty keeps what it had.
void AddModeSettings(const JsonObject& modes) {
  for (const auto& [mode, maps] : modes) {
    TextMap counts;
    for (const auto& [map, count] : MembersOf(maps))
      counts[map] = count.ToText();
    if (!counts.empty()) OnlineDownloads::modeSettings.insert_or_assign(mode, std::move(counts));
  }
}

}  // namespace

QUENZO_REGISTER(OnlineDownloads);

void OnlineDownloads::StartLoops() {
  StartCoroutine(&OnlineDownloads::ModeSettingsLoop);
  StartCoroutine(&OnlineDownloads::NewsLoop);
}

void OnlineDownloads::RestartDownloads() {
  Restart(&OnlineDownloads::DownloadFilterLists);
  Restart(&OnlineDownloads::DownloadBalanceSettings);
  Restart(&OnlineDownloads::RankTableLoop);
}

Routine OnlineDownloads::DownloadFilterLists() {
  const ServerRequest request = ServerRequest::Get(ServerUrls::get_PrefsDocumentUrl());
  co_await request;
  const JsonValue lists = request.Parsed();
  if (!lists.Get("words").IsList() || !lists.Get("fragments").IsList()) {
    request.Warn();
    co_return;
  }
  PlayerPrefs::SetString(WordFilter::kExtraWordsKey, Json::Serialize(lists.Get("words")));
  PlayerPrefs::SetString(WordFilter::kExtraFragmentsKey, Json::Serialize(lists.Get("fragments")));
  PlayerPrefs::Save();
  WordFilter::Rebuild();
}

Routine OnlineDownloads::DownloadBalanceSettings() {
  const bool forBalancer = ExperimentCohort::UseBalancer;
  std::string text;
  while (true) {
    co_await DownloadThroughCache(
        forBalancer ? ServerUrls::get_PerformanceBalancerUrl() : ServerUrls::get_MatchRatingUrl(), &text);
    if (!text.empty()) break;
    co_await WaitForSeconds(kBalanceRetrySeconds);
  }
  Storage::SetString(MatchRating::kConfigKey, text);
  if (forBalancer) PerformanceBalancer::get_Instance()->LoadConfig();
}

Routine OnlineDownloads::RankTableLoop() {
  while (true) {
    const ServerRequest request = ServerRequest::Get(ServerUrls::get_RankProgressUrl());
    co_await request;
    if (!request.Succeeded()) {
      co_await WaitRealtime(request.WasSent() ? kRankTableRetrySeconds : kRankTableHeldBackSeconds);
      continue;
    }
    if (!request.Reply().empty()) {
      Storage::SetString(LeagueProgress::kSettingsKey, request.Reply());
      LeagueProgress::get_Instance()->ApplyServerConfig();
    }
    co_await WaitRealtime(kRefreshSeconds);
  }
}

Routine OnlineDownloads::NewsLoop() {
  co_await WaitForTrainingStep(TrainingStep::Finished);
  while (true) {
    co_await StartCoroutine(DownloadNews());
    co_await WaitForSeconds(OnlineTuning::newsRefreshInterval);
  }
}

Routine OnlineDownloads::DownloadNews() {
  std::string text;
  co_await DownloadThroughCache(ServerUrls::get_EventsUrl(), &text);
  JsonValue items = Json::ParseOrNull(text);
  if (!items.IsList()) co_return;
  std::erase_if(items.AsList(), [](const JsonValue& item) { return !item.Get(NewsKeyDate).IsInt(); });
  const JsonValue stored = Json::ParseOrNull(PlayerPrefs::GetString(NewsStorageKey));
  const bool anyUnread = CarryOverReadMarks(items.AsList(), ElementsOf(stored));
  PlayerPrefs::SetString(NewsStorageKey, Json::Serialize(items));
  PlayerPrefs::SetInt(NewsUnreadFlagKey, anyUnread ? 1 : 0);
  PlayerPrefs::Save();
  const Ref<MainMenuController> menu = MainMenuController::instance;
  if (anyUnread && menu && menu->newsBadge) menu->newsBadge->SetActive(true);
}

void OnlineDownloads::RestartModeSettingsDownload() {
  Restart(&OnlineDownloads::DownloadModeSettings);
}

Routine OnlineDownloads::ModeSettingsLoop() {
  co_await WaitForTrainingStep(TrainingStep::ArmouryVisit);
  while (true) {
    RestartModeSettingsDownload();
    co_await WaitRealtime(kRefreshSeconds);
  }
}

Routine OnlineDownloads::DownloadModeSettings() {
  co_await WaitForTrainingStep(TrainingStep::ArmouryVisit);
  while (true) {
    const ServerRequest request = ServerRequest::Get(ServerUrls::get_InfoText());
    if (!request.WasSent()) co_return;
    co_await request;
    if (const JsonValue modes = request.Parsed(); modes.IsObject()) {
      AddModeSettings(modes.AsObject());
      co_return;
    }
    co_await WaitRealtime(request.Succeeded() ? kCountsMalformedSeconds : kCountsRetrySeconds);
  }
}

}  // namespace quenzo
