#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/json.h"
#include "engine/scene/scene.h"

namespace quenzo {

class Material;
class Mesh;
class MeshFilter;
class Renderer;

// The objects that share one resource: the renderers that draw with a material, or the filters that hold a mesh.
template <class User>
class ResourceUsers {
 public:
  // False when it was there already.
  bool Add(const Ref<User>& user) { return users.insert(user).second; }
  std::vector<Ref<User>> ToList() const { return {users.begin(), users.end()}; }

 private:
  std::set<Ref<User>> users;
};

class MaterialUsers : public ResourceUsers<Renderer> {};
class MeshUsers : public ResourceUsers<MeshFilter> {};

// Which renderers of the scene use which materials, and which filters which meshes: to see what a change to a shared
// material or mesh would reach.
class SceneResourceIndex {
 public:
  void Scan();

  std::map<Ref<Material>, MaterialUsers> materialUsers;
  std::map<Ref<Mesh>, MeshUsers> meshUsers;
};

// Colours and damps objects of the scene by name, from a list written as JSON: [{"name": "Box1", "colour": "red",
// "drag": 0.5}, ...]. A key left out keeps the value of the object before.
class NamedObjectStyler {
 public:
  struct Style {
    std::string name;
    Color colour{0, 0, 0, 0};
    float drag = 0;
  };

  static constexpr char kNumberedPrefix[] = "Styled";

  // One of the eleven colours with an English name; grey for any other.
  static Color ColourByName(const std::string& name);
  static void Apply(const Style& style);
  static void ApplyAll(const JsonList& styles);
  // Back to white and no drag: the objects kNumberedPrefix 1 to 3.
  static void ResetNumbered();
};

// Notes the shader that its renderer draws with, for a look at what a device was given.
class ShaderNameProbe : public ScriptBehaviour {
 public:
  static void Describe(Schema<ShaderNameProbe>& schema);

  const std::string& get_ShaderName() const { return shaderName; }

 private:
  void Start() override;

  std::string presetName = "standard";
  std::string shaderName;
  Ref<Renderer> probedRenderer;
};

}  // namespace quenzo
