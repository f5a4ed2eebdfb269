/*
 * Copies an offer's members from a JSON object in a fixed order, up to the first fault.
 */
#include "game/online/offers/segment_offer.h"

#include "engine/base/log.h"

namespace quenzo {

void SegmentOffer::Read(const JsonValue& value) {
  if (!value.IsObject()) return;
  const JsonObject& object = value.AsObject();
  try {
    imageUrl = object.at("image").ToText();
    address = object.at("address").ToText();
    message = object.at("message").ToText();
    unlimited = object.at("unlimited").ToBool();
    highlighted = object.at("highlighted").ToBool();
    minLevel = object.at("minLevel").ToInt();
    maxLevel = object.at("maxLevel").ToInt();
    // Being last, this is reached only when every member above has been read, so a faulty offer is
    // not switched on.
    enabled = object.at("enabled").ToBool();
  } catch (const Error& error) {
    Log::Warning("An offer cannot be read: {}", error.what());
  }
}

}  // namespace quenzo
