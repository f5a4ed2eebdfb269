/*
 * Reads an on/off rule with a list of barred device models, then tests a variant and a model
 * against it. The top level of the object supplies the defaults, and each variant holds only what
 * it states itself. Evaluation fills the gaps field by field, so a variant may change one term and
 * keep the other.
 */
#include "game/online/config/sections/device_rule.h"

#include "game/core/json/json_dictionary.h"
#include "game/online/config/config_section.h"

namespace quenzo {

DeviceRule DeviceRule::FromDictionary(const JsonObject& object) {
  DeviceRule rule;
  rule.defaults = ReadTerms(object);
  const JsonValue& variants = JsonDictionary::GetValue(object, ConfigSection::kVariantsKey);
  if (!variants.IsObject()) return rule;
  for (const auto& [variant, terms] : variants.AsObject()) {
    if (terms.IsObject()) rule.variants[variant] = ReadTerms(terms.AsObject());
  }
  return rule;
}

DeviceRule::Terms DeviceRule::ReadTerms(const JsonObject& object) {
  Terms terms{.enabled = JsonDictionary::GetBool(object, ConfigSection::kEnabledKey)};
  const JsonValue& models = JsonDictionary::GetValue(object, "excludedDevices");
  if (!models.IsList()) return terms;
  // The list exists from here on, even if it stays empty, so a variant with an empty list lifts
  // the default exclusions.
  terms.excludedModels.emplace();
  for (const JsonValue& model : models.AsList()) {
    if (model.IsString()) terms.excludedModels->push_back(model.AsString());
  }
  return terms;
}

std::string DeviceRule::Evaluate(const std::string& variant, const std::string& model) const {
  const Terms& own = variants.contains(variant) ? variants.at(variant) : defaults;
  // With neither term set, the rule is off.
  if (!own.enabled.value_or(defaults.enabled.value_or(false))) return fmt::format("off for \"{}\"", variant);
  const auto& excluded = own.excludedModels ? own.excludedModels : defaults.excludedModels;
  // "iPad2" bars "iPad2,1" too.
  const auto matches = [&](const std::string& beginning) { return model.starts_with(beginning); };
  if (excluded && std::ranges::any_of(*excluded, matches)) return fmt::format("off on {}", model);
  return {};
}

}  // namespace quenzo
