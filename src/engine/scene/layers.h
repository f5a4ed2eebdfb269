#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/base/content_node.h"

namespace quenzo {

// A set of the 32 layers, which content/layers.yaml names. In content: a number, `all`, a list of names, or
// `{except: [names]}`.
struct LayerMask {
  static constexpr int kLayerCount = 32;

  int value = 0;

  constexpr LayerMask(int bits = 0) : value(bits) {}
  constexpr operator int() const { return value; }
  constexpr bool Contains(int layer) const { return (value >> layer & 1) != 0; }

  // -1 and the empty text for what has no name.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  static int GetMask(std::initializer_list<std::string_view> names);

  static LayerMask FromContent(const ContentNode& node);
  // One layer, by name or number.
  static int ReadLayer(const ContentNode& node);
};

}  // namespace quenzo
