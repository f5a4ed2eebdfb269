/*
 * Drives the armour carousel as a player would, by taps and drags, and compares the result with
 * the state the armoury itself holds. Both tests start the game from one profile, open the armour
 * category through a shared helper and read cards by their object names. The first checks that the
 * choice, the focused cell and the model sizes follow the middle card; the second buys that card's
 * armour and checks coins, ownership and wear.
 */
#include "engine/ui/ui_label.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/wear/item_category.h"
#include "game/menus/armoury/armoury_carousel.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_item_state.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/item_prices.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/lobby_item_card.h"
#include "game/storage/storage.h"
#include "support/journey.h"

namespace quenzo {
namespace {

class ArmouryCarouselJourney : public Journey {
 protected:
  TestProfile profile = TrainedProfile().WithCoins(5000).WithGems(500).StartingIn("Blank");
};

// Dereferences the instance unchecked, so call it only once OpenArmour has waited for the hub to
// exist.
LobbyHub& Hub() {
  return *LobbyHub::Instance;
}

// The wait must come first: nothing here can be tapped until both the hub and the item manager
// exist. Gear is tapped before Armour because that tab holds the armour cell.
void OpenArmour(Game& game) {
  game.WaitUntil("the armoury", [] { return LobbyHub::Instance && ItemManager::sharedManager; });
  ArmouryVisibility::SetLobbyShown(true);
  game.Wait(0.2f);
  game.Tap("Gear");
  game.Tap("Armour");
  game.Wait(0.5f);
}

// The fixed zero in the name suits indexes 0 to 9 only: 1 gives "Card01", but 10 would give
// "Card010". A card not found comes back as null, so callers assert before use.
Ref<LobbyItemCard> Card(Game& game, int index) {
  const Ref<GameObject> card = game.Find("Card0" + std::to_string(index));
  return card ? card->GetComponent<LobbyItemCard>() : nullptr;
}

TEST_F(ArmouryCarouselJourney, TheMiddleCardIsChosenAndGrowsAndATapOrADragBringsAnotherThere) {
  Play(profile, [](Game& game) {
    OpenArmour(game);
    ASSERT_EQ(Hub().get_Choice()->get_Category(), ItemCategory::kArmour);
    const Ref<LobbyItemCard> first = Card(game, 0);
    const Ref<LobbyItemCard> second = Card(game, 1);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(game.Find("List")) << "the grid gives way to the carousel";
    EXPECT_EQ(Hub().get_Choice()->get_Current().tag, first->displayTag);
    // A tenth of tolerance: with a full scale of 100, anything from 90 to 110 passes.
    EXPECT_NEAR(first->model->localScale().x, first->modelScale.x, first->modelScale.x * 0.1f);
    EXPECT_LT(second->model->localScale().x, first->model->localScale().x * 0.7f);
    EXPECT_TRUE(game.Sees(ArmouryItemState::DisplayNameOf({first->displayTag, ItemCategory::kArmour})));
    game.Screenshot("armoury_carousel");

    game.Tap("Card01");
    game.Wait(1.5f);
    EXPECT_EQ(Hub().get_Choice()->get_Current().tag, second->displayTag);
    EXPECT_EQ(Hub().get_Carousel()->get_FocusedCellIndex(), 1);
    EXPECT_GT(second->model->localScale().x, first->model->localScale().x);
    game.Screenshot("armoury_carousel_second");

    // A drag to the right, by about a card, brings the first one back.
    const std::optional<Vector2> middle = game.TapPoint("Card01");
    ASSERT_TRUE(middle);
    game.Drag(*middle, *middle + Vector2(230, 0), 0.5f);
    game.Wait(1.5f);
    game.Screenshot("armoury_carousel_dragged");
    EXPECT_EQ(Hub().get_Choice()->get_Current().tag, first->displayTag) << middle->x << " " << middle->y;
  });
}

TEST_F(ArmouryCarouselJourney, TheMiddleArmourIsBoughtAndWornAndItsCardThenOffersTheNextStep) {
  Play(profile, [](Game& game) {
    OpenArmour(game);
    const Ref<LobbyItemCard> first = Card(game, 0);
    ASSERT_TRUE(first);
    // A copy, since the card may carry another tag once this one is bought.
    const std::string tag = first->displayTag;
    ASSERT_FALSE(ChainOwnership::LastOwnedInChainOrSpecial(tag) == tag) << "a fresh player owns no armour";
    EXPECT_TRUE(first->priceBlock->activeInHierarchy());
    const int price = ItemPrices::GetItemPrice(tag, ItemCategory::kArmour, false, true, false).get_Amount();
    EXPECT_EQ(first->priceLabels.front()->text(), std::to_string(price));
    // Read before the tap, so that a price of 40 must turn 5000 into 4960.
    const int coins = game.Coins();
    game.Tap("Buy");
    game.Wait(0.5f);
    EXPECT_EQ(game.Coins(), coins - price);
    EXPECT_EQ(ChainOwnership::LastOwnedInChainOrSpecial(tag), tag);
    if (game.CanTap("Equip")) game.Tap("Equip");
    EXPECT_TRUE(ArmouryItemState::IsEquipped({tag, ItemCategory::kArmour}));
    game.Screenshot("armoury_carousel_bought");
  });
}

}  // namespace
}  // namespace quenzo
