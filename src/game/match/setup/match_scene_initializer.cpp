/*
 * Sets up a match scene, brings the local player into it and, online, carries him through lost
 * connections and into other rooms. Awake settles the kind of scene and adds the map's content;
 * Start then spawns an offline player or joins the network match. After a loss, network events and
 * delayed calls move the rejoin forward, while Update shows its progress. The intent in
 * MatchTravel::MatchKind and the flags leaving, gaveUp and rejoinPending decide what each event
 * does, so their order of change matters. OnDestroy clears the shared player lists and settles the
 * match's statistics.
 */
#include "game/match/setup/match_scene_initializer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

#include "engine/base/clock.h"
#include "engine/device/player_prefs.h"
#include "engine/net/network_settings.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/match_travel.h"
#include "game/core/definitions/player_options.h"
#include "game/core/definitions/rules/comeback_rules.h"
#include "game/core/definitions/rules/mode_rules.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/platform/device_class.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/loading/loading_panel.h"
#include "game/items/loading/map_loading_screen.h"
#include "game/items/loading/scene_loading_popup.h"
#include "game/localization/localizer.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/play_preparation.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/matchmaking/match_counter_service.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/matchmaking/promo_rules.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/match_settlement.h"
#include "game/match/network/network_spawner.h"
#include "game/match/network/participant_league.h"
#include "game/match/network/participant_spawning.h"
#include "game/match/player/damageable.h"
#include "game/match/player/player_controller.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/setup/bonus_pickup.h"
#include "game/match/setup/player_snapshot.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/state/match_scores.h"
#include "game/match/state/match_state.h"
#include "game/match/state/match_type.h"
#include "game/match/state/mode_flags.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/match/waves/enemy_spawn_director.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/popups/promo_banner.h"
#include "game/menus/settings/rating_prompt_state.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/config/experiment_cohort.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_friends.h"
#include "game/online/services/online_services.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/experience_view.h"
#include "game/progression/levels/player_experience.h"
#include "game/scene/cameras/scene_camera.h"
#include "game/services/analytics/analytics_events.h"
#include "game/services/social/social_network_manager.h"
#include "game/startup/busy_overlay.h"
#include "game/startup/training_state.h"
#include "game/storage/records/saved_lists.h"
#include "game/storage/stored_json_lists.h"

namespace quenzo {
namespace {

// Followed by a map's id, a level's number, "arena" or "training": what that scene holds besides the template's.
constexpr char kContentFolder[] = "match/contents/";
constexpr char kStartPointTag[] = "PlayerStart";
// Stays in use when nothing else gives a start, such as a level past the end of the table on a map
// without a mark.
constexpr Vector3 kFallbackStart = {0, 2.5f, 0};
// Where a campaign level's player starts and the way it faces, by level number from 1, where its map marks no start.
constexpr std::array<std::pair<Vector3, float>, 21> kOfflineStarts = {{
    {{12, 1, 9}, 0},
    {{17, 1, -15}, 0},
    {{-42, 1, -10.487f}, 0},
    {{0, 1, 19.5f}, 180},
    {{-33, 1.2f, -13}, 180},
    {{-2.67f, 1, 2.67f}, 0},
    {{0, 1, 0}, 0},
    {{19, 1, -0.8f}, 270},
    {{-28.5f, 1.75f, -3.73f}, 270},
    {{-2.5f, 1.75f, 0}, 270},
    {{-1.596549f, 2.5f, 2.684792f}, 0},
    {{-6.611357f, 1.5f, -105.2573f}, 0},
    {{-20.3f, 2, 17.6f}, 90},
    {{5, 2.5f, 0}, 0},
    {{0, 2.5f, 0}, 0},
    {{-7.3f, 3.6f, 6.46f}, 90},
    {{17, 1, -15}, 0},
    {{17, 1, 0}, 0},
    {{0.2f, 11.2f, -0.28f}, 0},
    {{-1.76f, 100.9f, 20.8f}, 0},
    {{20, -0.4f, 17}, 0},
}};
// Without a level: the start of the map that the campaign's menu stands for.
constexpr Vector3 kNoLevelStart = {-0.72f, 1.75f, -13.23f};
// The arenas' own starts, where their maps mark none.
constexpr char kQuarryArenaScene[] = "ArenaQuarry";
constexpr char kOrchardArenaScene[] = "ArenaOrchard";
constexpr Vector3 kQuarryArenaStart = {0, 3.5f, 0};
constexpr Vector3 kOrchardArenaStart = {-32.48f, 2.46f, 2.01f};
constexpr float kOrchardArenaHeading = 90;
// Puts FinishSetup off until Start has returned, instead of running it inside the spawn.
constexpr float kFinishDelay = 0.01f;
// How long the reason for a failed LAN connection can be read before the scene is left.
constexpr float kLanFailureSeconds = 5;

bool IsInTrainingLevel() {
  return TrainingState::get_IsTrainingRunning();
}

Ref<MapEntry> MapOfScene() {
  return MapCatalogue::Instance ? MapCatalogue::Instance->FindByName(SceneLoader::get_ActiveSceneName()) : nullptr;
}

// Online the name comes from the mode index, so LoadMapContent has to store the map's id there
// before asking. Offline, an arena comes before the level number, and level 0 stands for the
// training.
std::string ContentName() {
  if (MatchType::Current().IsMultiplayer) return std::to_string(MatchScores::Current().get_ModeIndex());
  if (MatchType::Current().InOfflineArena) return "arena";
  const int level = CampaignLevelState::GetLevelNumber();
  return level != 0 ? std::to_string(level) : "training";
}

template <class Test>
Ref<PlayerController> FindPlayerByView(Test test) {
  // The list may hold empty entries and players without a network view, so both are passed over
  // before the test runs.
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (player && player->networkView && test(*player->networkView)) return player;
  }
  return nullptr;
}

}  // namespace

QUENZO_REGISTER(MatchSceneInitializer);

void MatchSceneInitializer::Describe(Schema<MatchSceneInitializer>& schema) {
  // First, since the rest of the scene asks what kind of match this is.
  schema.ExecutionOrder(-10)
      .Required("multiplayerPanelPrefab", &MatchSceneInitializer::multiplayerPanelPrefab)
      .Required("waitingOverlay", &MatchSceneInitializer::waitingOverlay)
      .Required("backToMenuButton", &MatchSceneInitializer::backToMenuButton)
      .Required("messageLabel", &MatchSceneInitializer::messageLabel);
}

// The order counts: sceneKind is needed to decide about bonuses, and the map's content has to be
// in the scene before ScatterBonuses looks for markers, since markers that come with the content
// would otherwise be missed.
void MatchSceneInitializer::Awake() {
  preferSameVariant = PlayerOptions::get_RoomsByVariant() && ExperimentCohort::UseVariant;
  CurrentSetupObject = this;
  if (DeviceClass::get_IsWeakDevice()) BusyOverlay::StartRoutine();
  // From now on a lost connection leads back to the same room, until something sets another
  // intent.
  MatchTravel::MatchKind = RejoinIntent::SameRoom;
  if (MatchType::Current().IsMultiplayer) {
    // Kept for OnDestroy too, which uses it to tell offline play from a network match.
    sceneKind = MatchModeState::get_CurrentMode();
  } else {
    sceneKind = MatchType::Current().InOfflineArena ? sceneKindWave : sceneKindOffline;
  }
  LoadMapContent();
  if (sceneKind == sceneKindOffline) ScatterBonuses();
  RoomNetwork::AddCallbackTarget(gameObject());
  backToMenuButton->GetComponent<UIButton>()->onClick.Add(this, &MatchSceneInitializer::LeaveScene);
}

void MatchSceneInitializer::LoadMapContent() {
  const Ref<MapEntry> map = MapOfScene();
  if (map && MatchType::Current().IsMultiplayer) MatchScores::Current().set_ModeIndex(map->id);
  // Content is optional: where there is no resource of that name, the scene stays as it was
  // loaded.
  if (const Ref<GameObject> content = Resources::Load<GameObject>(kContentFolder + ContentName())) Instantiate(content);
}

void MatchSceneInitializer::ScatterBonuses() {
  const std::string scene = SceneLoader::get_ActiveSceneName();
  for (const Ref<GameObject>& object : GameObject::FindGameObjectsWithTag(BonusMarker::kTag)) {
    const Ref<BonusMarker> marker = object->GetComponent<BonusMarker>();
    if (!marker || !marker->enabled()) continue;
    const bool found = std::ranges::count(StoredJsonLists::Load(marker->Kind()), scene) > 0;
    // A training level offers its bonuses every time, while other levels skip a kind already
    // stored under this scene's name.
    if (IsInTrainingLevel() || !found) SpawnBonus(marker->Kind(), marker->Position());
  }
}

Ref<GameObject> MatchSceneInitializer::SpawnBonus(CampaignBonus kind, Vector3 position) {
  return BonusPickup::Spawn(kind, position);
}

void MatchSceneInitializer::Start() {
  // Real time, so pauses and changes of game speed do not distort the minutes that OnDestroy
  // reports.
  startTime = Time::realtimeSinceStartup();
  MatchModeState::matchPlayed = true;
  if (OnlineServices::Instance) OnlineServices::Instance->friendScratchIds.clear();
  FacebookManager::LogAppEvent();
  LocalPlayerFlags::Current().watchingKiller = false;
  // Cleared because it is a static that outlives the scene: a value set by SpawnRejoinedPlayer
  // must not reach the player spawned for a newly loaded match.
  MatchNetworkPlayer::restoreMatchState = false;
  // Undoes the pause that ReloadMap put on the queue before loading this scene. Without it, the
  // messages held back would stay undelivered.
  RoomNetwork::set_isMessageQueueRunning(true);
  CheckRoom();
  // Later searches look up the map by this name, so it is taken from the room as soon as the scene
  // starts.
  if (const Ref<MapEntry> map = RoomRequests::MapOfCurrentRoom()) mapName = MapCatalogue::GetEntryName(map);

  WarmUpDrawing();
  if (MatchType::Current().IsMultiplayer) {
    LoadAheadForPlay();
    StartMultiplayer();
  } else {
    FillOfflineStarts();
    SpawnOfflinePlayer();
  }
}

// Still behind the loading screen: the first shots, flashes, marks, labels and newcomers of the match are then drawn
// with code the renderer has already made.
void MatchSceneInitializer::WarmUpDrawing() {
  if (!Display::drawsEveryFrame()) return;
  Ref<Camera> camera = Camera::main();
  if (!camera) {
    // With no main camera the first of the others will do; with none at all there is nothing to
    // warm up.
    const std::vector<Ref<Camera>> cameras = Camera::allCameras();
    if (cameras.empty()) return;
    camera = cameras.front();
  }
  const auto start = std::chrono::steady_clock::now();
  camera->WarmUp();
  Log::Info("Drawing warmed up in {} ms",
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

// Also behind the loading screen: the player comes into play from the room's table, and the frame of his Play tap then
// finds his HUD woken and started, and only switches it on. Offline, the player is built in this same frame.
void MatchSceneInitializer::LoadAheadForPlay() {
  // Measured as processor time of this thread, so time spent waiting is left out of the logged
  // figure.
  const double start = Clock::ThreadMilliseconds();
  const int loaded = PlayPreparation::LoadAhead();
  const bool hud = PlayPreparation::WakeHudAhead(MatchHud::kPosition);
  const int bodies = PlayPreparation::CloneBodiesAhead();
  const int participants = PlayPreparation::CloneParticipantsAhead(kNetworkPlayerPrefab);
  const int weapons = PlayPreparation::CloneWeaponsAhead();
  const bool killerPanel = PlayPreparation::BuildKillerPanelAhead();
  const int plates = PlayPreparation::HoldNamePlatesReady();
  Log::Info(
      "Loaded {} resources{} and cloned {} bodies, {} participants and {} weapons' models for play ahead{}, and held "
      "{} name plates ready, in {:.1f} ms of processor time",
      loaded, hud ? ", woke the HUD" : "", bodies, participants, weapons,
      killerPanel ? ", with the killer's window" : "", plates, Clock::ThreadMilliseconds() - start);
  // What is not drawn needs no sheet.
  if (!Display::drawsEveryFrame()) return;
  const double paintStart = Clock::ThreadMilliseconds();
  const int painted = PlayPreparation::PaintAhead();
  Log::Info(
      "Painted {} of the HUD's, the killer's window's and the quests' notices' sprites and glyphs ahead in {:.1f} ms "
      "of processor time",
      painted, Clock::ThreadMilliseconds() - paintStart);
}

// An internet match and a LAN host spawn the player at once. A LAN client has to connect first, so
// no player is spawned for him here, and a failure reaches OnFailedToConnect.
void MatchSceneInitializer::StartMultiplayer() {
  multiplayerPanel = Instantiate(multiplayerPanelPrefab);
  if (const Ref<MapEntry> map = MapOfScene()) map->PlaceObject(multiplayerPanel);

  if (MatchType::Current().IsInternetMatch) {
    // Having no active connection at this point is treated as a loss, which starts the usual
    // rejoin instead of leaving an empty scene.
    if (!SpawnNetworkPlayer()) OnConnectionFail(DisconnectCause::DisconnectByClientTimeout);
  } else if (PlayerPrefs::GetString(MatchPreferences::RolePrefKey) == MatchPreferences::kClientRole) {
    Log::Info("Joining the game at {}", MatchTravel::LanHostAddress);
    Network::Connect(MatchTravel::LanHostAddress, NetworkSettings::lanPort);
  } else {
    SpawnNetworkPlayer();
  }
}

// Returns false, with nothing spawned, when no network session is active.
// ItemManager::sharedManager must exist by then, because the new object and its component are
// stored there for LocalNetworkPlayer to hand out.
bool MatchSceneInitializer::SpawnNetworkPlayer() {
  if (!Multiplayer::isActive()) return false;
  const Ref<GameObject> player =
      Multiplayer::Instantiate(kNetworkPlayerPrefab, transform()->position(), transform()->rotation());
  ItemManager::sharedManager->myNetworkPlayerObject = player;
  ItemManager::sharedManager->myNetworkPlayer = player->GetComponent<MatchNetworkPlayer>();
  return true;
}

// Two of the errors have a text of their own. Any other shows the overlay without one, and the
// scene is left after the same delay.
void MatchSceneInitializer::OnFailedToConnect(NetworkConnectionError error) {
  if (error == NetworkConnectionError::ConnectionFailed) ShowMessage(Localizer::Get("connect.hostUnreachable"));
  if (error == NetworkConnectionError::TooManyConnectedPlayers) ShowMessage(Localizer::Get("connect.gameFull"));
  disconnectedShown = true;
  Invoke(&MatchSceneInitializer::LeaveScene, kLanFailureSeconds);
  MarkLocalPlayerOut();
}

void MatchSceneInitializer::SpawnOfflinePlayer() {
  const Ref<GameObject> player = Instantiate(Resources::Load<GameObject>(PlayerController::kPrefab));
  PlacePlayer(player);
  // The argument true includes inactive children, so the controller is found even if its object is
  // switched off at this point.
  SceneCamera::current = player->GetComponentInChildren<PlayerController>(true)->playerCamera;
  Invoke(&MatchSceneInitializer::FinishSetup, kFinishDelay);
}

// Fills two lists that run in parallel: entry i of each belongs to level i + 1. They are cleared
// first, so a second call does not append the table again.
void MatchSceneInitializer::FillOfflineStarts() {
  offlineSpawnPoints.clear();
  offlineSpawnHeadings.clear();
  for (const auto& [position, heading] : kOfflineStarts) {
    offlineSpawnPoints.push_back(position);
    offlineSpawnHeadings.push_back(heading);
  }
}

// Chooses the start in steps, each replacing the one before: the fallback, then the arena's,
// training's or level's own place, and last a mark in the map. Level 4 reads index 3 and starts at
// (0, 1, 19.5) facing 180 degrees; level 22 reads index 21 of 21 entries, so it keeps the
// fallback.
void MatchSceneInitializer::PlacePlayer(const Ref<GameObject>& player) const {
  Vector3 position = kFallbackStart;
  float heading = 0;
  if (MatchType::Current().InOfflineArena) {
    const std::string scene = SceneLoader::get_ActiveSceneName();
    if (scene == kQuarryArenaScene) {
      position = kQuarryArenaStart;
    } else if (scene == kOrchardArenaScene) {
      position = kOrchardArenaStart;
      heading = kOrchardArenaHeading;
    }
  } else if (IsInTrainingLevel()) {
    position = TrainingState::GetStartPosition();
  } else {
    const int level = CampaignLevelState::GetLevelNumber();
    // The lower bound is applied before the cast, since a negative number would become a huge
    // unsigned index.
    const size_t index = static_cast<size_t>(std::max(0, level - 1));
    if (level == 0) {
      position = kNoLevelStart;
    } else if (index < offlineSpawnPoints.size() && index < offlineSpawnHeadings.size()) {
      position = offlineSpawnPoints[index];
      heading = offlineSpawnHeadings[index];
    }
  }
  // The map's own mark, where it has one, is where its player starts.
  if (!IsInTrainingLevel() || MatchType::Current().InOfflineArena) {
    if (const Ref<GameObject> start = GameObject::FindWithTag(kStartPointTag)) {
      position = start->transform()->position();
      // Just the turn about the vertical axis is taken, so a tilted mark still leaves the player
      // upright.
      heading = start->transform()->eulerAngles().y;
    }
  }
  player->transform()->set_position(position);
  player->transform()->set_rotation(Quaternion::Euler(0, heading, 0));
}

void MatchSceneInitializer::FinishSetup() {
  if (!MatchType::Current().IsMultiplayer) {
    // Only the training level itself goes without waves: a newcomer between the training and the first level-up
    // plays the campaign as everyone else does.
    if (!IsInTrainingLevel() && WaveSpawner::Instance) WaveSpawner::Instance->StartSpawning();
    // Unlike the waves, the director is started in the training level as well, wherever the scene
    // has one.
    if (const Ref<EnemySpawnDirector> director = FindObjectOfType<EnemySpawnDirector>()) director->StartSpawnLoop();
  }
  // Raised after the spawners have been started, so listeners find them already under way.
  setupFinished.Raise();
}

// An empty attacker stands for the local player. Nobody is his own enemy, and a target without an
// IDamageable is no enemy either; for the rest, the target itself decides through CanBeHitBy. The
// component is looked for on the target's own object, so passing a child, such as a limb, would
// give false.
bool MatchSceneInitializer::IsEnemyOf(Ref<Transform> target, Ref<PlayerController> attacker) {
  if (!attacker) attacker = PlayerController::Local();
  if (!target || !attacker || target == attacker->myTransform) return false;
  const Ref<IDamageable> damageable = target->GetComponent<IDamageable>();
  return damageable && damageable->CanBeHitBy(attacker);
}

bool MatchSceneInitializer::IsEnemyOf(Ref<Transform> target) {
  return IsEnemyOf(std::move(target), nullptr);
}

// Tests the object before asking for its transform, so an empty reference gives false.
bool MatchSceneInitializer::IsEnemyOf(Ref<GameObject> target) {
  return target && IsEnemyOf(target->transform());
}

// An owner is a participant, while FindPlayerByViewId looks for one particular network view; the
// two numbers are not interchangeable. Both give an empty reference when nobody matches.
Ref<PlayerController> MatchSceneInitializer::FindPlayerById(int ownerId) {
  return FindPlayerByView([&](const NetworkView& view) { return view.ownerId() == ownerId; });
}

Ref<PlayerController> MatchSceneInitializer::FindPlayerByViewId(int viewId) {
  return FindPlayerByView([&](const NetworkView& view) { return view.viewID() == viewId; });
}

void MatchSceneInitializer::OnDestroy() {
  SavedLists::SaveIfChanged();
  // Lets go of what LoadAheadForPlay prepared. This runs after offline scenes as well, where that
  // method was not called.
  PlayPreparation::DropHud();
  PlayPreparation::DropBodies();
  PlayPreparation::DropKillerPanel();
  CurrentSetupObject = nullptr;
  // These lists are static and outlive the scene, so players of this match would otherwise still
  // be found in the next one.
  players.clear();
  teamOnePlayers.clear();
  teamTwoPlayers.clear();
  MatchState::Current().ResetLocalPlayer();
  if (sceneKind == sceneKindOffline || sceneKind == sceneKindWave) {
    // Seconds become minutes: 450 seconds of play are added as 7.5.
    MatchSettlement::AddModeStatistics(sceneKind, (Time::realtimeSinceStartup() - startTime) / 60);
  }
  PlayerExperience::SetLevelBarVisibleIfPresent(false);
  // One more match played: the ads after it follow the next action of the list.
  if (MatchType::Current().IsMultiplayer) MatchCounterService::get_Instance()->Advance();
  QueueMenuPopups();
  RoomNetwork::RemoveCallbackTarget(gameObject());
}

// At most one of the rating prompt, the banner and an advert greets the player in the menu.
void MatchSceneInitializer::QueueMenuPopups() {
  // A pending rating prompt takes the turn, so the banner is neither counted up nor prepared on
  // this return.
  if (RatingPromptState::get_IsPending()) {
    MatchModeState::returningFromMatch = true;
    return;
  }
  if (!MatchType::Current().IsMultiplayer) return;
  const Ref<PromoBanner> banner = PromoBanner::get_Instance();
  // In both tests an empty text from PromoRules is the go-ahead, as it gives no reason against the
  // event.
  if (banner && PromoRules::GetEventUnavailableText().empty()) {
    banner->CountUp();
    if (!banner->get_Busy()) banner->Prepare();
    MatchModeState::eventCheckPending = true;
  } else if (PromoRules::GetEventReasonText().empty()) {
    MatchModeState::eventRefreshPending = true;
  }
}

}  // namespace quenzo

namespace quenzo {
namespace {

using Rooms = RoomRequests;

constexpr float kRetrySeconds = 3;
constexpr float kTimeoutSeconds = 60;
constexpr float kLeaveSeconds = 0.1f;
// Counts requests for the old room by name. RejoinStep compares after raising its counter, so
// steps 1 to 5 ask again and step 6 gives the room up.
constexpr int kAttemptsByName = 5;
constexpr int kSmallestRoom = 2;
constexpr int kDuelRunning = 1;

// Also consulted by Update, which hides the overlay while one of these windows is open. The shop
// and the profile may not exist yet, hence the tests before each call.
bool IsWindowOpen() {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  const Ref<ProfileWindow> profile = ProfileWindow::get_Instance();
  return ArmouryVisibility::IsLobbyShown() || (shop && shop->IsWindowOpen()) || (profile && profile->get_IsOpen());
}

bool IsResultShown() {
  return MatchTableScreen::instance && MatchTableScreen::instance->resultHasRewards;
}

// Nothing is pulled from under a player who is shopping or reading a reward.
bool IsPlayerOccupied() {
  const Ref<ExperienceController> levels = ExperienceController::Instance;
  return IsWindowOpen() || IsResultShown() || (levels && levels->view && levels->view->IsAnyWindowOpen());
}

void ShowBusy() {
  BusyOverlay::Show(true);
  PlayerExperience::SetLevelBarVisibleIfPresent(false);
  if (MatchTableScreen::instance) MatchTableScreen::instance->HidePanel();
}

Ref<MatchNetworkPlayer> LocalNetworkPlayer() {
  return ItemManager::sharedManager ? ItemManager::sharedManager->myNetworkPlayer : nullptr;
}

// kAnyMap is the answer for a name that the catalogue does not know. CountDownToRejoin takes it as
// a reason to go to the menu, whereas OnRandomJoinFailed goes on to pick a map.
int MapIdOf(const std::string& name) {
  const Ref<MapEntry> map = MapCatalogue::Instance->FindByName(name);
  return map ? map->id : Rooms::kAnyMap;
}

// The upper limit that CheckRoom holds a room to. Cooperative and duel modes have their own size;
// the rest share the one in ModeRules.
int LargestRoomSize() {
  return ModeFlags::Current().isCoop || ModeFlags::Current().isDuel
             ? Rooms::DefaultRoomSize(MatchModeState::get_CurrentMode())
             : ModeRules::Get().roomPlayers;
}

// The other modes have state in the scene that only a fresh load sets right.
bool CanRejoinInPlace(int mode) {
  return mode == GameMode::kFreeForAll || mode == GameMode::kLastStanding || mode == GameMode::kDuel;
}

}  // namespace

void MatchSceneInitializer::ReturnToMenuFromMatch() {
  if (CurrentSetupObject) {
    // Swapping the flag lets one call through per scene, so a timeout and a tap on the button
    // cannot both open the menu. The flag also makes OnConnectionFail and JoinOrCreate ignore
    // events that arrive during the exit.
    if (std::exchange(CurrentSetupObject->leaving, true)) return;
    CurrentSetupObject->gaveUp = true;
  }
  Log::Info("Returning to the menu");
  MatchModeState::ReturnToMenu();
}

void MatchSceneInitializer::LeaveScene() {
  MatchTravel::MatchKind = RejoinIntent::None;
  ReturnToMenuFromMatch();
}

// Decides whether the current room can be played in. On false it has already acted, either by
// going to the menu or by starting a search, and OnJoinedRoom must not go on to store or load that
// room.
bool MatchSceneInitializer::CheckRoom() {
  const Ref<Room> room = RoomNetwork::room();
  if (!room || !MatchType::Current().IsMultiplayer) return true;
  if (room->maxPlayers() < kSmallestRoom || room->maxPlayers() > LargestRoomSize()) {
    ReturnToMenuFromMatch();
    return false;
  }
  if (!ModeFlags::Current().isDuel || room->customProperties().Get(Rooms::DuelStateKey, 0) != kDuelRunning) return true;

  // A duel under way takes nobody back: look for another room on this map.
  MatchTravel::MatchKind = RejoinIntent::SameRoom;
  rejoinPending = true;
  // The room is being left on purpose. Without the flag, the lobby event would make JoinOrCreate
  // request the last room, which is the duel just refused.
  skipNextLobbyJoin = true;
  RoomNetwork::LeaveRoom();
  // One more than the limit, so RejoinStep skips the requests by name and begins its countdown,
  // unless the tier has changed and it disconnects first.
  rejoinAttempts = kAttemptsByName + 1;
  RejoinStep();
  return false;
}

void MatchSceneInitializer::OnConnectionFail(DisconnectCause cause) {
  if (leaving || !MatchType::Current().IsMultiplayer || !MatchType::Current().IsInternetMatch) return;
  Log::Info("The connection is lost ({})", static_cast<int>(cause));
  CurrencyShop::staticsReady = true;
  LocalPlayerFlags::Current().watchingKiller = false;
  SavedLists::SaveIfChanged();
  if (MatchTravel::MatchKind == RejoinIntent::ChosenMap) {
    // The screen for the chosen map would cover a journey that is no longer taking place, as the
    // player now goes back to his old room.
    if (loadingScreen) Destroy(loadingScreen->gameObject());
    MatchTravel::MatchKind = RejoinIntent::SameRoom;
  }
  if (MatchTravel::MatchKind == RejoinIntent::None) {
    ReturnToMenuFromMatch();
    return;
  }
  // One loss is reported twice: with its cause, and as a disconnection.
  if (IsInvoking(&MatchSceneInitializer::ConnectToRealtimeService)) return;

  if (const Ref<MatchNetworkPlayer> player = LocalNetworkPlayer()) player->league->ApplyLeagueChangeOnLeave();
  // Each new loss starts with a full set of attempts and no countdown. Clearing skipNextLobbyJoin
  // matters too: left over from a room that was left earlier, it would swallow the lobby event of
  // the coming reconnection.
  rejoinAttempts = 0;
  rejoinCountdown = -1;
  gaveUp = false;
  skipNextLobbyJoin = false;
  PlayerPrefs::SetString(Rooms::RolePrefKey, Rooms::kClientRole);
  ClearLostMatch();
  rejoinPending = true;
  // Both could still be scheduled from a rejoin that this loss interrupted, and would act without
  // a connection.
  CancelInvoke(&MatchSceneInitializer::RejoinStep);
  CancelInvoke(&MatchSceneInitializer::SpawnRejoinedPlayer);
  Invoke(&MatchSceneInitializer::ConnectToRealtimeService, kRetrySeconds);
  // Limits the whole attempt to reach the service. JoinOrCreate cancels it as soon as the
  // connection gets that far.
  Invoke(&MatchSceneInitializer::RejoinTimeout, kTimeoutSeconds);
  if (!IsPlayerOccupied()) ShowBusy();
}

void MatchSceneInitializer::ClearLostMatch() {
  if (multiplayerPanel) multiplayerPanel->SetActive(true);
  if (NetworkSpawner::instance) NetworkSpawner::instance->RemoveAllItems();
  // Walks a copy of the list, so removals caused by the destruction do not disturb the loop.
  for (const Ref<GameObject>& creature : std::vector(creatureObjects)) {
    if (creature) Destroy(creature);
  }
}

// Waits for the player to close his windows by scheduling itself again, and stops for good once
// gaveUp is set. Being scheduled is also the sign by which OnConnectionFail recognises a second
// report of the same loss.
void MatchSceneInitializer::ConnectToRealtimeService() {
  if (gaveUp) return;
  if (IsPlayerOccupied() || (ExperienceController::Instance && ExperienceController::Instance->isBusy)) {
    Invoke(&MatchSceneInitializer::ConnectToRealtimeService, kRetrySeconds);
    return;
  }
  Log::Info("Reconnecting");
  ShowBusy();
  RoomNetwork::autoJoinLobby = false;
  Rooms::Connect();
}

void MatchSceneInitializer::OnFailedToConnectToService(DisconnectCause cause) {
  Log::Info("Could not reconnect ({})", static_cast<int>(cause));
  if (!gaveUp) Invoke(&MatchSceneInitializer::ConnectToRealtimeService, kRetrySeconds);
}

void MatchSceneInitializer::RejoinTimeout() {
  if (IsPlayerOccupied()) {
    Invoke(&MatchSceneInitializer::RejoinTimeout, kTimeoutSeconds);
  } else {
    ReturnToMenuFromMatch();
  }
}

void MatchSceneInitializer::OnJoinedLobby() {
  JoinOrCreate();
}

void MatchSceneInitializer::JoinOrCreate() {
  // Either event may follow leaving a room, depending on how the connection was made.
  if (std::exchange(skipNextLobbyJoin, false) || leaving) return;
  CancelInvoke(&MatchSceneInitializer::RejoinTimeout);
  switch (MatchTravel::MatchKind) {
    case RejoinIntent::NextLastStanding:
    case RejoinIntent::NextDuel:
      // A new match is wanted, not the old room, so delayed requests for that room must find
      // gaveUp set and do nothing.
      gaveUp = true;
      PlayerPrefs::SetInt(Rooms::kJoinCounterPrefKey, 0);
      BusyOverlay::Show(true);
      RequestRandomRoom();
      break;
    case RejoinIntent::ChosenMap:
      JoinRoomByMap();
      break;
    case RejoinIntent::SameRoom:
      JoinLastRoom();
      break;
    case RejoinIntent::None:
      break;
  }
}

void MatchSceneInitializer::JoinLastRoom() {
  if (!gaveUp) RoomNetwork::JoinRoom(PlayerPrefs::GetString(Rooms::kLastRoomPrefKey));
}

void MatchSceneInitializer::OnJoinRoomFailed(Refusal) {
  rejoinPending = true;
  RejoinStep();
}

// The old room is asked for a few times, since it may still count this player; then any room on the map will do.
void MatchSceneInitializer::RejoinStep() {
  if (ExperienceController::Instance && ExperienceController::GetTierFromLiveLevel() != Rooms::connectTier) {
    // The new tier is stored first, so the same difference does not cause another disconnect on
    // the next pass. The attempt counter is left as it was.
    Rooms::connectTier = ExperienceController::GetTierFromLiveLevel();
    Rooms::Disconnect();
    return;
  }
  if (++rejoinAttempts <= kAttemptsByName) {
    Invoke(&MatchSceneInitializer::JoinLastRoom, kRetrySeconds);
  } else {
    rejoinCountdown = RejoinCountdownSeconds();
  }
}

float MatchSceneInitializer::RejoinCountdownSeconds() {
  return ComebackRules::Get().rejoinCountdownSeconds;
}

void MatchSceneInitializer::JoinRoomByMap() {
  Rooms::LoadItemsForMap(mapName);
  BusyOverlay::Show(true);
  RequestRandomRoom();
}

void MatchSceneInitializer::RequestRandomRoom() {
  Rooms::JoinRandomRoom(MapIdOf(mapName), MatchModeState::get_CurrentMode(), joinAttempts, preferSameVariant);
}

void MatchSceneInitializer::OnRandomJoinFailed() {
  // Random requests go on for as long as Advance() returns true; after that a room is created
  // instead.
  if (Advance()) {
    RequestRandomRoom();
    return;
  }
  const int mapId = MapIdOf(mapName);
  Rooms::LoadItemsForMap(mapName);
  Rooms::CreateQuickRoom(mapId, mapId != Rooms::kAnyMap ? mapId : Rooms::PickRandomMapId());
}

void MatchSceneInitializer::OnJoinedRoom() {
  if (!MatchType::Current().IsMultiplayer) return;
  // Asked before CheckRoom has a chance to set the flag, so that a rejoin is told apart from a
  // first entry.
  if (!rejoinPending) AnalyticsEvents::LogMatchStart();
  if (!CheckRoom()) return;
  const Ref<MapEntry> map = Rooms::MapOfCurrentRoom();
  if (!map) {
    ReturnToMenuFromMatch();
    return;
  }
  // JoinLastRoom reads this name after a loss, so it is stored once the room has passed the
  // checks.
  PlayerPrefs::SetString(Rooms::kLastRoomPrefKey, RoomNetwork::room()->name());
  mapName = MapCatalogue::GetEntryName(map);
  Rooms::LoadItemsForMap(mapName);

  // LoadMapContent stored the id of the loaded map as the mode index, so this compares the room's
  // map with the scene now on screen.
  const bool sameMap = map->id == MatchScores::Current().get_ModeIndex();
  if (rejoinPending && sameMap && CanRejoinInPlace(MatchModeState::get_CurrentMode())) {
    Invoke(&MatchSceneInitializer::SpawnRejoinedPlayer, ComebackRules::Get().rejoinSpawnSeconds);
  } else {
    ReloadMap();
  }
  rejoinPending = false;
  reconnectMessageShown = false;
  waitingMessageShown = false;
  HideMessage();
}

// The flag is set ahead of the spawn so that the new player object finds it. A player who was
// waiting, or whose match was over, leaves it unset.
void MatchSceneInitializer::SpawnRejoinedPlayer() {
  if (!LocalPlayerFlags::Current().localWaiting && !LocalPlayerFlags::Current().localMatchOver)
    MatchNetworkPlayer::restoreMatchState = true;
  SpawnNetworkPlayer();
  BusyOverlay::Show(false);
}

void MatchSceneInitializer::ReloadMap() {
  PlayerSnapshot::storedHealth = 0;
  MatchNetworkPlayer::restoreMatchState = false;
  RoomNetwork::set_isMessageQueueRunning(false);
  SceneLoadingPopup::sharedPicture = LoadingPanel::DefaultPicture(mapName);
  MapLoadingScreen::Open(mapName, SceneLoadingPopup::sharedPicture);
  if (OnlineFriends::Instance) OnlineFriends::Instance->ForceRefresh(false);
}

// Losing the room has three outcomes. With None the player is marked as out and sent to the menu
// after a tenth of a second; with ChosenMap a loading screen covers the journey; with the other
// intents the scene stays for the search that follows.
void MatchSceneInitializer::OnLeftRoom() {
  if (!MatchType::Current().IsMultiplayer) return;
  SceneCamera::current = nullptr;
  if (MatchTravel::MatchKind == RejoinIntent::None) {
    disconnectedShown = true;
    Invoke(&MatchSceneInitializer::LeaveScene, kLeaveSeconds);
    ShowLoadingScreen("");
    MarkLocalPlayerOut();
    if (const Ref<MatchNetworkPlayer> player = LocalNetworkPlayer()) player->league->ApplyLeagueChangeOnLeave();
  } else if (MatchTravel::MatchKind == RejoinIntent::ChosenMap) {
    if (!IsWindowOpen()) BusyOverlay::Show(true);
    if (!mapName.empty()) ShowLoadingScreen(mapName);
  }
}

void MatchSceneInitializer::MarkLocalPlayerOut() {
  const Ref<MatchNetworkPlayer> player = LocalNetworkPlayer();
  if (!player) return;
  player->spawning->SetMatchOver(true);
  player->spawning->SetWaiting(true);
}

void MatchSceneInitializer::ShowLoadingScreen(const std::string& sceneName) {
  loadingScreen = LoadingPanel::Create(sceneName);
  PlayerExperience::SetLevelBarVisibleIfPresent(false);
}

// The countdown advances through here, so it stands still while a window or a result is open and
// goes on from the same value afterwards.
void MatchSceneInitializer::Update() {
  const bool waiting = rejoinPending && !IsWindowOpen() && !IsResultShown();
  waitingOverlay->SetActive(waiting || disconnectedShown);
  if (waiting) UpdateRejoin();
}

void MatchSceneInitializer::UpdateRejoin() {
  if (rejoinCountdown > 0) {
    CountDownToRejoin();
  } else if (!std::exchange(waitingMessageShown, true)) {
    ShowWaitingMessage();
  }
}

void MatchSceneInitializer::CountDownToRejoin() {
  if (!std::exchange(reconnectMessageShown, true)) {
    HideMessage();
    ShowMessage(Localizer::Get("connect.findingAnotherRoom"));
  }
  rejoinCountdown -= Time::deltaTime();
  // With 0.01 seconds left and a frame of 0.016, the value drops to -0.006 and the search begins
  // in that same frame.
  if (rejoinCountdown > 0) return;
  if (MapIdOf(mapName) == Rooms::kAnyMap) {
    ReturnToMenuFromMatch();
    return;
  }
  // Hides the overlay, and makes OnJoinedRoom treat the next room as a new match with a full load
  // of its map.
  rejoinPending = false;
  JoinRoomByMap();
}

void MatchSceneInitializer::ShowWaitingMessage() {
  ShowMessage(Localizer::Get("connect.reconnecting"));
  backToMenuButton->SetActive(true);
  backButtonHandle = BackButtonStack::get_Instance()->Register(this, &MatchSceneInitializer::LeaveScene, "Reconnect");
}

void MatchSceneInitializer::ShowMessage(const std::string& text) {
  messageLabel->gameObject()->SetActive(true);
  messageLabel->set_text(text);
}

// Undoes ShowWaitingMessage as well as ShowMessage. Disposing of the handle matters, since the
// back button would otherwise still lead to LeaveScene during play.
void MatchSceneInitializer::HideMessage() {
  messageLabel->gameObject()->SetActive(false);
  backToMenuButton->SetActive(false);
  backButtonHandle.Dispose();
}

}  // namespace quenzo
