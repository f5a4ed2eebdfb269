/*
 * Brings two players together by trading account ids through the cues "ann" and "bob". Each side
 * signs in, gives its own cue and only then awaits the other's, so neither holds the other up. One
 * then sends the friend request and the other accepts it, both forcing the friends poll while they
 * wait. The founder goes on from there through the menu to create a clan.
 */
#include "support/clan_steps.h"

#include "game/menus/main/main_menu_controller.h"
#include "game/online/services/online_friends.h"
#include "game/online/services/online_services.h"
#include "game/online/services/social_queries.h"
#include "game/online/social_data/social_types.h"

namespace quenzo {

OnlineServices& AwaitSignIn(Game& game) {
  game.WaitUntil("the sign-in", [] { return OnlineServices::onlineEnabled; });
  return *OnlineServices::Instance;
}

void PollFriendsUntil(Game& game, std::string_view what, const std::function<bool()>& condition, float seconds) {
  game.WaitUntil(
      what,
      [&] {
        // Each check asks for a refresh first, then tests the condition.
        OnlineFriends::Instance->ForceRefresh(false);
        return condition();
      },
      seconds);
}

std::string BefriendBob(Game& game) {
  OnlineServices& online = AwaitSignIn(game);
  game.Cue("ann", online.AccountId);
  const std::string bob = game.AwaitCue("bob");
  OnlineFriends::Instance->SendFriendRequest(bob, {});
  PollFriendsUntil(game, "the friendship",
                   [&] { return SocialQueries::IsFriend(bob) && online.profileCache.contains(bob); });
  return bob;
}

std::string BefriendAndFoundAClan(Game& game, std::string_view name) {
  const std::string bob = BefriendBob(game);
  game.WaitForScene("MainMenu");
  game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; });
  game.Wait(0.5f);
  game.Tap("Clans");
  game.WaitToSee("Found a clan");
  game.Tap("ClanNameInput");
  game.Type(std::string(name));
  game.Tap("CreateButton");
  return bob;
}

std::string AcceptTheRequestOfAnn(Game& game) {
  OnlineServices& online = AwaitSignIn(game);
  game.Cue("bob", online.AccountId);
  const std::string ann = game.AwaitCue("ann");
  // The request must be among those received before it is accepted.
  PollFriendsUntil(game, "Ann's request", [&] { return HasId(online.receivedRequestIds, ann); });
  OnlineFriends::Instance->AcceptFriendRequest(ann, nullptr);
  return ann;
}

}  // namespace quenzo
