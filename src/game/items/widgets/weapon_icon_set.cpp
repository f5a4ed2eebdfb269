#include "game/items/widgets/weapon_icon_set.h"

namespace quenzo {

QUENZO_REGISTER(WeaponIconSet);

void WeaponIconSet::Describe(Schema<WeaponIconSet>& schema) {
  schema.Field("iconSetId", &WeaponIconSet::iconSetId);
}

}  // namespace quenzo
