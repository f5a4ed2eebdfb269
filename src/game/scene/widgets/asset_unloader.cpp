#include "game/scene/widgets/asset_unloader.h"

namespace quenzo {

QUENZO_REGISTER(SelfHider);

void SelfHider::Describe(Schema<SelfHider>& schema) {
  schema.Method("Hide", &SelfHider::Hide);
}

void AssetUnloader::UnloadUnused() {
  Unloading.Raise();
  Resources::UnloadUnusedAssets();
}

}  // namespace quenzo
