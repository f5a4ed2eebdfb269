/*
 * Reads the ad gates' limits and switches out of parsed configuration objects and answers for a
 * variant with an optional override. The factories refuse a node that is no object, hand the
 * object to the base section through Load and keep the plain value in a field. The lookups for a
 * variant use the same keys, so a caller asks for the variant's value first and falls back on the
 * plain one when that is empty.
 */
#include "game/services/ads/ad_gate_sections.h"

#include "game/core/json/json_dictionary.h"

namespace quenzo {
namespace {

constexpr char kMinimumKey[] = "minimum";
constexpr char kAfterSurvivingKey[] = "afterSurviving";
constexpr char kAfterDyingKey[] = "afterDying";

}  // namespace

std::shared_ptr<ConfigIntSection> ConfigIntSection::FromDictionary(const std::string& source, const JsonValue& node) {
  if (!node.IsObject()) return nullptr;
  auto section = std::make_shared<ConfigIntSection>(source);
  section->Load(node.AsObject());
  // Without the key the minimum is 0, which a count of 0 already reaches.
  section->value = JsonDictionary::GetInt(node.AsObject(), kMinimumKey).value_or(0);
  return section;
}

std::optional<int> ConfigIntSection::GetValueForVariant(const std::string& variant) const {
  return GetInt(kMinimumKey, variant);
}

void LeavingAdSection::ApplyDictionary(const JsonObject& section) {
  Load(section);
  // An absent key leaves the field as it was. On a new section that is false, so an ad after
  // surviving or dying has to be switched on explicitly.
  afterSurviving = JsonDictionary::GetBool(section, kAfterSurvivingKey).value_or(afterSurviving);
  afterDying = JsonDictionary::GetBool(section, kAfterDyingKey).value_or(afterDying);
}

std::optional<bool> LeavingAdSection::AfterSurvivingForVariant(const std::string& variant) const {
  return GetBool(kAfterSurvivingKey, variant);
}

std::optional<bool> LeavingAdSection::AfterDyingForVariant(const std::string& variant) const {
  return GetBool(kAfterDyingKey, variant);
}

std::shared_ptr<ConfigCounterSection> ConfigCounterSection::FromDictionary(const std::string& source,
                                                                           const JsonValue& node) {
  if (!node.IsObject()) return nullptr;
  auto section = std::make_shared<ConfigCounterSection>(source);
  // This already calls Load and reads both switches, so only the minimum is left to read here.
  section->ApplyDictionary(node.AsObject());
  section->minimumCount = JsonDictionary::GetInt(node.AsObject(), kMinimumKey).value_or(0);
  return section;
}

std::optional<int> ConfigCounterSection::GetMinimumCountForVariant(const std::string& variant) const {
  return GetInt(kMinimumKey, variant);
}

}  // namespace quenzo
