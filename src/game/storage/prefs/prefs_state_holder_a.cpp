/*
 * Set ignores its argument and goes straight to Unbuilt.
 */
#include "game/storage/prefs/prefs_state_holder_a.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void PrefsStateHolderA::Set(bool) {
  Unbuilt();
}

}  // namespace quenzo
