/*
 * Turns a player's choices into requests to the room service and decides which rooms a player may
 * meet. The conditions of a search exist in two forms: QuickPlayProperties states them as equal
 * values, BuildRoomFilter as SQL text for the filtered lobby. OptionsOfRoom writes the properties
 * that both test, so a change to one usually touches the others. A quick play runs JoinRandomRoom
 * with the attempt that QuickJoinLadder has reached, and ends in CreateQuickRoom. BuildVersionText
 * splits the players before all this, by mode and level pool.
 */
#include "game/match/matchmaking/room_requests.h"

#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/net/rooms/realtime_network.h"
#include "game/core/definitions/match_travel.h"
#include "game/core/definitions/player_options.h"
#include "game/core/definitions/rules/mode_rules.h"
#include "game/core/definitions/version_tag.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/mode_flags.h"
#include "game/online/config/experiment_cohort.h"
#include "game/progression/levels/experience_controller.h"

namespace quenzo {
namespace {

constexpr char kFilterLobbyName[] = "matches";
constexpr int kLastAttempt = 2;
constexpr int kPlainVariant = 1;
constexpr int kFlaggedVariant = 3;
// The second request also takes a match that is under way, as long as it is before this phase.
constexpr int kLatePhase = 2;

// Connecting, searching and creating all take their lobby from here. They must agree, since a room
// made in one lobby is not found by a search in another.
TypedLobby ChosenLobby() {
  return MatchTravel::usesFilteredLobby ? TypedLobby{kFilterLobbyName, LobbyType::SqlLobby} : TypedLobby{};
}

bool IsBeginner() {
  // Without an ExperienceController nobody counts as a beginner, and the beginner conditions drop
  // out of the searches.
  return ExperienceController::Instance && ExperienceController::GetTierFromLiveLevel() == 0;
}

int BeginnersValue() {
  return PlayerOptions::get_BeginnerRooms() ? 1 : 0;
}

// With own true this is the player's own group: 3 when UseVariant is on, 1 when it is off. With
// own false the two swap, so such a filter matches the other group alone, not both.
int VariantValue(bool own) {
  return ExperimentCohort::UseVariant == own ? kFlaggedVariant : kPlainVariant;
}

const MapList* CurrentMapList() {
  return MapCatalogue::Instance ? MapCatalogue::Instance->FindMapList(MatchModeState::modeCategory) : nullptr;
}

// A map that has not been bought is left out, or quick play would be a way round its price.
std::string MapClause(int mapId) {
  const auto isMap = [](int id) { return fmt::format("{} = {}", RoomKeys::MapIdKey, id); };
  const MapList* list = CurrentMapList();
  // A definite map is asked for as it is, whether or not it is usable; only kAnyMap is spread over
  // the list.
  if (mapId != RoomRequests::kAnyMap || !list) return isMap(mapId);
  std::vector<std::string> alternatives;
  for (const Ref<MapEntry>& map : list->maps) {
    if (map->IsUsable()) alternatives.push_back(isMap(map->id));
  }
  // Usable maps 3 and 7 give (MapIdKey = 3 OR MapIdKey = 7). The brackets are needed because
  // BuildRoomFilter joins its clauses with AND, which binds tighter than OR.
  return alternatives.empty() ? isMap(mapId) : "(" + Text::Join(alternatives, " OR ") + ")";
}

}  // namespace

CustomProperties RoomRequests::QuickPlayProperties(int mapId, int mode, int attempt) {
  const bool peaceful = ConnectScreenController::OnPeacefulMap();
  CustomProperties expected;
  expected.Set(RoomKeys::PasswordKey, std::string());
  // In the filtered lobby the map is left to the filter, which can name several; a property can
  // only equal one value.
  if (!MatchTravel::usesFilteredLobby) expected.Set(RoomKeys::MapIdKey, mapId);
  if (!peaceful && mode != GameMode::kCoop && mode != GameMode::kLastStanding) {
    expected.Set(RoomKeys::MatchMinutesKey, DefaultMatchMinutes(mode));
  }
  // Equal values cannot express a range, so attempts 1 and 2 ask for the same here. The filter
  // does tell them apart: a phase below 2 on attempt 1, any phase on attempt 2.
  if (attempt == 0) expected.Set(RoomKeys::MatchPhaseKey, 0);
  if (!peaceful) expected.Set(RoomKeys::RoomKindKey, MatchModeState::defaultRoomKind);
  if (IsBeginner()) expected.Set(RoomKeys::BeginnersKey, BeginnersValue());
  return expected;
}

// Starting from 0 the attempts run 1, 2 and then fail. With preferSameVariant set, the first
// failure is spent on dropping that flag instead, and the attempts run 1, 2 once more.
bool QuickJoinLadder::Advance() {
  if (joinAttempts >= kLastAttempt) {
    if (!preferSameVariant) return false;
    preferSameVariant = false;
    joinAttempts = 0;
  }
  ++joinAttempts;
  return true;
}

std::string RoomRequests::BuildVersionText(int tier) {
  // The current mode is the index into this list, so its order must follow the mode numbers. Index
  // 1 at tier 2 gives the client version, then "Coop2v" and the version tag.
  static const std::vector<std::string> modeNames = {
      "FreeForAll", "Coop", "TeamFight", "LastStanding", "CaptureTheFlag", "CapturePoints", "Friends", "Clan", "Duel"};
  std::string pool = std::to_string(tier);
  // Both special pools replace the tier, so players of all levels share them. The peaceful test
  // comes first and wins when both hold.
  if (ConnectScreenController::OnPeacefulMap()) {
    pool = "Peaceful";
  } else if (ModeFlags::Current().isLastStanding) {
    pool = "AllTiers";
  }
  return MatchSceneInitializer::GetClientVersion() + At(modeNames, get_CurrentMode()) + pool + "v" +
         VersionTag::get_VersionTag();
}

void RoomRequests::Connect() {
  RoomNetwork::lobby = ChosenLobby();
  RoomNetwork::ConnectUsingSettings(BuildVersionText(connectTier));
}

void RoomRequests::Disconnect() {
  RoomNetwork::set_isMessageQueueRunning(true);
  RoomNetwork::Disconnect();
}

namespace {

RoomOptions OptionsOfRoom(int maxPlayers, int mapId, int minutes, const std::string& password) {
  const int tier = ExperienceController::Instance ? ExperienceController::GetTierFromLiveLevel() : 0;
  RoomOptions options;
  // The caller can lower the limit but not raise it: if roomPlayers were 10, asking for 12 would
  // give 10 and asking for 4 would give 4.
  options.maxPlayers = std::min(maxPlayers, ModeRules::Get().roomPlayers);
  options.password = password;
  // The properties shown to the lobby. Whatever a search or IsRoomListed tests must be named here
  // as well as set below, or it cannot be matched from outside the room.
  options.customRoomPropertiesForLobby = {
      RoomKeys::MapIdKey,        RoomKeys::PasswordKey,         RoomKeys::RoomKindKey,    RoomKeys::MatchPhaseKey,
      RoomKeys::MatchMinutesKey, RoomKeys::MatchTimeKey,        RoomKeys::CreatorTierKey, RoomKeys::BeginnersKey,
      RoomKeys::VariantKey,      RoomKeys::SpecialBonusTimeKey, RoomKeys::DuelStateKey};
  options.customRoomPropertiesForAll = RoomKeys::SharedKeys();
  CustomProperties& properties = options.customRoomProperties;
  properties.Set(RoomKeys::MapIdKey, mapId);
  // The lobby learns that there is a password, not what it is: a locked room shows kLockedMarker,
  // and the password itself goes into options.password.
  properties.Set(RoomKeys::PasswordKey, std::string(password.empty() ? "" : RoomKeys::kLockedMarker));
  properties.Set(RoomKeys::RoomKindKey,
                 password.empty() ? MatchModeState::defaultRoomKind : MatchModeState::kLockedRoomKind);
  properties.Set(RoomKeys::MatchPhaseKey, 0);
  properties.Set(RoomKeys::MatchMinutesKey, minutes);
  properties.Set(RoomKeys::MatchTimeKey, RoomNetwork::time());
  properties.Set(RoomKeys::CreatorTierKey, tier);
  // Rooms made at higher tiers lack this key, so a beginner's quick play, which demands it, passes
  // them over.
  if (tier == 0) properties.Set(RoomKeys::BeginnersKey, BeginnersValue());
  if (PlayerOptions::get_RoomsByVariant()) properties.Set(RoomKeys::VariantKey, VariantValue(true));
  properties.Set(RoomKeys::SpecialBonusTimeKey, 0);
  properties.Set(RoomKeys::DuelStateKey, 0);
  return options;
}

}  // namespace

void RoomRequests::CreateRoom(const std::string& roomName, int maxPlayers, int mapId, int minutes,
                              const std::string& password) {
  PlayerPrefs::SetString(RolePrefKey, kHostRole);
  RoomNetwork::CreateRoom(roomName, OptionsOfRoom(maxPlayers, mapId, minutes, password), ChosenLobby());
}

// The last look and the creation are one request, so that of two players who found nothing at the same moment the
// second lands in the room of the first instead of one of its own, perhaps on another map.
void RoomRequests::CreateQuickRoom(int soughtMapId, int mapId) {
  const int mode = get_CurrentMode();
  // The last look uses the loosest attempt and soughtMapId, which may stand for any map; mapId is
  // only for the room made if that look fails.
  const std::string filter = MatchTravel::usesFilteredLobby ? BuildRoomFilter(soughtMapId, kLastAttempt, false) : "";
  PlayerPrefs::SetString(RolePrefKey, kHostRole);
  RoomNetwork::JoinOrCreateRoom(QuickPlayProperties(soughtMapId, mode, kLastAttempt), filter, "",
                                OptionsOfRoom(DefaultRoomSize(mode), mapId, DefaultMatchMinutes(mode), ""),
                                ChosenLobby());
}

void RoomRequests::JoinRandomRoom(int mapId, int mode, int attempt, bool sameVariant) {
  PlayerPrefs::SetString(RolePrefKey, kClientRole);
  const std::string filter = MatchTravel::usesFilteredLobby ? BuildRoomFilter(mapId, attempt, sameVariant) : "";
  Log::Info("Looking for a room, attempt {}: {}", attempt, filter);
  RoomNetwork::JoinRandomRoom(QuickPlayProperties(mapId, mode, attempt), 0, ChosenLobby(), filter);
}

std::string RoomRequests::BuildRoomFilter(int mapId, int attempt, bool sameVariant) {
  std::vector<std::string> clauses = {MapClause(mapId), fmt::format("{} = \"\"", PasswordKey)};
  const auto require = [&](const char* key, int value) { clauses.push_back(fmt::format("{} = {}", key, value)); };
  if (!ConnectScreenController::OnPeacefulMap()) require(RoomKindKey, defaultRoomKind);
  if (attempt == 0) require(MatchPhaseKey, 0);
  if (attempt == 1) clauses.push_back(fmt::format("{} < {}", MatchPhaseKey, kLatePhase));
  if (IsBeginner()) require(BeginnersKey, BeginnersValue());
  if (PlayerOptions::get_RoomsByVariant()) require(VariantKey, VariantValue(sameVariant));
  return Text::Join(clauses, " AND ");
}

int RoomRequests::DefaultRoomSize(int mode) {
  const ModeRules& rules = ModeRules::Get();
  switch (mode) {
    case GameMode::kCoop:
      return rules.coopRoomPlayers;
    case GameMode::kLastStanding:
      return rules.lastStandingRoomPlayers;
    case GameMode::kDuel:
      return rules.duelRoomPlayers;
    default:
      return rules.roomPlayers;
  }
}

int RoomRequests::DefaultMatchMinutes(int mode) {
  const ModeRules& rules = ModeRules::Get();
  // Tested before the peaceful map, so last standing keeps its own length there too.
  if (mode == GameMode::kLastStanding) return rules.lastStandingMinutes;
  if (ConnectScreenController::OnPeacefulMap()) return rules.peacefulMinutes;
  return mode == GameMode::kCoop ? rules.coopMatchMinutes : rules.roomMatchMinutes;
}

bool RoomRequests::IsMapAvailable(int mapId) {
  const Ref<MapEntry> map =
      MapCatalogue::Instance ? MapCatalogue::Instance->FindByIdInCategory(modeCategory, mapId) : nullptr;
  return map && map->IsUsable();
}

int RoomRequests::PickRandomMapId(std::string_view besides) {
  const MapList* list = CurrentMapList();
  if (!list || list->maps.empty()) return kAnyMap;
  const int count = static_cast<int>(list->maps.size());
  // Walks the list once from a random start, wrapping round: 5 maps from start 3 are tried as 3,
  // 4, 0, 1, 2. The first usable one wins, so a map that follows unusable ones comes up more often
  // than others.
  const int start = Random::Range(0, count);
  int fallback = kAnyMap;
  for (int step = 0; step < count; ++step) {
    const Ref<MapEntry>& map = At(list->maps, (start + step) % count);
    if (!map || !map->IsUsable()) continue;
    if (besides.empty() || MapCatalogue::GetEntryName(map) != besides) return map->id;
    // Kept in case the walk finds no other usable map.
    fallback = map->id;
  }
  return fallback;
}

Ref<MapEntry> RoomRequests::MapOfCurrentRoom() {
  const Ref<Room> room = RoomNetwork::room();
  if (!room || !MapCatalogue::Instance) return nullptr;
  return MapCatalogue::Instance->FindById(room->customProperties().Get(MapIdKey, kAnyMap));
}

bool RoomRequests::IsRoomListed(const RoomInfo& room, const std::string& searchText) {
  const CustomProperties& properties = room.customProperties;
  // Without a search text full rooms are hidden. With one, a full room is shown too, if its name
  // starts with the text in upper or lower case, but generated names never match.
  if (searchText.empty()) {
    if (room.playerCount == room.maxPlayers) return false;
  } else if (!Text::ToLower(room.name).starts_with(Text::ToLower(searchText)) || IsGeneratedRoomName(room.name)) {
    return false;
  }
  const int kind = properties.Get(RoomKindKey, defaultRoomKind);
  // Locked rooms stay in the list, although quick play asks for the default kind only.
  if (!ConnectScreenController::OnPeacefulMap() && kind != defaultRoomKind && kind != kLockedRoomKind) return false;
  const bool forBeginners = properties.Get(BeginnersKey, 0) == 1;
  // A room without the key counts as not for beginners, so a beginner with the option off also
  // sees rooms made at higher tiers. Other players skip this test.
  if (IsBeginner() && forBeginners != PlayerOptions::get_BeginnerRooms()) return false;
  return IsMapAvailable(properties.Get(MapIdKey, kAnyMap));
}

bool RoomRequests::IsGeneratedRoomName(const std::string& name) {
  // The shape of a GUID in text, groups of 8-4-4-4-12: 32 digits and 4 dashes make 36 characters,
  // with the first dash at index 8 and the last at 23.
  return name.size() == 36 && name.find('-') == 8 && name.rfind('-') == 23;
}

}  // namespace quenzo
