#pragma once

#include <functional>
#include <memory>

#include "engine/net/session/link.h"
#include "engine/net/session/replicator.h"
#include "engine/net/session/roster.h"

namespace quenzo {

// The one game that this client is in: its players and networked objects, and the link that carries them. The room
// client and the local-network peer each begin it, feed it and end it.
class Session {
 public:
  enum class Kind { None, Room, Lan };

  static Session& Get();

  // `abandon` must end the session; it is called if the other transport begins one while this one lasts.
  void Begin(Kind kind, std::shared_ptr<Link> link, const protocol::JoinedRoom& joined, std::function<void()> abandon);
  // For the time between asking to leave and having left.
  void StopSending() { sending = false; }
  void End();

  // Applies a message about players or objects, and ignores any other. The values of a call or a state are taken
  // from it; what says who joined or left is left as it came.
  void Handle(protocol::Message& message);
  // Whether a frame that has handled what came before `next` handles it too. An object that another player spawned
  // costs a few tenths of a millisecond to build, with the calls that come for it, and a player who enters a full room
  // finds every other player's figure waiting for him. A frame takes the next spawn only where one more, costing the
  // processor time that those it took cost on average, with their calls, would still end within
  // `spawnBudgetMilliseconds` of the start of the first: otherwise it, and everything after it, wait in order for the
  // next frame. Each frame builds at least one, unless it has spent its budget on an object of this client's. A body
  // costs about as much again after the messages (its Starts, its colliders, the lists it joins), which the budget
  // leaves room for.
  bool TakesInThisFrame(const protocol::Message& next);
  static inline double spawnBudgetMilliseconds = 0.2;
  // Spends the rest of this frame's budget: what comes for others' objects after it waits for the next frame.
  void SpendSpawnBudget();
  void Send(const protocol::Message& message);

  Kind kind() const { return currentKind; }
  double time() const { return currentLink ? currentLink->time() : 0; }
  Roster& roster() { return players; }
  Replicator& replicator() { return objects; }

 private:
  Kind currentKind = Kind::None;
  std::shared_ptr<Link> currentLink;
  std::function<void()> abandonCurrent;
  bool sending = false;
  // The frame that has built a spawned object, and the processor time at which it began the first.
  int spawningFrame = -1;
  double spawningSince = 0;
  // How many spawns that frame has taken.
  int spawnsTaken = 0;
  Roster players;
  Replicator objects{*this};
};

}  // namespace quenzo
