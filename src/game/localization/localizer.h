#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"

namespace quenzo {

// Turns terms into text in the player's language. The terms are in content/text; see README.md there.
class Localizer {
 public:
  // The text in the current language, else in the first language, else the term itself. While the keyboard and mouse
  // are in use a term that has a form for them, the term with ".desktop" after it, gives that form: "Click ..." where a
  // touch screen reads "Tap ...".
  static std::string Get(std::string_view term);
  static std::string GetWithFallback(std::string_view term) { return Get(term); }
  static bool HasTerm(std::string_view term);
  // The text of a term that goes with a number: its singular, the term with ".one" after it, for exactly one where the
  // language has it, else the term itself ("1 coin", "2 coins").
  static std::string GetForCount(std::string_view term, long long count);

  // Names such as "English", in the order of the language menu.
  static std::vector<std::string> GetAllLanguages();
  // At first the stored choice, else the device's language, else the first.
  static std::string get_CurrentLanguage();
  // Stores the choice. A language that the game does not have is ignored.
  static void set_CurrentLanguage(std::string_view name);
  // "en", say; for Spanish, French and Portuguese without the region.
  static std::string GetLanguageCode();

  // After the language has changed. Labels that have a `term` follow by themselves.
  static inline Event<> LanguageChanged;

  static constexpr char kDesktopSuffix[] = ".desktop";

  // Words that several screens share.
  static std::string get_TermItemText() { return Get("common.sale"); }
  static std::string get_TermCurrencyText() { return Get("common.coins"); }
  static std::string get_TermExperienceText() { return Get("common.experience"); }
  static std::string get_TermLevelText() { return Get("common.level"); }
  static std::string get_TermSocialText() { return Get("common.processing"); }
  static std::string get_TermNoRankText() { return Get("common.notRanked"); }
  static std::string get_TermNamePlaceholder() { return Get("common.enterName"); }
  static std::string GetWaveTerm() { return Get("common.wave"); }

  // The titles of the game modes; the others are the terms "mode.capturePoints", "mode.duel" and "mode.peaceful".
  static std::string get_CoopModeTitle() { return Get("mode.coop"); }
  static std::string get_LastStandingModeTitle() { return Get("mode.lastStanding"); }
  static std::string get_FreeForAllModeTitle() { return Get("mode.freeForAll"); }
  static std::string get_TermTeamFightTitle() { return Get("mode.teamFight"); }
  static std::string get_TermCaptureTheFlagTitle() { return Get("mode.captureTheFlag"); }

 private:
  // The term's own text, whatever the pointer.
  static std::string TextOf(std::string_view term);
};

}  // namespace quenzo
