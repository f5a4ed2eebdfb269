/*
 * Brings the local player into a match and takes his body out again. ResetForNewMatch clears the
 * last match's state and tells the others, then StartSpawn runs a coroutine that waits for the
 * room's clock, prepares the match, picks a place for the mode and creates the body. Once the body
 * exists it becomes the local player, its camera becomes current, the result table is hidden and
 * rating begins. RemoveOwnAvatar goes the other way, back to the map's overview camera. The state
 * is shared through MatchNetworkPlayer, and part of it is mirrored in LocalPlayerFlags.
 */
#include "game/match/network/participant_spawning.h"

#include <charconv>

#include "engine/base/random.h"
#include "engine/device/player_prefs.h"
#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/net/rooms/room.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/core/definitions/rules/mode_rules.h"
#include "game/core/definitions/rules/scoring_rules.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/modes/duel_controller.h"
#include "game/match/modes/team_side.h"
#include "game/match/network/in_match_armoury.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/match_settlement.h"
#include "game/match/network/network_time_sync.h"
#include "game/match/network/participant_sides.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/player_controller.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/setup/player_snapshot.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/state/match_scores.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/config/experiment_cohort.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/rating/match_rating.h"
#include "game/progression/rating/performance_balancer.h"
#include "game/scene/cameras/scene_camera.h"
#include "game/scene/props/networked_crate.h"
#include "game/services/analytics/analytics_events.h"
#include "protocol/game_modes.h"

namespace quenzo {

namespace {

constexpr char kFreeSpawnTag[] = "PlayerSpawn";
constexpr char kCoopSpawnTag[] = "CoopSpawn";
constexpr char kBlueSpawnTag[] = "BlueSpawn";
constexpr char kRedSpawnTag[] = "RedSpawn";
constexpr char kStartCrateTag[] = "StartCrate";
constexpr char kStartTag[] = "PlayerStart";
// Searched in this order when the mode's own tag is absent from the map; the first tag with an
// object wins.
constexpr const char* kAnySpawnTags[] = {kFreeSpawnTag, kStartTag, kCoopSpawnTag, kBlueSpawnTag, kRedSpawnTag};
// A room time closer to zero than this is taken as not yet known.
constexpr double kUnknownTime = 0.01;

const char* SideTag(int side) {
  return side == TeamSide::kBlue ? kBlueSpawnTag : kRedSpawnTag;
}

const char* SpawnTagFor(int team) {
  const int mode = MatchNetworkPlayer::MatchMode();
  if (mode == GameMode::kCoop) return kCoopSpawnTag;
  // In a duel the side comes from the duel controller, not from the participant's team.
  if (mode == GameMode::kDuel) return SideTag(DuelController::instance ? DuelController::instance->side : 1);
  if (GameMode::IsTeamMode(mode)) return SideTag(team);
  return kFreeSpawnTag;
}

// The places of last player standing are numbered at the end of their names, from 0.
int IndexInName(const Ref<GameObject>& object) {
  const std::string& name = object->name();
  size_t digits = name.size();
  // Steps back over the trailing digits, so "Place12" is read from its fifth character on as 12.
  // The cast is needed because isdigit is undefined for negative char values.
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])))
    --digits;
  // A name without digits, or with a number too large for an int, leaves this at -1, which matches
  // no player's order, since orders start at 0.
  int index = -1;
  std::from_chars(name.data() + digits, name.data() + name.size(), index);
  return index;
}

// Gives null when no object carries the number; of several with the same number, the first in the
// list is taken.
Ref<GameObject> WithIndex(const std::vector<Ref<GameObject>>& objects, int index) {
  const auto found = std::ranges::find_if(objects, [&](const auto& object) { return IndexInName(object) == index; });
  return found == objects.end() ? nullptr : *found;
}

}  // namespace

QUENZO_REGISTER(ParticipantSpawning);

void ParticipantSpawning::Describe(Schema<ParticipantSpawning>& schema) {
  schema.Required("participant", &ParticipantSpawning::participant)
      .Method("StartSpawn", &ParticipantSpawning::StartSpawn)
      .Remote("SpawnSceneObject", &ParticipantSpawning::SpawnSceneObject);
}

void ParticipantSpawning::ResetForNewMatch(int newTeam) {
  // The armoury, or the shop that it opened, is over the table: play begins once they are closed, or the body would
  // come into the match under them.
  if (participant->inMatchLobby) {
    const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
    // Returns before anything is reset and does not retry, so the match starts only when this is
    // called again after the windows are closed.
    if (ArmouryVisibility::IsLobbyShown() || (shop && shop->IsWindowOpen()))
      return Log::Info("Play waits for the armoury");
    participant->armoury->CloseInMatchLobby(false);
  }
  // While the player is within the first kFunnelMatches matches, the start is logged under the
  // number of the match: with 2 finished, this is number 3. Past that, the flag spares reading the
  // preference again.
  if (!matchCountedForFunnel) {
    const int finished = PlayerPrefs::GetInt(MatchNetworkPlayer::kFinishedMatchesKey);
    if (finished + 1 > MatchNetworkPlayer::kFunnelMatches) {
      matchCountedForFunnel = true;
    } else {
      AnalyticsEvents::LogProgressStep(static_cast<int>(ProgressStep::MatchStarted), finished + 1);
    }
  }
  if (participant->tableScreen) participant->tableScreen->ResetScreen();
  SetMatchOver(false);
  participant->matchEnded = false;
  participant->kills = 0;
  participant->SetScore(0);
  MatchScores::Current().set_MatchScore(0);
  MatchScores::Current().set_MatchKills(0);
  // Must be set before SendTeamToPlayer, which reads the team from the participant. Called without
  // a player, it tells all the others.
  participant->team = newTeam;
  participant->sides->SendTeamToPlayer();
  participant->SendKillsToPlayer();
  participant->ArmCounter();
  StartSpawn();
}

void ParticipantSpawning::StartSpawn() {
  StartCoroutine(&ParticipantSpawning::SpawnRoutine);
}

Routine ParticipantSpawning::SpawnRoutine() {
  // Sent on each call, even when the spawn itself is refused below because one is already waiting.
  if (participant->isMultiplayer && participant->viaRoomService) participant->SendLeagueRank();
  // The wait below can last many frames; a second call during it would otherwise end in a second
  // body.
  if (spawnInProgress) co_return;
  spawnInProgress = true;
  // Offline, or without the room service, the condition fails at once and the body is created
  // without waiting.
  while (participant->isMultiplayer && participant->viaRoomService && std::abs(RoomNetwork::time()) < kUnknownTime)
    co_await NextFrame();
  // The flag covers only the wait. What follows runs to its end without suspending, so no other
  // call can come between.
  spawnInProgress = false;
  PrepareToSpawn();
  SpawnBody();
}

void ParticipantSpawning::PrepareToSpawn() {
  // Last player standing and duels do not start the shared match clock from here.
  if (participant->isMultiplayer && MatchNetworkPlayer::MatchMode() != GameMode::kLastStanding &&
      MatchNetworkPlayer::MatchMode() != GameMode::kDuel && NetworkTimeSync::instance) {
    NetworkTimeSync::instance->StartMatchClock();
  }
  if (MatchNetworkPlayer::OnPeacefulMap())
    AnalyticsEvents::LogMatchLength(MatchSettlement::PeacefulMatchMinutes(), true);
  participant->noScoreReached = false;
  participant->settlement->StartPlayTime();
  participant->armoury->CloseInMatchLobby(true);
  // The level is sent again only if it has changed since the participant last held it.
  if (PlayerExperience::Instance && PlayerExperience::Instance->get_CurrentLevel() != participant->level)
    participant->SendLevel();
  // The camera must be found before it can be hidden, and the reference is kept so that
  // RemoveOwnAvatar can show it again.
  FindOverview();
  ShowOverview(false);
}

// Gives null only when the map has no object under any of the spawn tags; SpawnBody then leaves
// the player waiting at the table.
Ref<GameObject> ParticipantSpawning::ChooseSpawnPoint() {
  const char* tag = SpawnTagFor(participant->team);
  std::vector<Ref<GameObject>> points = GameObject::FindGameObjectsWithTag(tag);
  if (points.empty()) {
    // A map without the mode's areas still takes the player in, at any place where a body may start, rather than
    // leave the match without a body, a view or a way out.
    for (const char* other : kAnySpawnTags) {
      points = GameObject::FindGameObjectsWithTag(other);
      if (points.empty()) continue;
      Log::Error("The map has no area tagged {}; the player starts at {}", tag, other);
      return points[Random::Range(0, static_cast<int>(points.size()))];
    }
    Log::Error("The map has no area tagged {}, nor any other place to start", tag);
    return nullptr;
  }
  // Comes after the check for an empty list, because TakeStartingPlace falls back on the first
  // free spawn point and needs at least one.
  if (MatchNetworkPlayer::MatchMode() == GameMode::kLastStanding) return TakeStartingPlace();
  // The last area of the list is never drawn; a map gives each tag two or more.
  const int index = points.size() > 1 ? Random::Range(0, static_cast<int>(points.size()) - 1) : 0;
  return points[index];
}

// Last player standing gives each player a place of its own, by the order in which they came.
Ref<GameObject> ParticipantSpawning::TakeStartingPlace() {
  const int mine = participant->networkView->ownerId();
  // The order is the number of players present with a lower owner id: among ids 3, 7 and 9, the
  // player with 7 gets order 1. Distinct ids thus give distinct places among those in the list.
  int order = 0;
  for (const Ref<MatchNetworkPlayer>& player : MatchSceneInitializer::networkPlayers) {
    if (player && player->networkView->ownerId() < mine) ++order;
  }
  // Kept for the league, where PlaceRecord uses it as the size of the match.
  participant->playerCount = static_cast<int>(MatchSceneInitializer::networkPlayers.size());
  // A player restored into a running match gets no second crate. Otherwise the crate with his
  // order in its name marks the spot, and the master is asked to create it; if no crate has that
  // number, none is made.
  if (!MatchNetworkPlayer::restoreMatchState) {
    if (const Ref<GameObject> crate = WithIndex(GameObject::FindGameObjectsWithTag(kStartCrateTag), order)) {
      participant->networkView->RPC(&ParticipantSpawning::SpawnSceneObject, RpcTarget::MasterClient,
                                    crate->transform()->position(), crate->transform()->rotation());
    }
  }
  const std::vector<Ref<GameObject>> points = GameObject::FindGameObjectsWithTag(kFreeSpawnTag);
  const Ref<GameObject> place = WithIndex(points, order);
  // With more players than numbered places, those left over share the first point.
  return place ? place : points.front();
}

void ParticipantSpawning::SpawnBody() {
  const Ref<GameObject> point = ChooseSpawnPoint();
  if (!point) return;
  const Ref<Transform> area = point->transform();
  Vector3 position = area->position();
  // Elsewhere the body is scattered over the area's box so that players do not start on one spot.
  // A box 4 wide at scale 2 is 8 wide, which moves x by up to 4 either way; without a box the
  // offset is zero. The height stays that of the area.
  if (MatchNetworkPlayer::MatchMode() != GameMode::kLastStanding) {
    const Ref<BoxCollider> box = point->GetComponent<BoxCollider>();
    const Vector3 size = box ? Vector3::Scale(box->size(), area->localScale()) : Vector3::zero;
    position.x += Random::Range(-0.5f, 0.5f) * size.x;
    position.z += Random::Range(-0.5f, 0.5f) * size.z;
  }
  // Stored health above zero marks a snapshot of a living player, who returns to where he stood
  // instead of the chosen area. The area's rotation is still used.
  if (MatchNetworkPlayer::restoreMatchState && PlayerSnapshot::storedHealth > 0)
    position = PlayerSnapshot::localPlayerPosition;

  const Ref<GameObject> body =
      Multiplayer::Instantiate(std::string(PlayerController::kPrefab), position, area->rotation());
  // Leaves before the waiting flag, the table and the rating are touched, so the player remains at
  // the table.
  if (!body) return Log::Error("The player could not be placed in the match");
  // His body's Starts, later in this frame, take more than the frame's share for building bodies: the others' wait.
  Multiplayer::LeaveOthersSpawnsForNextFrame();
  const Ref<PlayerController> controller = body->GetComponentInChildren<PlayerController>(true);
  if (!participant->viaRoomService && controller)
    controller->networkLink->LinkLater(std::to_string(participant->networkView->viewID()));
  if (controller) SceneCamera::current = controller->playerCamera;
  PlayerController::SetLocal(controller);
  if (MatchSceneInitializer::CurrentSetupObject) MatchSceneInitializer::CurrentSetupObject->FinishSetup();
  if (participant->tableScreen) participant->tableScreen->HideResult();
  // Ends the waiting that TakeSideInTurn relies on for a first choice of side.
  SetWaiting(false);
  StartRating();
}

// Starts just one of two rating systems, by the same cohort flag that ChooseTeam uses to pick its
// ratio. An unranked match is still reported, with ranked false, so that the system knows not to
// rate it.
void ParticipantSpawning::StartRating() const {
  const bool ranked = participant->isMultiplayer && participant->viaRoomService &&
                      !MatchNetworkPlayer::IsUnrankedMatch() && !MatchNetworkPlayer::OnPeacefulMap() &&
                      MatchNetworkPlayer::MatchMode() != GameMode::kLastStanding &&
                      MatchNetworkPlayer::MatchMode() != GameMode::kCoop;
  if (ExperimentCohort::UseBalancer) {
    if (const auto balancer = PerformanceBalancer::get_Instance()) balancer->SetEnabledForMatch(ranked);
    return;
  }
  // Without a clock object the match counts as not having a full clock.
  const bool fullClock =
      NetworkTimeSync::instance && ScoringRules::Get().IsRatedClockFull(NetworkTimeSync::instance->timeLeft);
  MatchRating::get_Instance().BeginMatch(ranked, fullClock);
}

// On the master: the crate that a player of last player standing starts beside.
void ParticipantSpawning::SpawnSceneObject(Vector3 position, Quaternion rotation) {
  // The request is sent to the master only, and the check is repeated on arrival; calls that do
  // not come from this participant's owner are ignored.
  if (!Multiplayer::isMaster() || !participant->IsCalledByOwner()) return;
  RoomNetwork::InstantiateSceneObject(NetworkedCrate::kPrefab, position, rotation);
}

// The map's overview takes the screen from the avatar's camera, so that what follows is not shown over black.
void ParticipantSpawning::RemoveOwnAvatar() {
  if (!overviewCamera) FindOverview();
  ShowOverview(true);
  // Without a local player only the view changes, and there is nothing to destroy.
  if (const Ref<PlayerController> player = PlayerController::Local())
    Multiplayer::Destroy(player->myTransform->gameObject());
  participant->matchEnded = false;
}

// Participants of other players exist here too, so the shared flag is written only for one's own;
// otherwise a remote player's state would overwrite it.
void ParticipantSpawning::SetWaiting(bool value) {
  participant->waitingToPlay = value;
  if (participant->isMine) LocalPlayerFlags::Current().localWaiting = value;
}

// Mirrored under the same condition as the waiting flag.
void ParticipantSpawning::SetMatchOver(bool value) {
  participant->matchOver = value;
  if (participant->isMine) LocalPlayerFlags::Current().localMatchOver = value;
}

void ParticipantSpawning::FindOverview() {
  overviewCamera = GameObject::FindWithTag(MatchNetworkPlayer::kSpectatorCameraTag);
}

// Hiding leaves the current scene camera as it is, since SpawnBody sets it to the new body's
// camera. Showing hands it to the setup object's camera, if there is one; a map without an
// overview camera is tolerated.
void ParticipantSpawning::ShowOverview(bool shown) {
  if (overviewCamera) overviewCamera->SetActive(shown);
  if (shown && MatchSceneInitializer::CurrentSetupObject) {
    if (const auto camera = MatchSceneInitializer::CurrentSetupObject->GetComponentInChildren<Camera>(true)) {
      SceneCamera::current = camera;
    }
  }
}

}  // namespace quenzo
