#include "game/services/ads/ad_scheduler.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

Ref<AdScheduler> AdScheduler::get_Instance() {
  Unbuilt();
  return {};
}

void AdScheduler::ShowInterstitial(std::function<void()>) {
  Unbuilt();
}

}  // namespace quenzo
