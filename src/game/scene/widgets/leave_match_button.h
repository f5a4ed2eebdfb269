#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Takes a player who is out of last player standing on to the next match.
class LeaveMatchButton : public ScriptBehaviour {
 private:
  void OnClick() override;
};

}  // namespace quenzo
