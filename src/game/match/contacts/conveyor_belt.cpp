/*
 * Registers the belt and the pad with the engine and exposes their settings by name; neither
 * defines any per-frame logic here.
 */
#include "game/match/contacts/conveyor_belt.h"

namespace quenzo {

QUENZO_REGISTER(ConveyorBelt);
QUENZO_REGISTER(JumpPad);

void ConveyorBelt::Describe(Schema<ConveyorBelt>& schema) {
  schema.Field("speed", &ConveyorBelt::speed)
      .Field("smooth", &ConveyorBelt::smooth)
      .Field("factor", &ConveyorBelt::factor);
}

void JumpPad::Describe(Schema<JumpPad>& schema) {
  schema.Field("force", &JumpPad::force);
}

}  // namespace quenzo
