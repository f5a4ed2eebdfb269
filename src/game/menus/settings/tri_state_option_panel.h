#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class ButtonHandler;
class UIToggle;

// When the aim button of the touch controls shows: with the weapon's scope, always, or never. Three toggles of one
// group; a tap on one stores its choice at once.
class TriStateOptionPanel : public ScriptBehaviour {
 public:
  static constexpr int kFollowWeapon = 0;
  static constexpr int kAlways = 1;
  static constexpr int kNever = 2;

  static void Describe(Schema<TriStateOptionPanel>& schema);

  void SelectFollowWeapon() { Select(kFollowWeapon); }
  void SelectAlways() { Select(kAlways); }
  void SelectNever() { Select(kNever); }

  Ref<UIToggle> toggleFollowWeapon;
  Ref<UIToggle> toggleAlways;
  Ref<UIToggle> toggleNever;

 private:
  void Start() override;
  void Select(int mode);
  void Bind(const Ref<UIToggle>& toggle, void (TriStateOptionPanel::*select)(), bool on);
};

}  // namespace quenzo
