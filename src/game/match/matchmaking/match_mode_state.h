#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "protocol/game_modes.h"

namespace quenzo {

// The custom properties of an online room; ints unless noted.
struct RoomKeys {
  static constexpr char MapIdKey[] = "map";
  // Text: empty for an open room, else kLockedMarker. The password itself is known only to the room service.
  static constexpr char PasswordKey[] = "lock";
  static constexpr char RoomKindKey[] = "kind";
  static constexpr char MatchPhaseKey[] = "phase";
  static constexpr char MatchMinutesKey[] = "minutes";
  static constexpr char MatchTimeKey[] = "endTime";  // On the shared clock; at first the time of creation.
  static constexpr char CreatorTierKey[] = "tier";
  static constexpr char BeginnersKey[] = "beginners";
  static constexpr char VariantKey[] = "variant";
  static constexpr char SpecialBonusTimeKey[] = "bonusTime";
  static constexpr char DuelStateKey[] = "duel";  // 1 while a duel is being fought.

  // What every player's game writes as the match goes on: its clock and stage, and the duel's state. The rest only
  // the room's master may change.
  static std::vector<std::string> SharedKeys() { return {MatchPhaseKey, MatchTimeKey, DuelStateKey}; }

  static constexpr char kLockedMarker[] = "locked";
  static constexpr const char* kTierKey = CreatorTierKey;  // Players have one too.
};

// What the connect screen leaves in `PlayerPrefs` for the match; texts unless noted.
struct MatchPreferences {
  static constexpr char RolePrefKey[] = "match.role";
  static constexpr char kHostRole[] = "host";
  static constexpr char kClientRole[] = "client";

  static constexpr char kModePrefKey[] = "match.mode";  // An int.
  static constexpr char kLastMapPrefKey[] = "match.map";
  static constexpr char kLastRoomPrefKey[] = "match.room";
  static constexpr char kJoinCounterPrefKey[] = "match.joinCounter";  // An int.

  // Of a local-network game.
  static constexpr char kGameNamePrefKey[] = "match.gameName";
  static constexpr char kMaxPlayersPrefKey[] = "match.maxPlayers";
  static constexpr char kLocalMinutesPrefKey[] = "match.minutes";
};

// The kind of match that the player has chosen, and the ways back from it. It outlives every scene, and is reached as
// members of `ConnectScreenController`.
class MatchModeState : public RoomKeys, public MatchPreferences {
 public:
  // The room kind of a room with a password, which a player of any tier may enter, whatever the build's own room kind
  // (`defaultRoomKind`). A friend's status code holds it in its hundreds.
  static constexpr int kLockedRoomKind = 3;

  // The `GameMode` chosen or being played: the game's one current mode, read and changed here alone.
  static int get_CurrentMode() { return currentMode; }
  static void set_CurrentMode(int mode);
  static void UpdateModeCategory();
  static bool IsTeamMode();
  // The kind of match chosen: networked, on the room service rather than the local network, in the offline arena, on a
  // peaceful map.
  static bool IsMultiplayer();
  static bool IsInternetMatch();
  static bool InOfflineArena();
  static bool OnPeacefulMap();

  // Marks in `MatchType` and `ModeFlags` that the match to come is played online, in that mode and no other.
  static void MarkOnlineMatch(int mode);
  // Marks in `ModeFlags` that the match to come is played in no mode: free-for-all, or offline.
  static void ClearMatchMode();
  // Loads the weapons that the map is played with.
  static void LoadItemsForMap(const std::string& sceneName);

  // By the `GameMode`.
  static const OrderedMap<int, std::string>& modeTitleTerms();
  static std::string GetBackgroundPictureName();

  // Disconnects, and goes back to where the match was started from.
  static void ReturnToMenu();
  // The term of a way out of the match that leads where ReturnToMenu goes: the main menu, the clans, the rooms online
  // or the games on the local network.
  static std::string ReturnTerm();
  static void ReturnToMainMenu();
  static void ReturnToSecondaryScene();
  static void OpenConnectScene();

  static inline int defaultRoomKind = 1;
  static inline int connectTier = 1;  // The level tier of the last connection.
  static inline int modeCategory = MapCategory::kFreeForAll;
  static inline bool matchPlayed = false;    // Since the main menu last started.
  static inline std::string pendingMapName;  // Preselected when the connect screen opens.
  // The connect screen opens on the games of the local network, as the menu's local-network button asks.
  static inline bool pendingLocalNetwork = false;
  static inline bool returningFromMatch = false;
  static inline bool eventRefreshPending = false;
  static inline bool eventCheckPending = false;

 private:
  static inline int currentMode = GameMode::kFreeForAll;
};

}  // namespace quenzo
