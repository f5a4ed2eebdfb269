#include "game/menus/widgets/social_share_panel.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void SocialSharePanel::SetPostKinds(int) {
  Unbuilt();
}

}  // namespace quenzo
