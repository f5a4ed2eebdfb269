#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The HUD's button that opens the chat window. It is there in networked matches, unless chat is switched off.
class ChatButton : public ScriptBehaviour {
 public:
  static inline Event<> clicked;

  static void OnClicked();
  void Refresh();

 private:
  void OnEnable() override;
  void OnClick() override { OnClicked(); }
};

}  // namespace quenzo
