// Shortcuts into a running match, for journeys that are not about the way there. Start the profile in "Blank".
#pragma once

#include <string>

#include "support/game.h"

namespace quenzo {

// Each returns when the local player exists and the set-up has finished.
void BeginArena(Game& game, const std::string& scene = "ArenaQuarry");
void BeginCampaignLevel(Game& game, const std::string& scene = "Farmyard");
void BeginTraining(Game& game);

// These take a `GameMode`, and return when the map has loaded and the local network player has been created. A joiner
// waits for its host.
void HostOnlineMatch(Game& game, int mode, const std::string& scene = "MarketTown");
void JoinOnlineMatch(Game& game, int mode, const std::string& scene = "MarketTown");
void HostLanMatch(Game& game, int mode, const std::string& scene = "MarketTown");
// Connects to the room service as the match screens do, for the mode and map of HostOnlineMatch's room, whose name
// OnlineMatchName gives; a room joined after it holds back its objects, as no map is loaded.
void ConnectOnline(Game& game, int mode, const std::string& scene = "MarketTown");
std::string OnlineMatchName();
void JoinLanMatch(Game& game, int mode, const std::string& scene = "MarketTown");

// From the table at the start of a networked match into play; returns when the body is there.
void EnterPlay(Game& game);

// Gives the online room's match an end that many seconds from now, as any player in the room may write it, for
// journeys about what comes at or after the end rather than about the match. An end given so is kept by the clock
// that waits while the player is alone in the room.
void EndTheMatchIn(Game& game, double seconds = 3);
// The same with the time that the clock shows left: the match runs out as it would with others in the room.
void RunTheClockAlone(Game& game);

}  // namespace quenzo
