#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/net/lan/local_network.h"
#include "engine/net/rooms/room_listener.h"
#include "engine/scene/scene.h"
#include "game/match/network/result_table.h"
#include "game/progression/league/league_change.h"
#include "game/progression/levels/experience_gain.h"

namespace quenzo {

class LobbyHub;
class MatchTableScreen;
class LanDiscovery;
class PlayerController;
class Texture;
struct Image;

// A participant of a networked match, whether playing, waiting or watching: name, level, skin, team and score. Every
// client has its own and a copy of everyone else's. The local one also runs the player's side of the match, from
// spawning the body to paying the rewards. Each section below names its source file, in participant/.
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

  // ---- Life cycle (life_cycle.cpp) ----
  // This device's participant, if there is one.
  static Ref<MatchNetworkPlayer> Local();
  // Off the room service, or behind a password: no league points, quests or rewards.
  static bool IsUnrankedMatch();

  // The room has been rejoined after a lost connection, and the player goes on from `PlayerSnapshot`.
  static inline bool restoreMatchState = false;

  bool viaRoomService = false;  // In a room of the room service rather than on the local network.
  bool isMultiplayer = false;
  bool isMine = false;
  bool isHost = false;
  Ref<NetworkView> networkView;  // Serves both transports.
  Ref<PlayerController> playerController;
  Ref<LanDiscovery> lanDiscovery;  // Announces the game while this is the host's own, on the local network.

  // ---- Identity (identity.cpp) ----
  void SendNickname();
  void SendLevel();
  void SendSkin();
  int GetLeagueRank() const;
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

  // ---- Score (score.cpp) ----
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

  // ---- Teams and flags (teams.cpp) ----
  void StartPlaying();
  void TakeSideInTurn();
  bool EarlierSidesKnown() const;
  void AutoAssignTeam();
  int ChooseTeam() const;
  // 0 on a tie.
  int LeadingTeam() const;
  void SwitchTeam();
  void SendTeamToPlayer(NetworkPlayer player = {});
  static int CountTeam(int team);

  void FlagCaptured();
  void ResetTeamScoresOnOthers();

  // How long a player waiting at the table for his first play waits for the sides of those who came before him.
  static constexpr float kSideWaitSeconds = 3;
  float sideWaitEnds = 0;   // By the game's clock; 0 until he begins to wait.
  bool sideToTake = false;  // At the table between two matches, until he has his side for the next one.
  int team = 0;             // 1 is blue and 2 red; 0 for none.
  int previousTeam = 0;
  int team1Score = 0;  // Flags captured.
  int team2Score = 0;

  // ---- Entering play (spawning.cpp) ----
  // What the table's play buttons do. The team is 0 in a mode without sides.
  void ResetForNewMatch(int newTeam);
  void StartSpawn();
  void RemoveOwnAvatar();
  void SetWaiting(bool value);
  void SetMatchOver(bool value);

  bool waitingToPlay = false;
  bool matchOver = false;
  int playerCount = 0;  // At the start of last player standing.

  // ---- The end of a match (match_end.cpp, match_statistics.cpp) ----
  // Once for each match, on the local participant. `winningTeam` is 0 for none.
  void EndMatch(const std::string& winner, int winningTeam, int team1Value, int team2Value);
  // Why the match just judged paid the player nothing, for the result; empty when it paid.
  std::string UnpaidReason() const;
  // With `strict`, a member of the winning team must also have scored.
  bool WinRule(int place, int winningTeam, int killCount, int points, bool strict) const;
  bool DuelTie() const;

  static void AddModeStatistics(int mode, double minutes);

  bool matchEnded = false;
  bool rewardsGranted = false;  // While they are being handed over.
  bool noScoreReached = false;
  int winningTeam = 0;
  std::string winnerName;
  int rewardCoins = 0;
  int rewardExperience = 0;

  // ---- Last player standing (last_standing.cpp) ----
  void DeclareWinner();
  // The player is out, and the others play on.
  void LeaveToResults();
  Routine TimeUpRoutine();

  bool finishedPlay = false;
  bool leftToResults = false;
  bool declaredWinner = false;
  bool timeRanOut = false;

  // ---- League points (league_points.cpp) ----
  // A player who is leaving can only lose points.
  LeagueChange ApplyLeagueChange(bool leaving);
  void ApplyLeagueChangeOnLeave();
  int PreviewLeaguePoints(bool usePreset) const;
  MatchPlacement PlaceRecord() const;
  bool IsLeagueEligible() const;
  bool LeagueCondition(bool won, bool tie) const;
  float KillDeathRatio() const;
  void CountKill() { ++ratioKills; }
  void CountDeath() { ++ratioDeaths; }
  void ClearRatioCounters() { ratioKills = ratioDeaths = 0; }

  bool usePresetRecord = false;  // The player chose to leave, which counts as a lost duel would.
  int ratioKills = 0;
  int ratioDeaths = 0;

  // ---- Watching others (spectating.cpp) ----
  // 1 for the next player, -1 for the previous and 0 for any.
  void SpectateNext(int direction);
  void SetSpectating(bool value);

  bool spectating = false;
  Ref<PlayerController> spectatedController;

  // ---- The armoury between matches, and leaving (leaving.cpp) ----
  void OpenInMatchLobby();
  void CloseInMatchLobby(bool hideLobby);
  void OnInMatchLobbyClosed();
  // Whether the table may offer the armoury now.
  bool CanOpenInMatchLobby() const;

  void LeaveMatch();
  void PlayNextRunMatch();
  void PlayNextDuel();
  // Closes the local-network game, as its host or a guest.
  static void LeaveLocalGame();

  Ref<LobbyHub> inMatchLobby;
  bool leaveRequested = false;

 private:
  struct Outcome;

  // Of a name or an id from a peer.
  static constexpr size_t kLongestName = 64;

  // life_cycle.cpp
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
  bool IsCalledByOwner() const;

  // identity.cpp
  void SendIdentity();
  void SendLeagueRank(NetworkPlayer player = {});
  void ResendSkinOnChange();
  void ReceiveNickname(std::string received);
  void ReceiveLevel(int received);
  void ReceiveLeagueRank(int points);
  void ReceiveServerPlayerId(std::string id);
  void ReceiveClan(std::string logo, std::string id, std::string clan, std::string leaderId);
  void ReceiveSkinPng(Bytes png);
  void WearReceivedSkin(std::optional<Image> image);
  int skinsReceived = 0;

  // score.cpp
  void UpdateScoreTimer();
  void ReceiveKills(int current, int kept);
  void ReceiveScore(int current, int kept);
  void ZeroScore();

  // teams.cpp
  void ReceiveTeam(int current, int previous);
  void ApplyTeamToBody();
  void RebalanceTeams();
  static void LeaveFlagsOfOldSide(const Ref<PlayerController>& local);
  void ReceiveTeamScore(int scoringTeam, int value);
  void ReceiveFlagCapture(int scoringTeam);
  void ReceiveTeamScoreReset();
  static void SpawnFlagBases();
  void UpdateFlagMatchClock();
  void StopBodyAfterFlagMatch();

  // spawning.cpp
  Routine SpawnRoutine();
  void PrepareToSpawn();
  void SpawnBody();
  Ref<GameObject> ChooseSpawnPoint();
  Ref<GameObject> TakeStartingPlace();
  void SpawnSceneObject(Vector3 position, Quaternion rotation);
  void StartRating() const;
  void ShowOverview(bool shown);

  // match_end.cpp and match_statistics.cpp
  Outcome Judge();
  void SettleOnlineMatch(const Outcome& outcome, double minutes);
  static void OfferAdAfterMatch(bool won, double minutes);
  static void ReportFirstWin();
  void ComputeRewards(int place);
  ExperienceGain PayRewards() const;
  void KeepResults();
  std::string ResultText(const Outcome& outcome) const;
  void ShowResult(const Outcome& outcome, int team1Value, int team2Value);
  double StopPlayTime();
  // Answers the new count of finished matches.
  static int CountFinishedMatch(int mode, double minutes);
  // The funnel follows a player's first matches, each started and each finished.
  static constexpr int kFunnelMatches = 5;
  // A peaceful map's length, from its room or, on the local network, from what the connect screen stored.
  static int PeacefulMatchMinutes();
  static void CountWin();

  // last_standing.cpp
  void UpdateLastStanding();
  void ReceiveWinner(std::string winner);
  void ReceiveLeftToResults();

  // league_points.cpp
  std::optional<MatchPlacement> CountedPlacement(bool usePreset) const;

  // spectating.cpp
  void UpdateSpectating();
  void Watch(const Ref<PlayerController>& player);
  void StopWatching();
  void MirrorAim();

  // leaving.cpp
  void OnDisconnectedFromServer(NetworkDisconnection reason) override;
  void OnFailedToConnect(NetworkConnectionError error) override;
  void ShowNoticeAndLeave(std::string_view term);
  void UpdateLeaveCountdown();

  Ref<MatchTableScreen> tableScreen;
  Ref<GameObject> spectatorCamera;
  float scoreSendTimer = -1;
  float leaveCountdown = -1;
  std::optional<float> playStartTime;  // Real time.
  bool spawnInProgress = false;
  bool matchCountedForFunnel = false;
  bool suggestionsShown = false;
  int spectatedId = 0;
  bool aimMirrored = false;
};

}  // namespace quenzo
