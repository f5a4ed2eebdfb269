#pragma once

#include <string_view>

#include "engine/art/script/script.h"
#include "engine/art/shapes/blueprint.h"
#include "engine/base/content_node.h"
#include "engine/scene/lifetime.h"

namespace quenzo {

class GameObject;

// A shape script; resource kind "model". Props, weapons, creatures and whole maps are all models (see README.md).
class Model : public Asset {
 public:
  explicit Model(const ContentNode& recipe);

  // Runs the script that a `model` or `map` key holds: often just a model's name and arguments. Throws ContentError.
  static art::Blueprint Draw(const ContentNode& recipe);

  // Gives the object the model's groups and markers as children, and a mesh for each that has shapes.
  static void Attach(const Ref<GameObject>& object, const ContentNode& recipe);
  static void Attach(const Ref<GameObject>& object, std::string_view script);

  const art::Script& script() const { return script_; }

 private:
  art::Script script_;
};

}  // namespace quenzo
