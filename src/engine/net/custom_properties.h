#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "engine/base/errors.h"
#include "protocol/realtime/value.h"

namespace quenzo {

// The custom properties of a room or a player: up to 32 flags, numbers and texts of up to 128 bytes.
//
//   room->SetCustomProperties({{"phase", 2}, {"endTime", 310.5}});
//   int phase = room->customProperties().Get("phase", 0);
//
// A number can be read as any type of number that holds it, whichever it was written as.
class CustomProperties {
 public:
  CustomProperties() = default;
  CustomProperties(std::initializer_list<protocol::Properties::value_type> entries) : values(entries) {}
  explicit CustomProperties(protocol::Properties entries) : values(std::move(entries)) {}

  void Set(const std::string& key, protocol::Value value) { values[key] = std::move(value); }
  bool ContainsKey(const std::string& key) const { return values.contains(key); }

  // Nothing if the key is missing or holds something else. T is bool, int, float, double or std::string.
  template <class T>
  std::optional<T> Find(const std::string& key) const;

  template <class T>
  T Get(const std::string& key, T fallback) const {
    return Find<T>(key).value_or(std::move(fallback));
  }

  // Throws KeyNotFound.
  template <class T>
  T Get(const std::string& key) const {
    if (auto value = Find<T>(key)) return *value;
    throw KeyNotFound("no custom property '" + key + "' of that type");
  }

  const protocol::Properties& entries() const { return values; }

  // Throws ArgumentError, changing nothing, if the result would pass the limits.
  void Merge(const CustomProperties& changes);

 private:
  protocol::Properties values;
};

}  // namespace quenzo
