#pragma once

#include <optional>

#include "engine/render/atmosphere.h"

namespace quenzo {

// While it is enabled and has a sky, the camera on its object shows that one in place of the scene's.
class Skybox : public Behaviour {
 public:
  static void Describe(Schema<Skybox>& schema);

  std::optional<Sky> sky;
};

}  // namespace quenzo
