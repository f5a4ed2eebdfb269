#include <chrono>

#include "game/items/inventory/item_manager.h"
#include "game/items/registry/item_registry.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/storage/storage.h"
#include "support/journey.h"

namespace quenzo {
namespace {

class ArmouryJourney : public Journey {
 protected:
  TestProfile profile = TrainedProfile().WithCoins(5000).WithGems(500).StartingIn("Blank");
};

// The menu's armoury button does this.
void OpenArmoury(Game& game) {
  game.WaitUntil("the armoury", [] { return static_cast<bool>(LobbyHub::Instance); });
  LobbyHub::SetLobbyShown(true);
  game.Wait(0.3f);
}

TEST_F(ArmouryJourney, EveryTabShowsItsItems) {
  Play(profile, [](Game& game) {
    OpenArmoury(game);
    game.Screenshot("armoury_weapons");
    for (const char* tab : {"Offers", "Gear", "Skins", "Gadgets", "Pets"}) {
      game.Tap(tab);
      game.Wait(0.3f);
      game.Screenshot(std::string("armoury_") + tab);
    }
  });
}

}  // namespace
}  // namespace quenzo
