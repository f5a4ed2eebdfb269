/*
 * Keeps one team's flag in step across a room, whether it stands at its base, is carried or lies
 * where it was dropped. Requests go out as remote calls to everyone, and the handlers change the
 * state on each machine, starting by releasing the previous carrier. Between calls each copy moves
 * its flag along with the carrier by itself, every frame. The master alone decides what depends on
 * time or on who is present: sending a dropped flag home, bringing it back when a team is empty,
 * and telling newcomers the present state.
 */
#include "game/match/flags/capture_flag.h"

#include <algorithm>

#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/render/texture_2d.h"
#include "game/match/hud/hud_mode_panels.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/world_marker.h"
#include "game/match/modes/team_side.h"
#include "game/match/player/flag_carrier.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"

namespace quenzo {

QUENZO_REGISTER(CaptureFlag);
QUENZO_REGISTER(FlagTeamVisual);

namespace {

constexpr char kStandPrefab[] = "match/flags/stand";
constexpr char kMarkerPrefab[] = "match/flags/marker";
constexpr float kGoalNoticeSeconds = 3;

// `subject` is "base" or "flag".
Ref<Texture> MarkerTexture(FlagView view, std::string_view subject) {
  // Without a side there is no texture. Otherwise the two words form the path: an own view of
  // "base" loads "match/flags/own_base".
  if (view != FlagView::Own && view != FlagView::Enemy) return nullptr;
  return Resources::Load<Texture2D>(fmt::format("match/flags/{}_{}", view == FlagView::Own ? "own" : "enemy", subject));
}

bool HasPlayers(int team) {
  return std::ranges::any_of(MatchSceneInitializer::players, [team](const Ref<PlayerController>& player) {
    return player && player->get_Team() == team;
  });
}

}  // namespace

void FlagTeamVisual::Describe(Schema<FlagTeamVisual>& schema) {
  schema.Required("ownTeamLook", &FlagTeamVisual::ownTeamLook)
      .Required("enemyTeamLook", &FlagTeamVisual::enemyTeamLook);
}

// With a view of None both looks are hidden.
void FlagTeamVisual::SetView(FlagView view) {
  ownTeamLook->SetActive(view == FlagView::Own);
  enemyTeamLook->SetActive(view == FlagView::Enemy);
}

void CaptureFlag::Describe(Schema<CaptureFlag>& schema) {
  schema.Field("isTeamOneFlag", &CaptureFlag::isTeamOneFlag)
      .Field("returnDelay", &CaptureFlag::returnDelay)
      .Required("spotSparks", &CaptureFlag::spotSparks)
      .Required("spotShadow", &CaptureFlag::spotShadow)
      .Required("ownViewObject", &CaptureFlag::ownViewObject)
      .Required("enemyViewObject", &CaptureFlag::enemyViewObject)
      .Required("flagVisual", &CaptureFlag::flagVisual)
      .Required("bothTeamsIndicator", &CaptureFlag::bothTeamsIndicator)
      .Remote("OnReturnToBase", &CaptureFlag::OnReturnToBase)
      .Remote("OnSetCarrier", &CaptureFlag::OnSetCarrier)
      .Remote("OnDropped", &CaptureFlag::OnDropped)
      .Remote("OnSyncPose", &CaptureFlag::OnSyncPose);
}

// Calls can arrive before the first frame, so what they need is settled here.
void CaptureFlag::Awake() {
  networkView = GetComponent<NetworkView>();
  baseObject = GameObject::FindWithTag(isTeamOneFlag ? kTeamOneBaseTag : kTeamTwoBaseTag);
  (isTeamOneFlag ? MatchSceneInitializer::teamOneFlag : MatchSceneInitializer::teamTwoFlag) = this;
  RoomNetwork::AddCallbackTarget(gameObject());
  // Called directly and not as a remote call: each copy puts its own flag at the base and fills
  // the return timer.
  if (baseObject) OnReturnToBase();
}

void CaptureFlag::Start() {
  // Update relies on the stand and markers made below, so without a base it must not run.
  if (!baseObject) return set_enabled(false);
  const Ref<Transform> base = baseObject->transform();
  const Ref<GameObject> stand =
      Instantiate(Resources::Load<GameObject>(kStandPrefab), base->position(), base->rotation());
  flagModel = stand->GetComponent<FlagTeamVisual>();
  markerAtBase = SpawnMarker(stand->transform()->GetChild(0));
  markerAtBase->baseMarker = true;
  markerAtBase->flag = this;
  markerOnFlag = SpawnMarker(flagVisual->transform());
  SetView(FlagView::None);
}

Ref<WorldMarker> CaptureFlag::SpawnMarker(const Ref<Transform>& target) const {
  const auto marker = Instantiate(Resources::Load<GameObject>(kMarkerPrefab))->GetComponent<WorldMarker>();
  marker->target = target;
  return marker;
}

// The markers and the stand were created as objects of their own, not under the flag, so they
// would outlive it if not destroyed here.
void CaptureFlag::OnDestroy() {
  if (markerAtBase) Destroy(markerAtBase->gameObject());
  if (markerOnFlag) Destroy(markerOnFlag->gameObject());
  if (flagModel) Destroy(flagModel->gameObject());
  RoomNetwork::RemoveCallbackTarget(gameObject());
}

void CaptureFlag::ReturnToBase() {
  networkView->RPC(&CaptureFlag::OnReturnToBase, RpcTarget::All);
}

void CaptureFlag::SetCarrier(int ownerId) {
  networkView->RPC(&CaptureFlag::OnSetCarrier, RpcTarget::All, ownerId);
}

void CaptureFlag::DropAt(Vector3 position, Quaternion rotation) {
  networkView->RPC(&CaptureFlag::OnDropped, RpcTarget::All, position, rotation);
}

// The carrier is looked up by carrierId, so the player's mark has to be taken off before the id is
// reset. If that player is gone, just the flag's own fields change.
void CaptureFlag::ClearCarrier() {
  if (const Ref<PlayerController> carrier = FindCarrier()) carrier->flagCarrier->carryingFlag = false;
  isCarried = false;
  carrierId = -1;
  carrierTransform = nullptr;
}

void CaptureFlag::OnReturnToBase() {
  OnSyncPose(baseObject->transform()->position(), baseObject->transform()->rotation(), true);
}

void CaptureFlag::OnDropped(Vector3 position, Quaternion rotation) {
  OnSyncPose(position, rotation, false);
}

// Returning, dropping and catching up a newcomer all end here. Each call refills the timer, so
// every drop gets the full delay. As only the master counts it down, a player who takes over as
// master starts from the full delay as well.
void CaptureFlag::OnSyncPose(Vector3 position, Quaternion rotation, bool standsAtBase) {
  ClearCarrier();
  atBase = standsAtBase;
  returnTimer = returnDelay;
  transform()->set_position(position);
  transform()->set_rotation(rotation);
}

void CaptureFlag::OnSetCarrier(int ownerId) {
  // Releasing first also covers a flag passing straight from one player to another, and it empties
  // carrierTransform, which makes FollowCarrier attach to the new carrier.
  ClearCarrier();
  atBase = false;
  isCarried = true;
  carrierId = ownerId;
  FollowCarrier();
}

// Only the master answers, so a newcomer gets one reply. A carried flag needs no pose, since its
// place follows from the carrier.
void CaptureFlag::OnPlayerJoined(NetworkPlayer player) {
  if (!Multiplayer::isMaster()) return;
  if (isCarried) {
    networkView->RPC(&CaptureFlag::OnSetCarrier, player, carrierId);
  } else {
    networkView->RPC(&CaptureFlag::OnSyncPose, player, transform()->position(), transform()->rotation(), atBase);
  }
}

Ref<PlayerController> CaptureFlag::FindCarrier() const {
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (player && player->networkView->ownerId() == carrierId) return player;
  }
  return nullptr;
}

void CaptureFlag::SetView(FlagView view) {
  // exchange stores the new view and hands back the old one, so the work below, with its texture
  // loading, is done only on a change and not in each frame.
  if (std::exchange(currentView, view) == view) return;
  flagModel->SetView(view);
  ownViewObject->SetActive(view == FlagView::Own);
  enemyViewObject->SetActive(view == FlagView::Enemy);
  markerAtBase->SetTexture(MarkerTexture(view, "base"));
  markerOnFlag->SetTexture(MarkerTexture(view, "flag"));
}

FlagView CaptureFlag::LocalView() const {
  const Ref<PlayerController> local = PlayerController::Local();
  if (!local) return FlagView::None;
  return local->get_Team() == (isTeamOneFlag ? TeamSide::kBlue : TeamSide::kRed) ? FlagView::Own : FlagView::Enemy;
}

void CaptureFlag::Update() {
  SetView(LocalView());
  // Following may find the carrier gone and clear isCarried, so it comes before the lines that
  // read that flag; the sparks and shadow then return in the same frame.
  if (isCarried) FollowCarrier();
  spotSparks->SetActive(!isCarried);
  spotShadow->SetActive(!isCarried);
  WaitForBothTeams();
  if (Multiplayer::isMaster() && !isCarried && !atBase) CountDownToReturn();
}

// A newcomer hears who carries the flag before that player's copy has started, so the carrier is sought until found.
void CaptureFlag::FollowCarrier() {
  const Ref<PlayerController> carrier = FindCarrier();
  if (!carrier) {
    // On the master, or once the player has left the room, a missing carrier means the flag is let
    // go. It stays where it last was with atBase false, so the master's return countdown begins.
    if (!NetworkPlayer{carrierId}.isPresent() || Multiplayer::isMaster()) ClearCarrier();
    return;
  }
  // Runs once per carrier: the anchor is remembered and the player marked, and later frames just
  // copy the pose.
  if (!carrierTransform) {
    carrierTransform = carrier->flagCarrier->flagDropAnchor->transform();
    carrier->flagCarrier->carryingFlag = true;
  }
  transform()->set_position(carrierTransform->position());
  transform()->set_rotation(carrierTransform->rotation());
}

void CaptureFlag::WaitForBothTeams() {
  const bool playable = HasPlayers(1) && HasPlayers(2);
  bothTeamsIndicator->SetActive(playable);
  if (const Ref<MatchHud> hud = MatchHud::Instance) {
    if (hud->modes->waitingForTeamsObject) hud->modes->waitingForTeamsObject->SetActive(!playable);
    // Written anew in each frame, so the timer stands at 3 while both teams have players and at 0
    // otherwise.
    hud->bonusNoticeTimer = playable ? kGoalNoticeSeconds : 0;
  }
  // Only the master can tell an empty team from players that have yet to appear.
  if (!playable && isCarried && Multiplayer::isMaster()) ReturnToBase();
}

void CaptureFlag::CountDownToReturn() {
  returnTimer -= Time::deltaTime();
  // The flag goes home in the first frame that takes the timer below zero; exactly zero still
  // waits. OnReturnToBase then sets atBase and refills the timer, which ends the countdown.
  if (returnTimer >= 0) return;
  ReturnToBase();
  if (const Ref<PlayerController> local = PlayerController::Local())
    local->flagCarrier->SendFlagReturned(isTeamOneFlag);
}

}  // namespace quenzo
