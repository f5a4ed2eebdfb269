// Pictures decoded on a thread of their own, so that a frame never waits for one that arrives in the middle of play.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/image.h"

namespace quenzo {

class BackgroundDecoder {
 public:
  using Done = std::function<void(std::optional<Image>)>;

  // Hands what Image::Decode answers for the bytes to `done`, on the main thread in a later frame. Pictures are
  // decoded one after another, and handed over, in the order asked.
  static void Decode(std::vector<uint8_t> bytes, Done done);
};

}  // namespace quenzo
