#pragma once

#include "game/core/records/dictionary_adapter.h"

namespace quenzo {

// A dictionary of texts kept in an XML file of the profile.
class XmlValueFile : public DictionaryAdapter {
 public:
  void Set(const std::string& key, const std::string& value) override;
  bool Remove(const std::string& key) override;
  std::optional<std::string> TryGetValue(const std::string& key) const override;
  void Clear() override;
  int get_Count() const override;
};

}  // namespace quenzo
