#pragma once

#include <string>

#include "engine/scene/scene.h"
#include "game/online/leaderboards/leaderboard_entry.h"

namespace quenzo {

class ServerRequest;

// Fetches one player's leaderboard lists for the friends screen, which adds it to its list and sets the id: the
// friends, with the player among them, the league and the clans, each ranked. It shares the count of list requests
// under way with the other lists, and sends only while none is.
class LeaderboardLoader : public ScriptBehaviour {
 public:
  static void Describe(Schema<LeaderboardLoader>& schema);

  Ref<Component> get_Container() const { return container; }
  void set_Container(Ref<Component> value) { container = value; }
  Ref<Component> get_Owner() const { return owner; }
  void set_Owner(Ref<Component> value) { owner = value; }
  const std::string& get_PlayerId() const { return PlayerId; }
  void set_PlayerId(std::string id) { PlayerId = std::move(id); }

  void Refresh();
  Routine RequestRoutine(std::string id);
  void HandleReply(const ServerRequest& request);

  // The lists of the last good reply.
  const LeaderboardEntries& get_Friends() const { return friends; }
  const LeaderboardEntries& get_League() const { return league; }
  const LeaderboardEntries& get_Clans() const { return clans; }

 private:
  void Start() override { Refresh(); }

  Ref<Component> container;
  Ref<Component> owner;
  std::string PlayerId;
  LeaderboardEntries friends;
  LeaderboardEntries league;
  LeaderboardEntries clans;
};

}  // namespace quenzo
