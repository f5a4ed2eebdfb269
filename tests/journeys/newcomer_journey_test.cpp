#include "game/core/definitions/rules/price_rules.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/match/player/player_controller.h"
#include "support/first_steps.h"
#include "support/journey.h"
#include "support/newcomer.h"
#include "support/training_lessons.h"

namespace quenzo {
namespace {

class NewcomerJourney : public Journey {};

// Each weapon carried that fires has rounds in its reserve, as a level opens.
void ExpectRoundsInEveryWeapon() {
  for (const ItemManager::Entry& slot : ItemManager::sharedManager->weaponSlots) {
    if (!slot || !slot->get_Item() || slot->get_Item()->weaponCategory == WeaponCategory::kMelee) continue;
    EXPECT_GT(slot->get_ReserveAmmo(), 0) << slot->get_Item()->GetLocalizedName() << " enters the level without rounds";
    EXPECT_EQ(slot->get_ClipAmmo(), slot->get_Item()->get_ClipSize()) << slot->get_Item()->GetLocalizedName();
  }
}

}  // namespace

// A newcomer from an empty profile: the training, the armoury's guided visit, the training's coins spent on the rifle
// that the armoury offers first, and the first level of the campaign, which he enters with rounds for it and wins by
// his second play, aiming as a person does: late to turn, off the mark, missing often.
TEST_F(NewcomerJourney, TheGuidedVisitLeadsIntoTheFirstLevelWithRoundsAndAWanderingAimWinsIt) {
  Play(FreshProfile(), [](Game& game) {
    game.WaitForScene("Training");
    PlayEveryLessonOfTheTraining(game);
    game.Wait(2.5f);
    game.Tap("Continue");
    AwaitMenu(game);
    GoThroughTheArmourysFirstVisit(game);
    AnswerTheNickname(game, "Wanderer");
    BuyAndCarryTheFirstRifle(game);
    // What the rifle leaves of the training's coins buys a full reserve for it in the level.
    EXPECT_GE(game.Coins(), PriceRules::Get().ammoRefillPrice) << "the rifle took every coin that rounds would cost";
    game.Tap("Campaign");
    game.WaitForScene("ChooseBox");
    game.Tap("Harvest Hollow");
    game.WaitForScene("ChooseLevel");
    game.Wait(0.5f);
    game.Tap("Farmyard");
    game.WaitForScene("Farmyard");
    game.WaitUntil("the player", [] { return ItemManager::sharedManager && PlayerController::Local(); });
    game.Wait(1);
    game.LookAtScreen("the first level entered");
    ExpectRoundsInEveryWeapon();
    // The visit's sniper rifle, which he carries online, waits in the campaign until it is found there: the level's
    // first look says so, and so does its key.
    game.TapTheView();
    game.WaitToSee("The campaign hands you the", 3);
    game.LookAtScreen("the rifle that the campaign holds back");
    game.Wait(4);
    game.Press(KeyCode::Alpha5);
    game.WaitToSee("once the boss of Old Mine leaves it", 3);
    game.Back();
    game.WaitToSee("Resume", 5);
    game.Tap("Resume");
    const int play = WinLevelAsANewcomer(game, 2, kWanderingAim);
    EXPECT_LE(play, 2);
    // His aim wandered as a person's does: most of his rounds missed.
    const NewcomersShots shots = LastNewcomersShots();
    EXPECT_GT(shots.fired, 0);
    EXPECT_LT(shots.hits * 2, shots.fired) << shots.hits << " hits of " << shots.fired << " rounds";
    // A rifle that ran dry was filled again by the Refill that his coins still paid for.
    if (shots.timesDry > 0) EXPECT_GE(shots.reservesBought, 1) << "no rounds could be bought when the rifle ran dry";
    game.LookAtScreen("the first level won");
  });
}

}  // namespace quenzo
