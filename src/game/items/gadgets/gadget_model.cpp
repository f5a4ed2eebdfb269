/*
 * Binds the one setting of the script by its field name.
 */
#include "game/items/gadgets/gadget_model.h"

namespace quenzo {

QUENZO_REGISTER(GadgetModel);

void GadgetModel::Describe(Schema<GadgetModel>& schema) {
  schema.Field("heldInHands", &GadgetModel::heldInHands);
}

}  // namespace quenzo
