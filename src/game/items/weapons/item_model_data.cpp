#include "game/items/weapons/item_model_data.h"

#include "engine/audio/audio_clip.h"

namespace quenzo {

QUENZO_REGISTER(ItemModelData);
QUENZO_REGISTER(ItemModelOverride);

void ItemModelData::Describe(Schema<ItemModelData>& schema) {
  // Only the model root is required. The rest may be absent: without a zoom-out sound, for one,
  // the item plays its zoom-in sound.
  schema.Required("modelRoot", &ItemModelData::modelRoot)
      .Field("leftShoulder", &ItemModelData::leftShoulder)
      .Field("rightShoulder", &ItemModelData::rightShoulder)
      .Field("rightPalm", &ItemModelData::rightPalm)
      .Field("shotSound", &ItemModelData::shotSound)
      .Field("reloadSound", &ItemModelData::reloadSound)
      .Field("emptyClipSound", &ItemModelData::emptyClipSound)
      .Field("chargeReleaseSound", &ItemModelData::chargeReleaseSound)
      .Field("zoomInSound", &ItemModelData::zoomInSound)
      .Field("zoomOutSound", &ItemModelData::zoomOutSound)
      .Field("loopSound", &ItemModelData::loopSound)
      .Field("tintPart", &ItemModelData::tintPart);
}

void ItemModelOverride::Describe(Schema<ItemModelOverride>& schema) {
  schema.Field("rightPalm", &ItemModelOverride::rightPalm)
      .Field("shotSound", &ItemModelOverride::shotSound)
      .Field("reloadSound", &ItemModelOverride::reloadSound)
      .Field("emptyClipSound", &ItemModelOverride::emptyClipSound);
}

}  // namespace quenzo
