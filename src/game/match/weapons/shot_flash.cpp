#include "game/match/weapons/shot_flash.h"

namespace quenzo {

QUENZO_REGISTER(ShotFlash);

void ShotFlash::Describe(Schema<ShotFlash>& schema) {
  schema.Field("flashObject", &ShotFlash::flashObject).Field("flashDuration", &ShotFlash::flashDuration);
}

}  // namespace quenzo
