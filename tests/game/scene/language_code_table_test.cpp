/*
 * Looks languages up by loose filter words and turns names with codes into one text and back. The
 * lookups share one table, whose order decides which of several matches wins. Joined names hold
 * the code in square brackets, and a name without brackets gets its code from the table.
 */
#include "game/scene/support/language_code_table.h"

#include <set>

namespace quenzo {
namespace {

TEST(LanguageCodeTable, HoldsEveryLanguageOnceInOrder) {
  // An empty filter lists the whole table here, yet GetCode gives no code for an empty filter.
  const std::vector<std::string> names = LanguageCodeTable::GetNamesMatching("");
  ASSERT_EQ(names.size(), 175u);
  // The set drops repeats, so an equal size proves that no name occurs twice.
  EXPECT_EQ(std::set(names.begin(), names.end()).size(), 175u);
  EXPECT_EQ(names.front(), LanguageCodeTable::entries().front().name);
  EXPECT_EQ(LanguageCodeTable::GetNamesMatching("portuguese").size(), 3u);
}

TEST(LanguageCodeTable, FindsTheFirstNameHoldingEveryWord) {
  // Case is ignored, a slash parts words, and a piece such as "norw" is enough. The single blank
  // holds no word, so the first entry, "ab", matches.
  const std::pair<const char*, const char*> codes[] = {{"English", "en"},
                                                       {"english kingdom", "en-GB"},
                                                       {"CHINESE trad", "zh-TW"},
                                                       {"Chinese/Simplified", "zh-CN"},
                                                       {"norw", "no"},
                                                       {"nynorsk", "nn"},
                                                       {"Spanish Mexico", "es-MX"},
                                                       {" ", "ab"},
                                                       {"Klingon", ""},
                                                       {"", ""}};
  for (const auto& [filter, code] : codes) {
    EXPECT_EQ(LanguageCodeTable::GetCode(filter, false), code) << filter;
  }
  EXPECT_EQ(LanguageCodeTable::FindFormattedName("chinese trad"), "Chinese (Traditional)");
  EXPECT_EQ(LanguageCodeTable::FindFormattedName("Welsh"), "Welsh");
  EXPECT_EQ(LanguageCodeTable::FindFormattedName("Klingon"), "");
}

TEST(LanguageCodeTable, CodedNamesComeApartAsTheyWereJoined) {
  EXPECT_EQ(LanguageCodeTable::GetCodedName("German", "DE"), "German");
  EXPECT_EQ(LanguageCodeTable::GetCodedName("German", "de-LU"), "German [de-LU]");
  const std::tuple<const char*, const char*, const char*> unpacked[] = {
      {"German [de-LU]", "German", "de-LU"},
      {"  Swiss German   [gsw]", "Swiss German", "gsw"},
      {"Italian", "Italian", "it"},
      {"Klingon", "Klingon", ""},
      {"", "", ""},
  };
  for (const auto& [coded, wantedName, wantedCode] : unpacked) {
    // Both outputs start as "stale", so an unpack that leaves one unwritten fails, even for empty
    // input.
    std::string name = "stale";
    std::string code = "stale";
    LanguageCodeTable::UnpackCodedName(coded, name, code);
    EXPECT_EQ(name, wantedName) << coded;
    EXPECT_EQ(code, wantedCode) << coded;
  }
}

}  // namespace
}  // namespace quenzo
