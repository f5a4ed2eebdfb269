#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/art/script/paint.h"
#include "engine/base/math.h"
#include "engine/render/atmosphere.h"

// What a shape script describes, in metres and with every repeat written out. Models, maps and icons are all made
// from this.
namespace quenzo::art {

// A flat four-cornered face, clockwise from outside. A triangle has two corners in one place.
struct Face {
  std::array<Vector3, 4> corners;
  std::array<Vector2, 4> uv;  // in texels, unless `fitted`
  Vector3 normal;
  Paint paint;
  bool fitted = false;  // uv runs from 0 to 1 over the face
};

// A convex body.
struct Solid {
  std::vector<Face> faces;
  int node = 0;  // the group that it moves with
  bool visible = true;
  bool collides = true;
  bool distant = false;  // scenery that neither casts nor takes shadows
};

// An object of the result: a moving group, a marker, a collider or a copy of a prefab.
struct Node {
  enum class Volume { None, Box, Sphere };

  std::string name;
  int parent = 0;
  Vector3 position;  // like the rotation, relative to the whole model
  Quaternion rotation = Quaternion::identity;
  std::string tag;
  std::string prefab;
  std::string layer;
  Volume volume = Volume::None;
  Vector3 size;
  bool isTrigger = true;
};

struct Lamp {
  Vector3 position;
  Color color;
  float range = 0;
};

struct Viewpoint {
  Vector3 eye;
  Vector3 target;
};

struct Blueprint {
  std::vector<Node> nodes = {Node{}};  // the first is the model itself; a parent comes before its children
  std::vector<Solid> solids;
  std::vector<Lamp> lamps;
  Lighting lighting;
  Sky sky;
  Fog fog{.start = 40, .end = 200};
  std::vector<Viewpoint> views;
};

}  // namespace quenzo::art
