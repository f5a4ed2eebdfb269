/*
 * Keeps one shared list of the enabled plates, which each plate joins and leaves by itself.
 */
#include "game/menus/popups/kept_clear_of_notices.h"

#include <algorithm>

namespace quenzo {
namespace {

std::vector<Ref<KeptClearOfNotices>>& Enabled() {
  static std::vector<Ref<KeptClearOfNotices>> plates;
  return plates;
}

}  // namespace

QUENZO_REGISTER(KeptClearOfNotices);

void KeptClearOfNotices::Describe(Schema<KeptClearOfNotices>&) {}

const std::vector<Ref<KeptClearOfNotices>>& KeptClearOfNotices::All() {
  return Enabled();
}

void KeptClearOfNotices::OnEnable() {
  Enabled().push_back(this);
}

void KeptClearOfNotices::OnDisable() {
  // Removal goes by identity, so the other plates keep their order.
  std::erase(Enabled(), Ref<KeptClearOfNotices>(this));
}

}  // namespace quenzo
