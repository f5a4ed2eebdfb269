/*
 * Declares to the schema what a worn item's data may hold: nameTerm is required, the rest are
 * plain fields with defaults in the header, such as rank 1 and scale 150.
 */
#include "game/items/wear/wear_item_resource.h"

namespace quenzo {

QUENZO_REGISTER(WearItemResource);

void WearItemResource::Describe(Schema<WearItemResource>& schema) {
  schema.Required("nameTerm", &WearItemResource::nameTerm)
      .Field("number", &WearItemResource::number)
      .Field("rank", &WearItemResource::rank)
      .Field("scale", &WearItemResource::scale)
      .Field("offset", &WearItemResource::offset)
      .Field("rotation", &WearItemResource::rotation);
}

}  // namespace quenzo
