// The back-end's side of the room servers: the route at which they report themselves, and the reply to a room
// ticket, which says where the game is to join its next match.
#pragma once

#include "server/backend/routes.h"
#include "server/rooms/room_servers.h"

namespace quenzo::server {

// Takes the room servers that are heard from the store, which every back-end on it shares.
void LearnRoomServers(Call& call);

// The ticket, with the room server that the request's game is to join, when one has room.
Reply TicketReply(Call& call, std::string ticket);

}  // namespace quenzo::server
