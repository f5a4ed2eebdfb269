/*
 * Turns a file path into a resource path with forward slashes.
 */
#include "game/core/records/resource_reference.h"

#include "engine/base/text.h"

namespace quenzo {

std::string ResourceReference::ToResourcePath(const std::string& path) {
  std::vector<std::string> parts = Text::Split(path, Text::Contains(path, "/") ? '/' : '\\');
  // A path that is just "content" keeps its only part, so `back()` below stays valid.
  if (parts.size() > 1 && parts.front() == "content") parts.erase(parts.begin());
  parts.back() = Text::Split(parts.back(), '.').front();
  return Text::Join(parts, "/");
}

}  // namespace quenzo
