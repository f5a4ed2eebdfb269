#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

// Shows one of several objects at a time, in turn.
class SelectionCycler : public ScriptBehaviour {
 public:
  static void Describe(Schema<SelectionCycler>& schema);

  void Next();

  std::vector<Ref<GameObject>> items;
  int selectedIndex = 0;
  // With the name of the selected item.
  std::function<void(const std::string&)> selectionChanged;

 private:
  void Start() override { Announce(); }
  void Announce() const;
};

}  // namespace quenzo
