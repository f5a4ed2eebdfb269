// The plain interface components that some scripts are written against. They are the same widgets and controls
// under simpler names, so they mix freely with the rest. A plain text is a UILabel, a widget's rectangle scales with
// its Transform, and pointer enter and exit are UIEventTrigger's onHoverOver and onHoverOut.
#pragma once

#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"

namespace quenzo {

using Graphic = UIWidget;
using RawImage = UITexture;

class Button : public UIButton {
 public:
  Ref<UISprite> image() { return sprite(); }
};

// A toggle whose listeners are handed the new value.
class Toggle : public UIToggle {
 public:
  bool isOn() const { return value(); }
  void set_isOn(bool on) { set_value(on); }

  Event<bool> onValueChanged;

 private:
  void Announce() override;
};

}  // namespace quenzo
