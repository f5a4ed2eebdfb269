#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/core/json/eligibility_rule.h"
#include "game/online/config/ads_config.h"
#include "game/online/config/sections/device_rule.h"
#include "game/online/config/sections/segment_criteria.h"

namespace quenzo {

class ConfigSegment;
class PromoBannerSection;

struct ExtraSettings {
  double get_AdLoadTimeout() const { return adLoadTimeout; }

  double adLoadTimeout = 3;  // Seconds.
};

// The parsed client configuration: who is in which variant, and what each variant is shown.
// content/server/client_config.yaml explains the document.
struct ClientConfig {
  // The fallback rule's key, and the variant of those to whom it applies.
  static constexpr char kFallbackVariant[] = "fallback";

  ClientConfig();

  // Never throws: a failure is left in `Error`.
  static ClientConfig FromText(const std::string& text);
  static ClientConfig FromDictionary(const JsonObject& document);

  const AdsConfig& get_Ads() const { return Ads; }
  const std::optional<ExtraSettings>& get_Extra() const { return Extra; }

  // Why the document is unusable; all else is then empty.
  std::optional<std::string> Error;
  OrderedMap<std::string, std::shared_ptr<const ConfigSegment>> Segments;
  SegmentCriteria Fallback;
  EligibilityRule Availability;
  std::shared_ptr<const PromoBannerSection> MenuRecord;  // Never null.
  quenzo::DeviceRule DeviceRule;
  AdsConfig Ads;
  std::optional<ExtraSettings> Extra;
};

}  // namespace quenzo
