#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class UITexture;

// A picture that a weak device loads only when its widget is used, and gives back when the widget goes. A strong
// device keeps the picture that the scene gave and drops this component.
class WeakDeviceTexture : public ScriptBehaviour {
 public:
  static void Describe(Schema<WeakDeviceTexture>& schema);

  std::string resourcePath;  // May be filled in later by another component.
  Ref<UITexture> targetWidget;

 private:
  void Start() override;
  void OnDestroy() override;
  Routine Load();
};

}  // namespace quenzo
