#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"

namespace quenzo {

class GameObject;

// Loads content to find its faults before a player does.
class ContentCheck {
 public:
  // A module's own test of every built prefab and scene, declared as a constant in its source file. It answers its
  // complaints: about missing terms, sprites or event methods, say.
  class Rule {
   public:
    explicit Rule(std::function<std::vector<std::string>(const Ref<GameObject>& root)> inspect);
  };

  // One line for each fault in the resources whose names begin with `prefix`, and in the plain tables.
  static std::vector<std::string> Run(std::string_view prefix = {});
};

}  // namespace quenzo
