#pragma once

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/scene.h"

namespace quenzo {

// The models of worn items for the armoury's category cells and the cards of its carousel: the item's model, placed
// by its details, on the layer that the armoury's screen camera draws.
class ItemPreviewModels {
 public:
  // The layer that the armoury's screen camera draws, models included.
  static constexpr char kPreviewLayer[] = "UI";
  // The holder of an item's model, its name, the tier and league it needs, and how it stands in a cell.
  using PreviewReady = std::function<void(Ref<GameObject> holder, std::string displayName, int requiredTier,
                                          int requiredRank, Vector3 offset, Vector3 rotation, float scale)>;
  static void BuildItemPreview(int category, const std::string& tag, const PreviewReady& onReady);
};

}  // namespace quenzo
