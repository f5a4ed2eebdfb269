/*
 * Sizes a list of widgets once, at start, from one of two sets of numbers picked by the screen's
 * aspect ratio. A change of ratio after that has no effect.
 */
#include "game/core/components/aspect_layout.h"

#include "engine/scene/scene.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/device_screen.h"

namespace quenzo {

QUENZO_REGISTER(AspectLayout);

void AspectLayout::Describe(Schema<AspectLayout>& schema) {
  schema.Field("widgets", &AspectLayout::widgets)
      .Field("width", &AspectLayout::width)
      .Field("height", &AspectLayout::height)
      .Field("wideWidth", &AspectLayout::wideWidth)
      .Field("wideHeight", &AspectLayout::wideHeight)
      .Field("adjustFont", &AspectLayout::adjustFont)
      .Field("fontSize", &AspectLayout::fontSize)
      .Field("wideFontSize", &AspectLayout::wideFontSize);
}

void AspectLayout::Start() {
  // The comparison is strict: 1920x1280 gives exactly 1.5 and keeps the ordinary size, while
  // 1920x1080 gives about 1.78 and takes the wide one.
  constexpr float kWidestOrdinary = 1.5f;
  const bool wide = DeviceScreen::get_AspectRatio() > kWidestOrdinary;
  for (const Ref<UIWidget>& widget : widgets) {
    widget->set_width(Mathf::RoundToInt(wide ? wideWidth : width));
    widget->set_height(Mathf::RoundToInt(wide ? wideHeight : height));
    // A widget without a label is still resized.
    const Ref<UILabel> label = widget->GetComponent<UILabel>();
    if (adjustFont && label) label->set_fontSize(wide ? wideFontSize : fontSize);
  }
}

}  // namespace quenzo
