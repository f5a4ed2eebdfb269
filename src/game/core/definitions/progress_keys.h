#pragma once

#include <array>
#include <string>

namespace quenzo {

// The keys of `Storage` that hold the player's progress: what he has unlocked and won, his campaign, the tutorial,
// gifts and menus he has been through. Saved profiles depend on the texts: never change one.
struct ProgressKeys {
  // Unlocks (ints, mirrored to the cloud).
  static std::string get_SkinPainterUnlockedKey() { return "unlocked.skinPainter"; }
  static std::string get_LastStandingUnlockedKey() { return "unlocked.lastStanding"; }
  static std::string get_CaptureTheFlagUnlockedKey() { return "unlocked.captureTheFlag"; }
  // The chat's sticker packs, numbered from 1 as the packs' kinds are: "unlocked.stickers1" to "unlocked.stickers3".
  static constexpr int StickerPackCount = 3;
  static std::string StickerPackKey(int pack) { return "unlocked.stickers" + std::to_string(pack); }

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
};

}  // namespace quenzo
