/*
 * Registers the two marker components, which carry no logic.
 */
#include "game/menus/main/menu_markers.h"

namespace quenzo {

QUENZO_REGISTER(TitleAnchorMarker);
QUENZO_REGISTER(SidePanelAnchorMarker);

}  // namespace quenzo
