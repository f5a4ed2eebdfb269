/*
 * Reads one configuration block and answers questions about it for a given variant. Load keeps the
 * block's switch and its table of variants; the typed getters all go through FindValue and look at
 * the variant's own values alone. GetUnavailableCode combines the two levels, and
 * GetUnavailableReason puts its answer into words.
 */
#include "game/online/config/config_section.h"

#include "game/core/json/json_dictionary.h"

namespace quenzo {
namespace {

// Null is sorted out before the conversion, so an absent value is not mistaken for false or 0. A
// value that fails to convert counts as absent too.
template <class T>
std::optional<T> TryConvert(const JsonValue& value, T (JsonValue::*convert)() const) {
  if (value.IsNull()) return std::nullopt;
  try {
    return (value.*convert)();
  } catch (const Error&) {
    return std::nullopt;
  }
}

}  // namespace

void ConfigSection::Load(const JsonObject& section) {
  EnabledByDefault = JsonDictionary::GetBool(section, kEnabledKey).value_or(false);
  // Clearing first keeps variants of an earlier document from surviving a reload, even when the
  // new one has none.
  Variants.clear();
  const JsonValue& variants = JsonDictionary::GetValue(section, kVariantsKey);
  if (!variants.IsObject()) return;
  for (const auto& [variant, values] : variants.AsObject()) {
    // Dropping other values here upholds the rule that each entry of Variants is an object.
    if (values.IsObject()) Variants[variant] = values;
  }
}

const JsonValue& ConfigSection::FindValue(const std::string& key, const std::string& variant) const {
  return JsonDictionary::GetValue(Variants, variant).Get(key);
}

std::optional<bool> ConfigSection::GetBool(const std::string& key, const std::string& variant) const {
  return TryConvert(FindValue(key, variant), &JsonValue::ToBool);
}

std::optional<int> ConfigSection::GetInt(const std::string& key, const std::string& variant) const {
  return TryConvert(FindValue(key, variant), &JsonValue::ToInt);
}

std::optional<double> ConfigSection::GetDouble(const std::string& key, const std::string& variant) const {
  return TryConvert(FindValue(key, variant), &JsonValue::ToDouble);
}

std::optional<std::string> ConfigSection::GetText(const std::string& key, const std::string& variant) const {
  const JsonValue& value = FindValue(key, variant);
  // Text is not converted: a number 5 gives nothing, not "5".
  return value.IsString() ? std::optional(value.AsString()) : std::nullopt;
}

ConfigSection::UnavailableCode ConfigSection::GetUnavailableCode(const std::string& variant) const {
  // The variant's switch wins in both directions. With {"enabled": true, "variants": {"newcomers":
  // {"enabled": false}}}, "newcomers" gets kDisabledForVariant and other variants get kAvailable.
  // A switch that does not convert falls through to the block's default.
  if (const std::optional<bool> enabled = GetEnabled(variant)) return *enabled ? kAvailable : kDisabledForVariant;
  return EnabledByDefault ? kAvailable : kDisabled;
}

std::string ConfigSection::GetUnavailableReason(const std::string& variant) const {
  switch (GetUnavailableCode(variant)) {
    case kDisabledForVariant:
      return fmt::format("{} is off for {}", Name, variant);
    case kDisabled:
      return fmt::format("{} is off", Name);
    default:
      return {};
  }
}

}  // namespace quenzo
