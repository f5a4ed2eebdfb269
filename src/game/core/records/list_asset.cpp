/*
 * Registers the asset type and describes its list to the schema.
 */
#include "game/core/records/list_asset.h"

namespace quenzo {

QUENZO_REGISTER(ListAsset);

void ListAsset::Describe(Schema<ListAsset>& schema) {
  schema.Field("texts", &ListAsset::texts);
}

}  // namespace quenzo
