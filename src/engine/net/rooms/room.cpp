/*
 * Keeps this client's copy of the room's access and properties. Local writes show at once and go
 * out through the Session; what the service sends back comes in through RoomClient, and Apply
 * holds back property values that are older than a write still on its way.
 */
#include "engine/net/rooms/room.h"

#include "engine/net/session/session.h"

namespace quenzo {

Room::Room(const protocol::RoomDescription& description)
    : capacity(description.maxPlayers),
      locked(description.hasPassword),
      access{description.open, description.visible},
      properties(description.customProperties) {
  Asset::set_name(description.name);
}

int Room::playerCount() const {
  return Session::Get().roster().PresentCount();
}

void Room::ChangeAccess(protocol::SetRoomAccess value) {
  if (!Session::Get().roster().isMaster()) return;
  access = value;
  Session::Get().Send(value);
}

void Room::SetCustomProperties(const CustomProperties& changes) {
  properties.Merge(changes);
  for (const auto& [key, value] : changes.entries()) {
    ++unconfirmedWrites[key];
  }
  Session::Get().Send(protocol::SetRoomProperties{.properties = changes.entries()});
}

// Whatever arrives for a key before the echo of our own write was written before it, and is already outdated.
void Room::Apply(const protocol::SetRoomProperties& update) {
  const bool isEcho = update.sender == Session::Get().roster().localId();
  for (const auto& [key, value] : update.properties) {
    int& unconfirmed = unconfirmedWrites[key];
    if (isEcho) --unconfirmed;
    // After writing 1 and then 2 to a key the count is 2: the echo of 1 lowers it to 1 and is
    // skipped, the echo of 2 lowers it to 0 and is set.
    if (unconfirmed <= 0) properties.Set(key, value);
  }
}

}  // namespace quenzo
