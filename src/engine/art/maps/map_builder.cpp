/*
 * Builds a level from a blueprint: visible faces are baked into patches by several threads and
 * joined into one mesh, while colliding solids become box colliders or parts of a shared mesh
 * collider. VisibleFaces hands on pointers into the blueprint, so the blueprint has to outlive the
 * bake and stay unchanged meanwhile. From there on, faces and patches are paired by index.
 * AttachMap draws the blueprint once and feeds it to the steps in turn.
 */
#include "engine/art/maps/map_builder.h"

#include <atomic>
#include <thread>

#include "engine/art/maps/face_baker.h"
#include "engine/art/model.h"
#include "engine/art/node_objects.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"

namespace quenzo::art {
namespace {

constexpr float kCellSize = 0.5f;
constexpr float kDecorCoarseness = 3;  // foliage and trimmings make do with larger cells
constexpr unsigned kMaxBakingThreads = 6;

const ObjectExtension kExtension("map", &AttachMap);

Extent ExtentOf(const Solid& solid) {
  Extent extent;
  for (const Face& face : solid.faces) {
    for (const Vector3 corner : face.corners) {
      extent.Include(corner);
    }
  }
  return extent;
}

struct OwnedFace {
  const Face* face;
  const Solid* solid;
};

// Undersides at or below the ground are never seen.
std::vector<OwnedFace> VisibleFaces(const Blueprint& blueprint) {
  std::vector<OwnedFace> faces;
  // Starts above any height, so the first upward face sets it. With floors at 0 and 3 it ends at
  // 0: an underside at -0.5 is dropped, while the upper storey's underside at 2.8 stays.
  float lowestFloor = std::numeric_limits<float>::max();
  for (const Solid& solid : blueprint.solids) {
    if (!solid.visible) continue;
    for (const Face& face : solid.faces) {
      faces.push_back({&face, &solid});
      if (face.normal.y > 0.99f) lowestFloor = std::min(lowestFloor, face.corners[0].y);
    }
  }
  // Has to wait until the loop is done, because a later solid may still lower the floor.
  std::erase_if(faces, [&](const OwnedFace& owned) {
    return owned.face->normal.y < -0.99f && owned.face->corners[0].y <= lowestFloor;
  });
  return faces;
}

Patch Bake(const OwnedFace& owned, const Lighting& lighting, const LightField& light, float cellSize) {
  const Face& face = *owned.face;
  if (!owned.solid->distant)
    return BakeFace(face, light, owned.solid->collides ? cellSize : cellSize * kDecorCoarseness);
  const Color lit = face.paint.glows ? Color::white : SkyLight(lighting, face.normal) + SunLight(lighting, face.normal);
  return Patch::Whole(face, lit.WithAlpha(1) * face.paint.color);
}

std::vector<Patch> BakeFaces(const std::vector<OwnedFace>& faces, const Blueprint& blueprint, float cellSize) {
  const LightField light(blueprint);
  // Sized before the threads start, so each worker writes to its own elements and nothing is
  // reallocated under them.
  std::vector<Patch> patches(faces.size());
  std::atomic<size_t> next = 0;
  std::vector<std::jthread> workers;
  // hardware_concurrency may answer 0 when the count is unknown; the clamp still gives one worker
  // then.
  while (workers.size() < std::clamp(std::thread::hardware_concurrency(), 1u, kMaxBakingThreads)) {
    workers.emplace_back([&] {
      // The atomic counter deals out faces one at a time, so a thread with costly faces does not
      // hold up the rest.
      for (size_t index = next++; index < faces.size(); index = next++) {
        patches[index] = Bake(faces[index], blueprint.lighting, light, cellSize);
      }
    });
  }
  // Destroying a jthread joins it, so the patches are complete before they are returned.
  workers.clear();
  return patches;
}

bool IsAlignedBox(const Solid& solid) {
  const auto isAligned = [](const Face& face) {
    return std::max({std::abs(face.normal.x), std::abs(face.normal.y), std::abs(face.normal.z)}) > 0.999999f;
  };
  return solid.faces.size() == 6 && std::ranges::all_of(solid.faces, isAligned);
}

// Upright boxes, which are most of a map, become box colliders; everything else shares one mesh.
void AddColliders(const Ref<GameObject>& object, const Blueprint& blueprint) {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  for (const Solid& solid : blueprint.solids) {
    if (!solid.collides) continue;
    if (IsAlignedBox(solid)) {
      // For an aligned box the extent is the box itself, so its centre and size lose nothing.
      const Extent extent = ExtentOf(solid);
      const Ref<BoxCollider> box = object->AddComponent<BoxCollider>();
      box->set_center(extent.Centre());
      box->set_size(extent.Size());
      continue;
    }
    for (const Face& face : solid.faces) {
      const int first = static_cast<int>(vertices.size());
      vertices.insert(vertices.end(), face.corners.begin(), face.corners.end());
      // Splits the four corners into triangles 0-1-2 and 0-2-3. A face with a repeated corner
      // yields one triangle without area, which is left out.
      for (const int second : {1, 2}) {
        const Vector3 area =
            Vector3::Cross(face.corners[second] - face.corners[0], face.corners[second + 1] - face.corners[0]);
        if (area.sqrMagnitude() > 1e-12f)
          triangles.insert(triangles.end(), {first, first + second, first + second + 1});
      }
    }
  }
  if (!triangles.empty()) object->AddComponent<MeshCollider>()->SetMesh(std::move(vertices), std::move(triangles));
}

void AddAtmosphere(const Ref<GameObject>& object, const Blueprint& blueprint) {
  const Ref<Atmosphere> atmosphere = object->AddComponent<Atmosphere>();
  atmosphere->lighting = blueprint.lighting;
  atmosphere->sky = blueprint.sky;
  atmosphere->fog = blueprint.fog;
}

}  // namespace

void AttachBakedMesh(const Ref<GameObject>& object, const Blueprint& blueprint, float cellSize) {
  const std::vector<OwnedFace> faces = VisibleFaces(blueprint);
  const std::vector<Patch> patches = BakeFaces(faces, blueprint, cellSize);
  SurfaceMesh mesh(Shading::Baked);
  // A script lays the ground first; drawing it last spares the pixels that are covered anyway.
  for (size_t index = faces.size(); index-- > 0;) {
    mesh.Add(*faces[index].face, patches[index]);
  }
  std::move(mesh).ShowOn(object);
}

void AttachMap(const Ref<GameObject>& object, const ContentNode& recipe) {
  const Blueprint blueprint = Model::Draw(recipe);
  // Mesh and colliders go on this child; the atmosphere, the surface and the blueprint's nodes go
  // on the map object itself.
  const Ref<GameObject> geometry = GameObject::Create("Geometry", object->transform());
  AttachBakedMesh(geometry, blueprint, kCellSize);
  AddColliders(geometry, blueprint);
  AddAtmosphere(object, blueprint);
  object->AddComponent<NavMeshSurface>()->onlyChildren = true;
  CreateNodeObjects(object, blueprint, recipe);
}

}  // namespace quenzo::art
