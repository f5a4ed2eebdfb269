#include "game/items/wear/slot4_parts.h"

namespace quenzo {

QUENZO_REGISTER(Slot4Parts);

void Slot4Parts::Describe(Schema<Slot4Parts>& schema) {
  schema.Field("partA", &Slot4Parts::partA).Field("partB", &Slot4Parts::partB);
}

}  // namespace quenzo
