/*
 * Reads typed values out of the stored variants and merges changes under the protocol's limits.
 * Find looks up the key and lets Convert decide whether the held value can be given as the type
 * asked for.
 */
#include "engine/net/custom_properties.h"

#include <limits>

namespace quenzo {
namespace {

template <class T, class Held>
std::optional<T> Convert(const Held& held) {
  if constexpr (std::is_same_v<Held, T>) {
    return held;
  } else if constexpr (std::is_arithmetic_v<Held> && std::is_arithmetic_v<T>) {
    const auto number = static_cast<double>(held);
    using Limits = std::numeric_limits<T>;
    // The range is checked first because casting an out-of-range double is undefined. For bool it
    // runs from 0 to 1, so a held 2 gives nothing; numbers never turn into text or back.
    if (number >= Limits::lowest() && number <= Limits::max()) return static_cast<T>(held);
  }
  return std::nullopt;
}

}  // namespace

template <class T>
std::optional<T> CustomProperties::Find(const std::string& key) const {
  const auto found = values.find(key);
  if (found == values.end()) return std::nullopt;
  return std::visit([](const auto& held) { return Convert<T>(held); }, found->second);
}

// Find is defined in this file, so other files can link only the types listed here; a further type
// needs its own line.
template std::optional<bool> CustomProperties::Find(const std::string&) const;
template std::optional<int> CustomProperties::Find(const std::string&) const;
template std::optional<float> CustomProperties::Find(const std::string&) const;
template std::optional<double> CustomProperties::Find(const std::string&) const;
template std::optional<std::string> CustomProperties::Find(const std::string&) const;

void CustomProperties::Merge(const CustomProperties& changes) {
  // Insert skips keys already present, so starting from the changes lets them win: {a: 1, b: 2}
  // merged with {b: 3} gives {a: 1, b: 3}. The copy is checked before it replaces `values`, which
  // a throw thus leaves untouched.
  protocol::Properties merged = changes.values;
  merged.insert(values.begin(), values.end());
  if (!protocol::AreAcceptable(merged)) throw ArgumentError("too many, too large or unsuitable custom properties");
  values = std::move(merged);
}

}  // namespace quenzo
