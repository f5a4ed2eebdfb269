/*
 * Decides whether an ad or the banner may be shown by testing one condition after another and
 * stopping at the first objection. The ad's text and its code both come from FindObjectionToAd,
 * which runs afresh at each call. The banner has a shorter chain of its own, which ends with the
 * menu record's answer.
 */
#include "game/match/matchmaking/promo_rules.h"

#include "game/core/timing/time_source.h"
#include "game/match/matchmaking/offer_visit_counters.h"
#include "game/online/config/config_store.h"
#include "game/online/config/sections/delay_config_section.h"
#include "game/progression/levels/player_experience.h"
#include "game/services/ads/offers_helper.h"
#include "game/services/ads/promo_banner_section.h"

namespace quenzo {
namespace {

constexpr char kNoConfiguration[] = "the configuration has not arrived";

struct Objection {
  int code = 0;
  std::string reason;
};

// The order matters: the configuration is tested for null and for an error before its other fields
// are read, and the section is tested before its limits.
Objection FindObjectionToAd() {
  const auto config = ConfigStore::get_Instance()->get_Config();
  if (!config) return {100, kNoConfiguration};
  if (config->Error) return {200, *config->Error};
  if (const int status = ConfigStore::GetStatusCode(*config))
    return {300 + status, ConfigStore::GetStatusText(*config)};
  const auto section = config->get_Ads().LobbySection;
  if (!section) return {400, "the configuration has no ads for this screen"};
  const std::string variant = ConfigStore::SelectVariant(*config);
  // The hundreds give the kind of objection and the rest its detail, so an unavailable code of 3
  // becomes 503.
  if (const int code = section->GetUnavailableCode(variant))
    return {500 + code, section->GetUnavailableReason(variant)};

  const int shown = OffersHelper::GetTodayCount();
  const int limit = section->GetLimit(variant);
  // Reaching the limit is already an objection: with a limit of 5, five ads shown block the sixth.
  if (shown >= limit) return {600, fmt::format("{} of today's {} ads have been shown to '{}'", shown, limit, variant)};
  const double played = TimeSource::get_Instance()->get_CurrentPlayTime().TotalMinutes();
  const double needed = section->GetIntervalMinutes(variant);
  if (played < needed) return {700, fmt::format("'{}' has played {:.1f} of {:.1f} minutes", variant, played, needed)};
  // Code 0 with an empty reason means no objection.
  return {};
}

}  // namespace

std::string PromoRules::GetEventUnavailableText() {
  const auto config = ConfigStore::get_Instance()->get_Config();
  if (!config) return kNoConfiguration;
  if (config->Error) return *config->Error;
  const std::string variant = ConfigStore::SelectVariant(*config);
  if (ConfigStore::GetMinutesSinceStoredDate() < config->Availability.GetMinimum(variant)) {
    return "the last ad was too recent";
  }
  const OfferVisitCounters& visit = *OfferVisitCounters::get_Instance();
  return config->MenuRecord->GetBlockReason(variant, PlayerExperience::GetHighestReachedLevel(), visit.get_ShownCount(),
                                            visit.get_TotalCount(), true);
}

std::string PromoRules::GetEventReasonText() {
  return FindObjectionToAd().reason;
}

int PromoRules::GetEventAvailabilityCode() {
  return FindObjectionToAd().code;
}

}  // namespace quenzo
