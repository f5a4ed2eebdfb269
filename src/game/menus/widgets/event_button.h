#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// A button that raises a static event; the HUD's opens the score table. It shows only in multiplayer matches.
class EventButton : public ScriptBehaviour {
 public:
  static void Describe(Schema<EventButton>& schema);

  static inline Event<> Clicked;

 private:
  void Start() override;
  void OnClick() override;
};

}  // namespace quenzo
