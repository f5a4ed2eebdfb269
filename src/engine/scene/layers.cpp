/*
 * Translates between layer names, numbers and bit masks, using a table loaded once at first use.
 */
#include "engine/scene/layers.h"

#include "engine/base/text.h"

namespace quenzo {
namespace {

const ContentNode& LayerTable() {
  static const ContentNode table = ContentFiles::Load("layers.yaml");
  return table;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  return LayerTable().Get(name, -1);
}

std::string LayerMask::LayerToName(int layer) {
  for (const auto& [name, number] : LayerTable().Entries()) {
    if (number.As<int>() == layer) return name;
  }
  return "";
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  // A name without a layer adds nothing here, while ReadLayer fails on one.
  for (const std::string_view name : names) {
    if (const int layer = NameToLayer(name); layer >= 0) mask |= 1 << layer;
  }
  return mask;
}

int LayerMask::ReadLayer(const ContentNode& node) {
  // A number wins over a name of the same spelling.
  const int layer = TryParse<int>(node.Text()).value_or(NameToLayer(node.Text()));
  if (layer < 0 || layer >= kLayerCount) node.Fail("there is no layer '" + node.Text() + "'");
  return layer;
}

LayerMask LayerMask::FromContent(const ContentNode& node) {
  if (node.IsMap()) {
    node.AllowKeys({"except"});
    return ~FromContent(node["except"]).value;
  }
  if (node.IsScalar()) {
    if (node.Text() == "all") return ~0;
    // A lone number is the mask itself, but in a list it is a layer: 5 means layers 0 and 2, while
    // [5] means layer 5, which is mask 32.
    const std::optional<int> bits = TryParse<int>(node.Text());
    return bits ? *bits : 1 << ReadLayer(node);
  }
  int mask = 0;
  for (const ContentNode& item : node.Items()) {
    mask |= 1 << ReadLayer(item);
  }
  return mask;
}

}  // namespace quenzo
