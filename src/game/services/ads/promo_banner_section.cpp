/*
 * Turns a JSON section into banner settings and decides whether the banner may show for a given
 * variant, level and counts. FromDictionary fills in a default for each absent setting.
 * GetBlockReason lays the variant's overrides over those values and runs its checks in a fixed
 * order, returning the text of the first that fails.
 */
#include "game/services/ads/promo_banner_section.h"

#include <limits>

#include "game/core/json/json_dictionary.h"

namespace quenzo {
namespace {

constexpr char kEnabledKey[] = "enabled";
constexpr char kMinLevelKey[] = "minLevel";
constexpr char kMaxLevelKey[] = "maxLevel";
constexpr char kPeriodKey[] = "period";
constexpr char kLimitKey[] = "limit";

// Anything but a list gives an empty result, and GetBlockReason refuses a section left without
// pictures or texts.
std::vector<std::string> NonEmptyTexts(const JsonValue& list) {
  std::vector<std::string> texts;
  if (!list.IsList()) return texts;
  for (const JsonValue& element : list.AsList()) {
    if (element.IsString() && !element.AsString().empty()) texts.push_back(element.AsString());
  }
  return texts;
}

// A number of the section as one variant sees it.
struct Setting {
  Setting(const JsonObject& overrides, const char* key, int usual, const std::string& variant) {
    const std::optional<int> own = JsonDictionary::GetInt(overrides, key);
    value = own.value_or(usual);
    // The variant is named only when it set the number itself, so the log tells "the limit of 2
    // for B" from the usual "the limit of 2".
    text = fmt::format("the {} of {}{}", key, value, own ? " for " + variant : "");
  }

  int value = 0;
  std::string text;
};

}  // namespace

PromoBannerSection PromoBannerSection::FromDictionary(const JsonObject& node) {
  PromoBannerSection section;
  section.enabled = JsonDictionary::GetBool(node, kEnabledKey).value_or(false);
  section.imageUrls = NonEmptyTexts(JsonDictionary::GetValue(node, "pictures"));
  section.pairedTexts = NonEmptyTexts(JsonDictionary::GetValue(node, "texts"));
  section.minLevel = JsonDictionary::GetInt(node, kMinLevelKey).value_or(1);
  section.maxLevel = JsonDictionary::GetInt(node, kMaxLevelKey).value_or(std::numeric_limits<int>::max());
  section.period = JsonDictionary::GetInt(node, kPeriodKey).value_or(0);
  // An absent limit becomes 0, which every count from 0 up has already reached, so the banner
  // stays blocked unless the variant brings its own limit.
  section.limit = JsonDictionary::GetInt(node, kLimitKey).value_or(0);
  if (const JsonValue& variants = JsonDictionary::GetValue(node, "variants"); variants.IsObject()) {
    for (const auto& [name, overrides] : variants.AsObject()) {
      if (overrides.IsObject()) section.variantOverrides.emplace(name, overrides);
    }
  }
  return section;
}

std::string PromoBannerSection::GetBlockReason(const std::string& variant, int level, int shownCount, int periodCounter,
                                               bool checkPeriod) const {
  const JsonValue& found = JsonDictionary::GetValue(variantOverrides, variant);
  // A variant without overrides gets an empty object, so each lookup below falls back to the
  // section's own value.
  const JsonObject overrides = found.IsObject() ? found.AsObject() : JsonObject();

  const std::optional<bool> ownSwitch = JsonDictionary::GetBool(overrides, kEnabledKey);
  if (!ownSwitch.value_or(enabled)) return ownSwitch ? "The banner is off for " + variant : "The banner is off";
  if (imageUrls.empty()) return "The banner has no pictures";
  if (pairedTexts.empty()) return "The banner has no texts";

  const Setting lowest(overrides, kMinLevelKey, minLevel, variant);
  if (level < lowest.value) return fmt::format("Level {} is below {}", level, lowest.text);
  const Setting highest(overrides, kMaxLevelKey, maxLevel, variant);
  if (level > highest.value) return fmt::format("Level {} is above {}", level, highest.text);

  // Widened, because the lowest int divided by -1 overflows.
  const Setting every(overrides, kPeriodKey, period, variant);
  // Testing for 0 first avoids a division by zero and makes an absent period block. With a period
  // of 5, counts 0 and 10 pass and 7 is refused.
  if (checkPeriod && (every.value == 0 || int64_t{periodCounter} % every.value != 0)) {
    return fmt::format("Count {} does not fall on {}", periodCounter, every.text);
  }

  const Setting most(overrides, kLimitKey, limit, variant);
  if (shownCount >= most.value) return fmt::format("{} showings have reached {}", shownCount, most.text);
  return "";
}

}  // namespace quenzo
