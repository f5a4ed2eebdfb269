/*
 * Carries a match through its lobby countdown, get-ready countdown, running time and end. Each
 * client counts down locally every frame, while the one that owns the view decides when a phase
 * changes and sends its own clock to the others twice a second. Phase changes travel as buffered
 * calls, so a player who joins later receives them too, and clock values go just to those present.
 * The receiving methods ignore calls that did not come from the master.
 */
#include "game/match/modes/match_timer.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/base/text.h"
#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/net/rooms/room.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/network/last_standing_run.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"

namespace quenzo {
namespace {

constexpr float kSyncInterval = 0.5f;
// A countdown below this many seconds counts as finished, so a phase change does not depend on
// hitting zero exactly.
constexpr float kAsGoodAsZero = 0.1f;

// The timer belongs to the master. The service marks a call as it passes, so the buffered calls of a master that has
// since left still count.
bool SentByOwner() {
  return Multiplayer::CurrentMessage().senderIsMaster;
}

}  // namespace

QUENZO_REGISTER(MatchTimer);

void MatchTimer::Describe(Schema<MatchTimer>& schema) {
  schema.Remote("StartLobbyCountdown", &MatchTimer::StartLobbyCountdown)
      .Remote("SyncLobbyCountdown", &MatchTimer::SyncLobbyCountdown)
      .Remote("SyncGetReadyCountdown", &MatchTimer::SyncGetReadyCountdown)
      .Remote("SyncTimeLeft", &MatchTimer::SyncTimeLeft)
      .Remote("BeginGetReady", &MatchTimer::BeginGetReady)
      .Remote("BeginMatch", &MatchTimer::BeginMatch)
      .Remote("EndMatch", &MatchTimer::EndMatch);
}

std::optional<int> MatchTimer::MatchMinutesOf(const CustomProperties& properties) {
  const std::string key = ConnectScreenController::MatchMinutesKey;
  // A number counts only if it is whole: 10 gives 10 minutes, while 7.5 gives nothing, because no
  // int equals it.
  if (const std::optional<double> number = properties.Find<double>(key)) {
    const std::optional<int> whole = properties.Find<int>(key);
    return whole && *whole == *number ? whole : std::nullopt;
  }
  // A length written as text counts as well, when it is a whole number.
  const std::optional<std::string> text = properties.Find<std::string>(key);
  return text ? TryParse<int>(*text) : std::nullopt;
}

void MatchTimer::Start() {
  // Set before the early returns, since Update uses the view even when the room or the match
  // length is missing. In those cases Instance is not set here and timeLeft keeps its earlier
  // value.
  view = GetComponent<NetworkView>();
  const Ref<Room> room = RoomNetwork::room();
  if (!room) return;
  maxPlayers = room->maxPlayers();
  const std::optional<int> minutes = MatchMinutesOf(room->customProperties());
  if (!minutes) return;
  timeLeft = static_cast<float>(*minutes) * 60;
  Instance = this;
}

void MatchTimer::Update() {
  CountDown();
  if (view->isMine() && RoomNetwork::inRoom()) Conduct();
}

void MatchTimer::CountDown() {
  const float elapsed = Time::deltaTime();
  if (lobbyCountdownRunning && lobbyCountdown > 0) lobbyCountdown -= elapsed;
  if (getReadyStarted) getReadyCountdown = Mathf::Max(getReadyCountdown - elapsed, 0);
  if (startBannerShown) {
    startBannerTime -= elapsed;
    startBannerShown = startBannerTime >= 0;
  }
  // The match clock stands still while the list of players is empty.
  if (matchRunning && timeLeft > 0 && !MatchSceneInitializer::players.empty()) timeLeft -= elapsed;
}

void MatchTimer::Conduct() {
  // The exchange runs only once the time is up and marks the end as sent in the same step, so
  // later frames do not send it again.
  if (timeLeft <= 0 && !std::exchange(endSent, true)) view->RPC(&MatchTimer::EndMatch, RpcTarget::AllBuffered);
  syncTimer -= Time::deltaTime();
  if (syncTimer < 0) {
    syncTimer = kSyncInterval;
    SendCountdown();
  }
  if (!getReadyStarted) {
    // The matchRunning flag, set by BeginMatch, keeps the start from being sent again.
    ConductLobby();
  } else if (!matchRunning && getReadyCountdown < kAsGoodAsZero) {
    view->RPC(&MatchTimer::BeginMatch, RpcTarget::AllBuffered);
  }
}

void MatchTimer::ConductLobby() {
  const auto present = std::ssize(GameObject::FindGameObjectsWithTag(PlayerController::kPlayerTag));
  const bool enough = present >= minPlayers;
  if (!lobbyCountdownRunning && enough) view->RPC(&MatchTimer::StartLobbyCountdown, RpcTarget::AllBuffered, true);
  if (!lobbyCountdownRunning) return;

  const Ref<Room> room = RoomNetwork::room();
  // A full room starts at once, without waiting for the countdown. With a minimum of 2 and room
  // for 8, two players wait until under 0.1 s is left, and the eighth ends the wait. If players
  // leave and too few remain, an expired countdown holds until there are enough again.
  if ((lobbyCountdown < kAsGoodAsZero && enough) || present == room->maxPlayers()) {
    view->RPC(&MatchTimer::BeginGetReady, RpcTarget::AllBuffered);
    // Closing the room keeps new players from joining once the get-ready phase has been called.
    room->set_open(false);
  }
}

void MatchTimer::SendCountdown() {
  // The running match is tested first because getReadyStarted stays true after the match begins.
  if (matchRunning) {
    view->RPC(&MatchTimer::SyncTimeLeft, RpcTarget::Others, timeLeft);
  } else if (getReadyStarted) {
    view->RPC(&MatchTimer::SyncGetReadyCountdown, RpcTarget::Others, getReadyCountdown);
  } else {
    view->RPC(&MatchTimer::SyncLobbyCountdown, RpcTarget::Others, lobbyCountdown);
  }
}

void MatchTimer::StartLobbyCountdown(bool running) {
  if (SentByOwner()) lobbyCountdownRunning = running;
}

void MatchTimer::SyncLobbyCountdown(float seconds) {
  if (SentByOwner()) lobbyCountdown = seconds;
}

void MatchTimer::SyncGetReadyCountdown(float seconds) {
  if (SentByOwner()) getReadyCountdown = seconds;
}

void MatchTimer::SyncTimeLeft(float seconds) {
  if (SentByOwner()) timeLeft = seconds;
}

void MatchTimer::BeginGetReady() {
  if (SentByOwner()) getReadyStarted = true;
}

void MatchTimer::BeginMatch() {
  if (!SentByOwner()) return;
  matchRunning = true;
  startBannerShown = true;
}

void MatchTimer::EndMatch() {
  if (!SentByOwner()) return;
  endSent = true;  // A client that becomes the owner later must not end the match again.
  Log::Info("The match's time is up");
  // Without a local network player there is no run to finish, and the call just records that the
  // end was sent.
  if (ItemManager::sharedManager && ItemManager::sharedManager->myNetworkPlayer) {
    StartCoroutine(ItemManager::sharedManager->myNetworkPlayer->lastStanding->TimeUpRoutine());
  }
}

}  // namespace quenzo
