/*
 * Runs the game through whole sessions and checks what the player then carries, owns, is offered
 * and sees. Each test hands Play a profile and a body; where the same profile is played more than
 * once, the later body expects what the earlier one left in storage, so those tests cover saving
 * as well as behaviour. Most bodies call the inventory directly from a blank scene, while the
 * campaign ones tap their way into a level. The bodies change shared singletons and static fields,
 * so the order of steps inside a body matters.
 */
#include <fmt/ranges.h>

#include "engine/base/clock.h"
#include "engine/device/store.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/loading_scene_names.h"
#include "game/core/definitions/scene_names.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/inventory/loadout_texts.h"
#include "game/items/inventory/personal_discounts.h"
#include "game/items/inventory/trial_offer_groups.h"
#include "game/items/inventory/weapon_ammunition.h"
#include "game/items/inventory/weapon_pickup.h"
#include "game/items/inventory/weapon_trials.h"
#include "game/items/loading/loading_panel.h"
#include "game/items/loading/map_loading_screen.h"
#include "game/items/offers/item_lists.h"
#include "game/items/offers/item_offer_entry.h"
#include "game/items/registry/item_id_table.h"
#include "game/items/registry/item_registry.h"
#include "game/items/rewards/level_up_card.h"
#include "game/items/weapons/arsenal.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/match/player/player_controller.h"
#include "game/match/state/match_type.h"
#include "game/menus/armoury/item_prices.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/progression/premium/premium_account.h"
#include "game/startup/scene_transition.h"
#include "game/storage/storage.h"
#include "support/journey.h"
#include "support/layout.h"

namespace quenzo {
namespace {

using inventory::Contains;
using Names = std::vector<std::string>;

constexpr char kCarbine[] = "copper_carbine";
constexpr char kBetterCarbine[] = "copper_carbine_mk2";

class InventoryJourney : public Journey {
 protected:
  // Held by the fixture so that successive Play calls in a test continue from the same stored
  // state. Tests that need another scene or screen size build their own profile.
  TestProfile profile = TrainedProfile().StartingIn("Blank");
};

// The pointer is looked up on each call and not kept, so a helper used in a later Play body
// reaches the manager current at that time. There is no null check: call it only once a session is
// running.
ItemManager& Items() {
  return *ItemManager::sharedManager;
}

// Gives object names in slot order, not tags, so comparing the result with a list also checks the
// order and the number of slots.
Names Carried() {
  Names names;
  for (const ItemManager::Entry& slot : Items().weaponSlots) {
    names.push_back(slot->weapon->name());
  }
  return names;
}

// The primary weapon sits in slot 0. An empty loadout makes at() throw, which fails the test
// instead of reading past the end.
std::string PrimaryTag() {
  return ItemResources::TagOf(Items().weaponSlots.at(0)->weapon);
}

// Row 0 of the menu lists is the primaries, the same index as their slot. Its entries are prefabs,
// so they are turned into tags to be compared with the constants above.
Names ListedPrimaries() {
  Names tags;
  std::ranges::transform(Items().menuLists.menuPrefabsAll.at(0), std::back_inserter(tags), ItemResources::TagOf);
  return tags;
}

// The grant handler takes the registry's alternative key, not the tag, hence the translation. The
// store purchase test raises its event with the same kind of key.
void Buy(const std::string& tag) {
  Items().RunGrantHandler(ItemRegistry::GetAltKeyOfTag(tag), 0);
}

TEST_F(InventoryJourney, EachSetHasItsDefaultLoadout) {
  Play(profile, [](Game&) {
    const std::string backup = FixedWeapons::DefaultBackupName();
    const std::string knife = FixedWeapons::DefaultMeleeName();
    const std::string sniper = FixedWeapons::DefaultSniperName();
    // The names stand in slot order, because Carried() is compared with them as a whole list.
    const std::pair<int, Names> defaults[] = {
        {WeaponSet::kStandard,
         {FixedWeapons::DefaultPrimaryName(), backup, knife, FixedWeapons::DefaultSpecialName(), sniper,
          FixedWeapons::lastDefaultName()}},
        {WeaponSet::kMeleeOnly, {knife}},
        {WeaponSet::kSnipersOnly, {backup, knife, sniper}},
        {WeaponSet::kPeaceful, {FixedWeapons::fallbackWeaponName()}},
    };
    // The first set's loading reads the weapons that start-up left unread, some 100 ms of processor time; the others
    // find them read, and take a few. Reading them is parsing and allocating, which the sanitizers make eight to
    // thirteen times as dear, more than most work.
    constexpr double kBoundMilliseconds = kSanitizerSlowdown > 1 ? 3000 : 300;
    for (const auto& [setId, weapons] : defaults) {
      // The loading's processor time, which a busy machine's waits for a core leave alone.
      const double start = Clock::ThreadMilliseconds();
      Items().LoadItemsNow(setId);
      const double took = Clock::ThreadMilliseconds() - start;
      // The sets are loaded one over the other in a single session, so this also shows that a load
      // clears the earlier slots: six weapons after the first set, then the knife alone.
      EXPECT_EQ(Carried(), weapons) << "set " << setId;
      EXPECT_LT(took, kBoundMilliseconds) << "set " << setId << ": " << took << " ms of processor time";
    }

    // The flag has to change before the load, which is given no set here and so has to choose the
    // campaign's loadout by itself: its own primary, with no special or sniper weapon.
    MatchType::Current().IsMultiplayer = false;
    Items().LoadItemsNow();
    EXPECT_EQ(Carried(), Names({FixedWeapons::CampaignPrimaryName(), backup, knife}));
  });
}

TEST_F(InventoryJourney, APurchaseDisplacesItsCategoryAndAnUpgradeItsPredecessor) {
  Play(profile, [](Game&) {
    // As a key that was only asked about holds.
    Storage::SetString(ItemStorageKeys::get_StandardLoadoutKey(), "0");
    Buy(kCarbine);
    EXPECT_EQ(PrimaryTag(), kCarbine);
    // Still six: the carbine took the default primary's slot and did not add a seventh.
    EXPECT_EQ(Carried().size(), 6);
    EXPECT_EQ(ChainOwnership::NextInChain(kCarbine), kBetterCarbine);
    EXPECT_TRUE(Contains(ListedPrimaries(), kBetterCarbine));
  });
  Play(profile, [](Game&) {
    // Nothing has been bought in this session yet, so the carbine can only come from what the
    // first one stored.
    EXPECT_EQ(PrimaryTag(), kCarbine);
    EXPECT_EQ(Carried().size(), 6);
    Buy(kBetterCarbine);
    EXPECT_EQ(PrimaryTag(), kBetterCarbine);
    EXPECT_EQ(Items().ownedWeapons.back(), Items().weaponSlots.front());
    // Zero because the purchase has already removed the weapon below it in the chain, leaving
    // nothing to drop.
    EXPECT_EQ(Items().DropLowerChainWeapons(kBetterCarbine), 0);
    EXPECT_FALSE(Contains(ListedPrimaries(), kCarbine));

    // An upgrade bought on another device arrives as a flag.
    Storage::SetInt(ItemRegistry::GetStorageKeyOfTag("copper_carbine_mk3"), 1);
    // The flag was written straight to storage, so the manager has to load again before the slots
    // can show it.
    Items().LoadItemsNow();
    EXPECT_EQ(PrimaryTag(), "copper_carbine_mk3");
    EXPECT_TRUE(ChainOwnership::IsChainComplete(kCarbine));
  });
}

TEST_F(InventoryJourney, ATrialEndsAfterThreeMatchesAndTheOldWeaponReturns) {
  Play(profile, [](Game&) {
    Buy(kCarbine);
    WeaponTrials::Instance->GrantTrialItem("ranger");
    // Sets the count outright, so the trace below does not depend on how many matches a grant
    // gives.
    WeaponTrials::Instance->trialItems.at("ranger").remainingMatches = 3;
    EXPECT_EQ(PrimaryTag(), "ranger");
    WeaponTrials::Instance->CountDownTrialItems();
    // The melee-only set holds just the knife, so the countdown after it is a match without the
    // trial weapon and takes nothing off. The four calls thus count 3 to 2, stay at 2, then go to
    // 1 and 0 in the next session, where the carbine comes back.
    Items().LoadItemsNow(WeaponSet::kMeleeOnly);
    WeaponTrials::Instance->CountDownTrialItems();
  });
  Play(profile, [](Game&) {
    WeaponTrials::Instance->CountDownTrialItems();
    EXPECT_EQ(PrimaryTag(), "ranger");
    WeaponTrials::Instance->CountDownTrialItems();
    EXPECT_EQ(PrimaryTag(), kCarbine);
  });
  Play(profile, [](Game&) {
    EXPECT_EQ(PrimaryTag(), kCarbine);
    // The trial ran out in the session before, so the list of expired trials has to be stored too,
    // with the tag in it once.
    EXPECT_EQ(WeaponTrials::Instance->expiredTrialTags, Names({"ranger"}));
  });
}

// The platform store's word that the bundle was bought gives it and the weapons that come with it.
TEST_F(InventoryJourney, AWeaponBoughtInTheStoreComesWithWhatItsBundleHolds) {
  Play(profile, [](Game&) {
    const Names bundle = inventory::TableList("bundle");
    Names weapons = inventory::TableList("bundleContents");
    weapons.insert(weapons.begin(), bundle.front());
    for (const std::string& tag : weapons) {
      // Checked before the purchase, since a weapon owned beforehand would let the checks after it
      // pass without the bundle having given anything.
      ASSERT_TRUE(ChainOwnership::LastOwnedInChainOrSpecial(tag).empty()) << tag;
    }
    Store::PurchaseCompleted().Raise(ItemRegistry::GetAltKeyOfTag(bundle.front()));
    for (const std::string& tag : weapons) {
      EXPECT_EQ(ChainOwnership::LastOwnedInChainOrSpecial(tag), tag);
      // Ownership and the list of weapons that can be carried are checked apart: a tag may count
      // as owned and still have no entry to equip.
      EXPECT_TRUE(std::ranges::any_of(Items().ownedWeapons,
                                      [&](const auto& entry) { return ItemResources::TagOf(entry->weapon) == tag; }))
          << tag << " cannot be carried";
    }
  });
}

// The weapon that a level's boss leaves behind is taken by walking up to it; it is kept for good, and the level ends
// in a fade to white.
TEST_F(InventoryJourney, AWeaponFoundInALevelIsKeptAndEndsTheLevel) {
  Play(TrainedProfile().StartingIn("ChooseBox"), [](Game& game) {
    game.Tap("Harvest Hollow");
    game.WaitForScene("ChooseLevel");
    game.Wait(1.5f);
    game.Tap("Farmyard");
    game.WaitForScene("Farmyard");
    // The scene can be current before its player exists, and the lines below dereference the
    // player.
    game.WaitUntil("the player", [] { return static_cast<bool>(PlayerController::Local()); });
    game.Wait(1);
    const std::string found = LevelItemTable::tagByScene().at("Farmyard");
    const Ref<Transform> body = PlayerController::Local()->myTransform;
    // The height is dropped and the rest normalized, so the distances below are measured along the
    // ground even if the player looks up or down.
    const Vector3 ahead = Vector3{body->forward().x, 0, body->forward().z}.normalized();
    const Ref<GameObject> pickup = Instantiate(Resources::Load<GameObject>(WeaponPickup::PrefabPath(found)),
                                               body->position() + ahead * 1.6f, Quaternion::identity);
    game.Wait(0.5f);
    // The reference turns false once the object is destroyed. At 1.6 the weapon must still lie
    // there, at 1.4 it must be gone, which pins the reach between the two.
    ASSERT_TRUE(pickup) << "taken from further than a step away";
    game.Screenshot("level_weapon_lying");

    pickup->transform()->set_position(body->position() + ahead * 1.4f);
    game.Wait(0.1f);
    EXPECT_FALSE(pickup);
    // Exactly one: several frames pass within reach, and the weapon must not be recorded again in
    // each.
    EXPECT_EQ(std::ranges::count(LoadoutTexts::GetCollectedItems(), found), 1);
    EXPECT_TRUE(
        std::ranges::any_of(Items().ownedWeapons, [&](const auto& entry) { return entry->weapon->name() == found; }));
    // The next scene is chosen at once, but the level stays current while it fades, as the scene
    // check a second later confirms.
    EXPECT_EQ(SceneTransition::nextSceneName, SceneNames::kResults);
    game.Wait(1);
    game.Screenshot("level_weapon_found");
    EXPECT_EQ(game.Scene(), "Farmyard") << "the level ends before its fade";
    EXPECT_FALSE(game.Sees("Pick up the weapon"));
    game.WaitForScene("Results", 5);
  });
}

// What the player carries in a campaign level: the set equipped in the armoury, a bought sniper rifle with it; but not
// the default weapons that the levels hand out, the default rifle among them, before a level has given them.
TEST_F(InventoryJourney, TheCampaignCarriesTheEquippedSetButNotTheDefaultsItsLevelsGive) {
  // Plays into the first level and returns the tag of the sniper weapon carried there, or an empty
  // string if no slot holds one.
  const auto sniperInTheFirstLevel = [](Game& game) {
    game.Tap("Harvest Hollow");
    game.WaitForScene("ChooseLevel");
    game.Wait(1.5f);
    game.Tap("Farmyard");
    game.WaitForScene("Farmyard");
    game.WaitUntil("the player", [] { return static_cast<bool>(PlayerController::Local()); });
    game.Wait(1);
    game.Screenshot("campaign_weapon_bar");
    std::string sniper;
    for (const ItemManager::Entry& slot : Items().weaponSlots) {
      if (slot->get_Item()->weaponCategory == WeaponCategory::kSniper) sniper = ItemResources::TagOf(slot->weapon);
    }
    return sniper;
  };
  Play(TrainedProfile().StartingIn("ChooseBox"), [&](Game& game) {
    EXPECT_EQ(sniperInTheFirstLevel(game), "") << "the default rifle came before its level gave it";
  });
  // The purchase is made in a blank scene; the same profile is then pointed at the campaign, so
  // the rifle has to arrive through storage.
  TestProfile bought = TrainedProfile().StartingIn("Blank");
  Play(bought, [](Game&) { Buy("longshot"); });
  bought.StartingIn("ChooseBox");
  Play(bought, [&](Game& game) { EXPECT_EQ(sniperInTheFirstLevel(game), "longshot"); });
}

TEST_F(InventoryJourney, ReloadsAndTopUpsKeepWithinTheReserve) {
  Play(profile, [](Game&) {
    WeaponAmmo& pistol = *Items().weaponSlots.at(1);
    const int clip = pistol.get_Item()->clipSize;
    const int most = pistol.get_Item()->GetScaledMaxAmmo();
    // From a clip of 2, a reserve of 5 moves over whole, giving 7 and 0. A reserve of clip + 8
    // gives up clip - 2 rounds and keeps 10, whatever the clip size.
    for (const auto [reserve, clipAfter, reserveAfter] : {std::array{5, 7, 0}, std::array{clip + 8, clip, 10}}) {
      pistol.clipAmmo = 2;
      pistol.reserveAmmo = reserve;
      WeaponAmmunition::FillClipFromReserve(1);
      EXPECT_EQ(pistol.clipAmmo, clipAfter);
      EXPECT_EQ(pistol.reserveAmmo, reserveAfter);
    }

    WeaponAmmunition::RefillOwnedWeapons();
    // Everything has just been refilled, so there is no room for more and the call reports false.
    EXPECT_FALSE(WeaponAmmunition::AddAmmoToLoadout());
    int bonus = 0;
    // Acquiring a weapon already carried adds none and returns false; the bonus comes back through
    // the second argument.
    EXPECT_FALSE(Items().AcquireWeapon(pistol.weapon, bonus));
    EXPECT_EQ(bonus, 50);
    // One round short of the maximum, so a top-up that failed to stop at the limit would show in
    // the check below.
    pistol.reserveAmmo = most - 1;
    EXPECT_TRUE(WeaponAmmunition::AddAmmoToLoadout());
    EXPECT_EQ(pistol.reserveAmmo, most);
  });
}

TEST_F(InventoryJourney, AResumeDropsStaleDiscountsAndKeepsTheOthers) {
  Play(profile, [](Game&) {
    const int64_t oldest =
        PremiumAccount::UnixTimeNow() - static_cast<int>(PersonalDiscounts::GetRefreshIntervalSeconds());
    // The carbine's stamp is a full interval old and counts as stale; the ranger's is five seconds
    // younger and still valid when the discounts are loaded right afterwards.
    PersonalDiscounts::Instance->timeStampByTag = {{kCarbine, oldest}, {"ranger", oldest + 5}};
    PersonalDiscounts::Instance->discountByTag = {{kCarbine, 60}, {"ranger", 65}};
    PersonalDiscounts::Instance->SaveDiscounts();
    PersonalDiscounts::Instance->LoadDiscounts();
    EXPECT_EQ(PersonalDiscounts::Instance->discountByTag.Keys(), Names({"ranger"}));
  });
  Play(profile, [](Game&) { EXPECT_EQ(PersonalDiscounts::Instance->GetDiscount("ranger"), 65); });
}

// A discount is the usual one, unless even that leaves the weapon beyond what the player has with the smallest pack of
// its currency; then it grows to bring the price just under that, by 70 % at most.
TEST_F(InventoryJourney, ADiscountGrowsToBringAWeaponWithinReach) {
  Play(profile, [](Game&) {
    // Weapons priced in another currency count as 0, so the dearest one in gems wins. The result
    // is a copy, which keeps the reference to its tag valid.
    const auto dearest = std::ranges::max(Arsenal::Weapons(), {}, [](const WeaponDesign& weapon) {
      return weapon.price.get_Currency() == GemsCurrency::GemsKey ? weapon.price.get_Amount() : 0;
    });
    const std::string& tag = dearest.tag;
    const int usual = PersonalDiscounts::GetDefaultDiscountPercent();
    const float price = ItemPrices::GetItemPrice(tag, ItemRegistry::GetCategory(tag), false, false, false).get_Amount();
    const int pack = ItemIdTable::GetGemPackAmount(0);
    // Without this the balance of 0 would already reach the usual discount, and the branches for
    // larger ones would go untested.
    ASSERT_LT(pack, price * (100 - usual) / 100) << "the smallest pack buys it at the usual discount";

    // Enough; short, but within 70 % of it; far short.
    for (const int balance : {static_cast<int>(price), static_cast<int>(price * 0.4f) - pack, 0}) {
      Storage::SetInt(GemsCurrency::GemsKey, balance);
      PersonalDiscounts::Instance->ComputeDiscount(tag);
      const int percent = PersonalDiscounts::Instance->GetDiscount(tag);
      // Say the price is 1000, the pack 100 and the usual discount 20. The balances are 1000, 300
      // and 0, the reach 1100, 400 and 100: the first covers 800 and keeps 20 %, the second needs
      // 61 %, and the third stays below 300 and gets the full 70 %.
      const int reachable = balance + pack;
      if (reachable >= price * (100 - usual) / 100) {
        EXPECT_EQ(percent, std::min(usual, 70)) << balance;
      } else if (reachable > price * 0.3f) {
        // Under what can be had, and by no more than a whole percent.
        EXPECT_GT(percent, usual) << balance;
        EXPECT_LT(price * (100 - percent) / 100, reachable) << balance;
        // One percent less would bring the price back to the reach or above it: at 61 %, 1000 * 40
        // / 100 is 400. The 1 taken off leaves room for rounding.
        EXPECT_GE(price * (101 - percent) / 100, reachable - 1) << balance;
      } else {
        EXPECT_EQ(percent, 70) << balance;
      }
    }
  });
}

TEST_F(InventoryJourney, TheLoadingScreenSuggestsItemsAndThenOpensItsScene) {
  Play(profile, [](Game& game) {
    Buy(kCarbine);
    Items().LoadItemsNow();
    // The carbine was bought above, so it drops out of the offerable tags.
    EXPECT_EQ(ItemLists::OfferableTags({kCarbine, "ranger", "meteor"}, true, true, false, true), Names({"ranger"}));
    EXPECT_EQ(ItemLists::PickRecommendation("ranger", {}), "ranger");
    // With the preferred tag excluded, the pick must be some other item that the registry knows.
    const std::string other = ItemLists::PickRecommendation("ranger", {"ranger"});
    EXPECT_TRUE(ItemRegistry::GetByTag(other) && other != "ranger") << other;

    LoadingPanel::Create("Farmyard");
    game.Wait(0.3f);
    EXPECT_TRUE(game.Sees("Good on this map"));
    game.Screenshot("loading_panel");

    // Set before Open, so that the loading scene lasts through the wait and the screenshot below.
    MapLoadingScreen::pendingDelay = 1;
    MapLoadingScreen::Open("Blank");
    game.WaitForScene(LoadingSceneNames::kLoading);
    game.Wait(0.3f);
    EXPECT_FALSE(game.Sees("Good on this map"));
    game.Screenshot("loading_menu");
    game.WaitForScene("Blank");
  });
}

TEST_F(InventoryJourney, TheOffersStripLeavesOutWhatIsOwned) {
  Play(profile.Offline(), [](Game& game) {
    Buy(kCarbine);
    for (const char* tag : {kCarbine, "ranger", "longshot"}) {
      // The owned carbine gets a stamp like the others, so its absence from the strip must come
      // from being owned and not from lacking a stamp.
      PersonalDiscounts::Instance->timeStampByTag[tag] = PremiumAccount::UnixTimeNow();
    }
    // A stamp whose discount came out at nothing.
    PersonalDiscounts::Instance->discountByTag["longshot"] = 0;
    const Ref<Transform> screen = Instantiate(Resources::Load<GameObject>("ui/theme/screen"))->transform();
    Instantiate(Resources::Load<GameObject>("items/offers/offers_panel"), screen);
    game.Wait(0.3f);
    game.Screenshot("offers");

    Names tapped;
    ItemOfferPress::OfferClicked.Add([&](const std::string& tag) { tapped.push_back(tag); });
    game.Tap("Offer00/Card");
    EXPECT_EQ(tapped.size(), 1u);

    // The shipped featured items stand beside the new ones; the owned carbine is never offered.
    Names offered;
    // Cards are named Offer00, Offer01 and so on without gaps; the first name not found ends the
    // loop.
    for (int index = 0; const Ref<GameObject> card = game.Find(fmt::format("Offer{:02}", index)); ++index) {
      offered.push_back(card->GetComponent<ItemOfferEntry>()->tag);
    }
    const auto once = [&offered](std::string_view tag) { return std::ranges::count(offered, tag) == 1; };
    EXPECT_TRUE(once("ranger") && once("longshot")) << fmt::format("{}", fmt::join(offered, " "));
    EXPECT_EQ(std::ranges::count(offered, kCarbine), 0);
    EXPECT_TRUE(std::ranges::count(offered, tapped.front()));
    // The longshot's discount is nothing: it is not on sale, and costs its full price.
    for (const std::string& text : game.ScreenTexts()) {
      // The leading space matters: without it, 10% or 50% would match too.
      EXPECT_FALSE(text.ends_with(" 0%")) << text;
      EXPECT_NE(text, "0");
    }
  });
}

TEST_F(InventoryJourney, TheLeaguePanelTellsHowFarEachLeagueIs) {
  Play(profile, [](Game& game) {
    const Ref<Transform> screen = Instantiate(Resources::Load<GameObject>("ui/theme/screen"))->transform();
    Instantiate(Resources::Load<GameObject>("items/rewards/league_rewards"), screen);
    game.Wait(0.5f);
    EXPECT_TRUE(game.Find("Progress"));
    game.Tap("League1");
    game.WaitToSee("more points to get here");
    game.Screenshot("league_rewards");
  });
}

TEST_F(InventoryJourney, TheTierCardListsItsWeaponsAndCountsItsBonusUp) {
  // On a narrow screen too, the share panel stands clear of the new items.
  Play(TestProfile(profile).WithScreen(1024, 768), [](Game& game) {
    const auto card = Instantiate(Resources::Load<GameObject>(LevelUpCard::kTierPrefab))->GetComponent<LevelUpCard>();
    card->SetLevelText("7");
    card->ShowUnlocked(TrialOfferGroups::ChainHeadTagsOfTier(1));
    game.WaitToSee("LEVEL 7!");
    game.Wait(0.5f);
    // Compared with an empty list instead of just tested, so a failure prints which elements
    // overlap.
    EXPECT_EQ(Overlapping(game, {"Unlocked", "Share", "Continue", "Title"}), std::vector<std::string>());
    game.Screenshot("tier_up_1024x768");
  });
  Play(profile, [](Game& game) {
    const auto card = Instantiate(Resources::Load<GameObject>(LevelUpCard::kTierPrefab))->GetComponent<LevelUpCard>();
    card->SetLevelText("7");
    card->ShowUnlocked(TrialOfferGroups::ChainHeadTagsOfTier(1));
    game.WaitToSee("LEVEL 7!");
    game.Wait(0.5f);
    EXPECT_TRUE(game.CanTap("Cell0"));
    EXPECT_EQ(Overlapping(game, {"Unlocked", "Share", "Continue", "Title"}), std::vector<std::string>());
    game.Screenshot("tier_up");

    // The rewards must be set before the bonus page opens, as it counts up to the first of them:
    // +0 when read at once, +7 after 1.2 seconds.
    card->SetRewards(7, 30);
    card->ShowBonus();
    EXPECT_EQ(game.TextOf("BonusPage/Gems"), "+0");
    game.Wait(1.2f);
    EXPECT_EQ(game.TextOf("BonusPage/Gems"), "+7");
  });
}

}  // namespace
}  // namespace quenzo
