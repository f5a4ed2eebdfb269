/*
 * Registers the row marker and exposes its `index` to the schema.
 */
#include "game/progression/skins/editor/skin_list_item.h"

namespace quenzo {

QUENZO_REGISTER(SkinListItem);

void SkinListItem::Describe(Schema<SkinListItem>& schema) {
  schema.Field("index", &SkinListItem::index);
}

}  // namespace quenzo
