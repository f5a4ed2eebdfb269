#pragma once

#include <functional>
#include <list>
#include <optional>

#include "protocol/realtime/messages.h"

namespace quenzo::protocol {

// Whether the name and properties are small enough to be passed round a room.
bool IsAcceptable(const PlayerDescription& player);

// The authority of one room: who is in it, who is master, what each may do, and what late joiners must be told. The
// room service runs one for each room, and a host on the local network runs one for its game.
class Relay {
 public:
  using Deliver = std::function<void(int player, const Message& message)>;
  // One message for several players, so that it is encoded once for all of them.
  using DeliverToMany = std::function<void(const std::vector<int>& players, const Message& message)>;

  // Without `deliverToMany`, a message for several goes to each through `deliver`. The master may change any of the
  // room's properties, and the others those of `sharedKeys`; without them, any member may change any.
  Relay(RoomDescription room, Deliver deliver, DeliverToMany deliverToMany = {},
        std::optional<std::vector<std::string>> sharedKeys = std::nullopt);

  const RoomDescription& room() const { return description; }

  // Why this player cannot enter now, if there is a reason.
  std::optional<Refusal> CheckEntry(const PlayerDescription& player) const;
  // The id that the next player to join will get. Ids rise and are never used twice.
  int nextPlayerId() const { return lastPlayerId + 1; }
  void Join(PlayerDescription player);
  void Leave(int player);

  // Passes a member's message on. False means that no honest client sends this, and the member should be dropped;
  // a request that merely exceeds the member's rights is ignored.
  bool Handle(int sender, Message message);

 private:
  struct Buffered {
    Message message;
    int sender = 0;
    size_t bytes = 0;
  };

  bool On(int sender, UpdatePlayer& update);
  bool On(int sender, SetRoomProperties& update);
  bool On(int sender, SetRoomAccess& access);
  bool On(int sender, Call& call);
  bool On(int sender, Spawn& spawn);
  bool On(int sender, Despawn& despawn);
  bool On(int sender, ForgetCalls& forget);
  bool On(int sender, States& states);
  bool On(int, auto&) { return false; }

  // The member who has been here longest.
  int master() const { return members.empty() ? 0 : members.begin()->first; }
  bool Controls(int player, int view) const;
  bool MayRemove(int player, int view) const;
  bool HasOwner(int view) const;
  void SendToOthers(int sender, const Message& message);

  bool Remember(int sender, const Message& message);
  void Forget(const std::function<bool(const Buffered&)>& condition);
  void ForgetViews(const std::function<bool(int view)>& condition);

  RoomDescription description;
  Deliver deliver;
  DeliverToMany deliverToMany;
  std::optional<std::vector<std::string>> sharedKeys;
  std::vector<int> recipients;  // Kept to save allocating
  std::map<int, PlayerDescription> members;
  int lastPlayerId = 0;
  std::list<Buffered> buffer;
  std::map<int, size_t> bufferedBytesBySender;
  size_t bufferedBytes = 0;
};

}  // namespace quenzo::protocol
