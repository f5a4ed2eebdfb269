#pragma once

namespace quenzo {

// What the social panels ask of the friends data that the online services keep.
class SocialPanels {
 public:
  // No more friends can be added: false without online services.
  static bool IsListAtLimit();
};

}  // namespace quenzo
