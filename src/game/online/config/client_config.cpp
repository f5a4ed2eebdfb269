/*
 * Builds a ClientConfig from the text of the server's document. FromText rejects what cannot be
 * read at all and passes an object on to FromDictionary, which fills the parts one by one. A part
 * that is absent or is no object keeps its default, while an exception from any part makes the
 * whole document unusable.
 */
#include "game/online/config/client_config.h"

#include "engine/base/text.h"
#include "game/core/json/json.h"
#include "game/core/json/json_dictionary.h"
#include "game/online/config/config_segment.h"
#include "game/services/ads/promo_banner_section.h"

namespace quenzo {
namespace {

// The result points into the document and must not outlive it. Null stands for both an absent key
// and a value of another type.
const JsonObject* FindObject(const JsonObject& document, const std::string& key) {
  const JsonValue& value = JsonDictionary::GetValue(document, key);
  return value.IsObject() ? &value.AsObject() : nullptr;
}

ClientConfig Unusable(std::string reason) {
  ClientConfig config;
  config.Error = std::move(reason);
  return config;
}

}  // namespace

// The default banner section keeps MenuRecord non-null even in a configuration that carries just
// an Error.
ClientConfig::ClientConfig() : MenuRecord(std::make_shared<PromoBannerSection>()) {}

ClientConfig ClientConfig::FromText(const std::string& text) {
  if (Text::IsBlank(text)) return Unusable("the client configuration is empty");
  const JsonValue document = Json::ParseOrNull(text);
  // The precision in the format cuts the quoted text to 80 characters, so a long error page does
  // not flood the log.
  if (!document.IsObject()) return Unusable(fmt::format("the client configuration is no JSON object: {:.80}", text));
  try {
    return FromDictionary(document.AsObject());
  } catch (const std::exception& error) {
    // Whatever FromDictionary had filled by then is dropped, so a half-read configuration never
    // gets out.
    return Unusable(error.what());
  }
}

ClientConfig ClientConfig::FromDictionary(const JsonObject& document) {
  ClientConfig config;
  if (const auto* rule = FindObject(document, kFallbackVariant))
    config.Fallback = SegmentCriteria::FromDictionary(*rule);
  if (const auto* segments = FindObject(document, "segments")) {
    // The order of the segments matters: ConfigStore::SelectVariant takes the first that fits.
    for (const auto& [name, segment] : *segments) {
      if (!segment.IsObject()) continue;
      config.Segments[name] = std::make_shared<ConfigSegment>(ConfigSegment::FromDictionary(name, segment.AsObject()));
    }
  }
  if (const auto* rule = FindObject(document, "availability"))
    config.Availability = EligibilityRule::FromDictionary(*rule);
  if (const auto* banner = FindObject(document, "banner")) {
    config.MenuRecord = std::make_shared<PromoBannerSection>(PromoBannerSection::FromDictionary(*banner));
  }
  if (const auto* rule = FindObject(document, "devices")) config.DeviceRule = DeviceRule::FromDictionary(*rule);
  if (const auto* ads = FindObject(document, "ads")) config.Ads = AdsConfig::Parse(*ads);
  // Without the number, Extra stays empty; the 3 seconds in ExtraSettings are not filled in here.
  if (const auto seconds = JsonDictionary::GetDouble(document, "adLoadSeconds")) config.Extra = ExtraSettings{*seconds};
  return config;
}

}  // namespace quenzo
