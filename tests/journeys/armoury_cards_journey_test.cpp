/*
 * Drives the armoury's card grid through whole play sessions, tapping controls by name and then
 * comparing what the cards show with what the game's own state says. The tests share one starting
 * profile, bring the lobby up with OpenArmoury, tap their way to a category and go through the
 * grid's FilledCards. Card parts are found by the names of their child objects, so those names are
 * part of what is tested. The hub, the managers and the skin tables are reached through statics,
 * which is why the lambdas capture nothing. A tap or a change of state is followed by a wait
 * before the cards are read.
 */
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_item_state.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/chosen_item_bar.h"
#include "game/menus/armoury/item_card_grid.h"
#include "game/menus/armoury/item_list_cell.h"
#include "game/menus/armoury/item_prices.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/progression/appearance/character_preview.h"
#include "game/progression/eggs/egg_screens.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/league/league_progress.h"
#include "game/progression/league/rank_progress.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"
#include "support/journey.h"

namespace quenzo {
namespace {

class ArmouryCardsJourney : public Journey {
 protected:
  // The coins have to cover the weapon that one of the tests buys; that test takes the first
  // coin-priced one it finds, whatever it costs.
  TestProfile profile = TrainedProfile().WithCoins(5000).WithGems(500).StartingIn("Blank");
};

// Dereferences the instance without a check, so it may be called only after OpenArmoury has waited
// for the hub to exist.
LobbyHub& Hub() {
  return *LobbyHub::Instance;
}

void OpenArmoury(Game& game) {
  // Both singletons have to exist before the lobby is shown: Hub() dereferences the first.
  game.WaitUntil("the armoury", [] { return LobbyHub::Instance && ItemManager::sharedManager; });
  ArmouryVisibility::SetLobbyShown(true);
  game.Wait(0.2f);
}

// Gives null when no filled card carries the tag, so a caller has to assert the result before
// using it.
Ref<ItemListCell> CellOf(const std::string& tag) {
  for (const Ref<ItemListCell>& cell : Hub().get_CardGrid()->FilledCards()) {
    if (cell->get_ItemTag() == tag) return cell;
  }
  return nullptr;
}

// The text of a part of a card, seen or scrolled out of sight.
std::string TextOfPart(const Ref<ItemListCell>& cell, std::string_view part) {
  const Ref<GameObject> child = CommonUtils::FindChildByName(cell->gameObject(), part, true);
  const Ref<UILabel> label = child ? child->GetComponentInChildren<UILabel>(true) : nullptr;
  // A missing part, a part without a label and a label with no text all give the same empty
  // string.
  return label ? label->text() : "";
}

// A part counts as shown only if it and all its parents are active, so a part of a switched-off
// card is not shown. A part that is not found counts as not shown too.
bool Shows(const Ref<ItemListCell>& cell, std::string_view part) {
  const Ref<GameObject> child = CommonUtils::FindChildByName(cell->gameObject(), part, true);
  return child && child->activeInHierarchy();
}

TEST_F(ArmouryCardsJourney, AHelmetAboveThePlayersLeagueIsLockedWithItsPointsAndAnOpenOneHasItsPrice) {
  Play(profile, [](Game& game) {
    OpenArmoury(game);
    game.Tap("Gear");
    game.Tap("Helmets");
    game.Wait(0.3f);
    int locked = 0;
    int priced = 0;
    for (const Ref<ItemListCell>& cell : Hub().get_CardGrid()->FilledCards()) {
      const std::string& tag = cell->get_ItemTag();
      const int league = ItemCategoryTable::GetRequiredRank(tag, ItemCategory::kHat);
      // Only a league strictly above the player's rank locks a helmet: at rank 2 one that requires
      // 3 is locked, and one that requires 2 is open.
      if (league > RankProgress::get_CurrentRank()) {
        ++locked;
        EXPECT_TRUE(Shows(cell, "Locked")) << tag;
        EXPECT_FALSE(Shows(cell, "Price")) << tag;
        // The points are the threshold of the league the helmet requires, not of the one the
        // player is in.
        EXPECT_EQ(TextOfPart(cell, "Points"), std::to_string(RankProgress::get_Instance()->GetThreshold(league)))
            << tag;
      } else if (cell->CanShowPrice()) {
        ++priced;
        EXPECT_FALSE(Shows(cell, "Locked")) << tag;
        const auto price = ItemPrices::TryGetItemPrice(tag, ItemCategory::kHat, false, true, false);
        // The price is dereferenced on the next line, so a missing one has to end the lambda here;
        // an EXPECT would carry on.
        ASSERT_TRUE(price) << tag;
        EXPECT_EQ(TextOfPart(cell, "Price"), std::to_string(price->get_Amount())) << tag;
      }
    }
    // Without these two counts an empty grid, or one with cards of a single kind, would pass the
    // loop with nothing checked.
    EXPECT_GT(locked, 0);
    EXPECT_GT(priced, 0);
    // The next league opens its helmets.
    RankProgress::get_Instance()->league = 5;
    // The league was written straight into the shared progress and nothing here tells the grid, so
    // the cards have to notice the change by themselves during this wait.
    game.Wait(0.6f);
    // This holds as long as no helmet in the grid requires a league above 5.
    for (const Ref<ItemListCell>& cell : Hub().get_CardGrid()->FilledCards())
      EXPECT_FALSE(Shows(cell, "Locked")) << cell->get_ItemTag();
    game.Screenshot("armoury_cards_unlocked");
  });
}

TEST_F(ArmouryCardsJourney, ABoughtWeaponGainsItsStarAndTheWornOneIsMarked) {
  Play(profile, [](Game& game) {
    OpenArmoury(game);
    game.Tap("Weapons");
    game.Tap("Primary");
    game.Wait(0.3f);
    Ref<ItemListCell> onSale;
    for (const Ref<ItemListCell>& cell : Hub().get_CardGrid()->FilledCards()) {
      // An empty resolved tag stands for a weapon not bought yet: the same getter has to give a
      // non-empty one after the purchase.
      if (Shows(cell, "Price") && cell->get_ResolvedTag().empty()) {
        const auto price = ItemPrices::TryGetItemPrice(cell->get_ItemTag(), 0, false, true, false);
        // Weapons sold for another currency are passed over, and the search ends at the first one
        // priced in coins.
        if (price && price->get_Currency() == CoinsCurrency::CoinsKey) onSale = cell;
        if (onSale) break;
      }
    }
    ASSERT_TRUE(onSale);
    // The first tap chooses the card's item, and Buy then acts on that choice, so the order
    // matters.
    game.Tap(onSale->gameObject()->name());
    game.Tap("Buy");
    game.Wait(0.6f);
    const Ref<ItemListCell> bought = CellOf(onSale->get_ItemTag());
    ASSERT_TRUE(bought);
    EXPECT_FALSE(bought->get_ResolvedTag().empty());
    // The button is tapped only if it is there, so the test holds whether buying already equips
    // the weapon or leaves that to the player.
    if (game.CanTap("Equip")) game.Tap("Equip");
    game.Wait(0.6f);
    EXPECT_TRUE(Shows(bought, "Equipped"));
    EXPECT_TRUE(Shows(bought, "Pips"));
    int worn = 0;
    // Counting the whole grid also proves that the weapon carried before has lost its mark: two
    // marks would give 2.
    for (const Ref<ItemListCell>& cell : Hub().get_CardGrid()->FilledCards())
      worn += Shows(cell, "Equipped") ? 1 : 0;
    EXPECT_EQ(worn, 1) << "one weapon of a slot is carried";
    game.Screenshot("armoury_cards_bought");
  });
}

TEST_F(ArmouryCardsJourney, TheChosenItemsBarFoldsAwayForAllWeaponsAndStaysOpenForGear) {
  Play(profile, [](Game& game) {
    OpenArmoury(game);
    game.Tap("Weapons");
    game.Tap("Primary");
    game.Wait(0.5f);
    // The switch is labelled with what a tap would do, so "Hide" means that the bar is open and
    // "Show" that it is folded. The checks below read the bar's state from these words.
    EXPECT_TRUE(game.Sees(ArmouryItemState::DisplayNameOf(Hub().get_Choice()->get_Current())));
    EXPECT_TRUE(game.Sees("Hide"));
    game.Tap("FoldSwitch");
    game.Wait(0.6f);
    EXPECT_TRUE(game.Sees("Show"));
    // Folding the weapons' bar also makes category 0 unselectable. The end of the test asks the
    // opposite of category 3 once the bar is open again.
    EXPECT_FALSE(Hub().get_Choice()->IsCategorySelectable(0));
    game.Tap("Backup");
    game.Wait(0.5f);
    EXPECT_TRUE(game.Sees("Show")) << "every weapon category folds together";
    game.Tap("Gear");
    game.Tap("Helmets");
    game.Wait(0.5f);
    // Gear keeps a fold of its own: its bar is open although the weapons' bar was folded just
    // before.
    EXPECT_TRUE(game.Sees("Hide"));
    game.Tap("Skins");
    game.Wait(0.5f);
    EXPECT_TRUE(Hub().get_ChosenItemBar()->get_IsFolded()) << "weapon skins start folded";
    EXPECT_FALSE(game.CanTap("FoldSwitch")) << "and stay so";
    game.Tap("Weapons");
    game.Wait(0.5f);
    // The weapons' bar is still folded on return, so passing through gear and skins has not reset
    // it.
    EXPECT_TRUE(game.Sees("Show"));
    game.Tap("FoldSwitch");
    game.Wait(0.6f);
    EXPECT_TRUE(game.Sees("Hide"));
    EXPECT_TRUE(Hub().get_Choice()->IsCategorySelectable(3));
  });
}

// A category with nothing in it chooses nothing: the bar no longer names the item chosen before, and its switch,
// with nothing to fold, is not drawn until an item is chosen again. Nor is it for an egg, the armour or a weapon skin,
// whose bar stays as it stands.
TEST_F(ArmouryCardsJourney, AnEmptyCategorysBarNamesNothing) {
  Play(profile, [](Game& game) {
    OpenArmoury(game);
    // The profile must start without eggs, or the Pets page would have something to choose and
    // would not be the empty category this test needs.
    ASSERT_TRUE(EggsManager::get_Instance()->GetEggs().empty());
    game.Tap("Weapons");
    game.Tap("Primary");
    game.Wait(0.5f);
    // The name is kept because it is needed twice: it has to vanish on the empty page and come
    // back when the weapons are opened again.
    const std::string weapon = ArmouryItemState::DisplayNameOf(Hub().get_Choice()->get_Current());
    ASSERT_EQ(game.TextOf("Bar/Name"), weapon);
    game.Tap("Pets");
    game.Wait(0.6f);
    ASSERT_EQ(Hub().get_Choice()->get_Category(), ItemCategory::kEgg);
    EXPECT_TRUE(game.Sees("No eggs yet"));
    EXPECT_EQ(game.TextOf("Bar/Name"), "");
    EXPECT_FALSE(game.Sees(weapon));
    EXPECT_TRUE(Hub().get_ChosenItemBar()->get_IsFolded()) << "with nothing chosen the bar is folded";
    EXPECT_FALSE(game.CanTap("FoldSwitch")) << "nothing to fold: the switch is not drawn";
    EXPECT_FALSE(game.Sees("Show"));
    EXPECT_FALSE(game.Sees("Hide"));
    game.Screenshot("armoury_empty_category_bar");

    game.Tap("BuyEggs");
    game.Wait(0.5f);
    ASSERT_FALSE(EggsManager::get_Instance()->GetEggs().empty());
    // This asks for the chosen item's own category. The page's category was already kEgg while
    // nothing was chosen, so it could not show that the bought egg has become the choice.
    ASSERT_EQ(Hub().get_Choice()->get_Current().category, ItemCategory::kEgg);
    EXPECT_TRUE(Hub().get_ChosenItemBar()->get_IsFolded());
    EXPECT_FALSE(game.CanTap("FoldSwitch")) << "a chosen egg's bar is not folded or unfolded";
    EXPECT_FALSE(game.Sees("Show"));
    game.Screenshot("armoury_egg_chosen_bar");
    game.Tap("Skins");
    game.Wait(0.5f);
    ASSERT_EQ(Hub().get_Choice()->get_Current().category, ItemCategory::kItemSkin);
    EXPECT_TRUE(Hub().get_ChosenItemBar()->get_IsFolded());
    EXPECT_FALSE(game.CanTap("FoldSwitch")) << "nor a weapon skin's";
    game.Tap("Gear");
    game.Tap("Armour");
    game.Wait(0.5f);
    ASSERT_EQ(Hub().get_Choice()->get_Current().category, ItemCategory::kArmour);
    // The armour's bar stands open and yet has no switch, so a missing switch does not by itself
    // mean a folded bar.
    EXPECT_FALSE(Hub().get_ChosenItemBar()->get_IsFolded());
    EXPECT_FALSE(game.CanTap("FoldSwitch")) << "nor the armour's";
    EXPECT_FALSE(game.Sees("Hide"));
    game.Tap("Helmets");
    game.Wait(0.5f);
    ASSERT_TRUE(game.CanTap("FoldSwitch")) << "the helmets' bar folds";
    EXPECT_TRUE(game.Sees("Hide"));

    game.Tap("Weapons");
    game.Wait(0.5f);
    EXPECT_EQ(game.TextOf("Bar/Name"), weapon);
    ASSERT_TRUE(game.CanTap("FoldSwitch")) << "an item is chosen again: so is its switch";
    EXPECT_TRUE(game.Sees("Hide"));
    // The switch is tapped twice, once to fold and once to unfold, to show that it still works
    // both ways after having been hidden.
    game.Tap("FoldSwitch");
    game.Wait(0.6f);
    EXPECT_TRUE(game.Sees("Show")) << "the switch folds the bar as before";
    EXPECT_TRUE(Hub().get_ChosenItemBar()->get_IsFolded());
    game.Tap("FoldSwitch");
    game.Wait(0.6f);
    EXPECT_TRUE(game.Sees("Hide"));
  });
}

TEST_F(ArmouryCardsJourney, AnEmptiedCardStaysEmptyThroughAnEnableAndShowsTheSignOfItsKind) {
  Play(profile, [](Game& game) {
    OpenArmoury(game);
    game.Tap("Weapons");
    game.Tap("Primary");
    game.Wait(0.3f);
    const std::vector<Ref<ItemListCell>> cells = Hub().get_CardGrid()->FilledCards();
    ASSERT_FALSE(cells.empty());
    const Ref<ItemListCell> cell = cells.front();
    // The item is copied before Clear, so that SetItem and Apply can put the same one back at the
    // end.
    const HubSelection item = cell->get_Item();
    cell->Clear();
    // Switching the object off and on runs whatever the card does when enabled, which must not
    // bring the old item back.
    cell->gameObject()->SetActive(false);
    cell->gameObject()->SetActive(true);
    game.Wait(0.6f);  // A refresh pass would have shown the card again.
    EXPECT_TRUE(cell->get_IsCleared());
    // The card's object is active again here, so a part that is not shown has been hidden itself
    // and not just along with its card.
    for (const std::string_view part : {"Picture", "Price", "Equipped", "Pips", "Sale", "Discount", "Locked"})
      EXPECT_FALSE(Shows(cell, part)) << part;

    const Ref<GameObject> mark = CommonUtils::FindChildByName(cell->gameObject(), ItemListCell::kEmptyMarkName, true);
    ASSERT_TRUE(mark);
    // The rows run on one card with no clearing in between, so each call has to replace the sign
    // left by the row before.
    const struct {
      int category;
      std::string sprite;
    } slots[] = {{0, "gun"},       {2000, "gun"},     {6, "helmet"},     {2100, "helmet"}, {8, "person"},
                 {2200, "person"}, {12500, "gadget"}, {45000, "gadget"}, {30000, "egg"}};
    for (const auto& [category, sprite] : slots) {
      cell->ShowEmptySlot(category);
      EXPECT_TRUE(mark->activeSelf()) << category;
      EXPECT_EQ(mark->GetComponent<UISprite>()->spriteName(), sprite) << category;
    }
    // A kind without a sign of its own changes nothing but the card's category.
    cell->ShowEmptySlot(7);
    EXPECT_EQ(cell->get_Category(), 7);
    // The "egg" sign is left over from the table's last row, so moving another row to the end
    // would change what is expected here.
    EXPECT_EQ(mark->GetComponent<UISprite>()->spriteName(), "egg");

    cell->SetItem(item);
    cell->Apply();
    game.Wait(0.6f);
    EXPECT_FALSE(cell->get_IsCleared());
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_TRUE(Shows(cell, "Picture"));
  });
}

TEST_F(ArmouryCardsJourney, TheWornMarkFollowsAWeaponsSkinChosenWhileItsCardsShow) {
  Play(profile, [](Game& game) {
    OpenArmoury(game);
    game.Tap("Skins");
    game.Wait(0.3f);
    ASSERT_EQ(Hub().get_Choice()->get_Category(), ItemCategory::kItemSkin);
    Ref<ItemListCell> card;
    for (const Ref<ItemListCell>& cell : Hub().get_CardGrid()->FilledCards()) {
      // Any card that is not marked as worn will do, since the test needs a mark that has yet to
      // appear.
      if (!Shows(cell, "Equipped")) card = cell;
      if (card) break;
    }
    ASSERT_TRUE(card);
    const ItemSkin* skin = ItemSkinCatalogue::FindById(card->get_ItemTag());
    ASSERT_TRUE(skin);
    // The skin is owned and selected directly in the catalogue, with no card or button tapped, so
    // the cards have to pick the change up while they stay on screen.
    ItemSkinCatalogue::MarkOwned(skin->skinId);
    ASSERT_TRUE(ItemSkinCatalogue::SelectForItem(skin->skinId, skin->BaseItemName()));
    // This wait is much shorter than the 0.6 given to other changes, so the mark has to move
    // almost at once.
    game.Wait(0.1f);
    EXPECT_TRUE(Shows(card, "Equipped")) << skin->skinId;
    for (const Ref<ItemListCell>& cell : Hub().get_CardGrid()->FilledCards()) {
      const ItemSkin* other = ItemSkinCatalogue::FindById(cell->get_ItemTag());
      // Only skins of the same base weapon are compared, as a skin of another weapon may rightly
      // keep its own mark.
      if (cell != card && other && other->BaseItemName() == skin->BaseItemName())
        EXPECT_FALSE(Shows(cell, "Equipped")) << other->skinId << ": one skin of a weapon is worn";
    }
  });
}

// A character skin's card shows the skin worn by a small figure in the picture's place; scrolled half out of the
// list, the figure is cut at the list's edge with the card.
TEST_F(ArmouryCardsJourney, ACharacterSkinsCardShowsItWornOnAFigure) {
  Play(profile, [](Game& game) {
    OpenArmoury(game);
    game.Tap("Gear");
    game.Tap("WearRow/Skin");
    game.Wait(0.3f);
    int worn = 0;
    for (const Ref<ItemListCell>& cell : Hub().get_CardGrid()->FilledCards()) {
      const Ref<GameObject> figure = CommonUtils::FindChildByName(cell->gameObject(), "SkinPreview", true);
      ASSERT_TRUE(figure);
      const bool shown = figure->activeSelf();
      // The figure and the picture exclude each other: exactly one of them shows on each card.
      EXPECT_NE(shown, Shows(cell, "Picture")) << cell->get_ItemTag();
      // Both conditions are needed: the special skin shows no "Earned" until it is owned, and any
      // other skin shows none even when owned.
      EXPECT_EQ(Shows(cell, "Earned"),
                cell->get_ItemTag() == SkinsStore::SpecialSkinId && SkinsStore::IsSkinOwned(cell->get_ItemTag()));
      if (!shown) continue;
      ++worn;
      const auto skin = SkinsStore::skinTextures.find(cell->get_ItemTag());
      ASSERT_NE(skin, SkinsStore::skinTextures.end()) << cell->get_ItemTag();
      for (const Ref<Renderer>& renderer : figure->GetComponentsInChildren<Renderer>(true))
        EXPECT_EQ(renderer->material()->mainTexture, skin->second) << cell->get_ItemTag();
    }
    // At least four cards must have shown a figure, since cards without one skip the texture
    // checks.
    EXPECT_GT(worn, 3);
    game.Screenshot("armoury_skin_cards");
    const std::optional<Vector2> card =
        game.TapPoint(Hub().get_CardGrid()->FilledCards().front()->gameObject()->name());
    ASSERT_TRUE(card);
    // The first card's tap point tells where in the list to scroll. How the figure is cut at the
    // edge is recorded by the screenshot, not by a check.
    game.Scroll(*card, -1.5f);
    game.Wait(0.5f);
    game.Screenshot("armoury_skin_cards_scrolled");
    // Another category's cards, made from the same pool, show their pictures again.
    game.Tap("Capes");
    game.Wait(0.3f);
    for (const Ref<ItemListCell>& cell : Hub().get_CardGrid()->FilledCards()) {
      // The result is used without a null check, so cards of this category must carry the preview
      // object too, though switched off.
      EXPECT_FALSE(CommonUtils::FindChildByName(cell->gameObject(), "SkinPreview", true)->activeSelf());
      EXPECT_TRUE(Shows(cell, "Picture"));
    }
  });
}

// A skin tried on, not equipped, is taken off again when the player goes to a page with nothing to choose: the
// figure on the empty eggs page wears the skin that the player wears.
TEST_F(ArmouryCardsJourney, ASkinTriedOnIsTakenOffOnAnEmptyPage) {
  Play(profile, [](Game& game) {
    OpenArmoury(game);
    ASSERT_TRUE(EggsManager::get_Instance()->GetEggs().empty());
    game.Tap("Gear");
    game.Tap("WearRow/Skin");
    game.Wait(0.5f);
    ASSERT_EQ(Hub().get_Choice()->get_Category(), ItemCategory::kSkin);
    std::string tried;
    for (const Ref<ItemListCell>& cell : Hub().get_CardGrid()->FilledCards()) {
      const std::string& tag = cell->get_ItemTag();
      // The skin must differ from the worn one, or taking it off would change nothing. It needs an
      // entry in skinTextures for the at() below, and its card must be within reach of a tap.
      if (tag != SkinsStore::selectedSkinId && SkinsStore::skinTextures.contains(tag) &&
          game.CanTap(ArmouryItemState::DisplayNameOf(cell->get_Item()))) {
        tried = tag;
        game.Tap(ArmouryItemState::DisplayNameOf(cell->get_Item()));
        break;
      }
    }
    ASSERT_FALSE(tried.empty()) << "no other skin to try on";
    game.Wait(0.3f);
    // Proves that the figure really changed first; otherwise the last check would pass even if the
    // skin had never been tried on.
    ASSERT_EQ(Hub().get_Preview()->get_SkinTexture(), SkinsStore::skinTextures.at(tried));
    game.Tap("Pets");
    game.Wait(0.6f);
    ASSERT_EQ(Hub().get_Choice()->get_Category(), ItemCategory::kEgg);
    EXPECT_EQ(Hub().get_Preview()->get_SkinTexture(), SkinsStore::selectedSkinTexture)
        << "the figure still wears the skin " << tried << " tried on the skins page";
    game.Screenshot("armoury_empty_eggs_worn_skin");
  });
}

// An egg's card says, where a price would stand, how long the egg still waits or what it still needs, and counts
// down with it.
TEST_F(ArmouryCardsJourney, AnEggsCardSaysHowLongItStillWaits) {
  Play(profile, [](Game& game) {
    OpenArmoury(game);
    game.Tap("Pets");
    game.Wait(0.3f);
    ASSERT_EQ(Hub().get_Choice()->get_Category(), ItemCategory::kEgg);
    game.Tap("BuyEggs");
    game.WaitUntil("the eggs", [] { return !Hub().get_CardGrid()->FilledCards().empty(); }, 5);
    // The eggs go on waiting during this pause, so a text written only once, when the card was
    // filled, could be out of date by the time it is compared.
    game.Wait(1.2f);
    int waiting = 0;
    for (const Ref<ItemListCell>& cell : Hub().get_CardGrid()->FilledCards()) {
      const Egg* egg = nullptr;
      for (const auto& owned : EggsManager::get_Instance()->GetEggs()) {
        // An egg's card carries the egg's counter in decimal as its tag, so the egg with counter 3
        // belongs to the card tagged "3". The pointer is only borrowed: the manager still owns the
        // egg.
        if (std::to_string(owned->get_Counter()) == cell->get_ItemTag()) egg = owned.get();
      }
      ASSERT_TRUE(egg) << cell->get_ItemTag();
      const bool instant = egg->get_HatchKind() == EggHatchKind::Instant;
      // An egg that hatches instantly has nothing to wait for, so its card must leave the time
      // out.
      EXPECT_EQ(Shows(cell, "EggTime"), !instant) << cell->get_ItemTag();
      if (instant) continue;
      ++waiting;
      // Checked apart from the comparison, which two empty strings would also pass.
      EXPECT_FALSE(TextOfPart(cell, "EggTime").empty());
      EXPECT_EQ(TextOfPart(cell, "EggTime"), EggScreens::TimeLeftText(egg));
    }
    // If every egg were instant, no text would have been compared at all.
    EXPECT_GT(waiting, 0);
    game.Screenshot("armoury_egg_cards");
    // Another category's cards, from the same pool, say nothing of eggs.
    game.Tap("Pet");
    game.Wait(0.3f);
    for (const Ref<ItemListCell>& cell : Hub().get_CardGrid()->FilledCards())
      EXPECT_FALSE(Shows(cell, "EggTime"));
  });
}

}  // namespace
}  // namespace quenzo
