/*
 * Makes the two methods that write the flag callable from content.
 */
#include "game/core/components/hold_flag.h"

namespace quenzo {

QUENZO_REGISTER(HoldFlag);

void HoldFlag::Describe(Schema<HoldFlag>& schema) {
  schema.Method("Set", &HoldFlag::Set).Method("Clear", &HoldFlag::Clear);
}

}  // namespace quenzo
