/*
 * Registers a type whose two shoulder piece members are described under their own names.
 */
#include "game/items/wear/slot4_parts.h"

namespace quenzo {

QUENZO_REGISTER(Slot4Parts);

void Slot4Parts::Describe(Schema<Slot4Parts>& schema) {
  schema.Field("leftShoulderPiece", &Slot4Parts::leftShoulderPiece)
      .Field("rightShoulderPiece", &Slot4Parts::rightShoulderPiece);
}

}  // namespace quenzo
