/*
 * Recolours every vertex each frame from a phase and the level's time; PhaseOf is the step that
 * subclasses replace.
 */
#include "game/scene/surfaces/vertex_color_wave.h"

#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"

namespace quenzo {
namespace {

Color Rainbow(float phase, float time) {
  // The absolute sine keeps a channel within 0 to 1. At time 0 the three are equal, and their
  // different rates then pull them apart.
  const auto channel = [&](float rate) { return Mathf::Abs(Mathf::Sin(phase + rate * time)); };
  return {channel(1), channel(0.45f), channel(1.2f)};
}

}  // namespace

QUENZO_REGISTER(VertexColorWave);

QUENZO_REGISTER(VertexColorRipple);

float VertexColorWave::PhaseOf(Vector3) const {
  return transform()->position().magnitude() / 3;
}

void VertexColorWave::Update() {
  MeshData& mesh = GetComponent<MeshFilter>()->mesh()->Edit();
  mesh.colors.resize(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    mesh.colors[i] = Rainbow(PhaseOf(mesh.vertices[i]), Time::timeSinceLevelLoad());
  }
}

}  // namespace quenzo
