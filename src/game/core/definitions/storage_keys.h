#pragma once

#include <array>
#include <string>

namespace quenzo {

// The keys of `Storage` that more than one area uses. Saved profiles depend on the texts: never change one.
//
struct StorageKeys {
  // Balances (ints). Each key is also the name of its currency in prices and server documents.
  static constexpr char CoinsKey[] = "Coins";
  static constexpr char GemsKey[] = "Gems";
  // Followed by a currency key: the running total of that currency.
  static std::string get_PerIdCounterPrefix() { return "total."; }

  // Loadouts and owned items (texts, '#'-separated).
  static std::string get_StandardLoadoutKey() { return "loadout.standard"; }  // The key of loadout set 0.
  static constexpr char PeacefulLoadoutKey[] = "loadout.peaceful";            // The key of loadout set 3.
  static std::string get_EquippedListKey() { return "loadout.equipped"; }
  static std::string get_CollectedItemsKey() { return "items.collected"; }

  // The item worn in each slot (texts), and what is stored there while nothing is.
  static std::string get_WornCapeKey() { return "worn.cape"; }      // Category 9.
  static std::string get_WornHatKey() { return "worn.hat"; }        // Category 6.
  static std::string get_WornBootsKey() { return "worn.boots"; }    // Category 10.
  static std::string get_WornArmourKey() { return "worn.armour"; }  // Category 7.
  static std::string get_WornMaskKey() { return "worn.mask"; }
  static std::string get_CapeSlotEmptyValue() { return "cape_none"; }
  static std::string get_WornHatEmptyValue() { return "hat_none"; }
  static std::string get_WornBootsEmptyValue() { return "boots_none"; }
  static std::string get_WornArmourEmptyValue() { return "armour_none"; }
  static std::string get_WornMaskEmptyValue() { return "mask_none"; }
  // The hat and armour whose look is shown, which may differ from the ones that protect.
  static constexpr char HatLookKey[] = "worn.hatLook";
  static constexpr char ArmourLookKey[] = "worn.armourLook";

  // Unlocks (ints, mirrored to the cloud).
  static std::string get_SkinPainterUnlockedKey() { return "unlocked.skinPainter"; }
  static std::string get_LastStandingUnlockedKey() { return "unlocked.lastStanding"; }
  static std::string get_CaptureTheFlagUnlockedKey() { return "unlocked.captureTheFlag"; }
  // The chat's sticker packs, numbered from 1 as the packs' kinds are: "unlocked.stickers1" to "unlocked.stickers3".
  static constexpr int StickerPackCount = 3;
  static std::string StickerPackKey(int pack) { return "unlocked.stickers" + std::to_string(pack); }

  // Sign-in rewards. "Taken" (cloud-mirrored) and "pending" are ints that hold 0 or 1.
  static constexpr char SocialRewardTakenKey[] = "social.rewardTaken";  // Also unlocks one weapon and one skin.
  static constexpr char SocialRewardPendingKey[] = "social.rewardPending";
  static constexpr char SocialOfferShownAtKey[] = "social.offerShownAt";  // A local date and time.
  static constexpr char MicroblogRewardTakenKey[] = "microblog.rewardTaken";
  static constexpr char MicroblogRewardPendingKey[] = "microblog.rewardPending";

  // Wins in each game mode (ints).
  static constexpr char FreeForAllWinsKey[] = "wins.freeForAll";
  static constexpr char TeamFightWinsKey[] = "wins.teamFight";
  static constexpr char LastStandingWinsKey[] = "wins.lastStanding";
  static constexpr char CaptureTheFlagWinsKey[] = "wins.captureTheFlag";
  static constexpr char CapturePointsWinsKey[] = "wins.capturePoints";
  static constexpr char DuelWinsKey[] = "wins.duel";
  static constexpr std::array<const char*, 6> WinsKeys = {FreeForAllWinsKey,    TeamFightWinsKey,
                                                          LastStandingWinsKey,  CaptureTheFlagWinsKey,
                                                          CapturePointsWinsKey, DuelWinsKey};
  static std::string get_BestCoopScoreKey() { return "best.coopScore"; }
  // The best a profile reports beside the arena's and the co-op's; read from older profiles, raised by nothing now.
  static std::string get_OtherBestKey() { return "player.counter"; }

  // Campaign progress (texts).
  static std::string get_CampaignCoinsFoundKey() { return "campaign.coinsFound"; }  // '#'-separated level names.
  static std::string get_CampaignGemsFoundKey() { return "campaign.gemsFound"; }    // A JSON array of level names.
  static std::string get_CampaignStarsKey() { return "campaign.stars"; }
  static std::string get_CampaignBestResultsKey() { return "campaign.bestResults"; }

  // Tutorial, gifts and menus (ints).
  static std::string get_TutorialFinishedKey() { return "tutorial.finished"; }
  static constexpr char TutorialRewardGrantedKey[] = "tutorial.rewardGranted";  // Absent until the reward is paid.
  static std::string get_WelcomeGiftTakenKey() { return "gift.welcomeTaken"; }
  static std::string get_DailyRewardDayKey() { return "dailyReward.day"; }
  static std::string get_DailyRewardAvailableKey() { return "dailyReward.available"; }
  static std::string get_MenuHintRunsKey() { return "menu.hintRuns"; }
  static std::string get_PremiumOfferEnabledKey() { return "premium.offerEnabled"; }
  static std::string get_TierKey() { return "player.tier"; }
  static std::string get_ServiceVariantKey() { return "service.variant"; }

  // Server events (texts).
  static constexpr char OfferLastClaimedKey[] = "offer.lastClaimed";
  static constexpr char eventWindowStartKey[] = "event.windowStart";
  static constexpr char eventWindowMarkKey[] = "event.windowMark";

  // Markers of steps that run once for a profile.
  static constexpr char ProfileCreatedKey[] = "startup.created";
  static constexpr char TamperMarksKey[] = "startup.flags";
  static constexpr char flagMigrationKey[] = "migrated.itemFlags";
  // Each release that put every loadout back to its default marked it under one of these, oldest first.
  static constexpr std::array<const char*, 2> LoadoutResetKeys = {"migrated.loadoutsA", "migrated.loadoutsB"};
};

}  // namespace quenzo
