#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Keeps an upright marker over its networked object for as long as this device owns it.
class LocalPlayerMarker : public ScriptBehaviour {
 public:
  static void Describe(Schema<LocalPlayerMarker>& schema);

 private:
  void Update() override;

  Ref<GameObject> markerPrefab;
  float height = 0.5f;
  Ref<GameObject> marker;
};

}  // namespace quenzo
