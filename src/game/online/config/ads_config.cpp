/*
 * Turns the "ads" block of the client configuration into typed sections.
 * ClientConfig::FromDictionary calls Parse, which looks up each key and hands the value to that
 * section's own parser. The results are shared pointers to const sections, so copies of an
 * AdsConfig share them.
 */
#include "game/online/config/ads_config.h"

#include "game/core/json/json_dictionary.h"
#include "game/online/config/sections/after_match_ad_section.h"
#include "game/online/config/sections/delay_config_section.h"
#include "game/online/config/sections/free_box_interval_section.h"
#include "game/online/config/sections/interstitial_section.h"
#include "game/services/ads/ad_gate_sections.h"

namespace quenzo {
namespace {

// Moves a parsed section to the heap, or gives null when the parser returns nothing. The parser
// also runs for an absent key, so it has to cope with a value that is no object.
template <class Section>
std::shared_ptr<const Section> Read(const JsonObject& ads, const std::string& key,
                                    std::optional<Section> (*parse)(const std::string&, const JsonValue&)) {
  std::optional<Section> section = parse(key, JsonDictionary::GetValue(ads, key));
  return section ? std::make_shared<Section>(std::move(*section)) : nullptr;
}

// Gives LeavingAdSection, which is filled after construction, the parser signature that Read
// expects.
std::optional<LeavingAdSection> ParseRecordView(const std::string& name, const JsonValue& value) {
  if (!value.IsObject()) return std::nullopt;
  LeavingAdSection section(name);
  section.ApplyDictionary(value.AsObject());
  return section;
}

}  // namespace

// The keys do not follow the field names: "rewardedVideo" fills Interstitial and "connectScreen"
// fills LobbySection. Designated initializers must stay in the order in which AdsConfig declares
// its fields.
AdsConfig AdsConfig::Parse(const JsonObject& ads) {
  return {
      .Interstitial = Read(ads, "rewardedVideo", &InterstitialSection::FromDictionary),
      .RewardBoxSection = Read(ads, "freeBox", &FreeBoxIntervalSection::Create),
      .LobbySection = Read(ads, "connectScreen", &DelayConfigSection::Parse),
      .LeavingSection = Read(ads, "leaving", &ParseRecordView),
      .LeavingAfterRoundsSection =
          ConfigCounterSection::FromDictionary("rounds", JsonDictionary::GetValue(ads, "rounds")),
      .AfterMatch = Read(ads, "afterMatch", &AfterMatchAdSection::Parse),
      .ReturningSection = ConfigIntSection::FromDictionary("returning", JsonDictionary::GetValue(ads, "returning")),
  };
}

}  // namespace quenzo
