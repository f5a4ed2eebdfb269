/*
 * Runs one capture point as a single number, progress, which blue pushes towards 100 and red
 * towards -100 while only their side stands inside. Each client works it out for itself: trigger
 * events fill players, and Update counts them, moves progress and acts on the result. Messages
 * keep the copies together: players report their own coming and going, a client that sees a
 * capture tells the others, and the master sends its progress at intervals. ownerTeam follows only
 * when a capture is complete, so for a while it can disagree with the sign of progress.
 */
#include "game/match/modes/capture_point.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/physics/collider.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/ui/ui_basic_sprite.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/rules/mode_rules.h"
#include "game/items/inventory/item_manager.h"
#include "game/localization/localizer.h"
#include "game/match/hud/hud_mode_panels.h"
#include "game/match/hud/match_announcer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/modes/team_side.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/network_identity.h"
#include "game/match/player/message_feed.h"
#include "game/match/player/player_controller.h"
#include "game/match/player_parts/name_plate.h"
#include "game/match/scoring/score_event_table.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/progression/quests/quest_mediator.h"
#include "protocol/game_modes.h"

namespace quenzo {

QUENZO_REGISTER(CapturePoint);

namespace {

constexpr float kFull = 100;
// Must stay below kFull: Advance stops a growing count at 100 and Update tests with a strict
// comparison, so a threshold of 100 would not be passed by counting alone.
constexpr float kCaptured = 99.9f;
// A capture reported by another client lands well past kFull, so small differences between the
// copies do not pull it straight back under kCaptured. The bars cap their fill at kFull and simply
// look full.
constexpr float kReceivedCapture = 200;
constexpr int kRingSegments = 32;
constexpr int kCaptureQuestAction = 5;
const Color kGrey(0.5f, 0.5f, 0.5f, 1);
const Color kBlue(0, 0, 1, 1);
const Color kRed(1, 0, 0, 1);

bool InMode() {
  return MatchNetworkPlayer::IsMultiplayer() && MatchNetworkPlayer::MatchMode() == GameMode::kCapturePoints;
}

int LocalTeam() {
  const Ref<MatchNetworkPlayer> local = MatchNetworkPlayer::Local();
  return local ? local->team : TeamSide::kNone;
}

// The collider may sit on the tagged body or one level below it; anything deeper, or without the
// tag, is no player.
Ref<PlayerController> PlayerOf(const Ref<Collider>& collider) {
  if (!collider) return nullptr;
  Ref<Transform> body = collider->transform();
  if (!body->CompareTag("Player") && body->parent()) body = body->parent();
  if (!body->CompareTag("Player")) return nullptr;
  return body->GetComponentInChildren<PlayerController>(true);
}

Ref<PlayerController> PlayerWithId(int id) {
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (player && player->networkIdentity && player->networkIdentity->get_Id() == id) return player;
  }
  return nullptr;
}

}  // namespace

void CapturePoint::Describe(Schema<CapturePoint>& schema) {
  // The Remote entries are the methods that the copies of a point call on one another through
  // networkView->RPC.
  schema.Field("pointName", &CapturePoint::pointName)
      .Field("displayObject", &CapturePoint::displayObject)
      .Field("ring", &CapturePoint::ring)
      .Field("radius", &CapturePoint::radius)
      .Field("enemyColour", &CapturePoint::enemyColour)
      .Field("ownColour", &CapturePoint::ownColour)
      .Field("enemyFillColour", &CapturePoint::enemyFillColour)
      .Field("ownFillColour", &CapturePoint::ownFillColour)
      .Field("syncInterval", &CapturePoint::syncInterval)
      .Remote("PlayerEntered", &CapturePoint::PlayerEntered)
      .Remote("PlayerLeft", &CapturePoint::PlayerLeft)
      .Remote("SetCapturedBy", &CapturePoint::SetCapturedBy)
      .Remote("SetProgress", &CapturePoint::SetProgress)
      .Remote("ReceiveState", &CapturePoint::ReceiveState);
}

// Progress per second, positive for blue and negative for red; zero when both sides or nobody is
// inside, so an empty point keeps its progress. With captureSeconds 10, capturePlayerGain 0.5 and
// captureMostCounted 3, one player gives 10, two give 15, and three or more give 20.
float CapturePoint::CaptureRate(int teamOneInside, int teamTwoInside) {
  const ModeRules& rules = ModeRules::Get();
  const auto rate = [&rules](int inside) {
    return 1 + rules.capturePlayerGain * static_cast<float>(std::min(inside, rules.captureMostCounted) - 1);
  };
  if (teamOneInside > 0 && teamTwoInside == 0) return rate(teamOneInside) * kFull / rules.captureSeconds;
  if (teamTwoInside > 0 && teamOneInside == 0) return -rate(teamTwoInside) * kFull / rules.captureSeconds;
  return 0;
}

void CapturePoint::Awake() {
  networkView = GetComponent<NetworkView>();
  syncTimer = syncInterval;
  RoomNetwork::AddCallbackTarget(gameObject());
}

// standing lists the enabled points: each adds itself here and leaves in OnDisable. Null entries
// are swept out on the way.
void CapturePoint::OnEnable() {
  std::erase(standing, nullptr);
  standing.push_back(this);
}

void CapturePoint::OnDisable() {
  std::erase(standing, Ref<CapturePoint>(this));
}

void CapturePoint::Start() {
  DrawRing();
  ColourRing(kGrey);
  if (NamePlatePool::instance) marker = NamePlatePool::instance->TakeNext();
  if (marker) {
    marker->Setup(NamePlateKind::Info, transform());
    marker->SetInfoText(pointName);
  }
}

void CapturePoint::DrawRing() {
  if (!ring) return;
  ring->useWorldSpace = false;
  // One vertex more than segments: the last lies at a full turn, on top of the first, and closes
  // the ring. Positions are local, so the ring moves with the point.
  ring->SetVertexCount(kRingSegments + 1);
  for (int index = 0; index <= kRingSegments; ++index) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(index) / kRingSegments;
    ring->SetPosition(index, Vector3(std::cos(angle) * radius, 0.1f, std::sin(angle) * radius));
  }
}

void CapturePoint::ColourRing(Color colour) {
  if (ring) ring->SetColors(colour, colour);
}

void CapturePoint::SetActive(bool active) {
  isActive = active;
  if (displayObject) displayObject->SetActive(active);
}

void CapturePoint::ResetPoint() {
  progress = 0;
  // After this, players fills again only through Add, on a trigger event or a PlayerEntered
  // message.
  players.clear();
  ColourRing(kGrey);
  ownerTeam = TeamSide::kNone;
  announcedCapture = TeamSide::kNone;
  HidePanel();
}

// The HUD has one capture panel for all points. panelShown marks the point that the local player
// stands in, and UpdatePanel writes nothing without it, so the points do not overwrite each
// other's text.
void CapturePoint::ShowPanel() {
  panelShown = true;
  if (MatchHud::Instance && MatchHud::Instance->modes->capturePanel)
    MatchHud::Instance->modes->capturePanel->SetActive(isActive);
}

void CapturePoint::HidePanel() {
  panelShown = false;
  if (MatchHud::Instance && MatchHud::Instance->modes->capturePanel)
    MatchHud::Instance->modes->capturePanel->SetActive(false);
}

// Each client adds whoever enters its own copy of the trigger, but only the player concerned tells
// the others. Someone noticed both ways is still counted once, because Add ignores duplicates.
void CapturePoint::OnTriggerEnter(Ref<Collider> other) {
  if (!InMode()) return;
  const Ref<PlayerController> player = PlayerOf(other);
  if (!player) return;
  Add(player);
  if (player != PlayerController::Local() || !player->networkIdentity) return;
  ShowPanel();
  networkView->RPC(&CapturePoint::PlayerEntered, RpcTarget::Others, player->networkIdentity->get_Id(),
                   RoomNetwork::time());
}

void CapturePoint::OnTriggerExit(Ref<Collider> other) {
  if (!InMode()) return;
  const Ref<PlayerController> player = PlayerOf(other);
  if (!player) return;
  std::erase(players, player);
  if (player != PlayerController::Local() || !player->networkIdentity) return;
  HidePanel();
  networkView->RPC(&CapturePoint::PlayerLeft, RpcTarget::Others, player->networkIdentity->get_Id());
}

void CapturePoint::Add(const Ref<PlayerController>& player) {
  if (std::ranges::find(players, player) == players.end()) players.push_back(player);
}

// Only a player can say that it has come in: the id must be that of the sender's own body.
void CapturePoint::PlayerEntered(int id, double sendTime) {
  const Ref<PlayerController> player = PlayerWithId(id);
  if (!player || player->networkView->ownerId() != Multiplayer::CurrentMessage().sender.ID) return;
  Add(player);
  // The message took time to arrive, and the sender's copy has been counting since. The gap is
  // made up at the rate of one player: with captureSeconds 10, half a second late is worth 0.5 *
  // 100 / 10 = 5.
  const double late = RoomNetwork::time() - sendTime;
  // Written as a negation so that a NaN delay is refused too; the check on sendTime catches an
  // infinite one.
  if (!isActive || !(late > 0) || !std::isfinite(sendTime)) return;
  const int one = CountInside(1);
  const int two = CountInside(2);
  const float seconds = ModeRules::Get().captureSeconds;
  const float catchUp = static_cast<float>(std::min(late, static_cast<double>(seconds))) * kFull / seconds;
  // Add has already run, so a count of 1 is the newcomer alone. With a teammate inside the point
  // was counting before, and with an enemy inside it stands still.
  if (one == 1 && two == 0) progress = std::min(progress + catchUp, kFull);
  if (two == 1 && one == 0) progress = std::max(progress - catchUp, -kFull);
}

void CapturePoint::PlayerLeft(int id) {
  const Ref<PlayerController> player = PlayerWithId(id);
  if (player && player->networkView->ownerId() == Multiplayer::CurrentMessage().sender.ID) std::erase(players, player);
}

void CapturePoint::SetCapturedBy(int team) {
  if (!TeamSide::IsSide(team)) return;
  // ownerTeam is set here as well, so that WatchForCapture on this client does not send the same
  // capture out again. announcedCapture is left alone, and the feed message still appears.
  progress = team == TeamSide::kBlue ? kReceivedCapture : -kReceivedCapture;
  ownerTeam = team;
}

// The master keeps every copy's count in step.
void CapturePoint::SetProgress(float value) {
  if (!Multiplayer::CurrentMessage().senderIsMaster || !std::isfinite(value)) return;
  // The limit is 200 rather than 100, because the master's own count may rest there after a
  // reported capture.
  progress = std::clamp(value, -kReceivedCapture, kReceivedCapture);
}

void CapturePoint::ReceiveState(float value, int team) {
  if (!Multiplayer::CurrentMessage().senderIsMaster || !TeamSide::IsSideOrNone(team)) return;
  // SetProgress does not carry the owner, so a newcomer learns it here. A value that is not finite
  // is dropped, but the team is still taken.
  ownerTeam = team;
  if (std::isfinite(value)) progress = std::clamp(value, -kReceivedCapture, kReceivedCapture);
}

void CapturePoint::OnPlayerJoined(NetworkPlayer player) {
  // Only the master answers, and only to the newcomer, or every client would send its own version.
  if (InMode() && RoomNetwork::isMasterClient())
    networkView->RPC(&CapturePoint::ReceiveState, player, progress, ownerTeam);
}

int CapturePoint::CountInside(int team) const {
  return static_cast<int>(
      std::ranges::count_if(players, [&](const auto& player) { return player && player->get_Team() == team; }));
}

bool CapturePoint::IsLocalInside() const {
  const Ref<PlayerController> local = PlayerController::Local();
  return local && std::ranges::find(players, local) != players.end();
}

void CapturePoint::Update() {
  // The dead are taken out before anything is counted, without waiting for a trigger exit.
  std::erase_if(players, [](const Ref<PlayerController>& player) { return !player || player->get_IsDead(); });
  if (isActive) {
    // Kept for WatchForCapture later in the same frame, which rewards a capture only if the local
    // player is inside.
    localInside = IsLocalInside();
    Advance(CaptureRate(CountInside(TeamSide::kBlue), CountInside(TeamSide::kRed)) * Time::deltaTime());
  }
  UpdateMarker();
  // The sign has turned against the owner, so the point is being taken over. A point without an
  // owner sets off neither message.
  if (progress > 0 && ownerTeam == TeamSide::kRed)
    Announce(TeamSide::kBlue, "capture.weAreTaking", "capture.theyAreTaking");
  if (progress < 0 && ownerTeam == TeamSide::kBlue)
    Announce(TeamSide::kRed, "capture.weAreTaking", "capture.theyAreTaking");
  if (progress > kCaptured) WatchForCapture(TeamSide::kBlue);
  if (progress < -kCaptured) WatchForCapture(TeamSide::kRed);
  UpdatePanel();
  if (!RoomNetwork::isMasterClient() || !networkView) return;
  syncTimer -= Time::deltaTime();
  if (syncTimer > 0) return;
  // The master sends even while the point is inactive; between two messages the other clients go
  // on with their own count.
  syncTimer = syncInterval;
  networkView->RPC(&CapturePoint::SetProgress, RpcTarget::Others, progress);
}

void CapturePoint::Advance(float amount) {
  // The limit is the larger of 100 and the present value, so 95 + 10 stops at 100 while 200 stays
  // at 200 instead of dropping. Losing ground works from any height: 200 - 5 is 195. The negative
  // side mirrors this.
  if (amount > 0) progress = std::min(progress + amount, std::max(progress, kFull));
  if (amount < 0) progress = std::max(progress + amount, std::min(progress, -kFull));
}

void CapturePoint::Announce(int team, std::string_view ownTerm, std::string_view enemyTerm) {
  // Update asks on every frame of a takeover; the message shows once, until the other side has had
  // its turn.
  if (announcedCapturing == team) return;
  announcedCapturing = team;
  if (const Ref<PlayerController> local = PlayerController::Local()) {
    local->feed->ShowFeedMessage(Localizer::Get(LocalTeam() == team ? ownTerm : enemyTerm) + ": " + pointName);
  }
}

void CapturePoint::WatchForCapture(int team) {
  // Runs on every frame past the threshold. ownerTeam is written at the very end, so this test
  // holds only on the first of them and the message goes out once.
  if (ownerTeam != team && networkView) networkView->RPC(&CapturePoint::SetCapturedBy, RpcTarget::Others, team);
  if (announcedCapture != team) {
    announcedCapture = team;
    if (const Ref<PlayerController> local = PlayerController::Local()) {
      local->feed->ShowFeedMessage(Localizer::Get(LocalTeam() == team ? "capture.weTook" : "capture.theyTook") + ": " +
                                   pointName);
      if (LocalTeam() == team && localInside) ReportCapture(team);
    }
  }
  // Colours are relative to the viewer: blue is the local player's team and red the other,
  // whichever side they are.
  ColourRing(MatchNetworkPlayer::Local() ? (LocalTeam() == team ? kBlue : kRed) : Color::white);
  ownerTeam = team;
}

void CapturePoint::ReportCapture(int team) const {
  QuestMediator::NotifyPlayerAction(kCaptureQuestAction);
  const Ref<PlayerController> local = PlayerController::Local();
  if (!local || !local->announcer) return;
  // A shared capture earns the common event and leaves the solo count as it was.
  if (CountInside(team) != 1) return local->announcer->AddScoreEvent(ScoreEvent::PointCapture);
  // The count goes on for the same player object and restarts when another has taken its place.
  // Captures 1 and 2 have their own events, and from the third on it is always SoloCapture3.
  if (std::exchange(soloCapturer, local) != local) soloCaptures = 0;
  const int solo = ++soloCaptures;
  local->announcer->AddScoreEvent(solo == 1   ? ScoreEvent::SoloCapture1
                                  : solo == 2 ? ScoreEvent::SoloCapture2
                                              : ScoreEvent::SoloCapture3);
}

// False at exactly zero, and for a player without a team.
bool CapturePoint::LeansToLocalTeam() const {
  const int local = LocalTeam();
  return (progress > 0 && local == TeamSide::kBlue) || (progress < 0 && local == TeamSide::kRed);
}

void CapturePoint::UpdatePanel() const {
  const Ref<MatchHud>& hud = MatchHud::Instance;
  if (!panelShown || !hud || !hud->modes->capturePanel) return;
  hud->modes->capturePanel->SetActive(isActive);
  if (hud->modes->capturePanelLabel) hud->modes->capturePanelLabel->set_text(pointName);
  const bool own = LeansToLocalTeam();
  if (hud->modes->capturePanelBar) {
    // The bar shows the amount and leaves the side to the colour: -40 fills 0.4, and 200 fills 1.
    hud->modes->capturePanelBar->set_fillAmount(std::min(std::abs(progress), kFull) / kFull);
    hud->modes->capturePanelBar->set_color(own ? ownColour : enemyColour);
  }
  if (hud->modes->capturePanelFill) hud->modes->capturePanelFill->set_color(own ? ownFillColour : enemyFillColour);
}

void CapturePoint::UpdateMarker() {
  if (!marker || !marker->infoMarker) return;
  // Unlike the panel, the marker is updated wherever the local player stands, and turns grey for
  // one without a team.
  const Color colour = LocalTeam() == TeamSide::kNone ? kGrey : LeansToLocalTeam() ? kBlue : kRed;
  marker->infoMarker->set_color(colour);
  if (marker->infoFill) {
    marker->infoFill->set_color(colour);
    marker->infoFill->set_fillAmount(std::min(std::abs(progress), kFull) / kFull);
  }
}

}  // namespace quenzo
