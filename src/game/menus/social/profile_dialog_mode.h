#pragma once

namespace quenzo {

// Where another player's profile was opened from, which decides its title and whether it offers the friend's page.
enum class ProfileDialogMode {
  // The friends screen's list: the only one that offers the friend's page, and the friend request says "friends".
  FriendsList = 0,
  // Titles a friend who is also in the clan as a clan member rather than as a friend. No screen opens it so yet.
  ClanMemberTitle = 1,
  // A player card, a leaderboard's row or a card clicked in an open dialog.
  PlayerCard = 2,
};

}  // namespace quenzo
