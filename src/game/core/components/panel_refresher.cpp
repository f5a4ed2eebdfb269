/*
 * Recomputes the panel's anchors first and refreshes it second, so that the refresh works on the
 * anchors' new result.
 */
#include "game/core/components/panel_refresher.h"

#include "engine/ui/ui_panel.h"

namespace quenzo {

QUENZO_REGISTER(PanelRefresher);

void PanelRefresher::Describe(Schema<PanelRefresher>& schema) {
  schema.Required("panel", &PanelRefresher::panel).Method("Refresh", &PanelRefresher::Refresh);
}

void PanelRefresher::Refresh() {
  panel->ResetAndUpdateAnchors();
  panel->Refresh();
}

}  // namespace quenzo
