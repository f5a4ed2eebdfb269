// The item that the armoury offers on the table of a networked match.

#include <gtest/gtest.h>

#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/pending_item_offers.h"
#include "game/items/inventory/personal_discounts.h"
#include "game/items/inventory/weapon_trials.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/network/match_network_player.h"
#include "game/match/results/match_gift.h"
#include "game/match/results/match_table_screen.h"
#include "game/menus/armoury/after_match_offer.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_item_state.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/worn_items.h"
#include "game/menus/widgets/item_offer_panel.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/rating/match_rating.h"
#include "game/progression/rating/performance_balancer.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"
#include "support/first_steps.h"
#include "support/journey.h"
#include "support/matches.h"

namespace quenzo {
namespace {

class OfferJourney : public Journey {};

constexpr char kGiftHint[] = "A gift waits for you here once your first matches are played";

Ref<ItemOfferPanel> ShownOffer(Game& game) {
  const Ref<GameObject> slot = game.Find("Offer");
  return slot ? slot->GetComponentInChildren<ItemOfferPanel>() : nullptr;
}

// A player whom the balancing rated at the end of a match is given a weapon of the tier for a few matches: the table
// shows it once the result's title has played, taking it lends it, and the table can be left afterwards.
TEST_F(OfferJourney, ARatedPlayerIsGivenAWeaponOfTheTierOnceAfterTheMatch) {
  Play(TrainedProfile().StartingIn("Blank").WithCoins(10), [](Game& game) {
    HostOnlineMatch(game, GameMode::kFreeForAll);
    game.Wait(3);
    EXPECT_FALSE(ShownOffer(game)) << "nothing is due before the match";
    EnterPlay(game);
    const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
    RunTheClockAlone(game);
    game.WaitUntil("the end", [&] { return me->matchEnded; }, 300);
    MatchRating::get_Instance().ratingNoticePending = true;

    game.WaitUntil("the offer", [&] { return static_cast<bool>(ShownOffer(game)); }, 20);
    const Ref<ItemOfferPanel> offer = ShownOffer(game);
    EXPECT_FALSE(offer->get_OfferMode()) << "the balancing's offer is a reward";
    const std::string tag = offer->get_ItemTag();
    const Ref<ItemPrefab> weapon = ItemRegistry::LoadWeaponComponentOfTag(tag);
    ASSERT_TRUE(weapon) << tag;
    EXPECT_EQ(weapon->requiredTier, ExperienceController::GetCurrentTier()) << tag;
    EXPECT_FALSE(ItemRegistry::IsOwned(tag)) << tag;
    EXPECT_TRUE(game.Sees("Your Reward"));
    EXPECT_TRUE(game.Sees(ItemRegistry::GetDisplayNameOfTag(tag)));
    game.Wait(0.5f);
    game.Screenshot("offer_after_match");

    game.Tap("Take it");
    game.WaitUntil("the offer to close", [&] { return !ShownOffer(game); }, 5);
    EXPECT_TRUE(WeaponTrials::IsOnTrial(tag)) << "lent for a few matches";
    EXPECT_FALSE(MatchRating::get_Instance().ratingNoticePending);
    game.Wait(4);
    EXPECT_FALSE(ShownOffer(game)) << "a taken reward is not offered again";

    if (game.CanTap("Continue")) game.Tap("Continue");
    game.WaitUntil("the table", [] { return MatchTableScreen::IsPanelActive(); }, 20);
    game.Screenshot("offer_table_after");
    game.Tap("Leave");
    game.WaitUntil("the way out", [&] { return !MatchTableScreen::instance; }, 30);
  });
}

// The gift promised to a new player is handed over on the first table after he stopped being new, in the offer's
// place: the armour is his and worn, the window names it, and it is given once. A player who has the vest already, as
// the training gives it, is given the next armour of its ladder, not the vest again.
TEST_F(OfferJourney, APromisedGiftIsHandedOverOnTheTableOnce) {
  for (const bool hasVest : {false, true}) {
    SCOPED_TRACE(hasVest ? "with the vest of the training" : "without the vest");
    TestProfile profile = TrainedProfile().StartingIn("Blank");
    if (hasVest) {
      profile.Prepared([] {
        Storage::SetInt(MatchGift::kItemTag, 1, true);
        WornItems::SaveWornItem(MatchGift::kItemTag, MatchGift::kItemCategory);
      });
    }
    Play(profile, [hasVest](Game& game) {
      const HubSelection vest{MatchGift::kItemTag, MatchGift::kItemCategory};
      ASSERT_EQ(ArmouryItemState::IsOwned(vest), hasVest);
      const std::string expected = hasVest ? ArmouryItemState::TagOnSale(vest) : MatchGift::kItemTag;
      ASSERT_NE(expected, hasVest ? MatchGift::kItemTag : "");
      HostOnlineMatch(game, GameMode::kFreeForAll);
      EnterPlay(game);
      const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
      ASSERT_TRUE(PerformanceBalancer::get_Instance());
      ASSERT_NE(PerformanceBalancer::get_Instance()->mode, PerformanceBalancer::Mode::NewPlayer);
      Storage::SetInt(MatchGift::kHintKey, 1);
      RunTheClockAlone(game);
      game.WaitUntil("the end", [&] { return me->matchEnded; }, 300);
      const auto shownGift = [&] {
        const Ref<GameObject> slot = game.Find("Offer");
        return slot ? slot->GetComponentInChildren<MatchGift>() : nullptr;
      };
      game.WaitUntil("the gift", [&] { return static_cast<bool>(shownGift()); }, 20);
      const HubSelection gift{expected, MatchGift::kItemCategory};
      EXPECT_TRUE(game.Sees("A Gift for You"));
      EXPECT_TRUE(game.Sees(ArmouryItemState::DisplayNameOf(gift))) << expected;
      if (hasVest) EXPECT_FALSE(game.Sees(ArmouryItemState::DisplayNameOf(vest))) << "the vest given again";
      EXPECT_EQ(ChainOwnership::LastOwnedInChainOrSpecial(MatchGift::kItemTag), expected);
      EXPECT_EQ(WornItems::GetStoredChainSelection(MatchGift::kItemCategory), expected);
      EXPECT_EQ(Storage::GetInt(MatchGift::kHintKey), 0);
      EXPECT_FALSE(ShownOffer(game)) << "the gift takes the offer's place";
      game.Wait(0.5f);
      game.LookAtScreen(hasVest ? "gift_after_the_vest" : "gift_of_the_vest");
      game.Tap("Great!");
      game.WaitUntil("the gift to close", [&] { return !shownGift(); }, 5);
      game.Wait(3);
      EXPECT_FALSE(shownGift()) << "a gift is given once";
      EXPECT_EQ(WornItems::GetStoredChainSelection(MatchGift::kItemCategory), expected);
    });
  }
}

// A newcomer who left the training plays online as a new player: his first table promises him the gift, says so by
// its Play button while he is new, and takes the promise's words away with the table.
TEST_F(OfferJourney, ANewPlayerIsPromisedTheGiftOnHisFirstTable) {
  Play(FreshProfile(), [](Game& game) {
    game.FailOnLayoutFaults(true);
    game.WaitForScene("Training");
    game.WaitToSee("Click the view, then move the mouse to look around");
    LeaveTheTrainingHalfWay(game);
    game.WaitUntil("the menu", [&] { return game.CanTap("Online"); });
    EXPECT_EQ(Storage::GetInt(MatchGift::kHintKey), 0) << "nothing is promised before a match";
    game.Tap("Online");
    game.Tap("Quick Play", 60);
    game.WaitToSee("Play", 60);
    game.WaitToSee(kGiftHint);
    EXPECT_EQ(Storage::GetInt(MatchGift::kHintKey), 1);
    game.LookAtScreen("the gift promised on the first table");
    EnterPlay(game);
    EXPECT_FALSE(game.Sees(kGiftHint)) << "the promise stays on the table";
    const Ref<GameObject> slot = game.Find("Offer");
    ASSERT_TRUE(slot);
    game.Wait(3);
    EXPECT_FALSE(slot->GetComponentInChildren<MatchGift>()) << "no gift while the player is new";
  });
}

// The pending new items of the item manager: one whose chain the player owns is dropped and the next is offered for
// sale; while the table is open they wait; an item that no set loads stays in the list.
TEST_F(OfferJourney, APendingNewItemIsOfferedForSaleAndOnlyOnce) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    HostOnlineMatch(game, GameMode::kFreeForAll);
    const Ref<ItemManager> items = ItemManager::sharedManager;
    std::string owned;
    std::string fresh;
    for (const Ref<GameObject>& object : items->loadedPrefabs) {
      const ItemRecord* record = ItemRegistry::GetByPrefabName(object->name());
      if (!record || !ArmouryCategories::IsWeaponCategory(ItemRegistry::GetCategory(record->Tag))) continue;
      const bool ownsChain = !ChainOwnership::LastOwnedInChainOrSpecial(record->Tag).empty();
      if (ownsChain && owned.empty()) owned = record->Tag;
      if (!ownsChain && fresh.empty() && record->GetPrice().get_Amount() > 0) fresh = record->Tag;
    }
    ASSERT_FALSE(owned.empty());
    ASSERT_FALSE(fresh.empty());
    const Ref<Transform> slot = game.Find("Offer")->transform();

    PendingItemOffers::Instance->pendingOfferTags = {"not_loaded", owned, fresh, fresh};
    AfterMatchOffer::ShowItemOffer(true, slot, MatchTableScreen::kUiLayer);
    EXPECT_EQ(PendingItemOffers::Instance->pendingOfferTags.size(), 4u) << "skipped while the table is open";

    EnterPlay(game);
    game.WaitUntil("the offer", [&] { return static_cast<bool>(ShownOffer(game)); }, 10);
    const Ref<ItemOfferPanel> offer = ShownOffer(game);
    EXPECT_EQ(offer->get_ItemTag(), fresh);
    EXPECT_TRUE(offer->get_OfferMode());
    EXPECT_TRUE(PersonalDiscounts::Instance->HasDiscountStamp(fresh)) << "its discount starts with the offer";
    EXPECT_EQ(PendingItemOffers::Instance->pendingOfferTags, ItemManager::Tags{"not_loaded"});
    EXPECT_TRUE(game.Sees("Special Offer"));
    game.Screenshot("offer_pending_item");
    game.Back();
    game.WaitUntil("the offer to close", [&] { return !ShownOffer(game); }, 5);
    EXPECT_FALSE(ItemRegistry::IsOwned(fresh)) << "closing an offer buys nothing";
    game.Wait(3);
    EXPECT_FALSE(ShownOffer(game));
  });
}

// The new tier's weapons that the player owns nothing of, each once.
void ExpectNewTierWeapons(const ItemManager::Tags& tags) {
  EXPECT_FALSE(tags.empty());
  for (const std::string& tag : tags) {
    EXPECT_TRUE(ArmouryCategories::IsWeaponCategory(ItemRegistry::GetCategory(tag))) << tag;
    EXPECT_TRUE(ChainOwnership::LastOwnedInChainOrSpecial(tag).empty()) << tag;
    EXPECT_EQ(ItemRegistry::LoadWeaponComponentOfTag(tag)->requiredTier, 1) << tag;
    EXPECT_EQ(std::ranges::count(tags, tag), 1) << tag;
  }
}

// Reaching a new tier queues the tier's weapons that the player owns nothing of; the queue outlasts a restart, and when
// the next match ends the first of them that the match loaded is offered for sale.
TEST_F(OfferJourney, ANewTiersWeaponsAreOfferedForSaleAfterTheNextMatch) {
  const int tierLevel = ExperienceController::tierThresholds().at(1);
  const TestProfile profile = TrainedProfile().StartingIn("Blank").WithLevel(tierLevel - 1);
  Play(profile, [&](Game& game) {
    const Ref<ItemManager> items = ItemManager::sharedManager;
    EXPECT_TRUE(PendingItemOffers::Instance->pendingOfferTags.empty());
    const Ref<PlayerExperience> experience = PlayerExperience::Instance;
    PlayerExperience::SetLevelBarVisibleIfPresent(true);
    experience->AddExperience(PlayerExperience::experienceThresholds().at(experience->get_CurrentLevel()));
    game.WaitUntil(
        "the new tier's weapons", [&] { return !PendingItemOffers::Instance->pendingOfferTags.empty(); }, 10);
    EXPECT_EQ(experience->get_CurrentLevel(), tierLevel);
    ExpectNewTierWeapons(PendingItemOffers::Instance->pendingOfferTags);
    const ItemManager::Tags queued = PendingItemOffers::Instance->pendingOfferTags;
    PendingItemOffers::Instance->AddPendingOffers(queued);
    EXPECT_EQ(PendingItemOffers::Instance->pendingOfferTags, queued) << "each is queued once";
  });

  Play(profile, [&](Game& game) {
    const Ref<ItemManager> items = ItemManager::sharedManager;
    ExpectNewTierWeapons(PendingItemOffers::Instance->pendingOfferTags);
    const ItemManager::Tags queued = PendingItemOffers::Instance->pendingOfferTags;
    HostOnlineMatch(game, GameMode::kFreeForAll);
    EnterPlay(game);
    const Ref<MatchNetworkPlayer> me = items->myNetworkPlayer;
    RunTheClockAlone(game);
    game.WaitUntil("the end", [&] { return me->matchEnded; }, 300);
    game.WaitUntil("the offer", [&] { return static_cast<bool>(ShownOffer(game)); }, 20);
    const Ref<ItemOfferPanel> offer = ShownOffer(game);
    const std::string tag = offer->get_ItemTag();
    EXPECT_NE(std::ranges::find(queued, tag), queued.end()) << tag;
    EXPECT_TRUE(offer->get_OfferMode());
    EXPECT_TRUE(game.Sees("Special Offer"));
    EXPECT_TRUE(game.Sees(ItemRegistry::GetDisplayNameOfTag(tag)));
    EXPECT_EQ(std::ranges::find(PendingItemOffers::Instance->pendingOfferTags, tag),
              PendingItemOffers::Instance->pendingOfferTags.end())
        << "offered once";
    game.Wait(0.5f);
    game.Screenshot("offer_new_tier_weapon");
  });
}

}  // namespace
}  // namespace quenzo
