// Feeds arbitrary packets to the decoder, and what it accepts to a matchmaker with a room in play. Its seeds, one
// packet of each kind, are kept in corpus/packet (the codec's tests write and check them).

#include <cstdlib>

#include "protocol/realtime/codec.h"
#include "server/rooms/matchmaker.h"

namespace {

using namespace quenzo;
using namespace quenzo::protocol;

enum Client { kMaster, kMember, kVisitor, kStranger, kLateJoiner };

void PlayAgainstAService(const Message& message) {
  server::Matchmaker matchmaker([](int, const Message& sent) { Encode(sent); });
  for (const Client client : {kMaster, kMember, kVisitor, kStranger, kLateJoiner}) {
    matchmaker.Add(client);
    if (client != kStranger) matchmaker.Handle(client, Hello{});
  }
  matchmaker.Handle(kMaster, CreateRoom{.room = {.name = "Yard", .customProperties = {{"map", 3}}},
                                        .listedKeys = {"map"},
                                        .lobby = {"filtered", LobbyType::SqlLobby}});
  matchmaker.Handle(kMaster, Spawn{.views = {1001, 1002}});
  matchmaker.Handle(kMember, JoinRoom{.name = "Yard"});

  for (const Client client : {kStranger, kVisitor, kMember, kMaster}) {
    if (!matchmaker.Handle(client, message)) matchmaker.Remove(client);
  }
  matchmaker.Handle(kLateJoiner, JoinRoom{.name = "Yard"});
  matchmaker.Remove(kMaster);
  matchmaker.PublishRoomLists();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto message = Decode({data, size});
  if (!message) return 0;

  const Bytes encoded = Encode(*message);
  const auto again = Decode(encoded);
  if (encoded.size() > size || !again || Encode(*again) != encoded) std::abort();
  PlayAgainstAService(*message);
  return 0;
}
