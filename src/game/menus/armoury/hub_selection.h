#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace quenzo {

// An item picked in the armoury: a tag (a pet's id for pets) and its category code.
struct HubSelection {
  std::string tag;
  int category = 0;

  bool operator==(const HubSelection&) const = default;
  // The tag's hash (0 for an empty tag) exclusive-or the category.
  size_t GetHashCode() const {
    return (tag.empty() ? 0 : std::hash<std::string>{}(tag)) ^ static_cast<size_t>(category);
  }
};

}  // namespace quenzo

template <>
struct std::hash<quenzo::HubSelection> {
  size_t operator()(const quenzo::HubSelection& selection) const { return selection.GetHashCode(); }
};
