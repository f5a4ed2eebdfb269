#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UIInput;

// On the button that confirms the nickname before the first visit to the main menu.
class NicknamePanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<NicknamePanel>& schema);

 private:
  void Start() override;
  void Confirm();

  Ref<UIInput> input;
  Ref<GameObject> closer;  // The window to hide.
};

}  // namespace quenzo
