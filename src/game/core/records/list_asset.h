#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

// A data asset that is a list of texts.
class ListAsset : public Asset {
 public:
  static void Describe(Schema<ListAsset>& schema);

  std::vector<std::string> texts;
};

}  // namespace quenzo
