/*
 * Steps through configured promotion lists, decides whether a promotion may interrupt the player,
 * and keeps a persistent install id from which a cohort is drawn. The rotation state is an index
 * and a group number per list, held in memory by the shared instance; advancing only adds to them,
 * and they are wrapped to the list size when read. The settings are fetched again on each call, so
 * a list that changes length between calls still gives a valid position. Player facts such as days
 * played, the last ad's time and the install id come from the stored preferences.
 */
#include "game/services/ads/promo_counters.h"

#include <optional>

#include "engine/base/clock.h"
#include "engine/base/guid.h"
#include "engine/base/log.h"
#include "engine/device/player_prefs.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/json/json.h"
#include "game/core/platform/build_edition.h"
#include "game/menus/shop/store_manager.h"
#include "game/online/config/client_config.h"
#include "game/online/config/config_store.h"
#include "game/online/config/remote_config.h"
#include "game/online/config/sections/interstitial_section.h"

namespace quenzo {
namespace {

const RemoteConfigSettings& Promo() {
  return RemoteConfig::get_Settings();
}

// Wraps any index into 0 to count - 1. The second addition handles negatives, for which % gives a
// negative remainder: -1 with a count of 3 gives -1, then 2, then 2. The count must not be 0, so
// callers test for an empty list first.
int Modulo(int index, std::size_t count) {
  return static_cast<int>(((index % static_cast<int>(count)) + static_cast<int>(count)) % static_cast<int>(count));
}

JsonValue CutList(const std::vector<std::string>& list) {
  JsonList texts;
  for (const std::string& entry : list)
    texts.emplace_back(PromoCounters::CutAtSlash(entry));
  return texts;
}

// Returned by reference so that GetInstallIdBytes can fill it; it stays empty until the id is
// first asked for.
std::optional<std::array<std::uint8_t, 16>>& CachedId() {
  static std::optional<std::array<std::uint8_t, 16>> bytes;
  return bytes;
}

}  // namespace

PromoCounters& PromoCounters::get_Instance() {
  static PromoCounters instance;
  return instance;
}

// The last day counts as early: with newPlayerDays at 3, day 3 is early and day 4 is not. A player
// with no stored count is taken to be on day 1.
bool PromoCounters::IsEarlyPlayer() {
  return Promo().newPlayerDays >= PlayerPrefs::GetInt(PreferenceKeys::get_DaysPlayedKey(), 1);
}

bool PromoCounters::IsPayer() {
  return StoreManager::get_HasPurchased();
}

// No stamp means that no ad has been recorded, so the gap is over; a stamp that cannot be parsed
// counts as a gap still running. The comparison is strict: with a setting of 60, exactly 60
// seconds is not enough.
bool PromoCounters::IsAdGapOver() {
  const std::string stamp = PlayerPrefs::GetString(PreferenceKeys::get_AdLastShownAtKey());
  if (stamp.empty()) return true;
  const std::optional<DateTime> shown = DateTime::TryParse(stamp);
  if (!shown) return false;
  return (Clock::UtcNow() - *shown).TotalSeconds() > Promo().secondsBetweenAds;
}

bool PromoCounters::ShouldShow(PromotionKind kind, bool writeDiagnostics, bool allowForPayers,
                               bool allowWhileEarly) const {
  const RemoteConfigSettings& settings = Promo();
  const bool early = IsEarlyPlayer();
  const bool payer = IsPayer();
  // The menu kind has its own switches for payers and non-payers. It ignores the early-player
  // test, the ad gap and both allow arguments.
  if (kind == PromotionKind::Menu) {
    const bool allowedForPlayer = payer ? settings.promotionsForPayers : settings.promotionsForNonPayers;
    // The third recorded visit is the first that qualifies.
    const bool visited = PlayerPrefs::GetInt(kMenuVisitPrefKey, 0) > 2;
    const bool result = settings.menuPromotionsOn && visited && allowedForPlayer;
    if (writeDiagnostics) {
      Log::Info("Promotion of kind {}: {} (payer {}, allowed {}, menu visited {})", static_cast<int>(kind), result,
                payer, allowedForPlayer, visited);
    }
    return result;
  }
  // Computed before the combined condition, so the diagnostics can report the gap even when
  // another test has already refused.
  const bool gap = IsAdGapOver();
  const bool result = settings.promotionsOn && (!early || allowWhileEarly) && (!payer || allowForPayers) && gap;
  if (writeDiagnostics) {
    const JsonObject reasons{{"enabled", JsonValue(settings.promotionsOn)},   {"early", JsonValue(early)},
                             {"allowWhileEarly", JsonValue(allowWhileEarly)}, {"payer", JsonValue(payer)},
                             {"allowForPayers", JsonValue(allowForPayers)},   {"gap", JsonValue(gap)}};
    Log::Info("Promotion of kind {}: {} {}", static_cast<int>(kind), result, Json::Serialize(JsonValue(reasons)));
  }
  return result;
}

// Without groups the flat list is the active one. The result refers into the settings instead of
// copying them.
const std::vector<std::string>& PromoCounters::ActiveMatchPromotions() const {
  const auto& groups = Promo().matchPromotionGroups;
  return groups.empty() ? Promo().entries : groups[Modulo(matchPromotionGroup, groups.size())];
}

const std::vector<std::string>& PromoCounters::ActiveAdPromotions() const {
  const auto& groups = Promo().adPromotionGroups;
  return groups.empty() ? Promo().adPromotionEntries : groups[Modulo(adPromotionGroup, groups.size())];
}

std::string PromoCounters::CurrentMatchPromotion() const {
  const auto& list = ActiveMatchPromotions();
  if (Promo().entries.empty() || list.empty()) return kFallbackMatchPromotion;
  return list[Modulo(matchPromotionIndex, list.size())];
}

std::string PromoCounters::CurrentAdPromotion() const {
  const auto& list = ActiveAdPromotions();
  if (!list.empty()) return list[Modulo(adPromotionIndex, list.size())];
  // The configured fallback comes first, and the built-in one is used when that is absent or
  // empty.
  const std::optional<std::string>& fallback = Promo().fallbackAdPromotion;
  return fallback && !fallback->empty() ? *fallback : kFallbackAdPromotion;
}

// Gives the wrapped position, or -1 for an empty list, which also keeps Modulo from dividing by
// zero.
int PromoCounters::MatchPromotionIndex() const {
  const auto& list = ActiveMatchPromotions();
  return list.empty() ? -1 : Modulo(matchPromotionIndex, list.size());
}

int PromoCounters::AdPromotionIndex() const {
  const auto& list = ActiveAdPromotions();
  return list.empty() ? -1 : Modulo(adPromotionIndex, list.size());
}

bool PromoCounters::AdvanceMatchPromotion() {
  // Taken before the increment, because the current promotion is worked out from the index.
  const std::string before = CurrentMatchPromotion();
  const int old = matchPromotionIndex++;
  const auto& flat = Promo().entries;
  if (BuildEdition::get_IsTestBuild()) {
    Log::Info("Promotion A: {} -> {}, {} -> {}", old, matchPromotionIndex, CutAtSlash(before),
              CutAtSlash(CurrentMatchPromotion()));
  }
  return flat.empty() || Modulo(matchPromotionIndex, flat.size()) == 0;
}

bool PromoCounters::AdvanceAdPromotion() {
  const std::string before = CurrentAdPromotion();
  const int old = adPromotionIndex++;
  const auto& list = ActiveAdPromotions();
  if (BuildEdition::get_IsTestBuild()) {
    Log::Info("Promotion B: {} -> {}, {} -> {}", old, adPromotionIndex, CutAtSlash(before),
              CutAtSlash(CurrentAdPromotion()));
  }
  // With three entries, moving from 2 to 3 wraps to 0 and answers true. An empty list ends its
  // cycle at every step.
  return list.empty() || Modulo(adPromotionIndex, list.size()) == 0;
}

bool PromoCounters::NextMatchPromotionGroup() {
  // Copied before the group moves on, since the active list depends on the group number.
  const JsonValue before = CutList(ActiveMatchPromotions());
  const int old = matchPromotionGroup++;
  // The new group starts at its first entry; otherwise the old index would carry over and begin
  // partway through.
  matchPromotionIndex = 0;
  const auto& groups = Promo().matchPromotionGroups;
  if (BuildEdition::get_IsTestBuild()) {
    Log::Info("Promotion group A: {} -> {}, {} -> {}", old, matchPromotionGroup, Json::Serialize(before),
              Json::Serialize(CutList(ActiveMatchPromotions())));
  }
  return groups.empty() || Modulo(matchPromotionGroup, groups.size()) == 0;
}

bool PromoCounters::NextAdPromotionGroup() {
  const JsonValue before = CutList(ActiveAdPromotions());
  const int old = adPromotionGroup++;
  adPromotionIndex = 0;
  const auto& groups = Promo().adPromotionGroups;
  if (BuildEdition::get_IsTestBuild()) {
    Log::Info("Promotion group B: {} -> {}, {} -> {}", old, adPromotionGroup, Json::Serialize(before),
              Json::Serialize(CutList(ActiveAdPromotions())));
  }
  // With two groups, going from 1 to 2 wraps to 0 and answers true. Without groups every call
  // does.
  return groups.empty() || Modulo(adPromotionGroup, groups.size()) == 0;
}

bool PromoCounters::ResetMatchPromotions() {
  if (BuildEdition::get_IsTestBuild())
    Log::Info("Promotion A reset from {} in group {}", matchPromotionIndex, matchPromotionGroup);
  matchPromotionIndex = 0;
  matchPromotionGroup = 0;
  return true;
}

bool PromoCounters::ResetAdPromotions() {
  if (BuildEdition::get_IsTestBuild())
    Log::Info("Promotion B reset from {} in group {}", adPromotionIndex, adPromotionGroup);
  adPromotionIndex = 0;
  adPromotionGroup = 0;
  return true;
}

// Shortens "shop/gold" to "shop". A text with no slash, or with its first slash at the very start,
// comes back whole, so a non-empty entry never becomes empty.
std::string PromoCounters::CutAtSlash(const std::string& entry) {
  const std::size_t slash = entry.find('/');
  return slash != std::string::npos && slash > 0 ? entry.substr(0, slash) : entry;
}

// The first reason found wins: no configuration, the override text, the configuration's status,
// then the interstitial section's reason for the selected variant. Without such a section the last
// test is skipped.
std::string PromoCounters::GetAdUnavailableReason() {
  const std::shared_ptr<const ClientConfig> config = ConfigStore::get_Instance()->get_Config();
  if (!config) return kNoConfigReason;
  if (!ConfigStore::TextOverride.empty()) return ConfigStore::TextOverride;
  if (std::string reason = ConfigStore::GetStatusText(*config); !reason.empty()) return reason;
  if (const auto& section = config->get_Ads().Interstitial) {
    if (std::string reason = section->GetUnavailableReason(ConfigStore::SelectVariant(*config)); !reason.empty()) {
      return reason;
    }
  }
  return "";
}

// Looks in memory, then in the preferences, and only then makes a new id. A stored text that does
// not parse is replaced. The new id is saved at once, since losing it could move the installation
// to another cohort.
std::array<std::uint8_t, 16> PromoCounters::GetInstallIdBytes() {
  if (CachedId()) return *CachedId();
  if (PlayerPrefs::HasKey(kInstallIdPrefKey)) {
    if (const std::optional<Guid> stored = Guid::TryParse(PlayerPrefs::GetString(kInstallIdPrefKey))) {
      CachedId() = stored->bytes;
      return *CachedId();
    }
  }
  const Guid fresh = Guid::NewGuid();
  CachedId() = fresh.bytes;
  PlayerPrefs::SetString(kInstallIdPrefKey, fresh.ToString());
  PlayerPrefs::Save();
  return *CachedId();
}

// Writes the id back even when it came from memory, which restores the preference if it was
// removed meanwhile.
void PromoCounters::SaveInstallId() {
  Guid id;
  id.bytes = GetInstallIdBytes();
  PlayerPrefs::SetString(kInstallIdPrefKey, id.ToString());
  PlayerPrefs::Save();
}

// The lowest bit of the first id byte picks the cohort: an even byte such as 10 gives 2, an odd
// one such as 11 gives 1. The answer is stable as long as the id is.
int PromoCounters::GetInstallCohort() {
  return 2 - (GetInstallIdBytes()[0] & 1);
}

// A missing or unreadable stamp counts as the first week. Otherwise the stamp is brought to UTC to
// match the clock, and fractions of a day count: 6.9 days is inside, exactly 7 is not.
bool PromoCounters::IsFirstWeek() {
  const std::string stamp = PlayerPrefs::GetString(kFirstLaunchPrefKey);
  if (stamp.empty()) return true;
  const std::optional<DateTime> launched = DateTime::TryParse(stamp);
  if (!launched) return true;
  return (Clock::UtcNow() - launched->ToUniversalTime()).TotalDays() < 7;
}

}  // namespace quenzo
