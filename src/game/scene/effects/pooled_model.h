#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

// Plays its object's sound when it is taken from the ModelCatalogue, and sends it back after a while.
class PooledModel : public ScriptBehaviour {
 public:
  static void Describe(Schema<PooledModel>& schema);

  void ReturnToPool();

  std::string key;
  // Seconds. Negative for an effect that calls ReturnToPool itself, as a beam does.
  float lifetime = 1;

 private:
  void OnEnable() override;
};

}  // namespace quenzo
