#pragma once

#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/net/custom_properties.h"
#include "game/match/matchmaking/match_mode_state.h"

namespace quenzo {

class MapEntry;
struct RoomInfo;

// How far a quick play has come: the conditions loosen with each failed request, until a room is created instead.
struct QuickJoinLadder {
  // False when nothing is left to try.
  bool Advance();

  int joinAttempts = 0;
  bool preferSameVariant = false;
};

// What the connect screen, a rejoin and a friend's invitation all ask of the room service. Reached as members of
// `ConnectScreenController`.
class RoomRequests : public MatchModeState {
 public:
  static constexpr int kAnyMap = -1;

  // Only equal texts meet, which keeps the modes and the level tiers apart.
  static std::string BuildVersionText(int tier);
  // Connects as a player of `connectTier`.
  static void Connect();
  // Lets the held-back messages through first.
  static void Disconnect();

  // The service names a room whose name is empty.
  static void CreateRoom(const std::string& roomName, int maxPlayers, int mapId, int minutes,
                         const std::string& password);
  // The open room on `mapId` that a quick play for `soughtMapId` (kAnyMap for any) ends in when it finds none; a
  // room that fits by then is joined instead.
  static void CreateQuickRoom(int soughtMapId, int mapId);
  static void JoinRandomRoom(int mapId, int mode, int attempt, bool sameVariant);
  // What a room must hold for quick play's `attempt` in `mode` to join it, outside the filtered lobby: open, on the
  // map, in its first phase, and in a timed mode as long as quick play and the create panel make their rooms, or two
  // players who press quick play would never meet.
  static CustomProperties QuickPlayProperties(int mapId, int mode, int attempt);
  static std::string BuildRoomFilter(int mapId, int attempt, bool sameVariant);

  // The players that a room of the mode holds, and the length of its match, as the rules of play give them.
  static int DefaultRoomSize(int mode);
  static int DefaultMatchMinutes(int mode);

  // The map is in the current mode's list, and need not be bought first.
  static bool IsMapAvailable(int mapId);
  // kAnyMap when none is available. A map named `besides` is picked only when no other is available: the table's random
  // map for the next match is another than the one played.
  static int PickRandomMapId(std::string_view besides = {});
  // Empty outside a room, or for a map that this version lacks.
  static Ref<MapEntry> MapOfCurrentRoom();

  // Whether the room list shows the room to this player.
  static bool IsRoomListed(const RoomInfo& room, const std::string& searchText);
  static bool IsGeneratedRoomName(const std::string& name);
};

}  // namespace quenzo
