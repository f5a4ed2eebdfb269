#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Keeps a text over a player's head turned towards whoever looks.
class FaceViewer : public MonoBehaviour {
 private:
  void LateUpdate() override;
};

}  // namespace quenzo
