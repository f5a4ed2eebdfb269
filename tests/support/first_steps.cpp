#include "support/first_steps.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <tuple>

#include "engine/net/lan/local_network.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/matchmaking/connect_map_grid.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"
#include "game/match/results/match_result_table.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/menus/armoury/armoury_tour.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/worn_items.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "support/layout.h"
#include "support/newcomer.h"

namespace quenzo {
namespace {

constexpr float kMatchPatience = 60;

bool InLocalMatch() {
  return Network::peerType() != NetworkPeerType::Disconnected && ItemManager::sharedManager &&
         ItemManager::sharedManager->myNetworkPlayerObject && MatchSceneInitializer::CurrentSetupObject;
}

bool InOnlineMatch() {
  return RoomNetwork::inRoom() && ItemManager::sharedManager && ItemManager::sharedManager->myNetworkPlayerObject &&
         MatchSceneInitializer::CurrentSetupObject;
}

void AwaitScreen(Game& game, std::string_view scene) {
  game.WaitForScene(scene);
  game.WaitUntil("the screen to load", [] { return !SceneManager::IsLoading(); });
  game.Wait(0.5f);
}

// A team's total at the top of the table counts at least the kills of its players that the rows below it show. Under
// a column in its side's colour, a row in no side's grey is one who waits to take a side, and his kills are no side's.
void ExpectTeamTotalsCoverTheirRows(Game& game) {
  if (!game.Find("Teams")) return;
  game.Wait(0.1f);
  const auto number = [&](const std::string& object) {
    const std::string text = game.TextOf(object);
    return text.empty() || text.find_first_not_of("0123456789") != std::string::npos ? 0 : std::stoi(text);
  };
  const auto grey = [&](const std::string& object) {
    const Ref<GameObject> found = game.Find(object);
    const Ref<UILabel> label = found ? found->GetComponent<UILabel>() : nullptr;
    if (!label) return false;
    const Color colour = label->color();
    return colour.r == colour.g && colour.g == colour.b && colour.r < 0.9f;
  };
  for (const auto& [badge, total, first] : {std::tuple{"Teams/LeftTotal", "Teams/LeftTotal/Value", 0},
                                            std::tuple{"Teams/RightTotal", "Teams/RightTotal/Value", 6}}) {
    const Ref<GameObject> badgeObject = game.Find(badge);
    const Ref<UISprite> sprite = badgeObject ? badgeObject->GetComponent<UISprite>() : nullptr;
    const bool sided = sprite && sprite->spriteName() != "badge_grey";
    int shown = 0;
    for (int row = first; row < first + 5; ++row) {
      const std::string kills = fmt::format("Teams/Row{}/Kills", row);
      if (sided && grey(kills)) continue;
      shown += number(kills);
    }
    if (number(total) < shown) {
      throw std::runtime_error(
          fmt::format("the table's total {} reads {} under rows that show {} kills", total, game.TextOf(total), shown));
    }
  }
}

// The player's own row in the table shows the level he has now, also one that the match has just brought him.
void ExpectTheOwnLevelInTheTable() {
  const Ref<PlayerExperience>& experience = PlayerExperience::Instance;
  if (!experience) return;
  for (const Ref<MatchTableRow>& row : FindObjectsOfType<MatchTableRow>()) {
    if (!row->get_IsMine() || !row->gameObject()->activeInHierarchy()) continue;
    const Ref<Transform> value = row->transform()->Find("Level/Value");
    const std::string shown = value ? value->GetComponent<UILabel>()->text() : "";
    if (shown != std::to_string(experience->get_CurrentLevel()))
      throw std::runtime_error(fmt::format("the table shows the player at level {}, who is at level {}", shown,
                                           experience->get_CurrentLevel()));
    return;
  }
  throw std::runtime_error("the table has no row of the player's own");
}

// A level-up window stands over a screen that is up, never over a match being left, a scene loading or the menu's
// start-up.
void ExpectNoLevelUpWindowOnTheWay(Game& game) {
  const Ref<ExperienceController> levels = ExperienceController::get_Instance();
  if (!levels || !levels->get_IsLevelUpWindowShown()) return;
  const Ref<MainMenuController>& menu = MainMenuController::instance;
  const bool menuStarting = game.Scene() == "MainMenu" && (!menu || menu->IsStartupCoverShown());
  if (SceneManager::IsLoading() || menuStarting || MatchSceneInitializer::CurrentSetupObject)
    throw std::runtime_error(fmt::format("a level-up window stands over the way from the match, in {}", game.Scene()));
}

}  // namespace

void AwaitMenu(Game& game) {
  game.WaitForScene("MainMenu");
  game.WaitUntil("the menu", [] {
    return MainMenuController::instance && !MainMenuController::startupBusy &&
           !MainMenuController::instance->IsStartupCoverShown();
  });
  game.Wait(0.5f);
  game.WaitUntil("the menu's buttons", [&] { return game.CanTap("Online"); });
  game.LookAtScreen();
}

void GoThroughTheArmourysFirstVisit(Game& game) {
  game.Tap("Armoury");
  game.WaitToSee("Click Sniper to see the sniper rifles");
  game.Screenshot("armoury_step_1_guide");
  // The arrow points at the tab from below, clear of it: over its caption it took the click that the caption asked for.
  if (const std::vector<std::string> over = Overlapping(game, {"Markers/Sniper", "WeaponsRow/Sniper"}); !over.empty())
    throw std::runtime_error(fmt::format("the guide's arrow covers the tab it points at: {}", fmt::join(over, ", ")));
  game.Tap("Sniper");
  game.WaitToSee("Click Equip to carry this rifle into matches");
  game.Tap("Equip");
  game.Tap("Gear");
  game.Tap("Armour");
  game.WaitToSee("Click Equip to wear this armour");
  game.Tap("Equip");
  game.Tap("Skins");
  game.WaitToSee("All set! Leave by the back arrow, top left", ArmouryTour::kLastStageDelaySeconds + 1);
  game.Tap("Screen/Close");
  game.WaitToSee("Your name");
}

void AnswerTheNickname(Game& game, std::string_view name) {
  game.LookAtScreen("nickname");
  game.Tap("Change");
  game.Tap("Input");
  game.Type(std::string(name));
  game.Tap("Confirm");
  game.WaitUntil("the name window to close", [&] { return !game.Sees("Your name"); });
}

void LeaveTheTrainingHalfWay(Game& game) {
  game.Back();
  game.Tap("Leave match", 5);
  game.WaitForScene("MainMenu");
}

void BuyAndCarryTheFirstRifle(Game& game) {
  game.Tap("Armoury");
  game.Tap("Copper Carbine");
  game.Tap("Buy");
  // What is left is a full reserve's price.
  game.WaitUntil("the coins to be spent", [&] { return game.Coins() == PriceRules::Get().ammoRefillPrice; }, 5);
  if (game.CanTap("Equip")) game.Tap("Equip");
  game.WaitUntil("the rifle in hand", [] { return WornItems::GetWeaponSlotTags().at(0) == "copper_carbine"; }, 3);
  game.Screenshot("armoury_step_2_bought");
  game.Tap("Screen/Close");
  game.WaitUntil("the menu", [&] { return !ArmouryVisibility::IsLobbyShown() && game.CanTap("Campaign"); }, 5);
}

void WaitToSeeTheLevelWon(Game& game) {
  game.WaitUntil("the level won", [&] { return game.Sees("Level complete!") || game.Sees("Rewards"); });
}

int WinTheFirstLevelFromTheMenu(Game& game) {
  const int levelBefore = PlayerExperience::Instance->get_CurrentLevel();
  game.Tap("Campaign");
  AwaitScreen(game, "ChooseBox");
  game.Tap("Harvest Hollow");
  AwaitScreen(game, "ChooseLevel");
  game.Tap("Farmyard");
  game.WaitForScene("Farmyard");
  const int play = WinLevelAsANewcomer(game, 2);
  game.Wait(0.5f);
  game.Screenshot("campaign_newcomer_won");
  // The rewards, the stars and whatever the win brought: the first window left by the back key and each other by its
  // Continue, then the results themselves by the back key, for the box's levels.
  game.WaitUntil("the result's first window", [&] { return game.CanTap("Continue"); });
  game.LeaveByBack();
  if (game.Scene() != "Results") throw std::runtime_error("the back key on a window of the results left them");
  // Three stars pay experience, which may bring a new level: once the rewards' window is closed and the stars are
  // placed, its windows come over the results, and leave them as they were, with the way on to the next level.
  if (const int level = PlayerExperience::Instance->get_CurrentLevel(); level > levelBefore) {
    game.WaitToSee("Rewards");
    game.Tap("Continue");
    MeetTheNewLevel(game, level);
    if (game.Scene() != "Results") throw std::runtime_error("the new level's windows left the results");
    game.WaitUntil("the way on to the next level", [&] { return game.CanTap("Next"); }, 5);
  }
  game.WaitUntil("the way back to the levels", [&] {
    if (game.CanTap("Continue")) game.Tap("Continue");
    return game.CanTap("Levels");
  });
  game.LookAtScreen("the level's results");
  game.LeaveByBack();
  AwaitScreen(game, "ChooseLevel");
  game.LeaveByBack();
  AwaitScreen(game, "ChooseBox");
  game.LeaveByBack();
  AwaitMenu(game);
  return play;
}

void MeetTheNewLevel(Game& game, int level) {
  const std::string title = fmt::format("LEVEL {}!", level);
  constexpr char kBonus[] = "Welcome bonus";
  game.WaitToSee(title, 15);
  game.Wait(1);
  game.LookAtScreen(fmt::format("level {}", level));
  game.Tap("Continue");
  if (level == 2) {
    game.WaitToSee(kBonus, 5);
    game.Wait(1);
    game.LookAtScreen("welcome bonus");
    game.Tap("Continue");
  }
  game.WaitUntil("the new level's windows to close", [&] { return !game.Sees(title) && !game.Sees(kBonus); }, 5);
}

void HostALocalGame(Game& game, std::string_view name) {
  game.Tap("Local network");
  // Nothing on the way to the list speaks of the online search.
  game.WaitUntil("the local network's list", [&] {
    if (game.Sees("Finding a match")) throw std::runtime_error("the local network's screen is finding a match");
    return game.Sees("No games on this network yet. Create one, or wait for a friend's game to appear.");
  });
  if (const std::string title = game.TextOf("Header/Title"); title != "Games on this network")
    throw std::runtime_error(fmt::format("the local network's list is headed \"{}\"", title));
  game.Screenshot("local_network_empty");
  game.Tap("Rooms/Create");
  game.WaitToSee("Choose the map of your room");
  // How busy a map is online means nothing to a game on the local network.
  if (game.Sees("Quiet")) throw std::runtime_error("the local network's maps say how busy they are online");
  game.Tap("RoomName");
  game.Type(std::string(name));
  game.Screenshot("local_network_create");
  game.Tap("Bar/Go");
  game.WaitUntil("the match", InLocalMatch, kMatchPatience);
  if (!Network::isServer()) throw std::runtime_error("the game created on the network is not hosted here");
}

void JoinALocalGame(Game& game, std::string_view name, std::string_view shownWithIt) {
  game.Tap("Local network");
  game.WaitToSee(name);
  if (!shownWithIt.empty() && !game.Sees(shownWithIt))
    throw std::runtime_error(fmt::format("the list of games on the network does not say \"{}\"", shownWithIt));
  game.Screenshot("local_network_games");
  game.Tap(name);
  game.WaitUntil("the match", InLocalMatch, kMatchPatience);
  if (!Network::isClient()) throw std::runtime_error("the game joined on the network is not another's");
}

std::string QuickPlayWith(Game& game, const std::string& me, const std::string& other) {
  game.WaitUntil("the mode choice", [] {
    const Ref<ConnectScreenController> screen = ConnectScreenController::instance;
    return screen && screen->maps->selectedMapCard && !screen->maps->layoutRunning;
  });
  game.Cue(me + " ready");
  game.AwaitCue(other + " ready");
  game.Tap("QuickPlay");
  game.WaitUntil("the match", InOnlineMatch, kMatchPatience);
  const std::string where = RoomNetwork::room()->name() + " " + game.Scene();
  game.Cue(me + " in", where);
  const std::string theirs = game.AwaitCue(other + " in");
  if (theirs != where) throw std::runtime_error(fmt::format("in {}, and the other player in {}", where, theirs));
  game.WaitUntil("the other player", [] { return RoomNetwork::otherPlayers().size() == 1; });
  return where;
}

void PlayAtTheTable(Game& game) {
  game.Tap("Play", kMatchPatience);
  game.WaitUntil("the body", [] { return static_cast<bool>(PlayerController::Local()); });
  game.WaitUntil(
      "the other player's figure", [] { return MatchSceneInitializer::players.size() == 2; }, kMatchPatience);
}

void LeaveTheMatch(Game& game) {
  game.Back();
  game.Tap("Leave match", 5);
  game.WaitUntil("the match to end", [] { return !PlayerController::Local(); });
  game.WaitUntil("the screen to load", [] { return !SceneManager::IsLoading(); });
}

void LeaveTheEndedMatch(Game& game, std::initializer_list<std::string_view> players, bool byBack) {
  game.WaitUntil("the result's Continue", [&] { return game.CanTap("Continue"); }, 10);
  game.LookAtScreen("the match's result");
  byBack ? game.LeaveByBack() : game.Tap("Continue");
  game.WaitUntil("the table's way back", [&] { return game.CanTap("Table/Leave"); }, 10);
  game.LookAtScreen("the match's table");
  // A new level's window comes over the table soon, and the back key goes on from it to the table again.
  game.Wait(1);
  const auto levelUpShown = [] {
    const Ref<ExperienceController> levels = ExperienceController::get_Instance();
    return levels && levels->get_IsLevelUpWindowShown();
  };
  for (int window = 0; window < 4 && levelUpShown(); ++window) {
    game.LookAtScreen("a level-up window over the table");
    game.Back();
    game.Wait(1);
  }
  game.WaitUntil("the table's way back", [&] { return game.CanTap("Table/Leave"); }, 10);
  game.LookAtScreen("the match's table, read");
  ExpectTheOwnLevelInTheTable();
  // While it is read it lists everyone who played and is still in the room, also once he has gone on into the next
  // match; one who has left is gone from it at once.
  const auto inTheRoom = [](std::string_view player) {
    return std::ranges::any_of(MatchSceneInitializer::networkPlayers, [&](const Ref<MatchNetworkPlayer>& record) {
      return record && record->nickname == player;
    });
  };
  for (const std::string_view player : players) {
    game.WaitUntil(
        fmt::format("the match's table to list {}, who played, exactly while he is in the room", player),
        [&] { return game.Sees(player) == inTheRoom(player); }, 2);
  }
  ExpectTeamTotalsCoverTheirRows(game);
  constexpr std::string_view kAlone = "Nobody else is here yet";
  constexpr std::string_view kLeft = "Everyone else has left";
  const auto saysAlone = [&] { return game.Sees(kAlone) || game.Sees(kLeft); };
  // Once the others have left, the table lists none of them, and says that they have left.
  if (players.size() > 1) {
    game.WaitUntil("the others to leave the room", [] { return RoomNetwork::otherPlayers().empty(); }, 60);
    game.Wait(1);
    game.LookAtScreen("the match's table, the others gone");
    for (const std::string_view player : players) {
      if (!inTheRoom(player) && game.Sees(player))
        throw std::runtime_error(fmt::format("the match's table still lists {}, who has left the room", player));
    }
    if (!game.Sees(kLeft)) throw std::runtime_error("the match's table, the others gone, does not say so");
    if (game.Sees(kAlone)) throw std::runtime_error("the match's table, the others gone, says that nobody came");
  }
  const bool aloneBefore = saysAlone();
  byBack ? game.LeaveByBack() : game.Tap("Table/Leave");
  game.WaitUntil(
      "a screen of the menus",
      [&] {
        ExpectNoLevelUpWindowOnTheWay(game);
        if (!aloneBefore && saysAlone())
          throw std::runtime_error("the table left for the menu says that nobody else is here");
        return !RoomNetwork::inRoom() && !SceneManager::IsLoading() &&
               (game.Scene() == "Connect" || game.Scene() == "MainMenu");
      },
      20);
  game.Wait(0.5f);
}

namespace {

// Closes a window that a screen of the menus shows as it comes (a new level's, say) and answers whether there was
// one. The back key goes on from a level-up window as its Continue does; any other window is closed by its button.
bool CloseAWindow(Game& game) {
  ExpectNoLevelUpWindowOnTheWay(game);
  const Ref<ExperienceController> levels = ExperienceController::get_Instance();
  if (levels && levels->get_IsLevelUpWindowShown() && !game.TextOf("NoticeText").empty())
    throw std::runtime_error("a notice covers the top of the level-up window: " + game.TextOf("NoticeText"));
  if (levels && levels->get_IsLevelUpWindowShown() && game.Find("Indicator/Spinner"))
    throw std::runtime_error("the busy ring turns over the level-up window");
  if (!game.CanTap("Continue")) return false;
  if (levels && levels->get_IsLevelUpWindowShown()) {
    game.LookAtScreen("a level-up window");
    game.Back();
  } else {
    game.Tap("Continue");
  }
  game.Wait(0.5f);
  return true;
}

}  // namespace

void BackToTheMenu(Game& game) {
  game.Wait(0.5f);
  if (game.Scene() != "MainMenu") {
    for (int window = 0; window < 5 && CloseAWindow(game); ++window) {
    }
    game.LeaveByBack();
  }
  game.WaitForScene("MainMenu");
  for (int look = 0; look < 60 && !game.CanTap("Online"); ++look) {
    if (!CloseAWindow(game)) game.Wait(0.5f);
  }
  AwaitMenu(game);
}

}  // namespace quenzo
