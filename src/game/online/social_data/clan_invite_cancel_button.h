#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// A button directly under a player's card that withdraws his invitation to the clan.
class ClanInviteCancelButton : public ScriptBehaviour {
 private:
  void OnClick() override;
};

}  // namespace quenzo
