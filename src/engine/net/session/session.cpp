/*
 * Ties together the current game's link, roster and replicated objects. Begin abandons the game
 * before and resets both; Handle gives player changes to the roster first and other messages to
 * the replicator. Spawns are spread over frames by a time budget.
 */
#include "engine/net/session/session.h"

#include <limits>

#include "engine/base/clock.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_time.h"

namespace quenzo {
namespace {

// Just before the links are flushed.
const FrameHook kSendStates(FramePhase::Flush, [] { Session::Get().replicator().SendStatesIfDue(); }, -1);

}  // namespace

Session& Session::Get() {
  // Never destroyed: components may still ask for it while the process ends.
  static Session& session = *new Session;
  return session;
}

void Session::Begin(Kind kind, std::shared_ptr<Link> link, const protocol::JoinedRoom& joined,
                    std::function<void()> abandon) {
  // Emptied before it is called, so it cannot run twice. It runs while the old link and roster are
  // still in place.
  if (currentKind != Kind::None) std::exchange(abandonCurrent, nullptr)();
  currentKind = kind;
  currentLink = std::move(link);
  abandonCurrent = std::move(abandon);
  sending = true;
  players.Begin(joined);
  objects.Begin();
}

void Session::End() {
  currentKind = Kind::None;
  currentLink.reset();
  sending = false;
  players.End();
}

void Session::Handle(protocol::Message& message) {
  if (const auto* joined = std::get_if<protocol::PlayerJoined>(&message)) {
    players.Put(joined->player);
    objects.ResendStates();
  } else if (const auto* update = std::get_if<protocol::UpdatePlayer>(&message)) {
    players.Put(update->player);
  } else if (const auto* left = std::get_if<protocol::PlayerLeft>(&message)) {
    players.Remove(*left);
    objects.DestroyObjectsOf(left->player);
  } else {
    objects.Handle(message);
  }
}

bool Session::TakesInThisFrame(const protocol::Message& next) {
  if (!std::holds_alternative<protocol::Spawn>(next)) return true;
  const double now = Clock::ThreadMilliseconds();
  if (spawningFrame != Time::frameCount()) {
    // The first spawn of a frame is taken whatever the budget, so a small one delays spawns but
    // does not stop them.
    spawningFrame = Time::frameCount();
    spawningSince = now;
    spawnsTaken = 1;
    return true;
  }
  const double spent = now - spawningSince;
  // Expects the next spawn to cost the average so far. After 3 spawns in 3 ms with a budget of 4,
  // 3 + 1 reaches it, so the spawn waits.
  if (spent + spent / spawnsTaken >= spawnBudgetMilliseconds) return false;
  ++spawnsTaken;
  return true;
}

void Session::SpendSpawnBudget() {
  spawningFrame = Time::frameCount();
  // Makes the time spent infinite, so no budget admits another spawn until the frame count
  // changes.
  spawningSince = -std::numeric_limits<double>::infinity();
  spawnsTaken = 1;
}

void Session::Send(const protocol::Message& message) {
  if (sending) currentLink->Send(message);
}

}  // namespace quenzo
