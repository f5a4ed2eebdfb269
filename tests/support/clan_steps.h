// A signed-in player's first ways into the clans' screen with a friend beside him, shared by the journeys of the clans'
// lists and of their clicks.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "support/game.h"

namespace quenzo {

class OnlineServices;

// Waits until the player is signed in, and answers his online services.
OnlineServices& AwaitSignIn(Game& game);

// Asks the friends poll at once, as the friends screen's Refresh does, until the condition holds; on its own the poll
// runs every 20 s.
void PollFriendsUntil(Game& game, std::string_view what, const std::function<bool()>& condition,
                      float seconds = Game::kPatience);

// With a friend who cues "bob" with his account: the player signs in, cues "ann" with his own, asks "bob" to be his
// friend and waits for the friendship, his profile known. Answers the friend's account.
std::string BefriendBob(Game& game);
// A clan founder's opening: BefriendBob, then from the menu the clan `name` founded on the clans' screen, up to its
// Create. Answers the friend's account.
std::string BefriendAndFoundAClan(Game& game, std::string_view name);
// The friend's side of that friendship: signs in, cues "bob" with his account, waits for the request of the one who
// cues "ann" and accepts it. Answers Ann's account.
std::string AcceptTheRequestOfAnn(Game& game);

}  // namespace quenzo
