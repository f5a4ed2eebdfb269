#pragma once

#include <map>
#include <vector>

#include "engine/net/custom_properties.h"
#include "engine/net/network_player.h"
#include "protocol/realtime/messages.h"

namespace quenzo {

// Who is, and who has been, in the game that this client is in or was last in.
class Roster {
 public:
  struct Entry {
    std::string name;
    CustomProperties properties;
    bool present = false;
  };

  void Begin(const protocol::JoinedRoom& joined);
  // Nobody is present or master after this, but the local player's own objects are still its own.
  void End();
  void Put(const protocol::PlayerDescription& player);
  void Remove(const protocol::PlayerLeft& left);

  int localId() const { return local; }
  int masterId() const { return master; }
  bool isMaster() const { return master != 0 && master == local; }
  bool Controls(int view) const;

  // A blank entry for an unknown id.
  const Entry& Find(int id) const;
  std::vector<NetworkPlayer> Present() const;
  int PresentCount() const;

 private:
  std::map<int, Entry> entries;
  int local = 0;
  int master = 0;
};

}  // namespace quenzo
