#pragma once

#include <string>
#include <string_view>

namespace quenzo {

// Masks unwanted words in texts that one player types and others see. The lists are tables/blocked_words.yaml, and
// what the server has added under two preferences.
class WordFilter {
 public:
  // Each holds a JSON array of texts. Call Rebuild after writing them.
  static constexpr char kExtraWordsKey[] = "wordFilter.extraWords";
  static constexpr char kExtraFragmentsKey[] = "wordFilter.extraFragments";

  // Also strips label markup.
  static std::string Filter(std::string_view text);
  // Takes a word in lower case. Words of one or two characters are never blocked.
  static bool IsBlockedWord(std::string_view word);
  static void Rebuild();
};

}  // namespace quenzo
