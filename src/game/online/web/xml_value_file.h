#pragma once

#include <memory>

#include "game/core/records/dictionary_adapter.h"

namespace pugi {
class xml_document;
}

namespace quenzo {

// A dictionary of texts kept in an XML file of the profile, which is rewritten at every change. A file that cannot be
// read is replaced by an empty one.
class XmlValueFile : public DictionaryAdapter {
 public:
  XmlValueFile();
  ~XmlValueFile() override;

  static std::string FilePath();

  void Set(const std::string& key, const std::string& value) override;
  bool Remove(const std::string& key) override;
  std::optional<std::string> TryGetValue(const std::string& key) const override;
  void Clear() override;
  int get_Count() const override;
  bool get_IsReadOnly() const { return false; }

  // Throws IoError.
  void Save() const;

 private:
  std::unique_ptr<pugi::xml_document> document;
};

}  // namespace quenzo
