#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/net/rooms/room.h"
#include "engine/net/rooms/room_listener.h"
#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"
#include "game/match/matchmaking/room_requests.h"

namespace quenzo {

class ConnectGuidedSteps;
class ConnectInterruptions;
class ConnectMapGrid;
class LoadingPanel;
class LocalNetworkGames;
class ModeAccess;
class RoomBrowser;
class RoomCreation;
class Texture;
class TimedNotice;
class UIButton;
class UILabel;
class UITexture;

// The screen where a mode, a map and a room are chosen, through which every multiplayer match starts. The controller
// keeps the screen's life, its panels and back key, the mode chosen, connecting to the room service and what its
// events mean, and taking a room's map to its match; the parts beside it on its object do the rest, each reached as
// `screen->maps` and the like.
class ConnectScreenController : public ScriptBehaviour, public RoomRequests, public RoomListener {
 public:
  static constexpr char kScreenName[] = "ConnectScreen";
  static constexpr char kAnyMapKey[] = "AnyMap";
  static constexpr int kMaxRows = 50;
  // The modes with a button, in the buttons' order.
  static constexpr int kModeButtonModes[] = {0, 1, 2, 3, 4, 5, 8};
  // What the busy cover says it waits for.
  static constexpr char kFindingTerm[] = "connect.finding";
  static constexpr char kOpeningTerm[] = "connect.opening";
  static constexpr char kLocalGamesTitleTerm[] = "connect.localGamesTitle";
  static constexpr char kLanOpeningTerm[] = "connect.lanOpening";
  static constexpr char kJoiningTerm[] = "connect.joiningGame";

  static void Describe(Schema<ConnectScreenController>& schema);

  static inline Ref<ConnectScreenController> instance;

  // Whether the screen lists the room service's rooms rather than the games of the local network, and whether it is
  // the screen of the peaceful maps: the kind of match it sends the player to.
  static bool IsInternetMatch();
  static bool OnPeacefulMap();

  // Connecting.
  void ConnectToRoomService();
  void BeginOnline();
  void CancelConnecting();
  void OnConnectingTooLong();
  void OnBrowseRooms();
  void OnQuickPlay();
  void OnQuickPlayOnMap();
  void StartRandomJoin(int mapId, int mode);

  // The mode.
  void SelectMode(int mode);
  void MarkOnlineMatchWithoutMode(bool reloadItems);
  // Set by whoever stores a mode for the screen to open on, such as a daily quest's way to its mode.
  static inline bool ModePreselected = false;
  Ref<GameObject> ModeButton(int mode) const;

  // The way from a room to its map.
  void ShowMapLoading(const std::string& sceneName);
  void ShowMapPreview(const std::string& sceneName);
  void RefreshMapLoading(const std::string& sceneName);
  Routine MapLoadingRoutine(std::string sceneName, int countShow);
  Routine JoinedRoomRoutine(std::string sceneName);
  Routine StartupRoutine();
  // The mode choice is showing and the start-up has let the busy panel go.
  bool get_StartupFinished() const { return startupFinished; }
  // The coin shop over the screen, for what the screen sells.
  void OpenCurrencyShop(int price);
  void CloseCurrencyShop();

  // The screen's life.
  void OnBackButton();
  void OnBack();
  // The way from the usual screen to the one of the peaceful maps, which has no other way in but the return from a
  // match there.
  void OpenHangout();
  void PlaceHeader();
  void ShowTitleUnderTheCover(int mode);
  void SaveHeaderPosition();
  void ShowNotice(const Ref<TimedNotice>& notice);
  static void HideNotice(const Ref<TimedNotice>& notice);
  void ShowBusy(bool shown);
  void SetBusyText(std::string_view term);
  void ShowModeChoice();
  Ref<MapEntry> FindMap(int id) const;

  // The parts, beside the controller on its object.
  Ref<ConnectMapGrid> maps;
  Ref<ModeAccess> modeAccess;
  Ref<ConnectGuidedSteps> guidedSteps;
  Ref<RoomBrowser> roomBrowser;
  Ref<RoomCreation> roomCreation;
  Ref<LocalNetworkGames> localGames;
  Ref<ConnectInterruptions> interruptions;

  OrderedMap<std::string, Ref<Texture>> mapPictures;
  std::string chosenMapName;
  // Of the room to join, or of the room to create.
  std::string passwordText;
  int joinAttempt = 0;
  int joinMapId = 0;
  bool preferSameVariant = false;
  bool wasConnected = false;
  bool keepConnection = false;
  // The local-network list was the screen's first panel: back from it leaves the screen.
  bool lanFromMenu = false;
  Ref<LoadingPanel> mapLoadingView;

  // What the parts share of the screen: its panels, buttons, notices and header.
  Ref<GameObject> modePanel;
  Ref<GameObject> modeCompanion;  // The map grid.
  Ref<GameObject> roomListPanel;
  Ref<GameObject> searchPanel;
  Ref<GameObject> createPanel;
  Ref<GameObject> passwordPanel;
  Ref<GameObject> joinPasswordPanel;
  Ref<GameObject> busyPanel;
  Ref<GameObject> connectingWindow;
  Ref<GameObject> modeLockOverlay;
  std::vector<Ref<GameObject>> modeButtons;  // In the order of kModeButtonModes.
  Ref<UIButton> lanButton;
  Ref<UIButton> browseButton;
  Ref<UIButton> hangoutButton;  // On the usual screen only.
  Ref<UIButton> quickPlayButton;
  Ref<UIButton> quickPlayMapButton;
  Ref<UIButton> createButton;
  Ref<TimedNotice> cannotJoinNotice;
  Ref<TimedNotice> passwordPromptNotice;
  // Back on the list after the service refused what was typed, so that the refusal is not taken for a lost tap.
  Ref<TimedNotice> wrongPasswordNotice;
  Ref<TimedNotice> nameTakenNotice;
  Ref<UILabel> titleLabel;
  Ref<UITexture> backgroundPicture;

 private:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

  // The room service's events.
  void OnConnectedToMaster() override;
  void OnJoinedLobby() override;
  void OnDisconnected() override;
  void OnFailedToConnectToService(DisconnectCause cause) override;
  void OnConnectionFail(DisconnectCause cause) override;
  void OnCreateRoomFailed(Refusal refusal) override;
  void OnJoinRoomFailed(Refusal refusal) override;
  void OnRandomJoinFailed() override;
  void OnJoinedRoom() override;

  void BindButtons();
  void RunPendingAction();
  void ReturnToModeChoice();
  void SayWhyTheModeAskedIsLocked();
  void HideAllPanels();
  void CreateFallbackRoom(const Ref<MapEntry>& map);
  void MarkChosenModeButton();

  Ref<GameObject> connectionFailedNotice;
  Ref<TimedNotice> connectionLostNotice;
  Ref<TimedNotice> blockedNotice;
  // Says why the mode that was asked for is not the one the screen opened on.
  Ref<TimedNotice> modeLockedNotice;
  int lockedModeAsked = -1;
  Ref<Transform> header;
  std::function<void()> pendingAction;
  bool pendingQuickPlay = false;  // The pending action is the any-map quick play.
  BackButtonHandle backHandle;
  BackButtonHandle screenBackHandle;
  Vector3 savedHeaderPosition{0, 10000, 0};
  std::vector<std::string> modeTitles;
  bool startupFinished = false;
};

}  // namespace quenzo
