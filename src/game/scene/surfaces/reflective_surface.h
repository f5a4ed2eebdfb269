#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// A sea without a reflection: it stays under the main camera, and is drawn at its lowest quality.
class ReflectiveSurface : public ScriptBehaviour {
 public:
  static void Describe(Schema<ReflectiveSurface>& schema);

  static int LoadQuality();

  int quality = 3;

 private:
  void Start() override { quality = LoadQuality(); }
  void Update() override;
  void OnWillRenderObject() override;

  bool followCamera = true;
};

}  // namespace quenzo
