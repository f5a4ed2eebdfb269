#pragma once

#include <string>

#include "engine/base/content_node.h"

namespace quenzo {

// Names a resource without loading it. Content writes it as a text: the resource's name, or the path of its file.
struct ResourceReference {
  static ResourceReference FromContent(const ContentNode& node) { return {node.Text()}; }

  // "content/menus/shop.prefab.yaml" gives "menus/shop".
  static std::string ToResourcePath(const std::string& path);
  std::string get_ResourcePath() const { return ToResourcePath(assetPath); }

  std::string assetPath;
};

}  // namespace quenzo
