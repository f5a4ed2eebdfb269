/*
 * Reads an eligibility rule from JSON and decides by it whether a player qualifies. Absent or
 * unusable members become defaults in the rule, but empty optionals in its per-variant overrides.
 * A check then takes the override's part if it is set and the rule's own otherwise, and its result
 * tells which of the two refused.
 */
#include "game/core/json/eligibility_rule.h"

#include <fmt/format.h>

#include "game/core/json/json_dictionary.h"

namespace quenzo {
namespace {

constexpr char kEnabledKey[] = "enabled";
constexpr char kExcludedKey[] = "excludedDevices";
constexpr char kMinimumKey[] = "minimumMinutes";
constexpr char kOverridesKey[] = "variants";
constexpr double kDefaultMinimum = 15;

std::set<std::string> ExcludedDevices(const JsonObject& object) {
  std::set<std::string> devices;
  const JsonValue& list = JsonDictionary::GetValue(object, kExcludedKey);
  if (!list.IsList()) return devices;
  for (const JsonValue& item : list.AsList()) {
    if (item.IsString() && !item.AsString().empty()) devices.insert(item.AsString());
  }
  return devices;
}

bool HoldsNull(const JsonObject& object, const std::string& key) {
  // GetBool and GetDouble give an empty optional for a null and for an absent key alike, so the
  // key itself has to be looked up.
  return object.contains(key) && JsonDictionary::GetValue(object, key).IsNull();
}

}  // namespace

// Unlike the rule itself, an override takes a null for false or 0.
EligibilityOverride EligibilityOverride::FromDictionary(const JsonObject& object) {
  EligibilityOverride result;
  result.enabled = HoldsNull(object, kEnabledKey) ? false : JsonDictionary::GetBool(object, kEnabledKey);
  // An empty or unusable list leaves the part unset, so the rule's own exclusions still apply to
  // that variant.
  if (std::set<std::string> devices = ExcludedDevices(object); !devices.empty()) result.excluded = std::move(devices);
  result.minimum = HoldsNull(object, kMinimumKey) ? 0.0 : JsonDictionary::GetDouble(object, kMinimumKey);
  return result;
}

EligibilityRule EligibilityRule::FromDictionary(const JsonObject& object) {
  EligibilityRule rule;
  rule.enabled = JsonDictionary::GetBool(object, kEnabledKey).value_or(false);
  rule.excluded = ExcludedDevices(object);
  // The default covers a null, absent or unconvertible member; a written 0 is kept.
  rule.minimum = JsonDictionary::GetDouble(object, kMinimumKey).value_or(kDefaultMinimum);
  if (const JsonValue& variants = JsonDictionary::GetValue(object, kOverridesKey); variants.IsObject()) {
    for (const auto& [name, variant] : variants.AsObject()) {
      if (variant.IsObject()) rule.overrides[name] = EligibilityOverride::FromDictionary(variant.AsObject());
    }
  }
  return rule;
}

const EligibilityOverride& EligibilityRule::OverrideOf(const std::string& variant) const {
  // Static, because a reference to it is returned. Its parts are all unset, so an unknown variant
  // falls back to the rule.
  static const EligibilityOverride none;
  const auto found = overrides.find(variant);
  return found == overrides.end() ? none : found->second;
}

bool EligibilityRule::IsEnabled(const std::string& variant) const {
  return OverrideOf(variant).enabled.value_or(enabled);
}

double EligibilityRule::GetMinimum(const std::string& variant) const {
  return OverrideOf(variant).minimum.value_or(minimum);
}

Eligibility EligibilityRule::Check(const std::string& variant, const std::string& device, double minutes) const {
  const EligibilityOverride& own = OverrideOf(variant);
  // An override that is set can only be false here, so its presence shows that the variant did the
  // refusing.
  if (!IsEnabled(variant)) return own.enabled ? Eligibility::DisabledForVariant : Eligibility::Disabled;
  // The variant's set replaces the rule's instead of adding to it: a device that only the rule
  // excludes passes for a variant with its own set.
  if (own.excluded && own.excluded->contains(device)) return Eligibility::ExcludedForVariant;
  if (!own.excluded && excluded.contains(device)) return Eligibility::Excluded;
  // Reaching the minimum is enough: with 15 needed, 14.9 is refused and 15 passes.
  if (minutes < GetMinimum(variant)) return own.minimum ? Eligibility::BelowVariantMinimum : Eligibility::BelowMinimum;
  return Eligibility::Eligible;
}

std::string EligibilityRule::Explain(const std::string& variant, const std::string& device, double minutes) const {
  switch (Check(variant, device, minutes)) {
    case Eligibility::DisabledForVariant:
      return "Switched off for variant " + variant;
    case Eligibility::Disabled:
      return "Switched off";
    case Eligibility::ExcludedForVariant:
      return fmt::format("Variant {} excludes the device {}", variant, device);
    case Eligibility::Excluded:
      return fmt::format("The device {} is excluded", device);
    case Eligibility::BelowVariantMinimum:
      return fmt::format("Variant {}: {} minutes played, {} needed", variant, minutes, GetMinimum(variant));
    case Eligibility::BelowMinimum:
      // The rule's own minimum is the one that applied, as this case arises only when the variant
      // sets none.
      return fmt::format("{} minutes played, {} needed", minutes, minimum);
    case Eligibility::Eligible:
      break;
  }
  return {};
}

}  // namespace quenzo
