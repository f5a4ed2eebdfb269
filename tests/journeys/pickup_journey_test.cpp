// The pickups of a match say what they gave, on a line under the crosshair; a weapon lying in the training is taken
// as soon as the player walks into it as it is drawn.

#include <cmath>
#include <optional>

#include "engine/input/input_feed.h"
#include "engine/render/renderer.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/hud/pickup_notice.h"
#include "game/match/network/network_spawner.h"
#include "game/match/network/pooled_bonus_pickup.h"
#include "protocol/game_modes.h"
#include "support/journey.h"
#include "support/matches.h"
#include "support/moves.h"
#include "support/training_lessons.h"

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
    game.TapTheView();
    game.WaitUntil("a pickup", [] { return static_cast<bool>(FirstPickupLyingAbout()); }, 20);
    const Ref<PooledBonusPickup> pickup = FirstPickupLyingAbout();
    const PickupKind kind = pickup->kind;
    WalkTo(game, pickup->transform()->position(), 0.5f);
    game.WaitUntil("the line", [] { return PickupNotice::Instance && !PickupNotice::Instance->get_Text().empty(); }, 5);
    const std::string said = PickupNotice::Instance->get_Text();
    game.Screenshot("pickup_notice");
    const char* expected = kind == PickupKind::Ammunition ? "mmunition"
                           : kind == PickupKind::Health   ? "ealth"
                           : kind == PickupKind::Armour   ? "rmour"
                                                          : "gem";
    EXPECT_NE(said.find(expected), std::string::npos) << "kind " << static_cast<int>(kind) << " said " << said;
    // Read once it is drawn, in the frame after it came.
    game.Step();
    EXPECT_TRUE(game.Sees(said)) << game.WhyNotSeen(said);
    game.Wait(3);
    EXPECT_FALSE(game.Sees(said)) << "the line stays";
  });
}

// The training's weapon is taken once its turning model, as drawn, has touched the player's body.
TEST_F(PickupJourney, TheTrainingsWeaponIsTakenWhereItsModelTouchesThePlayer) {
  Play(FreshProfile(), [](Game& game) {
    LookAroundFromTheStart(game);
    WalkTo(game, MarkerAt(game, "WalkGoal"), 1);
    game.WaitToSee("Walk over the weapon to pick it up");
    const Vector3 spot = game.Find("Weapon94_Found")->transform()->position();
    const auto flat = [](Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); };
    // The drawn gun, without its beacon of light: whether it reaches the body, a player's half-width about his middle.
    const auto touches = [&] {
      std::optional<Bounds> box;
      for (const Ref<Renderer>& part : game.Find("Weapon94_Found")->GetComponentsInChildren<Renderer>()) {
        if (part->bounds().size().y > 1.5f) continue;
        box ? box->Encapsulate(part->bounds()) : void(box = part->bounds());
      }
      return box && flat(box->center, Position()) <= std::max(box->extents.x, box->extents.z) + 0.4f;
    };
    for (int frame = 0; frame < 300 && flat(spot, Position()) > 2.4f; ++frame) {
      TurnTowards(game, spot);
      game.Hold(KeyCode::W);
      game.Step();
      game.Release(KeyCode::W);
    }
    game.Screenshot("training_weapon_pickup");
    ASSERT_TRUE(game.Find("Weapon94_Found")) << "taken from " << flat(spot, Position()) << " m";
    for (int step = 0; step < 20 && game.Find("Weapon94_Found"); ++step) {
      // One full turn of the model, standing still.
      bool touched = false;
      for (int frame = 0; frame < 95 && game.Find("Weapon94_Found"); ++frame) {
        touched = touched || touches();
        game.Step();
      }
      if (!game.Find("Weapon94_Found")) break;
      ASSERT_FALSE(touched) << "the gun swept through the player, " << flat(spot, Position()) << " m from its middle";
      TurnTowards(game, spot);
      game.Hold(KeyCode::W);
      game.Step();
      game.Release(KeyCode::W);
    }
    game.WaitToSee("You have the", 3);
  });
}

}  // namespace
}  // namespace quenzo
