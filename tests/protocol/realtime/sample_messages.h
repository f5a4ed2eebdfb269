/*
 * Builds a fixed list of realtime messages out of a few shared values: properties, call arguments,
 * a player, a room and a lobby. Nothing here depends on the clock or on chance, so their encoded
 * bytes can be compared with files kept from an earlier run.
 */
#pragma once

#include "protocol/realtime/messages.h"

namespace quenzo::protocol {

// One message of each kind, in the wire's order, that between them hold every kind of field: for the codec's tests,
// and as the packet fuzzer's seeds.
inline std::vector<Message> SampleMessages() {
  const Properties properties = {{"map", 3}, {"endTime", 250.5}, {"label", std::string("yard")}};
  // Some values are picked for their size: 1 << 40 does not fit in 32 bits, 300 bytes need a
  // length above 255, and the accented letter takes two bytes in UTF-8. The last list ends in an
  // empty string.
  const Values values = {true,
                         -7,
                         int64_t{1} << 40,
                         1.5f,
                         2.25,
                         std::string("h\xC3\xA9llo"),
                         Bytes(300, 0xAB),
                         Vector3(1, 2, 3),
                         Quaternion::identity,
                         PlayerId{4},
                         std::vector{1, 2},
                         std::vector{0.5f},
                         std::vector<std::string>{"a", ""}};
  const PlayerDescription player = {2, "Ada", properties};
  const RoomDescription room = {"Yard", 2, 10, true, false, true, properties};
  const Lobby lobby = {"filtered", LobbyType::SqlLobby};
  // The place in this list must equal the message's index in the variant, which the codec's test
  // asserts, and it numbers the seed file too: Hold, at 3, is seed-03. A new kind therefore needs
  // its sample at the matching place.
  return {Hello{.gameVersion = "1.0", .clientTime = 3.5},
          TimeRequest{3.5},
          TimeReply{3.5, 4294000.25},
          Hold{true},
          Refused{Request::JoinRoom, Refusal::WrongPassword},
          JoinLobby{lobby},
          JoinedLobby{},
          RoomList{{room, room}},
          CreateRoom{player, room, {"map"}, "secret", lobby},
          JoinRoom{player, "Yard", "secret", true},
          JoinRandomRoom{player, lobby, properties, "(map = 3 OR map <> 4) AND label = \"yard\"", 4},
          JoinedRoom{room, {player}, 2, 1},
          LeaveRoom{},
          PlayerJoined{player},
          PlayerLeft{2, 1},
          UpdatePlayer{player},
          SetRoomProperties{1, properties},
          SetRoomAccess{false, true},
          Call{1, true, Recipients::OthersBuffered, 0, 12.5, 1001, "RpcHit", values},
          Spawn{1, 12.5, "players/avatar", Vector3(1, 2, 3), Quaternion::identity, {1001, 1002}},
          Despawn{1001},
          ForgetCalls{1001, 0},
          States{1, false, 12.5, {{1001, values}}},
          RoomListPart{{room}},
          JoinOrCreateRoom{{player, lobby, properties, "map = 3", 0}, CreateRoom{player, room, {"map"}, "", lobby}},
          RoomElsewhere{"10.0.0.2", 5056}};
}

}  // namespace quenzo::protocol
