/*
 * Binds the two shoulder transforms to content keys of the same names, neither marked as required.
 */
#include "game/items/wear/shoulder_pieces.h"

namespace quenzo {

QUENZO_REGISTER(ShoulderPieces);

void ShoulderPieces::Describe(Schema<ShoulderPieces>& schema) {
  schema.Field("leftShoulderPiece", &ShoulderPieces::leftShoulderPiece)
      .Field("rightShoulderPiece", &ShoulderPieces::rightShoulderPiece);
}

}  // namespace quenzo
