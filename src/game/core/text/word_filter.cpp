/*
 * Masks a text in two passes. The first strips markup, splits the rest at separators and replaces
 * whole blocked words; the second replaces blocked fragments wherever they occur in the result.
 * Both read the same lists, which are loaded on first use from the content table and the
 * preferences and stay in memory until `Rebuild`.
 */
#include "game/core/text/word_filter.h"

#include <set>
#include <vector>

#include "engine/base/content_node.h"
#include "engine/base/text.h"
#include "engine/base/utf.h"
#include "engine/device/player_prefs.h"
#include "engine/ui/text/markup.h"
#include "game/core/json/json.h"

namespace quenzo {
namespace {

// All ASCII, so they can be looked for byte by byte.
constexpr char kSeparators[] = " .,!?:;-*_/\\|+=()'\"#";
constexpr char kMask[] = "***";
constexpr char kFragmentMask[] = "*";
constexpr int kShortestBlockedWord = 3;

struct Lists {
  // `std::less<>` lets a `string_view` be looked up without making a string of it. Lookups come in
  // lower case, so the words must be listed that way.
  std::set<std::string, std::less<>> words;
  std::vector<std::string> fragments;
};

std::vector<std::string> BuiltInAndStored(const char* tableKey, const char* preferenceKey) {
  auto texts = ContentFiles::Load("tables/blocked_words.yaml").Require(tableKey).As<std::vector<std::string>>();
  const JsonValue stored = Json::ParseOrNull(PlayerPrefs::GetString(preferenceKey));
  // A preference that is absent, or holds something other than a list, leaves the built-in texts
  // as they are.
  if (!stored.IsList()) return texts;
  for (const JsonValue& entry : stored.AsList()) {
    if (entry.IsString() && !entry.AsString().empty()) texts.push_back(entry.AsString());
  }
  return texts;
}

Lists ReadLists() {
  const std::vector<std::string> words = BuiltInAndStored("words", WordFilter::kExtraWordsKey);
  return {{words.begin(), words.end()}, BuiltInAndStored("fragments", WordFilter::kExtraFragmentsKey)};
}

Lists& ActiveLists() {
  static Lists lists = ReadLists();
  return lists;
}

std::string MaskWords(std::string_view text) {
  std::string result;
  while (!text.empty()) {
    // Without a separator `find_first_of` gives `npos`, and the word is the whole rest. It is
    // empty when the text begins with a separator.
    const std::string_view word = text.substr(0, text.find_first_of(kSeparators));
    const std::string_view separator = text.substr(word.size(), 1);
    // Lower case serves the lookup alone, and an unblocked word keeps its letters: with "foo"
    // blocked, "Hey, Foo!" becomes "Hey, ***!".
    result += WordFilter::IsBlockedWord(Text::ToLower(word)) ? kMask : word;
    result += separator;
    // Takes away at least one character in each pass, so the loop ends.
    text.remove_prefix(word.size() + separator.size());
  }
  return result;
}

}  // namespace

std::string WordFilter::Filter(std::string_view text) {
  // Markup goes first, so that symbols inside a word cannot split it.
  std::string result = MaskWords(Markup::StripSymbols(text));
  for (const std::string& fragment : ActiveLists().fragments) {
    result = Text::Replace(result, fragment, kFragmentMask);
  }
  return result;
}

bool WordFilter::IsBlockedWord(std::string_view word) {
  return Utf::Length(word) >= kShortestBlockedWord && ActiveLists().words.contains(word);
}

void WordFilter::Rebuild() {
  ActiveLists() = ReadLists();
}

}  // namespace quenzo
