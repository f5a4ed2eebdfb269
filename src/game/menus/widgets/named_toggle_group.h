#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/controls/event_delegate.h"

namespace quenzo {

class UIToggle;

// Makes one choice of the toggles of a group at and below its object, each known by its object's name.
class NamedToggleGroup : public ScriptBehaviour {
 public:
  static void Describe(Schema<NamedToggleGroup>& schema);

  // The toggle's name and its new value.
  Event<std::string, bool> Changed;

  void Bind();
  void Select(const std::string& toggleName);

 private:
  void OnEnable() override { Bind(); }

  std::vector<Ref<UIToggle>> Members() const;
  Ref<UIToggle> FindMember(const std::string& toggleName) const;
  void Report(const std::string& toggleName);

  int group = 0;
  std::vector<std::pair<Ref<UIToggle>, EventDelegate>> bindings;
};

}  // namespace quenzo
