#pragma once

#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/immediate/gui_style.h"

namespace quenzo {

// A line of text in the middle of the screen that removes its object after a few real seconds, whatever scene
// loads meanwhile.
class ToastMessage : public ScriptBehaviour {
 public:
  static void Describe(Schema<ToastMessage>& schema);

  void Close() { Destroy(gameObject()); }

  // A term, or finished text.
  std::string text = "common.notEnoughCoins";
  GUIStyle style{.alignment = TextAnchor::MiddleCenter};
  int depth = -2;
  // Halved during the tutorial.
  float duration = 3;

 private:
  void Start() override;
  void OnGUI() override;

  float startTime = 0;
};

}  // namespace quenzo
