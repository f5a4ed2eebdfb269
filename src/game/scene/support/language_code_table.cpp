/*
 * Looks up language codes by loose name filters and converts between a name with its code and the
 * header text that holds both. Lookups go through FirstMatching, which takes the first row of the
 * table that KeyMatches accepts. GetCodedName leaves the code out when GetCode would find it from
 * the name, and UnpackCodedName relies on that same lookup to restore it.
 */
#include "game/scene/support/language_code_table.h"

#include <algorithm>

#include "engine/base/content_node.h"
#include "engine/base/log.h"
#include "engine/base/text.h"

namespace quenzo {
namespace {

// Covers the marks of plain and formatted names, so "Chinese/Traditional" and "Chinese
// (Traditional)" are searched by the same words.
constexpr char kFilterSeparators[] = " ,;/()-";
constexpr char kRegionMark[] = "/";
constexpr char kRegionOpening[] = " (";
constexpr char kRegionClosing[] = ")";
constexpr char kCodeOpening[] = " [";
constexpr char kCodeMarker = '[';
constexpr char kCodeClosing[] = "]";

std::vector<std::string> WordsOf(std::string_view filter) {
  return Text::SplitAny(filter, kFilterSeparators);
}

const LanguageCodeTable::Entry* FirstMatching(std::string_view filter) {
  const std::vector<std::string> words = WordsOf(filter);
  const auto& entries = LanguageCodeTable::entries();
  const auto found = std::ranges::find_if(
      entries, [&](const LanguageCodeTable::Entry& entry) { return LanguageCodeTable::KeyMatches(entry.name, words); });
  // The pointer stays valid because the table is static and is not changed after loading.
  return found == entries.end() ? nullptr : &*found;
}

}  // namespace

const std::vector<LanguageCodeTable::Entry>& LanguageCodeTable::entries() {
  // The first call reads the file; later calls share the result.
  static const std::vector<Entry> table = [] {
    std::vector<Entry> rows;
    for (const auto& [name, code] : ContentFiles::Load(kTableFile).Entries()) {
      rows.push_back({name, code.As<std::string>()});
    }
    return rows;
  }();
  return table;
}

bool LanguageCodeTable::KeyMatches(std::string_view name, const std::vector<std::string>& words) {
  const std::string lowered = Text::ToLower(name);
  // Words match as parts of the name, in any order: "man" accepts "German". A list without words
  // accepts every name.
  return std::ranges::all_of(words,
                             [&](const std::string& word) { return Text::Contains(lowered, Text::ToLower(word)); });
}

std::string LanguageCodeTable::GetCode(std::string_view filter, bool logMissing) {
  // Without this, an empty filter could match the first row and return its code.
  if (filter.empty()) return {};
  if (const Entry* entry = FirstMatching(filter)) return entry->code;
  if (logMissing) Log::Warning("No language is called \"{}\"", filter);
  return {};
}

std::vector<std::string> LanguageCodeTable::GetNamesMatching(std::string_view filter) {
  const std::vector<std::string> words = WordsOf(filter);
  std::vector<std::string> names;
  for (const Entry& entry : entries()) {
    if (filter.empty() || KeyMatches(entry.name, words)) names.push_back(entry.name);
  }
  return names;
}

std::string LanguageCodeTable::FindFormattedName(std::string_view filter) {
  if (filter.empty()) return {};
  const Entry* entry = FirstMatching(filter);
  return entry ? FormatName(entry->name) : std::string();
}

std::string LanguageCodeTable::FormatName(std::string_view name) {
  if (!Text::Contains(name, kRegionMark)) return std::string(name);
  // The closing bracket is added once at the end, so a name should hold one mark at most.
  return Text::Replace(name, kRegionMark, kRegionOpening) + kRegionClosing;
}

std::string LanguageCodeTable::GetCodedName(std::string_view name, std::string_view code) {
  // If the table gives "fr" for "French", the code "FR" yields "French" and "fr-CA" yields "French
  // [fr-CA]".
  if (Text::EqualsIgnoreCase(code, GetCode(name, false))) return std::string(name);
  return fmt::format("{}{}{}{}", name, kCodeOpening, code, kCodeClosing);
}

void LanguageCodeTable::UnpackCodedName(std::string_view codedName, std::string& name, std::string& code) {
  const size_t opening = codedName.find(kCodeMarker);
  if (opening == std::string_view::npos) {
    name = std::string(codedName);
    code = GetCode(codedName, false);
    return;
  }
  name = Text::Trim(codedName.substr(0, opening));
  const std::string_view rest = codedName.substr(opening + 1);
  // For "French [fr-CA]" the marker is at 7, `rest` is "fr-CA]" and the code "fr-CA". Without a
  // closing bracket, all of `rest` is taken.
  code = std::string(rest.substr(0, rest.find(kCodeClosing)));
}

}  // namespace quenzo
