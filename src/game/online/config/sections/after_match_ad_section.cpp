/*
 * Decides whether an ad may follow a match, from one section of settings that can differ by
 * variant. `Parse` reads the section's own values, the getters look up a variant's value, and
 * `GetBlockReason` prefers the latter and falls back to the former. An empty reason means that
 * nothing blocks the ad.
 */
#include "game/online/config/sections/after_match_ad_section.h"

#include "game/core/json/json_dictionary.h"

namespace quenzo {
namespace {

constexpr char kAfterWinKey[] = "afterWin";
constexpr char kOtherwiseKey[] = "otherwise";
constexpr char kMinMinutesKey[] = "minMatchMinutes";

}  // namespace

std::optional<AfterMatchAdSection> AfterMatchAdSection::Parse(const std::string& name, const JsonValue& value) {
  if (!value.IsObject()) return std::nullopt;
  const JsonObject& object = value.AsObject();
  AfterMatchAdSection section(name);
  section.Load(object);
  // A missing switch counts as off and a missing minimum as 0, so ads have to be switched on
  // explicitly.
  section.enabledAfterWin = JsonDictionary::GetBool(object, kAfterWinKey).value_or(false);
  section.enabledOtherwise = JsonDictionary::GetBool(object, kOtherwiseKey).value_or(false);
  section.minMatchMinutes = JsonDictionary::GetDouble(object, kMinMinutesKey).value_or(0);
  return section;
}

std::optional<bool> AfterMatchAdSection::GetEnabledAfterWin(const std::string& variant) const {
  return GetBool(kAfterWinKey, variant);
}

std::optional<bool> AfterMatchAdSection::GetEnabledOtherwise(const std::string& variant) const {
  return GetBool(kOtherwiseKey, variant);
}

std::optional<double> AfterMatchAdSection::GetMinMatchMinutes(const std::string& variant) const {
  return GetDouble(kMinMinutesKey, variant);
}

std::string AfterMatchAdSection::GetBlockReason(const std::string& variant, bool won, double matchMinutes) const {
  if (std::string reason = GetUnavailableReason(variant); !reason.empty()) return reason;

  const double minimum = GetMinMatchMinutes(variant).value_or(minMatchMinutes);
  // The minimum itself is enough: with 3, a match of 2.5 minutes is blocked and one of 3.0 passes.
  if (matchMinutes < minimum) {
    return fmt::format("the match took {:.1f} minutes, and {} needs {} for \"{}\"", matchMinutes, Name, minimum,
                       variant);
  }
  // The fallback is used only when the variant has no value, so its explicit false overrides a
  // true in the section.
  const bool enabled = won ? GetEnabledAfterWin(variant).value_or(enabledAfterWin)
                           : GetEnabledOtherwise(variant).value_or(enabledOtherwise);
  return enabled ? "" : fmt::format("{} is off after a {} for \"{}\"", Name, won ? "win" : "loss", variant);
}

}  // namespace quenzo
