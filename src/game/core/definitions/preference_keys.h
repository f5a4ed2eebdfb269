#pragma once

#include <string>

namespace quenzo {

// The keys of `PlayerPrefs` that more than one area uses; ints unless noted.
struct PreferenceKeys {
  // Options.
  static std::string get_LanguagePrefKey() { return "option.language"; }  // Text.
  static std::string get_VolumePrefKey() { return "option.volume"; }      // Float.
  static std::string get_ControlsOnRightPrefKey() { return "option.controlsOnRight"; }
  static std::string get_OptionalButtonPrefKey() { return "option.optionalButton"; }
  static constexpr char InvertLookPrefKey[] = "option.invertLook";
  static constexpr char AimButtonPrefKey[] = "option.aimButton";
  static std::string get_DifficultyPrefKey() { return "option.difficulty"; }

  // Scores.
  static std::string get_BestArenaRunScorePrefKey() { return "best.arenaRunScore"; }
  static std::string get_BestCampaignScorePrefKey() { return "best.campaignScore"; }
  static std::string get_ArenaLastScorePrefKey() { return "arena.lastScore"; }
  static std::string get_ArenaBestScorePrefKey() { return "arena.bestScore"; }
  static std::string get_ArenaBestWavePrefKey() { return "arena.bestWave"; }

  // Visits and days played.
  static std::string get_VisitCountKey() { return "visits.count"; }
  static std::string get_LastCountedDayKey() { return "visits.lastCountedDay"; }  // A local date and time.
  static std::string get_DaysPlayedKey() { return "visits.daysPlayed"; }
  static constexpr char DaysAtInstallPrefKey[] = "visits.daysAtInstall";   // Days played when this version arrived.
  static std::string get_AdLastShownAtKey() { return "ads.lastShownAt"; }  // A UTC date and time.
  static std::string get_InstallVersionPrefKey() { return "visits.installVersion"; }  // Text.
  static std::string get_StartedOncePrefKey() { return "visits.started"; }
  // The start of the visit that last opened the day's popups: a local date and time.
  static std::string get_DailyWindowFromPrefKey() { return "visits.dailyWindowFrom"; }

  // How many more times a popup is shown, and when it last was (texts).
  static std::string get_StorePromptShowingsLeftKey() { return "popup.dailyLeft"; }
  static std::string get_StorePromptShownAtKey() { return "popup.dailyShownAt"; }
  static std::string get_ShopPromptShowingsLeftKey() { return "popup.eventLeft"; }
  static std::string get_PromoShowingsLeftKey() { return "popup.reminderLeft"; }
  static std::string get_PromoShownAtKey() { return "popup.reminderShownAt"; }

  // Menus.
  static std::string get_OpenArmouryPrefKey() { return "menu.openArmoury"; }
  static std::string get_CameFromConnectPrefKey() { return "menu.cameFromConnect"; }
  static std::string get_ProfileFromStagePrefKey() { return "menu.profileFromStage"; }
  static constexpr char PromoFirstShownPrefKey[] = "menu.promoFirstShown";
  static constexpr char ArmouryFirstHintShownPrefKey[] = "armoury.firstHintShown";
  static constexpr char ArmourySecondHintShownPrefKey[] = "armoury.secondHintShown";
  static std::string get_OpenLevelsPrefKey() { return "campaign.openLevels"; }  // '#'-separated texts.
  static std::string get_OpenBoxesPrefKey() { return "campaign.openBoxes"; }    // '#'-separated texts.
  static constexpr char WeaponsSentAtPrefKey[] = "stats.weaponsSentAt";
};

}  // namespace quenzo
