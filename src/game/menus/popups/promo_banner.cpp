#include "game/menus/popups/promo_banner.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

Ref<PromoBanner> PromoBanner::get_Instance() {
  Unbuilt();
  return {};
}

void PromoBanner::CountUp() {
  Unbuilt();
}

void PromoBanner::Prepare() {
  Unbuilt();
}

bool PromoBanner::get_Busy() const {
  Unbuilt();
  return {};
}

bool PromoBanner::IsReady() const {
  Unbuilt();
  return {};
}

void PromoBanner::Show(const std::string&) {
  Unbuilt();
}

void PromoBanner::ForgetPicture() {
  Unbuilt();
}

}  // namespace quenzo
