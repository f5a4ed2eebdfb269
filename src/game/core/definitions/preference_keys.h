#pragma once

#include <string>

namespace quenzo {

// The keys of `PlayerPrefs` that more than one area uses; ints unless noted. Reached as members of
// `GlobalDefinitions`.
struct PreferenceKeys {
  // Options.
  static std::string get_LanguagePrefKey() { return "option.language"; }  // Text.
  static std::string get_VolumePrefKey() { return "option.volume"; }      // Float.
  static std::string get_OptionPrefKeyF() { return "option.controlsOnRight"; }
  static std::string get_OptionPrefKeyG() { return "option.optionalButton"; }
  static constexpr char OptionPrefKeyH[] = "option.invertLook";
  static constexpr char HudPresetPrefKey[] = "option.aimButton";
  static std::string get_ScenePrefKeyE() { return "option.difficulty"; }

  // Scores.
  static std::string get_ShownCountPrefKey() { return "best.arenaRunScore"; }
  static std::string get_PlayerPrefKeyH() { return "best.campaignScore"; }
  static std::string get_ShownValuePrefKey() { return "arena.lastScore"; }
  static std::string get_EnemyRecordKeyA() { return "arena.bestScore"; }
  static std::string get_EnemyRecordKeyB() { return "arena.bestWave"; }

  // Visits and days played.
  static std::string get_DailyCounterKey() { return "visits.count"; }
  static std::string get_DailyDateKey() { return "visits.lastCountedDay"; }  // A local date and time.
  static std::string get_AdsCounterKey() { return "visits.daysPlayed"; }
  static constexpr char DaysAtInstallPrefKey[] = "visits.daysAtInstall";   // Days played when this version arrived.
  static std::string get_LastVisitDateKey() { return "ads.lastShownAt"; }  // A UTC date and time.
  static std::string get_StartupStringPrefKey() { return "visits.previousDate"; }     // Text.
  static std::string get_StartupStringPrefKeyB() { return "visits.installVersion"; }  // Text.
  static std::string get_StartupPrefKeyA() { return "visits.started"; }

  // How many more times a popup is shown, and when it last was (texts).
  static std::string get_CountdownPrefKeyA() { return "popup.dailyLeft"; }
  static std::string get_CountdownStampKeyA() { return "popup.dailyShownAt"; }
  static std::string get_CountdownPrefKeyB() { return "popup.eventLeft"; }
  static std::string get_CountdownPrefKeyC() { return "popup.reminderLeft"; }
  static std::string get_CountdownStampKeyC() { return "popup.reminderShownAt"; }

  // Menus.
  static std::string get_PrefFlagKeyD() { return "menu.openArmoury"; }
  static std::string get_ConnectFlagPrefKey() { return "menu.cameFromConnect"; }
  static std::string get_MenuPrefKeyI() { return "menu.profileFromStage"; }
  static constexpr char MenuPrefKeyA[] = "menu.promoFirstShown";
  static constexpr char LobbyPrefKeyA[] = "armoury.firstHintShown";
  static constexpr char LobbyPrefKeyB[] = "armoury.secondHintShown";
  static std::string get_StringArrayPrefKeyA() { return "campaign.openLevels"; }  // '#'-separated texts.
  static std::string get_StringArrayPrefKeyB() { return "campaign.openBoxes"; }   // '#'-separated texts.
  static constexpr char RequestFieldName[] = "stats.weaponsSentAt";
};

}  // namespace quenzo
