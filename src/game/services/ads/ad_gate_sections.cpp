#include "game/services/ads/ad_gate_sections.h"

#include "game/core/json/json_dictionary.h"

namespace quenzo {
namespace {

constexpr char kMinimumKey[] = "minimum";
constexpr char kFirstFlagKey[] = "afterSurviving";
constexpr char kSecondFlagKey[] = "afterDying";

}  // namespace

std::shared_ptr<ConfigIntSection> ConfigIntSection::FromDictionary(const std::string& source, const JsonValue& node) {
  if (!node.IsObject()) return nullptr;
  auto section = std::make_shared<ConfigIntSection>(source);
  section->Load(node.AsObject());
  section->value = JsonDictionary::GetInt(node.AsObject(), kMinimumKey).value_or(0);
  return section;
}

std::optional<int> ConfigIntSection::GetValueForVariant(const std::string& variant) const {
  return GetInt(kMinimumKey, variant);
}

void ConfigRecordView::ApplyDictionary(const JsonObject& section) {
  Load(section);
  firstFlag = JsonDictionary::GetBool(section, kFirstFlagKey).value_or(firstFlag);
  secondFlag = JsonDictionary::GetBool(section, kSecondFlagKey).value_or(secondFlag);
}

std::optional<bool> ConfigRecordView::GetFirstFlagForVariant(const std::string& variant) const {
  return GetBool(kFirstFlagKey, variant);
}

std::optional<bool> ConfigRecordView::GetSecondFlagForVariant(const std::string& variant) const {
  return GetBool(kSecondFlagKey, variant);
}

std::shared_ptr<ConfigCounterSection> ConfigCounterSection::FromDictionary(const std::string& source,
                                                                           const JsonValue& node) {
  if (!node.IsObject()) return nullptr;
  auto section = std::make_shared<ConfigCounterSection>(source);
  section->ApplyDictionary(node.AsObject());
  section->minimumCount = JsonDictionary::GetInt(node.AsObject(), kMinimumKey).value_or(0);
  return section;
}

std::optional<int> ConfigCounterSection::GetMinimumCountForVariant(const std::string& variant) const {
  return GetInt(kMinimumKey, variant);
}

}  // namespace quenzo
