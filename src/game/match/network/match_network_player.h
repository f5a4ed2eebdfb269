#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/net/lan/local_network.h"
#include "engine/net/rooms/room_listener.h"
#include "engine/scene/scene.h"
#include "game/match/network/result_table.h"

namespace quenzo {

class FlagMatchScore;
class InMatchArmoury;
class LanDiscovery;
class LastStandingRun;
class LobbyHub;
class MatchLeaving;
class MatchSettlement;
class MatchTableScreen;
class ParticipantLeague;
class ParticipantSides;
class ParticipantSpawning;
class PlayerController;
class SpectatorView;
class Texture;
struct Image;

// A participant of a networked match, whether playing, waiting or watching: name, level, skin, team and score. Every
// client has its own and a copy of everyone else's. The local one also runs the player's side of the match, from
// spawning the body to paying the rewards, through the parts beside this one on its object (its side, its way into
// play, the flags' score, a run of the last one standing, the league points, the end of the match, watching others,
// the armoury between matches and leaving), which keep what they settle in its fields.
class MatchNetworkPlayer : public ScriptBehaviour, public RoomListener, public LanListener {
 public:
  static constexpr char kPrefab[] = "match/network_player";
  static constexpr char kTag[] = "NetworkPlayer";
  // The camera that overlooks the map while the player has no view of its own.
  static constexpr char kSpectatorCameraTag[] = "OverviewCamera";
  // The value of `score`, `kills` and `team` between two matches.
  static constexpr int kReset = -1;

  // In the preferences. The prefixes are followed by a level.
  static constexpr char kFinishedMatchesKey[] = "stats.finishedMatches";
  static constexpr char kLevelMatchesPrefix[] = "stats.matchesAtLevel.";
  static constexpr char kLevelWinsPrefix[] = "stats.winsAtLevel.";
  static constexpr char kModeMinutesPrefix[] = "stats.modeMinutesAtLevel.";
  static constexpr char kModeMatchesPrefix[] = "stats.modeMatchesAtLevel.";
  static constexpr char kDuelLeavePenaltyKey[] = "league.duelLeavePenalty";
  // 1 until the first online win has been reported to the game service's achievements; unset reads as 1.
  static constexpr char kFirstWinPendingKey[] = "achievements.firstWinPending";
  static constexpr char kFirstWinAchievement[] = "quenzo.firstWin";
  // In `Storage`.
  static constexpr char kPeacefulMatchesKey[] = "stats.peacefulMatches";

  static void Describe(Schema<MatchNetworkPlayer>& schema);

  // Of a name or an id from a peer.
  static constexpr size_t kLongestName = 64;
  // The funnel follows a player's first matches, each started and each finished.
  static constexpr int kFunnelMatches = 5;

  // ---- Life cycle ----
  // This device's participant, if there is one.
  static Ref<MatchNetworkPlayer> Local();
  // Off the room service, or behind a password: no league points, quests or rewards.
  static bool IsUnrankedMatch();
  // The `GameMode` of the match being played, free-for-all offline.
  static int MatchMode();
  // The kind of the match that the participants play: networked, on the room service rather than the local network,
  // in the offline arena, on a peaceful map.
  static bool IsMultiplayer();
  static bool IsInternetMatch();
  static bool InOfflineArena();
  static bool OnPeacefulMap();

  // The room has been rejoined after a lost connection, and the player goes on from `PlayerSnapshot`.
  static inline bool restoreMatchState = false;

  bool viaRoomService = false;  // In a room of the room service rather than on the local network.
  bool isMultiplayer = false;
  bool isMine = false;
  bool isHost = false;
  Ref<NetworkView> networkView;  // Serves both transports.
  Ref<PlayerController> playerController;
  Ref<LanDiscovery> lanDiscovery;  // Announces the game while this is the host's own, on the local network.
  // The parts beside this one.
  Ref<ParticipantSides> sides;
  Ref<FlagMatchScore> flagScore;
  Ref<ParticipantSpawning> spawning;
  Ref<MatchSettlement> settlement;
  Ref<LastStandingRun> lastStanding;
  Ref<ParticipantLeague> league;
  Ref<SpectatorView> spectator;
  Ref<InMatchArmoury> armoury;
  Ref<MatchLeaving> leaving;
  // The match's table, found as the local participant starts, which the parts fill and show.
  Ref<MatchTableScreen> tableScreen;

  // ---- Identity ----
  void SendNickname();
  void SendLevel();
  void SendSkin();
  int GetLeagueRank() const;
  // Without a player, to all the others; only in a room of the room service.
  void SendLeagueRank(NetworkPlayer player = {});
  void SetLeagueRank(int points) { leagueRank = points; }

  std::string ShareResultText() const;
  void ShareResult();

  std::string nickname;
  int level = 1;
  int leagueRank = -1;  // League points.
  std::string serverPlayerId = "-1";
  Ref<Texture> skinTexture;
  Ref<Texture> clanLogo;
  std::string clanId;
  std::string clanName;
  std::string clanLeaderId;

  // ---- Score ----
  int GetScore() const { return score; }
  void SetScore(int value) { score = value; }
  // The score goes out within a second, so a burst of changes costs one message.
  void ArmCounter();
  void ReloadScore();
  // Without a player, to all the others.
  void SendKillsToPlayer(NetworkPlayer player = {});
  void SendScoreToPlayer(NetworkPlayer player = {});

  // What a table shows: the present value, or between two matches that of the last one.
  int EffectiveScore() const { return score >= 0 ? score : keptScore; }
  int EffectiveKills() const { return kills >= 0 ? kills : keptKills; }
  int EffectiveTeam() const { return team == kReset ? previousTeam : team; }

  // Best first, by the effective values.
  static void RankPlayers(std::vector<Ref<MatchNetworkPlayer>>& players);
  // Within the player's own side, from 0.
  int LocalPlace() const;

  int score = 0;
  int keptScore = 0;
  int kills = 0;  // Flags, in capture the flag.
  int keptKills = 0;
  ResultTable resultTable;  // Of the last match that ended.
  int rowIndex = 0;

  // In a networked match: whether the remote call being handled was sent by this participant's owner.
  bool IsCalledByOwner() const;
  // His score and kills back to nothing, here and in the match's running totals: as a run of the last one standing
  // begins, and as he changes sides.
  void ZeroScore();
  // The table's choice of the next map, offered once in the participant's life, or `again` though it was.
  void OfferNextMaps(bool again = false);

  // ---- The side and the flags, kept by `sides` and `flagScore` ----
  // How long a player waiting at the table for his first play waits for the sides of those who came before him.
  static constexpr float kSideWaitSeconds = 3;
  float sideWaitEnds = 0;   // By the game's clock; 0 until he begins to wait.
  bool sideToTake = false;  // At the table between two matches, until he has his side for the next one.
  int team = 0;             // 1 is blue and 2 red; 0 for none.
  int previousTeam = 0;
  int team1Score = 0;  // Flags captured.
  int team2Score = 0;

  // ---- Entering play, kept by `spawning` ----
  bool waitingToPlay = false;
  bool matchOver = false;
  int playerCount = 0;  // At the start of last player standing.

  // ---- The end of a match, kept by `settlement` ----
  bool matchEnded = false;
  bool rewardsGranted = false;  // While they are being handed over.
  bool noScoreReached = false;
  int winningTeam = 0;
  std::string winnerName;
  int rewardCoins = 0;
  int rewardExperience = 0;

  // ---- Last player standing, kept by `lastStanding` ----
  bool finishedPlay = false;
  bool leftToResults = false;
  bool declaredWinner = false;
  bool timeRanOut = false;

  // ---- League points, kept by `league` ----
  bool usePresetRecord = false;  // The player chose to leave, which counts as a lost duel would.
  int ratioKills = 0;
  int ratioDeaths = 0;

  // ---- Watching others, kept by `spectator` ----
  bool spectating = false;
  Ref<PlayerController> spectatedController;

  // ---- The armoury between matches and leaving, kept by `armoury` and `leaving` ----
  Ref<LobbyHub> inMatchLobby;
  bool leaveRequested = false;

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnPlayerJoined(NetworkPlayer player) override { SyncToLatecomer(player); }
  void OnPlayerConnected(NetworkPlayer player) override { SyncToLatecomer(player); }
  void StartLocal();
  void ShowFirstScreen();
  void AnnounceLocalGame();
  void UpdateAnnouncedPlayers() const;
  void SyncToLatecomer(NetworkPlayer player);
  void ResendState();
  void UpdateLevelBar();

  void SendIdentity();
  void ResendSkinOnChange();
  void ReceiveNickname(std::string received);
  void ReceiveLevel(int received);
  void ReceiveLeagueRank(int points);
  void ReceiveServerPlayerId(std::string id);
  void ReceiveClan(std::string logo, std::string id, std::string clan, std::string leaderId);
  void ReceiveSkinPng(Bytes png);
  void WearReceivedSkin(std::optional<Image> image);
  int skinsReceived = 0;

  void UpdateScoreTimer();
  void ReceiveKills(int current, int kept);
  void ReceiveScore(int current, int kept);

  float scoreSendTimer = -1;
  bool nextMapsOffered = false;
};

}  // namespace quenzo
