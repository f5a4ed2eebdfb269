// The pickups of a match say what they gave, on a line under the crosshair.

#include "game/items/inventory/item_manager.h"
#include "game/match/hud/pickup_notice.h"
#include "game/match/maps/game_modes.h"
#include "game/match/network/network_spawner.h"
#include "game/match/network/pooled_bonus_pickup.h"
#include "support/journey.h"
#include "support/matches.h"
#include "support/moves.h"

namespace quenzo {
namespace {

class PickupJourney : public Journey {};

Ref<PooledBonusPickup> FirstPickupLyingAbout() {
  for (const Ref<PooledBonusPickup>& item : NetworkSpawner::instance->get_Items()) {
    if (item->inUse && !item->taken) return item;
  }
  return nullptr;
}

TEST_F(PickupJourney, APickupTakenInAMatchSaysWhatItGave) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    HostOnlineMatch(game, GameMode::kFreeForAll);
    EnterPlay(game);
    game.TapAt({900, 420});
    game.WaitUntil("a pickup", [] { return static_cast<bool>(FirstPickupLyingAbout()); }, 20);
    const Ref<PooledBonusPickup> pickup = FirstPickupLyingAbout();
    const int kind = pickup->kind;
    WalkTo(game, pickup->transform()->position(), 0.5f);
    game.WaitUntil("the line", [] { return PickupNotice::Instance && !PickupNotice::Instance->get_Text().empty(); }, 5);
    const std::string said = PickupNotice::Instance->get_Text();
    game.Screenshot("pickup_notice");
    const char* expected = kind == PooledBonusPickup::kAmmunition ? "mmunition"
                           : kind == PooledBonusPickup::kHealth   ? "ealth"
                           : kind == PooledBonusPickup::kArmour   ? "rmour"
                                                                  : "gem";
    EXPECT_NE(said.find(expected), std::string::npos) << "kind " << kind << " said " << said;
    EXPECT_TRUE(game.Sees(said));
    game.Wait(3);
    EXPECT_FALSE(game.Sees(said)) << "the line stays";
  });
}

}  // namespace
}  // namespace quenzo
