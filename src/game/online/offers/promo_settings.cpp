/*
 * Reads the promotion's settings straight into the members in a fixed order, and stops at the
 * first one that is missing or does not convert.
 */
#include "game/online/offers/promo_settings.h"

#include "engine/base/log.h"

namespace quenzo {
namespace {

constexpr int kNoLimit = -1;

std::vector<std::string> TextsOf(const JsonValue& list) {
  std::vector<std::string> texts;
  for (const JsonValue& element : list.AsList()) {
    // Other elements are skipped and later ones move up: in ["a", 5, "b"], "b" gets index 1.
    if (element.IsString()) texts.push_back(element.AsString());
  }
  return texts;
}

int LevelLimit(const JsonValue& value) {
  // A limit in a bad format becomes kNoLimit here, so it does not end the whole read.
  try {
    return value.ToInt();
  } catch (const FormatError&) {
    return kNoLimit;
  }
}

}  // namespace

void PromoSettings::Read(const JsonValue& value) {
  try {
    const JsonObject& object = value.AsObject();
    pictures = TextsOf(object.at("images"));
    links = TextsOf(object.at("links"));
    enabled = object.at("enabled").ToBool();
    // Raised to at least 1, which leaves 0 to settings that have not been read.
    interval = std::max(object.at("interval").ToInt(), 1);
    offset = std::max(object.at("offset").ToInt(), 0);
    forPayers = object.at("forPayers").ToBool();
    forOthers = object.at("forOthers").ToBool();
    minLevel = LevelLimit(object.at("minLevel"));
    maxLevel = LevelLimit(object.at("maxLevel"));
  } catch (const Error& error) {
    Log::Warning("The promotion cannot be read: {}", error.what());
  }
}

}  // namespace quenzo
