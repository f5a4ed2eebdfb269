/*
 * Registers a projectile model's settings with the schema under string names, so a setting added
 * to the class needs an entry here before the schema knows of it.
 */
#include "game/match/projectiles/projectile_model.h"

#include "engine/render/renderer.h"
#include "engine/scene/behaviours.h"

namespace quenzo {

QUENZO_REGISTER(ProjectileModel);

void ProjectileModel::Describe(Schema<ProjectileModel>& schema) {
  // Each string stands apart from the member it names: renaming a member leaves the schema's name
  // as it was, while changing the string changes the name under which the setting is known.
  schema.Field("kind", &ProjectileModel::kind)
      .Field("weaponId", &ProjectileModel::weaponId)
      .Field("hitKind", &ProjectileModel::hitKind)
      .Field("fuseTime", &ProjectileModel::fuseTime)
      .Field("launchForce", &ProjectileModel::launchForce)
      .Field("flightVisual", &ProjectileModel::flightVisual)
      .Field("flightRenderer", &ProjectileModel::flightRenderer)
      .Field("deployEffect", &ProjectileModel::deployEffect)
      .Field("deployObject", &ProjectileModel::deployObject)
      .Field("colliderSize", &ProjectileModel::colliderSize)
      .Field("colliderCenter", &ProjectileModel::colliderCenter)
      .Field("speed", &ProjectileModel::speed)
      .Field("range", &ProjectileModel::range)
      .Field("interval", &ProjectileModel::interval)
      .Field("damageFactor", &ProjectileModel::damageFactor)
      .Field("stuckVisual", &ProjectileModel::stuckVisual)
      .Field("maxBounces", &ProjectileModel::maxBounces)
      .Field("chainRange", &ProjectileModel::chainRange)
      .Field("chargeScaleMin", &ProjectileModel::chargeScaleMin)
      .Field("chargeScaleMax", &ProjectileModel::chargeScaleMax);
}

}  // namespace quenzo
