#pragma once

#include <vector>

#include "engine/art/shapes/blueprint.h"
#include "engine/render/mesh.h"

namespace quenzo {
class GameObject;
class Material;
}  // namespace quenzo

namespace quenzo::art {

// The triangles that show one face.
struct Patch {
  struct Vertex {
    Vector3 position;
    Vector2 uv;  // in the face's own measure
    Color color;
  };

  // The face as it is, in one colour.
  static Patch Whole(const Face& face, Color color);

  std::vector<Vertex> vertices;
  std::vector<int> triangles;
};

enum class Shading { Lit, Baked };

// Merges painted faces into one mesh with a sub-mesh for each material. Colours go into the vertices, so all plain
// paints share one material, as do all tints of a texture.
class SurfaceMesh {
 public:
  explicit SurfaceMesh(Shading shading) : shading(shading) {}

  void Add(const Face& face, const Patch& patch);
  void ShowOn(const Ref<GameObject>& object) &&;

 private:
  Shading shading;
  MeshData data;
  std::vector<Ref<Material>> materials;
};

// Whether nothing shows through the paint.
bool IsOpaque(const Paint& paint);

// Throws FormatError when a face names a texture that does not exist.
void CheckTextures(const Blueprint& blueprint);

}  // namespace quenzo::art
