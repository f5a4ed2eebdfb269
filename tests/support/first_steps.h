// A newcomer's first ways from the main menu into each part of the game, played only through what the screen shows:
// the armoury's guided first visit and a first purchase, the first campaign level, a game on the local network and a
// quick online match. Shared by the half hour played from an empty profile and by the journeys of each part.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "support/game.h"

namespace quenzo {

// Waits for the main menu's central page to answer taps, and looks at it.
void AwaitMenu(Game& game);

// From the menu's Armoury button through the guided first visit (a rifle and an armour equipped, the skins seen) to
// its end, left by the back arrow. It ends with the window that asks the player's name.
void GoThroughTheArmourysFirstVisit(Game& game);
// Answers that window with a name of the player's own, typed in.
void AnswerTheNickname(Game& game, std::string_view name);
// Leaves the training by the pause menu, for the menu; the name is asked only after the armoury's first visit.
void LeaveTheTrainingHalfWay(Game& game);
// A second visit from the menu: the Copper Carbine bought with the coins in hand, carried, and the armoury left by its
// back arrow.
void BuyAndCarryTheFirstRifle(Game& game);

// A level won, as its results show it to a player: the banner "Level complete!", or the rewards' window that opens
// over the banner and dims it.
void WaitToSeeTheLevelWon(Game& game);

// From the menu's Campaign button into the first level of the first box, won as a newcomer plays it (see
// WinLevelAsANewcomer), and back to the menu by the results' buttons and the back key. A new level that the win
// brings is met over the results, where the way to the next level stays open once its windows are closed. Answers
// the play that won.
int WinTheFirstLevelFromTheMenu(Game& game);

// The windows of a new level, on whatever screen they come: the level's own, then at the second level its welcome
// bonus, each looked at and closed by its Continue.
void MeetTheNewLevel(Game& game, int level);

// The local network's games, from the menu: one player creates a game of that name, the other finds it in the list
// and joins it. Each ends at the match's table (see PlayAtTheTable). A joiner may ask to see a text in the list too,
// as the game's mode.
void HostALocalGame(Game& game, std::string_view name);
void JoinALocalGame(Game& game, std::string_view name, std::string_view shownWithIt = "");

// Online from the menu, the mode choice that a newcomer is given, and Quick Play pressed at once with another player
// (by cues of the two names): both end in one room on one map. Answers the room's name and the map.
std::string QuickPlayWith(Game& game, const std::string& me, const std::string& other);

// From a networked match's table into play, until the other player's figure is there too.
void PlayAtTheTable(Game& game);

// Leaves the match by the pause menu's Leave match, for the menu or the screen it came from.
void LeaveTheMatch(Game& game);
// From the end of a networked match to the screens of the menus: the result's Continue, then the table's Menu, or
// the back key on each when `byBack`. The table there lists each of `players`, who played the match, while he is in
// the room, and none once he has left it.
void LeaveTheEndedMatch(Game& game, std::initializer_list<std::string_view> players = {}, bool byBack = false);
// Back to the main menu from a screen of the menus by the back key, closing each window that comes up there (a new
// level's, say) by its Continue, until the menu answers.
void BackToTheMenu(Game& game);

}  // namespace quenzo
