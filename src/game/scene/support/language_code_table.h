#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quenzo {

// The names of the languages with their codes, as the columns of a translation sheet name them. A column's header is a
// coded name, "Name [code]", or the bare name where the code is the name's own. Filters are loose: "chinese trad"
// finds "Chinese/Traditional". Nothing answers null; the empty text means none.
class LanguageCodeTable {
 public:
  static constexpr char kTableFile[] = "tables/language_codes.yaml";

  // The code of the first name that matches; `logMissing` notes a filter that matches none.
  static std::string GetCode(std::string_view filter, bool logMissing);
  // Every word occurs in the name, whatever their case.
  static bool KeyMatches(std::string_view name, const std::vector<std::string>& words);
  // All names, in the table's order, for the empty filter.
  static std::vector<std::string> GetNamesMatching(std::string_view filter);
  static std::string FindFormattedName(std::string_view filter);
  // "Chinese/Traditional" reads "Chinese (Traditional)".
  static std::string FormatName(std::string_view name);

  static std::string GetCodedName(std::string_view name, std::string_view code);
  static void UnpackCodedName(std::string_view codedName, std::string& name, std::string& code);

  struct Entry {
    std::string name;
    std::string code;
  };
  static const std::vector<Entry>& entries();
};

}  // namespace quenzo
