#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The button of a `PlayerCard` that parts with that player: as a clan member, or as a friend and whatever clan the
// two share.
class MemberEntryButton : public ScriptBehaviour {
 private:
  void OnClick() override;
};

}  // namespace quenzo
