// Tests share a process when they are run together. A fixture that holds a TidyScene, declared before anything that
// it makes, leaves the hierarchy as it found it: the objects that its test made at the top of the hierarchy are
// destroyed when the fixture goes, while the test's own frame has long gone but the fixture's members still stand.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/lifetime.h"

namespace quenzo {

class TidyScene {
 public:
  TidyScene() : before_(GameObject::Roots()) {}
  TidyScene(const TidyScene&) = delete;
  TidyScene& operator=(const TidyScene&) = delete;

  ~TidyScene() {
    const std::vector<Ref<Transform>> roots = GameObject::Roots();
    for (const Ref<Transform>& top : roots) {
      if (top && std::ranges::find(before_, top) == before_.end()) DestroyImmediate(top->gameObject());
    }
  }

 private:
  std::vector<Ref<Transform>> before_;
};

}  // namespace quenzo
