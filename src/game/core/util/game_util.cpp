#include "game/core/util/game_util.h"

#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/layers.h"
#include "game/core/definitions/interface_constants.h"
#include "game/core/definitions/layer_names.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/visit_dates.h"
#include "game/core/platform/build_edition.h"
#include "game/services/analytics/analytics_events.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// Less than a day, so that whoever plays at the same hour is counted every day.
TimeSpan DayLength() {
  return BuildEdition::get_IsTestBuild() ? TimeSpan(0, 3, 0) : TimeSpan(23, 0, 0);
}

int MaskExcept(std::initializer_list<std::string_view> layers) {
  return ~(LayerMask::GetMask(layers) | 1 << LayerNames::kIgnoreRaycastLayer);
}

}  // namespace

bool GameUtil::TryGetStoredDouble(const std::string& key, double& value) {
  const std::optional<double> stored = TryParse<double>(Storage::GetString(key));
  value = stored.value_or(0);
  return stored.has_value();
}

bool GameUtil::TryGetStoredDateTime(const std::string& key, DateTime& value) {
  const std::optional<DateTime> stored = DateTime::TryParse(Storage::GetString(key));
  value = stored.value_or(DateTime::MinValue);
  return stored.has_value();
}

void GameUtil::CheckDailyMarker() {
  const std::string visitsKey = PreferenceKeys::get_VisitCountKey();
  PlayerPrefs::SetInt(visitsKey, PlayerPrefs::GetInt(visitsKey, 1) + 1);

  // Only the first run has no date; a date that cannot be read counts no day.
  const std::string now = DateTime::Now().ToString("s");
  const std::string stored = PlayerPrefs::GetString(PreferenceKeys::get_LastCountedDayKey());
  if (!stored.empty()) {
    const auto lastCounted = DateTime::TryParse(stored);
    if (!lastCounted || DateTime::Parse(now) - *lastCounted <= DayLength()) return;
  }

  const int day = PlayerPrefs::GetInt(PreferenceKeys::get_DaysPlayedKey(), 0) + 1;
  PlayerPrefs::SetInt(PreferenceKeys::get_DaysPlayedKey(), day);
  PlayerPrefs::SetString(PreferenceKeys::get_LastCountedDayKey(), now);
  VisitDates::set_CounterDifference(VisitDates::GetCounterDifference());
  AnalyticsEvents::LogPlayDay(day);
}

void GameUtil::ReadPreviousVisit() {
  const std::string key = PreferenceKeys::get_DailyWindowFromPrefKey();
  VisitDates::PreviousVisitDate = PlayerPrefs::GetString(key);
  const DateTime now = DateTime::Now();
  const std::optional<DateTime> previous = DateTime::TryParse(VisitDates::PreviousVisitDate);
  if (previous && (now - *previous).TotalDays() < 1) return;
  PlayerPrefs::SetString(key, now.ToString("s"));
}

int GameUtil::MaskExceptSensors() {
  return MaskExcept({LayerNames::kSensor});
}

int GameUtil::MaskExceptPlacedDeployable() {
  return MaskExcept({LayerNames::kPlacing});
}

int GameUtil::MaskExceptThreeLayers() {
  return MaskExcept({LayerNames::kSensor, LayerNames::kProjectile, LayerNames::kBarrier});
}

int GameUtil::MaskExceptTwoLayers() {
  return MaskExcept({LayerNames::kSensor, LayerNames::kEnemy});
}

void GameUtil::SetLayerRecursively(const Ref<GameObject>& object, int layer) {
  if (object) object->SetLayerRecursively(layer);
}

bool GameUtil::StartsWithMarker(std::string_view text) {
  return text.starts_with(InterfaceConstants::StickerLinePrefix);
}

}  // namespace quenzo
