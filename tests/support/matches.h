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
void JoinLanMatch(Game& game, int mode, const std::string& scene = "MarketTown");

// From the table at the start of a networked match into play; returns when the body is there.
void EnterPlay(Game& game);

}  // namespace quenzo
