#include "game/services/ads/offers_helper.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

int OffersHelper::GetTodayCount() {
  Unbuilt();
  return {};
}

}  // namespace quenzo
