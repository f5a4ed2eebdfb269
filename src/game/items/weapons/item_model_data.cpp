#include "game/items/weapons/item_model_data.h"

#include "engine/audio/audio_clip.h"

namespace quenzo {

QUENZO_REGISTER(ItemModelData);
QUENZO_REGISTER(ItemModelOverride);

void ItemModelData::Describe(Schema<ItemModelData>& schema) {
  schema.Required("modelRoot", &ItemModelData::modelRoot)
      .Field("modelPartA", &ItemModelData::modelPartA)
      .Field("modelPartB", &ItemModelData::modelPartB)
      .Field("modelPartC", &ItemModelData::modelPartC)
      .Field("shotSound", &ItemModelData::shotSound)
      .Field("reloadSound", &ItemModelData::reloadSound)
      .Field("emptyClipSound", &ItemModelData::emptyClipSound)
      .Field("chargeReleaseSound", &ItemModelData::chargeReleaseSound)
      .Field("zoomInSound", &ItemModelData::zoomInSound)
      .Field("zoomOutSound", &ItemModelData::zoomOutSound)
      .Field("loopSound", &ItemModelData::loopSound)
      .Field("tintPart", &ItemModelData::tintPart)
      .Field("effectObject", &ItemModelData::effectObject);
}

void ItemModelOverride::Describe(Schema<ItemModelOverride>& schema) {
  schema.Field("modelPartC", &ItemModelOverride::modelPartC)
      .Field("shotSound", &ItemModelOverride::shotSound)
      .Field("reloadSound", &ItemModelOverride::reloadSound)
      .Field("emptyClipSound", &ItemModelOverride::emptyClipSound);
}

}  // namespace quenzo
