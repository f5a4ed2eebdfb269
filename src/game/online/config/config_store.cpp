/*
 * Keeps the current client configuration and decides what it means for this player.
 * PeriodicRefresh repeats DownloadOnce, which passes the fetched text or TextOverride to Install;
 * Install swaps the configuration and raises ConfigChanged. The static queries take a
 * configuration as an argument and combine it with stored balances, purchases, days played and the
 * last ad's time. SelectVariant comes first in most of them, since the other rules depend on the
 * variant.
 */
#include "game/online/config/config_store.h"

#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/device/system_info.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/flow/coroutine_host.h"
#include "game/menus/shop/store_manager.h"
#include "game/online/config/config_segment.h"
#include "game/online/config/sections/after_match_ad_section.h"
#include "game/online/services/online_experiment.h"
#include "game/online/services/online_services.h"
#include "game/online/web/document_fetch.h"
#include "game/online/web/server_urls.h"
#include "game/startup/startup_loader.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr float kRefreshSeconds = 960;
constexpr int kTamperedStartupFlag = 0x20;

}  // namespace

ConfigStore* ConfigStore::get_Instance() {
  static ConfigStore instance;
  return &instance;
}

void ConfigStore::Install(const std::string& text) {
  // Each document becomes a new object, so code that still holds the pointer from get_Config keeps
  // a consistent old one. The assignment comes before the event so that listeners read the new
  // configuration. An unusable document replaces the old one as well.
  Config = std::make_shared<ClientConfig>(ClientConfig::FromText(text));
  ConfigChanged.Raise();
  if (Config->Error) Log::Warning("Ads are off: {}", *Config->Error);
}

// Reports the first criterion that applies, not a combination. The limits are inclusive: with
// coinsAtLeast at 5000, a balance of 5000 gives kTooManyCoins and 4999 does not.
ConfigStore::FallbackCode ConfigStore::GetFallbackCode(const ClientConfig& config) {
  if (config.Error) return kNoFallback;
  const SegmentCriteria& rule = config.Fallback;
  if (rule.flaggedAtStartup && (StartupLoader::GetTamperMarks() & kTamperedStartupFlag) != 0) return kFlaggedAtStartup;
  if (Storage::GetInt(CoinsCurrency::CoinsKey) >= rule.coinsAtLeast) return kTooManyCoins;
  if (Storage::GetInt(GemsCurrency::GemsKey) >= rule.gemsAtLeast) return kTooManyGems;
  return kNoFallback;
}

// The fallback is tested before the segments, so it overrides a segment that would fit. Both ends
// of a range count: for a non-payer, {"minDay": 1, "maxDay": 3, "payer": false} fits on day 3 but
// not on day 4. Where ranges overlap, the earlier segment wins.
std::string ConfigStore::SelectVariant(const ClientConfig& config) {
  if (config.Error) return {};
  if (GetFallbackCode(config) != kNoFallback) return ClientConfig::kFallbackVariant;
  const bool payer = StoreManager::get_HasPurchased();
  // A stored count below 1 is taken as the first day.
  const int day = std::max(1, PlayerPrefs::GetInt(PreferenceKeys::get_DaysPlayedKey(), 1));
  for (const auto& [name, segment] : config.Segments) {
    if (segment->get_Purchased() == payer && segment->get_Minimum() <= day && day <= segment->get_Maximum())
      return name;
  }
  return {};
}

// A missing or unreadable stamp reads as an ad shown extremely long ago. This query can also
// write: a stamp in the future is replaced with the present time, since the difference would
// otherwise stay negative until the clock caught up.
double ConfigStore::GetMinutesSinceStoredDate() {
  const std::string key = PreferenceKeys::get_AdLastShownAtKey();
  const std::optional<DateTime> stamp = DateTime::TryParse(Text::Trim(PlayerPrefs::GetString(key)));
  if (!stamp) return std::numeric_limits<float>::max();
  const DateTime now = DateTime::UtcNow();
  if (*stamp <= now) return (now - *stamp).TotalMinutes();

  // The clock has been set back.
  PlayerPrefs::SetString(key, now.ToString("s"));
  PlayerPrefs::Save();
  return 0;
}

int ConfigStore::GetStatusCode(const ClientConfig& config) {
  if (config.Error) return kUnusable;
  const Eligibility eligibility =
      config.Availability.Check(SelectVariant(config), SystemInfo::deviceModel(), GetMinutesSinceStoredDate());
  // The eligibility is added to 30, so an Eligibility with the value 2 would come out as 32.
  return eligibility == Eligibility::Eligible ? kAvailable : kIneligible + static_cast<int>(eligibility);
}

std::string ConfigStore::GetStatusText(const ClientConfig& config) {
  if (config.Error) return *config.Error;
  return config.Availability.Explain(SelectVariant(config), SystemInfo::deviceModel(), GetMinutesSinceStoredDate());
}

std::string ConfigStore::EvaluateDeviceRule(const ClientConfig& config) {
  if (config.Error) return *config.Error;
  return config.DeviceRule.Evaluate(SelectVariant(config), SystemInfo::deviceModel());
}

std::string ConfigStore::CheckAfterMatch(bool won, double matchMinutes) {
  // The local pointer keeps one document alive through all the checks, which go from the general
  // to the particular; the first objection is returned.
  const auto config = get_Instance()->get_Config();
  if (!config) return "the client configuration has not arrived";
  if (std::string reason = GetStatusText(*config); !reason.empty()) return reason;
  if (!config->Ads.AfterMatch) return "no ads are configured for after a match";
  return config->Ads.AfterMatch->GetBlockReason(SelectVariant(*config), won, matchMinutes);
}

Routine ConfigStore::DownloadOnce() {
  if (!TextOverride.empty()) {
    get_Instance()->Install(TextOverride);
    co_return;
  }
  DocumentFetch fetch(ServerUrls::get_ConfigUrl(), DocumentFetch::InMatch::Send);
  co_await fetch.FromCacheOrServer();
  if (fetch.text.empty()) {
    // A failed fetch leaves the current configuration in place.
    fetch.LogFailure();
  } else {
    get_Instance()->Install(fetch.text);
  }
}

Routine ConfigStore::PeriodicRefresh(AnyTask ready) {
  // An empty task means that there is nothing to wait for.
  if (ready) co_await ready;
  co_await WaitForTrainingLevelEnd();
  // The segment experiment may still set `TextOverride`.
  co_await WaitUntil([] { return OnlineExperiment::experimentApplied; });
  while (true) {
    // Taken before the download, so the interval runs from start to start: after a download of 20
    // seconds, 940 remain.
    const float started = Time::realtimeSinceStartup();
    co_await CoroutineHost::get_Instance()->StartCoroutine(DownloadOnce());
    co_await WaitUntilDue(started, kRefreshSeconds);
  }
}

}  // namespace quenzo
