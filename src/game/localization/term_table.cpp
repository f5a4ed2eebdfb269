/*
 * Merges all the YAML files of a language's folder, gathered from every content root, into one map
 * from term to text. The localizer keeps the result and looks terms up in it.
 */
#include "game/localization/term_table.h"

#include <filesystem>
#include <set>

#include "engine/base/content_node.h"

namespace quenzo {
namespace {

std::set<std::string> FilesOf(const std::filesystem::path& folder) {
  // The set lists a name found under several roots once, and gives a fixed order where directory
  // iteration promises none.
  std::set<std::string> files;
  for (const std::filesystem::path& root : ContentFiles::Roots()) {
    if (!std::filesystem::is_directory(root / folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
      if (entry.path().extension() == ".yaml") files.insert(folder / entry.path().filename());
    }
  }
  return files;
}

}  // namespace

TermTable TermTable::Load(const std::string& languageCode) {
  TermTable table;
  for (const std::string& name : FilesOf("text/" + languageCode)) {
    const ContentNode file = ContentFiles::Load(name);
    for (const auto& [term, text] : file.Entries()) {
      // A null text is stored as empty, so Find still reports the term as present.
      const bool isNew = table.texts.emplace(term, text.IsNull() ? "" : text.Text()).second;
      if (!isNew) text.Fail("the term " + term + " is defined twice");
    }
  }
  return table;
}

const std::string* TermTable::Find(std::string_view term) const {
  const auto found = texts.find(term);
  return found == texts.end() ? nullptr : &found->second;
}

}  // namespace quenzo
