#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/net/rooms/room.h"
#include "engine/net/rooms/room_listener.h"
#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"
#include "game/match/matchmaking/lan_discovery.h"
#include "game/match/matchmaking/room_requests.h"

namespace quenzo {

class LoadingPanel;
class MapCard;
class RoomRow;
class Texture;
class TimedNotice;
class UIButton;
class UIGrid;
class UIInput;
class UILabel;
class UIPanel;
class UIScrollView;
class UITexture;
class UIWidget;

// The screen where a mode, a map and a room are chosen, through which every multiplayer match starts. Its sources are
// by topic: the screen's life and its back key (here), connecting and rooms (connect_screen_rooms.cpp), modes and maps
// (connect_screen_maps.cpp) and the local network (connect_screen_lan.cpp).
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

  // Connecting (connect_screen_rooms.cpp).
  void ConnectToRoomService();
  void BeginOnline();
  void CancelConnecting();
  void OnConnectingTooLong();
  void OnBrowseRooms();
  void OnQuickPlay();
  void OnQuickPlayOnMap();

  // Rooms.
  void StartRandomJoin(int mapId, int mode);
  void BuildRoomList(const std::string& search);
  void RefreshRoomList() { BuildRoomList(searchText); }
  void OnRoomChosen(const RoomInfo& room);
  void SubmitRoomPassword();
  void JoinSelectedRoom();
  void ShowJoinPanel();
  void OpenSearchPanel();
  void ClearSearch();
  void ApplySearch();
  void OpenCreatePanel();
  void OnCreateButton();
  void OpenPasswordPanel();
  void ClearPassword();
  void ConfirmPassword();
  void ClosePasswordPanel();
  void ToggleMatchLength();

  // Modes and maps (connect_screen_maps.cpp).
  void SelectMode(int mode);
  void SelectPendingMap(const std::string& mapName);
  void OnMapCardTapped(const Ref<MapCard>& card);
  void MarkOnlineMatchWithoutMode(bool reloadItems);
  void BuyMap();
  // Buys last standing or capture the flag with coins; the mode's buy button stands in for the match buttons until
  // then.
  void BuyModeAccess();
  static int ModeAccessPrice(int mode);
  static std::string ModeAccessKey(int mode);
  static bool IsModeBought(int mode);
  // Whether the player's level has opened the mode's button; a mode outside the row that levels open always is.
  static bool IsModeOpenAtLevel(int mode);
  // What a locked mode's cover says: the level that opens it.
  static std::string LockText(int mode);
  // Set by whoever stores a mode for the screen to open on, such as a daily quest's way to its mode.
  static inline bool ModePreselected = false;
  // The modes that games on the local network are played in.
  static bool IsLocalNetworkMode(int mode);
  void LogMapBought(const std::string& sceneName);
  void OpenCurrencyShop(int price);
  void CloseCurrencyShop();
  void ShowMapLoading(const std::string& sceneName);
  void ShowMapPreview(const std::string& sceneName);
  void RefreshMapLoading(const std::string& sceneName);
  Routine MapGridLayoutRoutine(bool includeAnyMap, bool animate);
  Routine MapLoadingRoutine(std::string sceneName, int countShow);
  Routine JoinedRoomRoutine(std::string sceneName);
  Routine StartupRoutine();
  // How long the start-up waits for an offer that the end of a match asked for.
  static double OfferWaitSeconds();
  // The mode choice is showing and the start-up has let the busy panel go.
  bool get_StartupFinished() const { return startupFinished; }
  Routine PlayerCountsRefreshRoutine();
  // Opens the modes that the player's level has earned, one by one, and the duel at 1200 rank points. During the
  // tutorial it also leaves only quick play to press, and points the way.
  Routine GuidedStepsRoutine();
  // A hand that taps the first two map cards, for a newcomer's first visit.
  Routine HandHintRoutine();
  // A drag of the map grid takes the hand away.
  void OnMapDragStarted();
  // Runs the guided steps anew, when the screen comes back while they were running.
  void RestartGuidedSteps();
  std::vector<Ref<UIButton>> GuardedButtons() const;
  void ReleaseOtherWays();
  void StopHandHint();
  static constexpr char kModesHint[] = "ConnectModes";
  static constexpr char kMapsHint[] = "ConnectMaps";
  static constexpr char kQuickPlayHint[] = "ConnectQuickPlay";
  // 1 once the player has gone from this screen into a match: the quick play hint has taught what it had to.
  static constexpr char kMatchFoundKey[] = "connect.matchFound";
  int get_SelectedMapId() const;

  // Interruptions: an ad, the promotional picture, the return from the background (connect_screen_offers.cpp).
  Routine OfferFlowRoutine();
  Routine EventPanelRoutine(bool refreshFirst, std::string panelText);
  Routine PauseRoutine(bool paused);
  static constexpr float kOfferWaitSeconds = 5.2f;
  bool offerFlowBusy = false;  // One offer flow at a time.
  bool offerPending = false;   // The screen's start began one, and it has not finished.
  float lastOfferTime = 0;     // Real seconds since start-up.
  bool eventPanelBusy = false;
  // On opening: restarts the match counter, and shows the promotional picture or an ad when either is due.
  void RunEventCheck();

  // The local network (connect_screen_lan.cpp).
  void OpenLanPanel();
  void StartLanListening();
  void BuildLanList();
  void FillLanRow(const Ref<RoomRow>& row, const LanGameInfo& game);
  void JoinLanGame(const LanGameInfo& game);
  void LoadSavedScene();
  static bool IsOnLocalNetwork();
  // Clears a row that shows a game on an unknown map, so that tapping it joins nothing.
  void HostLanGame(const std::string& roomName, int maxPlayers);

  // The screen's life (connect_screen_controller.cpp).
  void OnBackButton();
  void OnBack();
  // The way from the usual screen to the one of the peaceful maps, which has no other way in but the return from a
  // match there.
  void OpenHangout();
  void PlaceHeader();
  void ShowTitleUnderTheCover(int mode);
  void SaveHeaderPosition();

  Ref<MapCard> selectedMapCard;
  std::vector<Ref<RoomRow>> roomRows;
  std::vector<RoomInfo> filteredRooms;
  std::vector<LanGameInfo> shownLanGames;
  OrderedMap<std::string, Ref<Texture>> mapPictures;
  std::string chosenMapName;
  std::string passwordText;
  std::string searchText;
  RoomInfo selectedRoom;
  int joinAttempt = 0;
  int joinMapId = 0;
  bool preferSameVariant = false;
  bool wasConnected = false;
  bool keepConnection = false;
  bool layoutRunning = false;
  // While the guided steps run; they may be stopped partway, with the screen's object put away, and then run again
  // when it comes back.
  bool guidedStepsActive = false;
  bool guidedStepsUnfinished = false;
  int guidedStepsRun = 0;
  bool handHidden = false;
  bool handHintStopped = false;
  int matchMinutesChoice = 5;  // Of rooms created in the peaceful lobby: 5 or 10.

 private:
  void ShowPasswordState();
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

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
  void OnRoomListUpdate() override;

  void BindButtons();
  void RunPendingAction();
  void ReturnToModeChoice();
  void DestroyRoomRows();
  void SetRowCount(int count);
  void LayOutRows();
  void FillRoomRow(const Ref<RoomRow>& row, int index);
  void UpdateMapLock();
  void ShowHostButton(bool mapOpen);
  void ShowNotice(const Ref<TimedNotice>& notice);
  static void HideNotice(const Ref<TimedNotice>& notice);
  void SayWhyTheModeAskedIsLocked();
  void ShowBusy(bool shown);
  void SetBusyText(std::string_view term);
  void HideAllPanels();
  void ShowModeChoice();
  void CreateFallbackRoom(const Ref<MapEntry>& map);
  Ref<MapEntry> FindMap(int id) const;
  Ref<GameObject> ModeButton(int mode) const;
  void MarkChosenModeButton();
  void ShowModeAccess();
  // Shows the button's cover, and takes its taps, while it is locked.
  static void SetUnlocked(const Ref<GameObject>& item, bool unlocked);
  Routine RevealWithMarker(Ref<GameObject> item);

  // Panels.
  Ref<GameObject> modePanel;
  Ref<GameObject> modeCompanion;  // The map grid.
  Ref<GameObject> roomListPanel;
  Ref<GameObject> searchPanel;
  Ref<GameObject> createPanel;
  Ref<GameObject> passwordPanel;
  Ref<GameObject> joinPasswordPanel;
  Ref<GameObject> busyPanel;
  Ref<GameObject> connectingWindow;
  Ref<GameObject> connectionFailedNotice;
  std::vector<Ref<GameObject>> lanWarnings;
  Ref<GameObject> mapLockNotice;
  std::vector<Ref<UILabel>> mapPriceLabels;
  Ref<GameObject> modeLockOverlay;

  // Buttons.
  std::vector<Ref<GameObject>> modeButtons;  // In the order of kModeButtonModes.
  Ref<UIButton> lanButton;
  Ref<UIButton> browseButton;
  Ref<UIButton> hangoutButton;  // On the usual screen only.
  Ref<UIButton> quickPlayButton;
  Ref<UIButton> quickPlayMapButton;
  Ref<UIButton> createButton;
  Ref<UIButton> buyMapButton;
  // The create panel's own Create and the buy button that stands in its place while the chosen map is not bought.
  Ref<UIButton> hostButton;
  Ref<GameObject> hostBuyMapButton;
  // The create panel's heading, and the notice that says why the chosen map must be bought, which stands in its place.
  Ref<GameObject> createMapHint;
  Ref<GameObject> createMapLockNotice;
  Ref<GameObject> buyModeButton;
  Ref<UILabel> modePriceLabel;
  Ref<GameObject> searchButton;

  // Inputs.
  Ref<UIInput> roomNameInput;
  Ref<UIInput> createPasswordInput;
  Ref<UIInput> joinPasswordInput;
  Ref<UIInput> searchInput;
  Ref<GameObject> createPasswordButton;
  Ref<GameObject> lengthStepper;
  Ref<UILabel> lengthLabel;

  // Notices.
  Ref<TimedNotice> cannotJoinNotice;
  Ref<TimedNotice> passwordPromptNotice;
  // Back on the list after the service refused what was typed, so that the refusal is not taken for a lost tap.
  Ref<TimedNotice> wrongPasswordNotice;
  Ref<TimedNotice> connectionLostNotice;
  Ref<TimedNotice> blockedNotice;
  Ref<TimedNotice> nameTakenNotice;
  // Says why the mode that was asked for is not the one the screen opened on.
  Ref<TimedNotice> modeLockedNotice;
  int lockedModeAsked = -1;

  Ref<Transform> header;
  Ref<UITexture> backgroundPicture;
  Ref<UILabel> titleLabel;

  // The map grid.
  Ref<UIPanel> mapPanel;
  Ref<UIScrollView> mapScrollView;
  Ref<UIWidget> mapArea;
  Ref<UIGrid> mapGrid;
  Ref<GameObject> mapCardTemplate;

  // The room grid, which the local network's games share.
  Ref<UIScrollView> roomScrollView;
  Ref<UIWidget> roomListArea;
  Ref<UIGrid> roomGrid;
  Ref<GameObject> roomRowTemplate;
  Ref<GameObject> emptyListLabel;

  Ref<LanDiscovery> lanDiscovery;

  std::function<void()> pendingAction;
  bool pendingQuickPlay = false;  // The pending action is the any-map quick play.
  BackButtonHandle backHandle;
  BackButtonHandle screenBackHandle;
  Ref<LoadingPanel> mapLoadingView;
  Vector3 roomNameInputPosition;
  Vector3 savedHeaderPosition{0, 10000, 0};
  std::vector<std::string> foundLanNames;
  std::vector<std::string> modeTitles;
  int rowLimit = 1;
  int gridColumns = 3;
  float roomCellWidth = 282;
  float roomCellHeight = 1;
  float rowScale = 1;
  float cellSpacing = 10;
  bool gridCentred = false;
  bool lanListStarted = false;
  // The local-network list was the screen's first panel: back from it leaves the screen.
  bool lanFromMenu = false;
  // The map list stands higher while the quick play hint shows, to leave the hint room above the buttons.
  bool mapListRaised = false;
  void RaiseMapList(bool raised);
  void NoteMatchFound();
  bool startupFinished = false;
  Ref<GameObject> unlockMarker;
  Ref<GameObject> pointsMissingNote;
  Ref<GameObject> handPointer;
};

}  // namespace quenzo
