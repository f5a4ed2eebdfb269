#pragma once

#include <map>
#include <string>
#include <string_view>

namespace quenzo {

// The texts of one language: every file of content/text/<code>.
class TermTable {
 public:
  // A term that stands in two files is a `ContentError`.
  static TermTable Load(const std::string& languageCode);

  // Null for a term that the language lacks.
  const std::string* Find(std::string_view term) const;

 private:
  std::map<std::string, std::string, std::less<>> texts;
};

}  // namespace quenzo
