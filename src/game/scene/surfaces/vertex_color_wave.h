#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Runs its whole mesh through the rainbow, in a phase that depends on where the object stands.
class VertexColorWave : public ScriptBehaviour {
 protected:
  virtual float PhaseOf(Vector3 vertex) const;

 private:
  void Update() override;
};

// The same in bands, which move outward from the mesh's origin.
class VertexColorRipple : public VertexColorWave {
 private:
  float PhaseOf(Vector3 vertex) const override { return vertex.magnitude(); }
};

}  // namespace quenzo
