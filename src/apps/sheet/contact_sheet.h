#pragma once

#include <string>
#include <vector>

#include "engine/render/image.h"

namespace quenzo {

struct LabelledPicture {
  std::string label;
  Image image;
};

// Lays the pictures out in rows, each over its label. There must be at least one.
Image ComposeContactSheet(const std::vector<LabelledPicture>& pictures);

}  // namespace quenzo
