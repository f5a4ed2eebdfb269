#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// A line under the crosshair while the weapon in hand has no round left, in its clip or in reserve, and another one
// carried could fight on: it names that weapon and the key, or on a touch screen the slot, that brings it out.
class EmptyWeaponHint : public ScriptBehaviour {
 public:
  static void Describe(Schema<EmptyWeaponHint>& schema);

  // The index among the carried weapons of the one to offer: the first, in the order of their keys, that has a round
  // or needs none. -1 while the weapon in hand can still fire, or when nothing else can.
  static int OfferedSlot();

 private:
  void Update() override;
  std::string TextFor(int slot) const;

  Ref<UILabel> label;
};

}  // namespace quenzo
