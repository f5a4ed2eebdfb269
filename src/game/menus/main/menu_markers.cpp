#include "game/menus/main/menu_markers.h"

namespace quenzo {

QUENZO_REGISTER(MenuMarkerA);
QUENZO_REGISTER(MenuMarkerB);

}  // namespace quenzo
