/*
 * Polls the remote configuration every frame, but writes the height only when the answer changes.
 * A configuration that does not exist yet counts as no event.
 */
#include "game/core/components/feature_height_toggle.h"

#include "game/online/config/remote_config.h"

namespace quenzo {

QUENZO_REGISTER(FeatureHeightToggle);

void FeatureHeightToggle::Describe(Schema<FeatureHeightToggle>& schema) {
  schema.Field("altY", &FeatureHeightToggle::altY);
}

void FeatureHeightToggle::Start() {
  // Must be read before Update, which may move the object to altY at once.
  baseY = transform()->localPosition().y;
  Update();
}

void FeatureHeightToggle::Update() {
  const bool eventRuns = RemoteConfig::Instance && RemoteConfig::Instance->get_IsFeatureEnabled();
  if (eventRuns == shown) return;
  shown = eventRuns;
  Vector3 position = transform()->localPosition();
  position.y = shown ? altY : baseY;
  transform()->set_localPosition(position);
}

}  // namespace quenzo
