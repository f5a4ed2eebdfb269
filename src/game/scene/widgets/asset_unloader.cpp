#include "game/scene/widgets/asset_unloader.h"

namespace quenzo {

QUENZO_REGISTER(SelfHider);

void SelfHider::Describe(Schema<SelfHider>& schema) {
  schema.Method("Hide", &SelfHider::Hide);
}

void AssetUnloader::UnloadUnused() {
  Unloading.Raise();
  Resources::UnloadUnusedAssets();
  // Whoever let go of a picture for the unload takes it back, or it would stay blank for good.
  SelfHider::Notified.Raise();
}

}  // namespace quenzo
