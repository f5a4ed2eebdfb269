/*
 * Close takes the panel out of its parent before destroying it, so OnClosed finds the parent
 * without it.
 */
#include "game/items/widgets/closable_panel.h"

namespace quenzo {

QUENZO_REGISTER(ClosablePanel);

void ClosablePanel::Describe(Schema<ClosablePanel>& schema) {
  schema.Method("Close", &ClosablePanel::Close);
}

void ClosablePanel::Close() {
  transform()->SetParent(nullptr);
  Destroy(gameObject());
  if (OnClosed) OnClosed();
}

}  // namespace quenzo
