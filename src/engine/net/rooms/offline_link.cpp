/*
 * Answers a lone client's requests by putting the replies into the link's own inbox, so they pass
 * through the same message handling as those of a remote service.
 */
#include "engine/net/rooms/offline_link.h"

#include "engine/base/clock.h"

namespace quenzo {
namespace {

constexpr int kOnlyPlayer = 1;
constexpr char kRoomName[] = "offline room";

}  // namespace

OfflineLink::OfflineLink() {
  // This greeting takes RoomClient out of Connecting.
  inbox.push_back(protocol::TimeReply{});
}

void OfflineLink::Send(const protocol::Message& message) {
  std::visit([&](const auto& held) { On(held); }, message);
}

double OfflineLink::time() const {
  return Clock::Seconds();
}

void OfflineLink::Enter(protocol::PlayerDescription player, protocol::RoomDescription room) {
  player.id = kOnlyPlayer;
  if (room.name.empty()) room.name = kRoomName;
  if (room.maxPlayers == 0) room.maxPlayers = protocol::kMaxPlayersPerRoom;
  inbox.push_back(protocol::JoinedRoom{std::move(room), {player}, kOnlyPlayer, kOnlyPlayer});
}

}  // namespace quenzo
