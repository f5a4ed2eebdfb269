/*
 * Keeps an entry for each player described since the last Begin, and marks those who leave as
 * absent instead of erasing them, so Find still gives their names. Who controls a view is worked
 * out from its id, with the master answering for the scene's views.
 */
#include "engine/net/session/roster.h"

namespace quenzo {

void Roster::Begin(const protocol::JoinedRoom& joined) {
  entries.clear();
  local = joined.localPlayer;
  master = joined.master;
  for (const protocol::PlayerDescription& player : joined.players) {
    Put(player);
  }
}

void Roster::End() {
  master = 0;
  for (auto& [id, entry] : entries) {
    entry.present = false;
  }
}

void Roster::Put(const protocol::PlayerDescription& player) {
  entries[player.id] = {player.name, CustomProperties(player.properties), true};
}

void Roster::Remove(const protocol::PlayerLeft& left) {
  // An unknown id gets a blank entry here, which is absent and so not counted.
  entries[left.player].present = false;
  master = left.master;
}

bool Roster::Controls(int view) const {
  if (view <= 0) return false;
  const int owner = protocol::OwnerOfView(view);
  return owner == protocol::kSceneOwner ? isMaster() : owner == local;
}

const Roster::Entry& Roster::Find(int id) const {
  // Static, because the caller gets a reference that must outlive this call.
  static const Entry kNobody;
  const auto found = entries.find(id);
  return found == entries.end() ? kNobody : found->second;
}

std::vector<NetworkPlayer> Roster::Present() const {
  std::vector<NetworkPlayer> players;
  for (const auto& [id, entry] : entries) {
    if (entry.present) players.push_back({id});
  }
  return players;
}

int Roster::PresentCount() const {
  int count = 0;
  for (const auto& [id, entry] : entries)
    count += entry.present ? 1 : 0;
  return count;
}

}  // namespace quenzo
