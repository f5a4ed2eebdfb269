#pragma once

#include <optional>
#include <string>

#include "engine/base/errors.h"

namespace quenzo {

// A dictionary of texts, wherever a subclass keeps them.
class DictionaryAdapter {
 public:
  virtual ~DictionaryAdapter() = default;

  virtual void Set(const std::string& key, const std::string& value) = 0;
  // False when there was no such key.
  virtual bool Remove(const std::string& key) = 0;
  virtual std::optional<std::string> TryGetValue(const std::string& key) const = 0;
  virtual void Clear() = 0;
  virtual int get_Count() const = 0;

  bool ContainsKey(const std::string& key) const { return TryGetValue(key).has_value(); }

  std::string get_Item(const std::string& key) const {
    if (const std::optional<std::string> value = TryGetValue(key)) return *value;
    throw KeyNotFound("Nothing is stored under " + key);
  }
};

}  // namespace quenzo
