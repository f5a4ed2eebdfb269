#pragma once

#include "engine/base/event.h"
#include "engine/scene/scene.h"

namespace quenzo {

// Turns a tap on its object into an event, with the click sound. A handler takes the button, or nothing.
class ButtonHandler : public ScriptBehaviour {
 public:
  static void Describe(Schema<ButtonHandler>& schema);

  void Click();
  bool get_HasClickListeners() const { return !Clicked.IsEmpty(); }

  Event<Ref<ButtonHandler>> Clicked;
  bool noSound = false;
  // While false, taps do nothing; the look of the button is not affected.
  bool isEnabled = true;

 private:
  void OnClick() override { Click(); }
};

}  // namespace quenzo
