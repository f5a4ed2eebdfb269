/*
 * Sets the scale once, at start: x becomes -1 for a pivot other than bottom left, and any earlier
 * scale is overwritten.
 */
#include "game/core/components/mirror_scale.h"

#include "engine/ui/ui_widget.h"

namespace quenzo {

QUENZO_REGISTER(MirrorScale);

void MirrorScale::Describe(Schema<MirrorScale>& schema) {
  schema.Required("source", &MirrorScale::source);
}

void MirrorScale::Start() {
  const bool mirrored = source->pivot() != UIWidget::Pivot::BottomLeft;
  transform()->set_localScale({mirrored ? -1.f : 1.f, 1, 1});
}

}  // namespace quenzo
