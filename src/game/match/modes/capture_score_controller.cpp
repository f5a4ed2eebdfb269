/*
 * Turns the capture points that each team holds into two running totals and ends the match when
 * one passes the limit. Start builds the points; Update then switches them on or off by whether
 * both teams have players, adds the frame's earnings and, on the master, sends the totals out.
 * Every client earns from the owners it sees, so a received total simply replaces the local one.
 * EndByPoints settles the match at most once, then clears the totals and the points.
 */
#include "game/match/modes/capture_score_controller.h"

#include <cmath>

#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "game/core/definitions/rules/mode_rules.h"
#include "game/match/hud/hud_mode_panels.h"
#include "game/match/hud/lone_player_notice.h"
#include "game/match/hud/match_hud.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/modes/capture_point.h"
#include "game/match/modes/team_side.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/match_settlement.h"
#include "game/match/network/network_time_sync.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "protocol/game_modes.h"

namespace quenzo {

QUENZO_REGISTER(CaptureScoreController);

namespace {

constexpr char kSpotTag[] = "CaptureSpot";
constexpr int kFirstPointView = 20;
constexpr std::array<std::string_view, 5> kPointNames = {"A", "B", "C", "D", "E"};

// Compares the totals before rounding, so 99.6 to 99.8 gives the win to kRed although both are
// reported as 100.
int Winner(float team1, float team2) {
  if (team1 == team2) return TeamSide::kNone;
  return team1 > team2 ? TeamSide::kBlue : TeamSide::kRed;
}

}  // namespace

void CaptureScoreController::Describe(Schema<CaptureScoreController>& schema) {
  schema.Required("pointPrefab", &CaptureScoreController::pointPrefab)
      .Remote("ReceivePoints", &CaptureScoreController::ReceivePoints)
      .Remote("ReceiveState", &CaptureScoreController::ReceiveState);
}

void CaptureScoreController::Start() {
  if (MatchNetworkPlayer::MatchMode() != GameMode::kCapturePoints || !MatchNetworkPlayer::IsMultiplayer())
    return Destroy(gameObject());
  // A game of the local network has no room, and earns at the rate of a match of no listed length.
  const Ref<Room> room = RoomNetwork::room();
  pointRate = ModeRules::Get().CapturePointRate(
      room ? room->customProperties().Get<int>(ConnectScreenController::MatchMinutesKey, 0) : 0);
  instance = this;
  networkView = GetComponent<NetworkView>();
  RoomNetwork::AddCallbackTarget(gameObject());
  PlacePoints();
}

// Every client builds the same points in the same order, so their views agree without being sent.
void CaptureScoreController::PlacePoints() {
  points.clear();
  std::vector<Ref<GameObject>> spots = GameObject::FindGameObjectsWithTag(kSpotTag);
  // Orders by x, then z, so spots at (3, 5), (1, 9) and (3, 2) become A at (1, 9), B at (3, 2) and
  // C at (3, 5). The order in which the search returns them need not be the same on every client.
  std::ranges::sort(spots, [](const auto& a, const auto& b) {
    const Vector3 first = a->transform()->position();
    const Vector3 second = b->transform()->position();
    return std::tie(first.x, first.z) < std::tie(second.x, second.z);
  });
  // Spots beyond the five names get no point.
  for (size_t index = 0; index < spots.size() && index < kPointNames.size(); ++index) {
    const Ref<Transform> spot = spots[index]->transform();
    const Ref<GameObject> point = Instantiate(pointPrefab, spot->position(), spot->rotation(), transform());
    // The third spot, index 2, is C with view 22 on every client; a different number would send
    // its messages to another point.
    point->GetComponent<NetworkView>()->set_viewID(kFirstPointView + static_cast<int>(index));
    const Ref<CapturePoint> capture = point->GetComponent<CapturePoint>();
    capture->pointName = std::string(kPointNames[index]);
    points.push_back(capture);
  }
}

void CaptureScoreController::OnDisable() {
  RoomNetwork::RemoveCallbackTarget(gameObject());
  if (instance == Ref<CaptureScoreController>(this)) instance = nullptr;
}

void CaptureScoreController::OnPlayerJoined(NetworkPlayer player) {
  if (networkView) networkView->RPC(&CaptureScoreController::ReceiveState, player, player.ID, team1Points, team2Points);
}

// Any member answers a newcomer; the master's answer is the one that stands.
void CaptureScoreController::ReceiveState(int playerId, float team1, float team2) {
  // If a member sends 120, the master 123 and another member 119, the total goes to 120, then 123,
  // and stays there.
  if (stateReceived || playerId != Multiplayer::localPlayer().ID) return;
  // A NaN would survive every addition and fail every comparison with the limit, so the match
  // could never end by points.
  if (!std::isfinite(team1) || !std::isfinite(team2)) return;
  team1Points = team1;
  team2Points = team2;
  stateReceived = Multiplayer::CurrentMessage().senderIsMaster;
}

void CaptureScoreController::ReceivePoints(float team1, float team2) {
  if (!Multiplayer::CurrentMessage().senderIsMaster || !std::isfinite(team1) || !std::isfinite(team2)) return;
  team1Points = team1;
  team2Points = team2;
}

void CaptureScoreController::Update() {
  // After a lost connection the totals may be old, so the master's next answer has to be accepted
  // again.
  if (stateReceived && !RoomNetwork::connected()) stateReceived = false;
  const bool bothSides =
      !MatchSceneInitializer::teamOnePlayers.empty() && !MatchSceneInitializer::teamTwoPlayers.empty();
  // Alone in the room, the lone player's notice says more than this line.
  ShowWaitingForTeams(!bothSides && !LonePlayerNotice::IsAloneInRoom());
  for (const Ref<CapturePoint>& point : points) {
    if (point) point->SetActive(bothSides);
  }
  if (!bothSides) return;
  EarnPoints();
  if (!RoomNetwork::isMasterClient()) return;
  // The timer starts at 0, so the first frame with both sides filled sends at once, and later
  // sends are broadcastInterval seconds apart.
  broadcastTimer -= Time::deltaTime();
  if (broadcastTimer <= 0) Broadcast();
}

// While a side has nobody, the points stand still and the HUD says why.
void CaptureScoreController::ShowWaitingForTeams(bool waiting) {
  const Ref<MatchHud>& hud = MatchHud::Instance;
  if (hud && hud->modes->waitingForTeamsObject && hud->modes->waitingForTeamsObject->activeSelf() != waiting)
    hud->modes->waitingForTeamsObject->SetActive(waiting);
}

void CaptureScoreController::EarnPoints() {
  int held1 = 0;
  int held2 = 0;
  for (const Ref<CapturePoint>& point : points) {
    if (!point) continue;
    held1 += point->ownerTeam == TeamSide::kBlue;
    held2 += point->ownerTeam == TeamSide::kRed;
  }
  // Three held points at a rate of 0.5 earn 3 * 0.02 * 0.5 = 0.03 in a frame of 0.02 seconds.
  team1Points += static_cast<float>(held1) * Time::deltaTime() * pointRate;
  team2Points += static_cast<float>(held2) * Time::deltaTime() * pointRate;
  const float most = ModeRules::Get().capturePointsToWin;
  if (team1Points > most) {
    team1Points = most;
    // This zeroes both totals, so the check for team 2 below cannot settle again in the same
    // frame.
    EndByPoints();
  }
  if (team2Points > most) {
    team2Points = most;
    EndByPoints();
  }
}

bool CaptureScoreController::HasWinner() const {
  const ModeRules& rules = ModeRules::Get();
  return rules.IsCaptureWon(team1Points) || rules.IsCaptureWon(team2Points);
}

void CaptureScoreController::Broadcast() {
  broadcastTimer = broadcastInterval;
  if (networkView) networkView->RPC(&CaptureScoreController::ReceivePoints, RpcTarget::All, team1Points, team2Points);
}

void CaptureScoreController::EndByPoints() {
  const float team1 = team1Points;
  const float team2 = team2Points;
  Log::Info("The capture points are counted: {} to {}", team1, team2);
  const Ref<NetworkTimeSync> clock = NetworkTimeSync::instance;
  // When the clock has already ended the match, or this method has, only the clearing below is
  // done.
  if (clock && clock->timeUpHandled && clock->timeLeft < 0) {
    Log::Info("The match had already ended");
  } else if (matchEnded) {
    Log::Info("The match had already ended");
  } else {
    matchEnded = true;
    const Ref<MatchNetworkPlayer> local = MatchNetworkPlayer::Local();
    if (local && PlayerController::Local()) {
      local->settlement->EndMatch("", Winner(team1, team2), static_cast<int>(std::lround(team1)),
                                  static_cast<int>(std::lround(team2)));
    }
  }
  // Cleared even when nothing was settled, else a total left at the limit would pass it again with
  // the next earnings and call this every frame.
  team1Points = team2Points = 0;
  for (const Ref<CapturePoint>& point : points) {
    if (point) point->ResetPoint();
  }
}

}  // namespace quenzo
