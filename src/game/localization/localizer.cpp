/*
 * Looks terms up in a list of languages that is loaded once, each with a term table that is read
 * when first needed. Get chooses between the desktop form and the plain term, and TextOf then
 * falls back from the current language to the first. The stored preference decides which language
 * is current, so the pointers handed around point into the one static list, which must not grow or
 * shrink.
 */
#include "game/localization/localizer.h"

#include <algorithm>
#include <optional>

#include "engine/base/content_node.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "game/core/definitions/preference_keys.h"
#include "game/localization/term_table.h"
#include "game/match/touch/desktop_match_input.h"

namespace quenzo {
namespace {

struct Language {
  static Language FromContent(const ContentNode& node) {
    node.AllowKeys({"name", "code"});
    return {node.Require("name").Text(), node.Require("code").Text()};
  }

  const std::string* Find(std::string_view term) {
    if (!terms) terms = TermTable::Load(code);
    return terms->Find(term);
  }

  std::string name;
  std::string code;
  std::optional<TermTable> terms = std::nullopt;
};

std::vector<Language>& Languages() {
  static auto languages = ContentFiles::Load("text/languages.yaml").As<std::vector<Language>>();
  return languages;
}

Language& FirstLanguage() {
  return At(Languages(), 0);
}

Language* FindLanguage(std::string_view name) {
  const auto found = std::ranges::find(Languages(), name, &Language::name);
  return found == Languages().end() ? nullptr : &*found;
}

// Codes are compared by prefix: a device that reports "pt" gets a language with the code "pt-BR".
Language* StartingLanguage() {
  if (Language* chosen = FindLanguage(PlayerPrefs::GetString(PreferenceKeys::get_LanguagePrefKey()))) return chosen;
  for (Language& language : Languages()) {
    if (language.code.starts_with(Application::systemLanguageCode())) return &language;
  }
  return &FirstLanguage();
}

// Follows the preferences, as they are what the choice is: one deleted with them, or another profile's, is not kept.
Language* CurrentLanguage() {
  static Language* current = nullptr;
  // Holds the preference as stored, even if it names no language, so the search is repeated only
  // when the preference changes.
  static std::string chosenName;
  std::string stored = PlayerPrefs::GetString(PreferenceKeys::get_LanguagePrefKey());
  if (!current || stored != chosenName) {
    current = StartingLanguage();
    chosenName = std::move(stored);
  }
  return current;
}

}  // namespace

std::string Localizer::Get(std::string_view term) {
  if (DesktopMatchInput::KeyboardAndMouseInUse()) {
    const std::string desktop = std::string(term) + kDesktopSuffix;
    if (HasTerm(desktop)) return TextOf(desktop);
  }
  return TextOf(term);
}

std::string Localizer::TextOf(std::string_view term) {
  const std::string* text = CurrentLanguage()->Find(term);
  // An empty text counts as untranslated and falls back too. The term itself appears only if the
  // first language has no entry at all.
  if (!text || text->empty()) text = FirstLanguage().Find(term);
  return text ? *text : std::string(term);
}

bool Localizer::HasTerm(std::string_view term) {
  return FirstLanguage().Find(term) != nullptr;
}

std::string Localizer::GetForCount(std::string_view term, long long count) {
  if (count == 1 || count == -1) {
    const std::string singular = std::string(term) + ".one";
    // Going through Get lets the singular have a desktop form as well: "x.one" tries
    // "x.one.desktop" first.
    if (HasTerm(singular)) return Get(singular);
  }
  return Get(term);
}

std::vector<std::string> Localizer::GetAllLanguages() {
  std::vector<std::string> names;
  for (const Language& language : Languages()) {
    names.push_back(language.name);
  }
  return names;
}

std::string Localizer::get_CurrentLanguage() {
  return CurrentLanguage()->name;
}

void Localizer::set_CurrentLanguage(std::string_view name) {
  Language* const chosen = FindLanguage(name);
  if (!chosen) return;
  // Compared before the preference is written, as CurrentLanguage reads it and would afterwards
  // already give the new language.
  const bool changed = CurrentLanguage() != chosen;
  PlayerPrefs::SetString(PreferenceKeys::get_LanguagePrefKey(), name);
  if (changed) LanguageChanged.Raise();
}

std::string Localizer::GetLanguageCode() {
  const std::string& code = CurrentLanguage()->code;
  for (const char* regionless : {"es", "fr", "pt"}) {
    if (code.starts_with(regionless)) return regionless;
  }
  return code;
}

}  // namespace quenzo
