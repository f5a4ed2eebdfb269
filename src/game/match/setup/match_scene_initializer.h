#pragma once

#include <string>
#include <vector>

#include "engine/net/lan/local_network.h"
#include "engine/net/rooms/room_listener.h"
#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"
#include "game/match/matchmaking/room_requests.h"

namespace quenzo {

enum class CampaignBonus;
class CaptureFlag;
class LoadingPanel;
class MatchNetworkPlayer;
class PlayerController;
class RangeFalloff;
class UILabel;

// Brings a map's scene to a running match (match_scene_initializer.cpp), and keeps an online one alive across lost
// connections and moves between rooms (match_rejoin.cpp). It also holds the match's registries.
class MatchSceneInitializer : public ScriptBehaviour, public RoomListener, public LanListener, private QuickJoinLadder {
 public:
  static constexpr char kTag[] = "MatchSetup";
  static constexpr char kNetworkPlayerPrefab[] = "match/network_player";
  static constexpr int sceneKindOffline = 100;
  static constexpr int sceneKindWave = 101;
  static constexpr int sceneKindNone = -1;  // Before the first match scene.

  static void Describe(Schema<MatchSceneInitializer>& schema);

  static inline Ref<MatchSceneInitializer> CurrentSetupObject;
  static inline int sceneKind = sceneKindNone;  // One of the three above, or the game mode.
  // The local player exists.
  static inline Event<> setupFinished;

  // Each member adds itself when it starts, and removes itself when it ends.
  static inline std::vector<Ref<MatchNetworkPlayer>> networkPlayers;
  static inline std::vector<Ref<PlayerController>> players;
  static inline std::vector<Ref<PlayerController>> teamOnePlayers;
  static inline std::vector<Ref<PlayerController>> teamTwoPlayers;
  static inline std::vector<Ref<GameObject>> playerObjects;
  static inline std::vector<Ref<GameObject>> creatureObjects;
  static inline std::vector<Ref<GameObject>> networkObjects;  // Deployables.
  static inline std::vector<Ref<GameObject>> petObjects;
  static inline std::vector<Ref<GameObject>> targetObjects;  // Whatever else takes damage.
  static inline std::vector<Ref<RangeFalloff>> effectZones;
  static inline Ref<CaptureFlag> teamOneFlag;
  static inline Ref<CaptureFlag> teamTwoFlag;

  // Without an attacker, of the local player.
  static bool IsEnemyOf(Ref<Transform> target, Ref<PlayerController> attacker);
  static bool IsEnemyOf(Ref<Transform> target);
  static bool IsEnemyOf(Ref<GameObject> target);
  static Ref<PlayerController> FindPlayerById(int ownerId);
  static Ref<PlayerController> FindPlayerByViewId(int viewId);

  // The kind is a list of `StoredJsonLists`: a coin or a gem.
  static Ref<GameObject> SpawnBonus(CampaignBonus kind, Vector3 position);
  static std::string GetClientVersion() { return "Quenzo"; }
  static void ReturnToMenuFromMatch();
  // Seconds that "finding another room" shows, once the lost room could not be joined again, before another room of
  // the map is asked for.
  static float RejoinCountdownSeconds();

  // Puts the offline player at its start: the one its map marks, or else the one of its level or arena.
  void PlacePlayer(const Ref<GameObject>& player) const;
  // The starts of the campaign's levels, by level number from 1; filled as an offline match starts.
  void FillOfflineStarts();
  std::vector<Vector3> offlineSpawnPoints;
  std::vector<float> offlineSpawnHeadings;
  void FinishSetup();

  void ShowMessage(const std::string& text);
  void HideMessage();
  void ShowLoadingScreen(const std::string& sceneName);

  std::string mapName;  // Of the current room, or of the next one while the map is being changed.
  // Overlooks the map until the local player has a view of its own, and again when it has lost it.
  Ref<GameObject> multiplayerPanel;
  bool rejoinPending = false;
  bool disconnectedShown = false;

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void LoadMapContent();
  void ScatterBonuses();
  void WarmUpDrawing();
  void LoadAheadForPlay();
  void StartMultiplayer();
  void SpawnOfflinePlayer();
  bool SpawnNetworkPlayer();
  void QueueMenuPopups();

  void OnConnectedToServer() override { SpawnNetworkPlayer(); }
  void OnFailedToConnect(NetworkConnectionError error) override;

  void OnConnectedToMaster() override { JoinOrCreate(); }
  void OnJoinedLobby() override;
  void OnFailedToConnectToService(DisconnectCause cause) override;
  void OnConnectionFail(DisconnectCause cause) override;
  void OnDisconnected() override { OnConnectionFail(DisconnectCause::None); }
  void OnJoinedRoom() override;
  void OnLeftRoom() override;
  void OnJoinRoomFailed(Refusal refusal) override;
  void OnCreateRoomFailed(Refusal refusal) override { OnJoinRoomFailed(refusal); }
  void OnRandomJoinFailed() override;

  // False when the room is being left.
  bool CheckRoom();
  void ClearLostMatch();
  void ConnectToRealtimeService();
  void RejoinTimeout();
  void RejoinStep();
  void JoinOrCreate();
  void JoinLastRoom();
  void JoinRoomByMap();
  void RequestRandomRoom();
  void SpawnRejoinedPlayer();
  void ReloadMap();
  void UpdateRejoin();
  void CountDownToRejoin();
  void ShowWaitingMessage();
  void MarkLocalPlayerOut();
  void LeaveScene();

  Ref<GameObject> multiplayerPanelPrefab;
  Ref<GameObject> waitingOverlay;
  Ref<GameObject> backToMenuButton;
  Ref<UILabel> messageLabel;
  Ref<LoadingPanel> loadingScreen;
  BackButtonHandle backButtonHandle;

  float startTime = 0;  // Real time.
  int rejoinAttempts = 0;
  float rejoinCountdown = -1;  // Seconds; it runs only while above 0.
  bool gaveUp = false;
  bool leaving = false;
  bool skipNextLobbyJoin = false;
  bool reconnectMessageShown = false;
  bool waitingMessageShown = false;
};

}  // namespace quenzo
