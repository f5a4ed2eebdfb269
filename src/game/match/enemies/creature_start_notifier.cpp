/*
 * Registers the notifier class; its hook, empty by default, is in the header.
 */
#include "game/match/enemies/creature_start_notifier.h"

namespace quenzo {

QUENZO_REGISTER(CreatureStartNotifier);

}  // namespace quenzo
